#pragma once
// What the score board shows of the open collection, without any window: its columns and their
// database sorts, the totals strip, the links of the date column, Shift ranges and its CSV file.
#include <array>
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/report_texts.h"

class ProgressSink;
class TBDB;
class TRowSet;

// The field each column shows, in column order, as many as the columns' titles.
extern const std::array<std::string, ScoreBoardColumns> ScoreBoardFields;
// The fields of the board's list: its columns, the fixed player's seat (FP) that marks his name, and what
// browsing and exports read of it.
extern const std::string ScoreBoardListFields;
// The grids' compare kind of a column (text 3, percentage 6, integer 7, contract 12).
int ScoreBoardSortKind(int col);
// The ORDER BY text of a click on the column's title.
std::string ScoreBoardOrderBy(int col, bool descending);

// The fixed player's sums over his own tables the filter lets through, IMP and MP deals apart, each
// over the deals whose value is known: the deals of his teammates' tables are his team's result,
// not his. The "Results" counts leave out the deals without a result.
struct TScoreBoardTotals {
  long long ImpDeals = 0, ImpResults = 0, MpDeals = 0, MpResults = 0;
  double Imps = 0, ImpVsPar = 0, MpPercents = 0, MpVsPar = 0;
};
TScoreBoardTotals ReadScoreBoardTotals(const TBDB& file, const std::string& filter);
// The totals strip: 11 cells a row, the IMP row and then the MP row when there are such deals,
// and always at least one row; cell (0, 0) is "Totals".
using TTotalsRow = std::array<std::string, 11>;
std::vector<TTotalsRow> TotalsStrip(const TScoreBoardTotals& totals);

// Where a click on a date cell leads: a live results page (at any age), the online service's
// traveller of a recent deal, or nowhere (the deal itself is shown).
struct TDateLink {
  enum Kind { None, LiveResults, Traveller } kind = None;
  std::string address;
};
// link: the deal's Data value Link; date: its Game Date ("yyyy.mm.dd", dashes read as dots).
TDateLink DateLinkOf(const std::string& link, const std::string& date, TDateTime today);

// The IDs of the rows from the row of fromID to that of toID, both ends, in the rows' order; just
// toID when fromID is not among them.
std::vector<std::string> ShownRange(const TRowSet& rows, const std::string& idColumn, const std::string& fromID,
                                    const std::string& toID);

// The board as a spreadsheet file: the captions, one line per row (commas in values become ":"),
// then the totals strip with its thousands separators removed. Throws when it cannot be written.
void WriteScoreBoardCSV(const std::string& fileName, const std::vector<std::string>& captions, const TRowSet& rows,
                        const std::vector<TTotalsRow>& strip, ProgressSink& progress);
