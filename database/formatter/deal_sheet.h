#pragma once
// The deal formatter's layout: each deal as a bridge diagram with the fixed player at the bottom,
// its board data and results, the double-dummy table, the played tricks and the auction with its
// notes, laid out on a sheet, up to 25 deals of the browsing list, two to a printed page.
#include <functional>
#include <string>
#include <vector>

#include "core/deal_record.h"
#include "database/formatter/sheet.h"

class TBridgeINI;

// The width in screen pixels of a text drawn in a sheet font, measured on the device that draws it.
using TSheetTextWidth = std::function<int(const std::string& text, const TSheetFont& font)>;

// What the window gives the sheet: its translatable texts, and how wide its texts are drawn.
struct TSheetLabels {
  std::string Board = "Board", Dealer = "Dealer", Vul = "Vul", MPs = "MPs", IMPs = "IMPs", Result = "Result",
              Score = "NS Score", Par = "Par", ParScore = "NS Par Score";
  std::vector<std::string> DDWords = {"Double", "Dummy", "Tricks"};  // one a row beside the table
  // None: a generous estimate per character.
  TSheetTextWidth TextWidth;
  // How far from the sheet's left edge its page shows texts, in pixels; 0: the whole sheet.
  int PageWidth = 0;
};

// Rows a sheet has at least: 25 deals of 35 rows.
constexpr int SheetMinRows = 875;
// The page mark: the text of column 0 in a row that starts a printed page.
inline const char* const PageMarkText = ".";
constexpr double PageMarkPoints = 3;

// The rows of one deal laid out: its first (its top line and the partner's header line may lie
// above the row it was given) and the one from which the next deal is counted.
struct TDealRows {
  int Top = 0;
  int Next = 0;
};

// Lays out one deal of rec from row on with the options of the print dialog. notes: "NN:text".
TDealRows FillEntireHand(TSheet& sheet, TFillRecord& rec, const std::vector<std::string>& notes, int row,
                         const TSheetLabels& labels);

struct TSheetLayout {
  int Deals = 0;        // laid out
  long long LastID = 0;  // of the last deal laid out
  int EndRow = 1;       // the row after the last deal
  bool Prior = false, Next = false;  // paging back and on can show other deals
  std::string Caption;  // the window's caption
};

// A whole sheet: up to dealCount deals of the file's browsing list from the row of startId (from
// where the list stands when that ID is not in it). record is the deal record whose tags give the
// caption; it then holds the last deal laid out. The file's deal record is not touched, and the
// browsing list is back on the row it stood on.
TSheetLayout FillTheseHands(TSheet& sheet, TBridgeINI& file, long long startId, int dealCount, TFillRecord& record,
                            const TSheetLabels& labels);

// Cell texts.
// "A Q T 2 ": the ranks present from the ace down, each followed by a blank.
std::string HoldingText(RankMask mask);
// "♠A" for "SA"; a text shorter than 2 characters stays.
std::string CardCellText(const std::string& card);
std::string VulWord(TVul vul);
std::string SideLetters(int side);
// "NS 420" as "N-S 420" in the interface language.
std::string SideScoreText(const std::string& score);
// A contract and result ("4!H S +1") with the strain symbol and the seats in the interface language.
std::string ContractHtml(std::string s);
// "01:Strong" as "(1) Strong", suit marks as symbols.
std::string NoteLineText(std::string s);
// The text in lines no wider than width, broken at blanks (within a word only where the word alone
// is wider).
std::vector<std::string> WrappedLines(const std::string& text, int width,
                                      const std::function<int(const std::string&)>& measure);
// "Vortanix: " and the three tags, shortened to at most 100 characters.
std::string SheetCaption(const std::string& event, const std::string& site, const std::string& date);
