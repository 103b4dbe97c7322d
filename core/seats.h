#pragma once
// Seats, sides, suits, strains, vulnerability, interface languages and the board cycle.
#include <array>
#include <cstdint>
#include <string>

enum THand : int { North = 0, East = 1, South = 2, West = 3 };  // clockwise
using TBidHandtype = int;                                         // a THand or nobidder
constexpr TBidHandtype nobidder = 4;

enum TSuit : int { club = 0, diamond = 1, heart = 2, spade = 3 };
using tTrump = int;  // a TSuit or NT: the strain
constexpr tTrump NT = 4;
using tAllTrump = int;  // a strain or NoBid
constexpr tAllTrump NoBid = 5;

enum class TVul : int { None = 0, N_S = 1, E_W = 2, Both = 3 };
enum class TTeam : int { N_S = 0, E_W = 1 };
enum TRoom : int { rm_open = 0, rm_closed = 1 };

using TLang = int;  // 0..24
using TRank = int;  // 0..14, a position in the rank characters
using tPlayerNames = std::array<std::string, 4>;

constexpr int LanguageCount = 25;

// Fixed tables: files, tags and the database use these.
extern const std::array<std::string, 4> SeatLetterConst;
extern const std::array<std::string, 4> SeatNameConst;
extern const std::array<std::string, 5> SuitSymbols;
extern const std::array<std::string, 6> StrainLetters;
extern const std::array<std::string, 5> StrainShortNames;
extern const std::array<std::string, 5> StrainNameConst;
extern const std::array<std::string, 4> VulNameConst;
extern const std::array<std::string, LanguageCount> LanguageNames;
extern const std::array<std::string, LanguageCount> LanguageCodes;
extern const std::array<std::string, LanguageCount> HonorLetterTable;
constexpr uint32_t SansAtoutLanguages = 0x0EA8;  // French, German, Italian, Dutch, Spanish, Portuguese

// Translated word tables: only for what the user sees.
extern TLang LanguageNo;
extern std::string PassText;
extern std::array<std::string, 4> SeatNames;
extern std::array<std::string, 4> SeatLetters;
extern std::array<std::string, 4> VulTexts;
extern std::array<std::string, 5> StrainNames;
extern std::string RankLetters;

// Back to the start-up values (tests).
void ResetWordTables();
// Refills every translated table for LanguageNo from the loaded translations.
void ApplyLanguageWords();

THand NextSeat(int seat);
THand PrevSeat(int seat);  // accepts nobidder, which gives West
THand PartnerOf(int seat);
int SideOf(TBidHandtype seat);  // 1 North-South (and nobidder), 2 East-West
bool IsNorthSouth(TBidHandtype seat);
int OnOpposingSides(int a, int b);
bool SameSide(TBidHandtype a, TBidHandtype b);
bool BottomIsEastWest(int bottom, const tPlayerNames& names);
THand StrToSeat(const std::string& text);
std::string SeatLetter(int seat);
bool IsSeatLetter(const std::string& text);
std::string LocalizeSeatLetters(const std::string& text);

TSuit StrToSuit(const std::string& text);
tAllTrump StrToStrain(const std::string& text);
tTrump NextStrain(tTrump strain);
std::string StrainWord(tTrump strain);

TVul StrToVul(const std::string& text);
bool IsVulnerable(TVul vul, TBidHandtype seat);
void BoardDealerVul(int board, TVul& vul, THand& dealer);

TLang LanguageIndex(const std::string& name);
void SetHonorLetters(TLang lang);
