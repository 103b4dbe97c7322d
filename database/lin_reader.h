#pragma once
// The LIN reader: the notation of the online service's hand viewer and vugraph archive, tag names
// and values each ended by "|", read into deals of a deal database. Also the pieces of the notation
// that the other readers of LIN data share.
#include <string>
#include <string_view>
#include <vector>

#include "core/cards.h"
#include "core/deal_record.h"
#include "core/import_report.h"
#include "core/seats.h"
#include "database/deal_database.h"

// The name, without its folder, of the LIN file being read; only shown in messages.
extern std::string LinFileName;

// Reads a LIN text, its lines joined, into deals of db, after the highest deal ID it holds. date is
// the Date of every board unless a vugraph round names one; rec is the record the rows are built in.
// Bad data stops the reading, which says so in report; the deals before it stay. The caller commits.
// Esc (EscPressed, seen as the reading pumps the window's events, line by line and field by field)
// stops it with ReadStopped.
void ImportLin(std::string_view text, TBDB& db, const std::string& date, TFillRecord& rec, TImportReport& report);
// A ".lin" file's text: the deals get the date in the file's name, else the file's own date;
// indexes the deals and commits. An Esc pressed since the command began stops it with ReadStopped.
void ImportLinFile(const std::string& fileName, TBDB& db, std::string_view text, TFillRecord& rec,
                   TImportReport& report);

// The cards of rec.PlayList (in the order played) laid out trick by trick for the contract
// rec.ContractCode by rec.DeclarerSeat: the opening leader's letter, then four cards a trick from the
// leader round to the declarer, "-" for a card that is missing or no card, "*" at the end when fewer
// than 52 are given. Sets rec.Trump and rec.Result; a claim (-1 for none) replaces the count. Works
// on the program-wide play state. The result is the declaring side's tricks, 0 for an empty play.
int PlayToTricks(int claim, TFillRecord& rec);
// The contract the calls reach, the first call the dealer's (after the dealer's letter that a
// stored auction begins with): sets rec.ContractCode with its doubling, rec.Trump and rec.Doubled, and declarer to the
// first of the declaring side to name the strain. The result is the contract's text. Without calls
// nothing changes and the text is empty; a passed-out auction leaves declarer as it was.
std::string AuctionToContract(const std::vector<std::string>& auction, THand dealer, TFillRecord& rec,
                              THand& declarer);
// "SA", "h7", "DT", "c10": the card; 0 for a text that is no card. A first character that names no
// strain is a RangeError.
CardCode LinCardToCode(const std::string& text);
// The items a list of a LIN value holds at most, whole tables of four names: a value of a million
// commas must not become a million items. Items past them are not read.
inline constexpr size_t LinListMost = 65536;
// Items at every comma (blanks do not split); an item in double quotes keeps its commas; a comma at
// the end gives a last empty item; the empty text gives none. At most LinListMost items.
std::vector<std::string> SplitCommaList(std::string_view text);
// A list of player names. When it does not come out in whole tables of four, an item that begins
// with a blank is the rest of the name before it: "Høyland, S".
std::vector<std::string> SplitNameList(const std::string& value);

// The 21 tag names, in lower case.
enum TLinTag : int {
  ltVugraph, ltResults, ltNames, ltNote, ltBoardHeader, ltDeal, ltVulnerable, ltPage, ltCall, ltCard, ltClaim,
  ltAlert, ltStart, ltRh, ltHeading, ltPlayers, ltScores, ltBoardNumbers, ltMatchName, ltSa, ltCr
};
// The tag's TLinTag, ignoring case; -1 for a name that is none of them.
int LinTagIndex(std::string_view tag);
// An upper-cased call in its stored form: "P" and "PASS" give "Pass", "D" "X", "R" "XX", "1N" "1NT".
// RangeError for the empty text.
std::string LinCallText(const std::string& call);
// The calls of an "mb" value in their stored form, one rule for files and links alike: a value that
// holds "PPP" is a packed run of calls ("1CPPP": 1C and three passes; "P" Pass, "D" X, "R" XX, a level
// digit with its strain, anything else nothing); else one call, alerted by "!" (" $15" after it),
// with an "@" taken out ("PASS@" gives "Pass"); "-" is no call. RangeError for the empty value and
// for a packed run that ends in a level.
std::vector<std::string> LinCalls(const std::string& value);
// Dealer digit "1" South, "2" West, "3" North, "4" East; a character that is no digit counts as "1";
// any other digit is a RangeError.
THand LinDealerSeat(char digit);
// The hands of an "md" value (after its dealer digit), South's first, then West's and North's;
// East always gets the cards the other three do not hold.
DealHoldings ReadLinHands(std::string_view hands);
// "sv" letters: "0"/"O" "None", "N" "NS", "E" "EW", "B"/"A" "All"; anything else "None".
std::string LinVulText(const std::string& value);
// The tricks an "mc" value claims; 0 for a value that is no number, -1 (no claim) for a number
// that is no trick count.
int LinClaim(const std::string& value);
