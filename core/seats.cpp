/*
 * Converts seats, strains, vulnerabilities and languages between numbers, file text and displayed
 * words, and does the modular arithmetic around the table. Constant tables serve parsing and fixed
 * spellings, while a second set of mutable globals holds the words for the user. Those globals
 * start from ResetWordTables during static initialisation; after LanguageNo changes,
 * ApplyLanguageWords must run to bring them in line with it. Most functions check their seat or
 * strain first, whereas the text parsers fall back to a default value on text they do not
 * recognise.
 */
#include "core/seats.h"

#include <cctype>
#include <cstdint>

#include "core/messages.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/text_utils.h"

const std::array<std::string, 4> SeatLetterConst = {"N", "E", "S", "W"};
const std::array<std::string, 4> SeatNameConst = {"North", "East", "South", "West"};
// Indexed by strain; the last entry is the mark "!N" and not a symbol, so text built from it still
// needs the painter or SuitMarksToSymbols.
const std::array<std::string, 5> SuitSymbols = {"\u2663", "\u2666", "\u2665", "\u2660", "!N"};
// The sixth, empty entry lets NoBid (5) be used as an index.
const std::array<std::string, 6> StrainLetters = {"C", "D", "H", "S", "N", ""};
const std::array<std::string, 5> StrainShortNames = {"C", "D", "H", "S", "NT"};
const std::array<std::string, 5> StrainNameConst = {"Club", "Diamond", "Heart", "Spade", "No Trump"};
const std::array<std::string, 4> VulNameConst = {"None", "NS", "EW", "All"};
const std::array<std::string, LanguageCount> LanguageNames = {
    "English", "Danish",   "Norwegian", "French",   "Swedish",   "German",  "British",
    "Italian", "Icelandic", "Dutch",    "Spanish",  "Portuguese", "Turkish", "Polish",
    "Russian", "Bulgarian", "Chinese",  "Romanian", "Czech",     "Greek",   "Serbian",
    "Finnish", "Hungarian", "Hebrew",   "NoLanguage"};
const std::array<std::string, LanguageCount> LanguageCodes = {
    "en", "da", "no", "fr", "sv", "de", "gb", "it", "is", "nl", "es", "pt", "tr",
    "pl", "ru", "bg", "cn", "ro", "cz", "gr", "rs", "fi", "hu", "he", "xx"};
// Each row runs from jack up to ace, the order SetHonorLetters needs to append it after the ten.
const std::array<std::string, LanguageCount> HonorLetterTable = {
    "JQKA", "BDKE", "kDKE", "VDRA", "kDKE", "BDKA", "JQKA", "JQKA", "JQKA", "BVHA", "JQKA", "JQKA", "JQKA",
    "JQKA", "JQKA", "JQKA", "JQKA", "JQKA", "JQKA", "JQKA", "JQKA", "JQKA", "JQKA", "JQKA", "JQKA"};

TLang LanguageNo = 0;
std::string PassText;
std::array<std::string, 4> SeatNames;
std::array<std::string, 4> SeatLetters;
std::array<std::string, 4> VulTexts;
std::array<std::string, 5> StrainNames;
std::string RankLetters;

// VulTexts and StrainNames stay empty strings after this, until ApplyLanguageWords fills them.
void ResetWordTables() {
  LanguageNo = 0;
  PassText = "Pass";
  SeatNames = SeatNameConst;
  SeatLetters = SeatLetterConst;
  VulTexts = {};
  StrainNames = {};
  SetHonorLetters(0);
}
[[maybe_unused]] const bool wordTablesJoined = JoinProgramReset(ResetWordTables);

namespace {
// Must stay below the tables in this file: objects of one file are constructed in order of
// definition, and the reset copies the constants into the globals.
struct WordTablesInit {
  WordTablesInit() { ResetWordTables(); }
} wordTablesInit;
}  // namespace

void ApplyLanguageWords() {
  // Comes first because it checks LanguageNo: a number out of range throws before any word table
  // is replaced.
  SetHonorLetters(LanguageNo);
  PassText = Msg("spass", "Pass");
  SeatNames = {Msg("snorth", "North"), Msg("seast", "East"), Msg("ssouth", "South"), Msg("swest", "West")};
  SeatLetters = {Msg("sb_n", "N"), Msg("sb_e", "E"), Msg("sb_s", "S"), Msg("sb_w", "W")};
  VulTexts = {Msg("snone", "None"), Msg("sn_s", "N-S"), Msg("se_w", "E-W"), Msg("sboth", "Both")};
  StrainNames = {Msg("s_club", "Club"), Msg("s_diamond", "Diamond"), Msg("s_heart", "Heart"),
                 Msg("s_spade", "Spade"), Msg("s_nt", "NT")};
}

THand NextSeat(int seat) { return THand((CheckRange(seat, 0, 3, "seat") + 1) % 4); }
// Adding 3 steps back one seat without a negative remainder: North gives 3 % 4 = West.
THand PrevSeat(int seat) { return THand((CheckRange(seat, 0, 4, "seat") + 3) % 4); }
THand PartnerOf(int seat) { return NextSeat(NextSeat(seat)); }

int SideOf(TBidHandtype seat) {
  CheckRange(seat, 0, 4, "seat");
  return (seat == East || seat == West) ? 2 : 1;
}

// Unlike SideOf, which counts nobidder as side 1, this is false for nobidder.
bool IsNorthSouth(TBidHandtype seat) {
  CheckRange(seat, 0, 4, "seat");
  return seat == North || seat == South;
}

int OnOpposingSides(int a, int b) {
  CheckRange(a, 0, 3, "seat");
  CheckRange(b, 0, 3, "seat");
  // Partners have numbers of equal parity, so East + West = 4 gives 0 and East + South = 3 gives
  // 1.
  return (a + b) & 1;
}

bool SameSide(TBidHandtype a, TBidHandtype b) { return SideOf(a) == SideOf(b); }

// A bottom of 4 means the seat is found by name: it is East-West if FixedPlayerName sits East or
// West, ignoring ASCII case, and otherwise counts as North-South.
bool BottomIsEastWest(int bottom, const tPlayerNames& names) {
  CheckRange(bottom, 0, 4, "bottom seat");
  if (bottom < 4) return bottom == East || bottom == West;
  return SameTextAscii(FixedPlayerName, names[East]) || SameTextAscii(FixedPlayerName, names[West]);
}

THand StrToSeat(const std::string& text) {
  // "^S": South declared out of turn, as PBN marks dummy and declarer swapped
  const size_t at = text.starts_with('^') ? 1 : 0;
  // Empty text and a lone "^" both end here, before the index below could run past the letter.
  if (text.size() <= at) return North;
  switch (text[at]) {  // files write the letter in either case
    case 'N': case 'n': return North;
    case 'E': case 'e': return East;
    case 'S': case 's': return South;
    case 'W': case 'w': return West;
    case '0': case '1': case '2': case '3': return THand(text[at] - '0');
    default: return North;
  }
}

std::string SeatLetter(int seat) { return SeatLetterConst[CheckRange(seat, 0, 3, "seat")]; }

bool IsSeatLetter(const std::string& text) {
  char c = FirstChar(text, "seat letter");
  return c == 'N' || c == 'E' || c == 'S' || c == 'W';
}

// Leaves everything up to the first blank alone and translates the seat letters after it: for "3
// EW" the result is "3 ", the user's letters for East and West, then whatever follows the W. Text
// without a blank, or without a seat letter after it, comes back unchanged.
std::string LocalizeSeatLetters(const std::string& text) {
  size_t blank = text.find(' ');
  if (blank == std::string::npos) return text;
  std::string head = text.substr(0, blank + 1), tail = text.substr(blank + 1);
  size_t last = std::string::npos;  // position of the last letter taken
  for (int seat = North; seat <= West; ++seat) {
    size_t at = tail.find(SeatLetterConst[seat]);
    if (at == std::string::npos) continue;
    head += SeatLetters[seat];
    last = at;
  }
  return last == std::string::npos ? head + tail : head + tail.substr(last + 1);
}

// Takes capitals only, and any other letter becomes spade; StrToStrain is the one that reports
// unknown text, as NoBid.
TSuit StrToSuit(const std::string& text) {
  switch (FirstChar(text, "suit")) {
    case 'C': return club;
    case 'D': return diamond;
    case 'H': return heart;
    default: return spade;
  }
}

tAllTrump StrToStrain(const std::string& text) {
  switch (FirstChar(text, "strain")) {
    case '0': case 'C': case 'c': return club;
    case '1': case 'D': case 'd': return diamond;
    case '2': case 'H': case 'h': return heart;
    case '3': case 'S': case 's': return spade;
    case '4': case 'N': case 'n': case 'T': case 't': return NT;
    default: return NoBid;
  }
}

tTrump NextStrain(tTrump strain) { return (CheckRange(strain, 0, 4, "strain") + 1) % 5; }

std::string StrainWord(tTrump strain) {
  CheckRange(strain, 0, 4, "strain");
  if (strain < NT) return SuitSymbols[strain];
  // Bit n of the mask stands for language n, for example bit 3 for French; the bound of 32 keeps
  // the shift within the mask's width.
  if (LanguageNo >= 0 && LanguageNo < 32 && (SansAtoutLanguages >> LanguageNo & 1)) return "SA";
  return LanguageNo == 22 ? "Sz" : "NT";
}

TVul StrToVul(const std::string& text) {
  static const char* const forms[] = {"NON", "LOV", "NEI", "NS", "N/S", "N-S", "EW", "E/W", "E-W", "BOT", "ALL"};
  std::string head = text.substr(0, 3);
  for (char& c : head) c = (char)std::toupper((unsigned char)c);
  for (int i = 0; i < 11; ++i) {
    // The order of the forms carries the meaning: 0 to 2 none, 3 to 5 North-South, 6 to 8
    // East-West, the rest both. A form added in the middle shifts these limits.
    if (head == forms[i]) return i <= 2 ? TVul::None : i <= 5 ? TVul::N_S : i <= 8 ? TVul::E_W : TVul::Both;
  }
  return TVul::None;
}

bool IsVulnerable(TVul vul, TBidHandtype seat) {
  CheckRange(seat, 0, 4, "seat");
  switch (vul) {
    case TVul::None: return false;
    case TVul::Both: return true;
    case TVul::N_S: return seat == North || seat == South;
    // Here nobidder goes with East-West, although SideOf puts it with North-South.
    case TVul::E_W: return seat == East || seat == West || seat == nobidder;
  }
  throw RangeError("vulnerability out of range");
}

void BoardDealerVul(int board, TVul& vul, THand& dealer) {
  CheckRange(board, 1, INT32_MAX, "board");
  // Dealer and vulnerability repeat after 16 boards: board 18 gives i = 1, so East deals and
  // North-South are vulnerable.
  int i = (board - 1) % 16;
  dealer = THand(i % 4);
  static const TVul cycle[16] = {TVul::None, TVul::N_S,  TVul::E_W, TVul::Both, TVul::N_S,  TVul::E_W,
                                 TVul::Both, TVul::None, TVul::E_W, TVul::Both, TVul::None, TVul::N_S,
                                 TVul::Both, TVul::None, TVul::N_S, TVul::E_W};
  vul = cycle[i];
}

TLang LanguageIndex(const std::string& name) {
  // Stops before the last entry, so "NoLanguage" gives 0 like any unknown name.
  for (int i = 0; i < 24; ++i)
    if (LanguageNames[i] == name) return i;
  return 0;
}

void SetHonorLetters(TLang lang) {
  CheckRange(lang, 0, 24, "language");
  // The eleven leading characters put each rank at its own number, 2 at position 2 and T at 10,
  // with the honours at 11 to 14. Languages from 10 up take row 0, so changing their rows in the
  // table has no effect here.
  RankLetters = "vx23456789T" + HonorLetterTable[lang >= 10 ? 0 : lang];
}
