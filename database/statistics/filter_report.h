#pragma once
// The filter window's report of one page: a row per option with its flags, name, count, total and
// per-board average, the criteria separated by an empty row, and a "Totals" row.
#include <array>
#include <string>
#include <vector>

#include "database/statistics/filter_lists.h"
#include "database/statistics/filter_pages.h"

// Columns: 0 "1"/"0" included, 1 "1"/"0" excluded, 2 the name, 3 the count, 4 the total, 5 the
// average. An empty row has six empty cells.
using TReportRow = std::array<std::string, 6>;

// What the numbers of the report show. OnlyShow: 1 only IMP deals are selected, 2 only matchpoint
// deals, 0 both or neither. EvalMethod 4 (losing tricks) shows 13 options of the point pages.
struct TReportShape {
  int Measure = 0;
  int OnlyShow = 0;
  int EvalMethod = 0;
};

// The title of the total's column; the average's is this + " " + MeasurePerBoardWord().
std::string MeasureLabel(const TReportShape& shape);
std::string MeasurePerBoardWord();

// The data rows of the page (at least one). On the Partners and Opponents pages the options are
// sorted by count, largest first (equal counts in list order), and no "Totals" row ends them; on
// the other pages "Totals" takes the place of the last empty row and sums the page's one totalled
// criterion. Counts read "#,##0", totals "#,##0.0" and averages "#,##0.00"; when only matchpoint
// deals are counted by the fixed player's results, total and average read "##0.0%".
std::vector<TReportRow> FillReportGrid(const TFilterLists& lists, tFilterPage page, const TReportShape& shape);
