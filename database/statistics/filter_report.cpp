/*
 * Turns the counted options of one page into rows of text cells. Options are walked criterion by
 * criterion, formatted by SetNumbers and, for the totalled criterion, summed along the way for the
 * closing row. The counts must already be in the lists; nothing is counted here.
 */
#include "database/statistics/filter_report.h"

#include <algorithm>

#include "core/format_settings.h"
#include "core/messages.h"
#include "core/numbers.h"

namespace {

constexpr int LosingTrickMethod = 4;
constexpr int LosingTrickOptions = 13;

// The value as a number pattern shows it: rounded half away from zero, "," between thousands.
std::string Grouped(double value, int decimals) {
  // The rounding is done in the text, which is read back so that FormatThousands gets a number
  // already cut to the wanted decimals.
  return FormatThousands(TryStrToFloat(FloatToDecimals(value, decimals)).value_or(0), decimals, TFormatSettings{});
}

// The name, count, total and average cells of a row; the average is over the deals whose measure is
// known, and deals of none show no total.
void SetNumbers(TReportRow& row, const std::string& name, int count, int measured, double total,
                const TReportShape& shape) {
  // The divisor is at least 1, so a row without deals shows zeros instead of dividing by zero.
  // With 3 deals, 2 of them measured and a total of 7, the average is 3.50.
  const double average = total / std::max(measured, 1);
  row[2] = name;
  row[3] = Grouped(count, 0);
  if (count > 0 && measured == 0) {
    row[4] = row[5] = "-";
  } else if (shape.Measure == 0 && shape.OnlyShow == 2) {  // a sum of percentages
    row[4] = FloatToDecimals(total, 1) + "%";
    row[5] = FloatToDecimals(average, 1) + "%";
  } else {
    row[4] = Grouped(total, 1);
    row[5] = Grouped(average, 2);
  }
}

}  // namespace

std::string MeasureLabel(const TReportShape& shape) {
  if (shape.Measure == 1) return Msg("sb_aveimpsvspar", "Average IMPs vs. Par");
  if (shape.Measure == 2) return Msg("sb_decadvantage", "Declarer Advantage");
  if (shape.OnlyShow == 1) return Msg("sb_actimps", "Actual IMPs");
  if (shape.OnlyShow == 2) return Msg("sb_actmps", "MP %");
  return Msg("s_actualscore", "Actual Score");
}

std::string MeasurePerBoardWord() { return Msg("sb_perbd", "per Board"); }

std::vector<TReportRow> FillReportGrid(const TFilterLists& lists, tFilterPage page, const TReportShape& shape) {
  std::vector<TReportRow> rows;
  int totalCount = 0, totalMeasured = 0;
  double total = 0;
  for (int code = PageFirstCode(page); code <= LastCodeOfPage(page); ++code) {
    const std::vector<TFilterRec>& options = lists[code];
    size_t shown = options.size();
    if (shape.EvalMethod == LosingTrickMethod && (code == tfcOHCP || code == tfcRHCP))
      shown = std::min<size_t>(shown, LosingTrickOptions);
    // Pointers are sorted, not the options, so the list itself keeps its order.
    std::vector<const TFilterRec*> order;
    for (size_t v = 0; v < shown; ++v) order.push_back(&options[v]);
    if (IsNamePage(page))
      std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->Count > b->Count; });
    for (const TFilterRec* option : order) {
      TReportRow& row = rows.emplace_back();
      row[0] = option->Include ? "1" : "0";
      row[1] = option->Exclude ? "1" : "0";
      SetNumbers(row, option->Name, option->Count, option->Measured, option->Total, shape);
      // Adding a second criterion of the page would count the same deals again. Options cut off by
      // the losing trick limit are not summed either.
      if (IsTotalledCode(tFilterCode(code)))
        totalCount += option->Count, totalMeasured += option->Measured, total += option->Total;
    }
    // Each criterion leaves an empty row behind it; the last one is removed on a name page and
    // becomes the "Totals" row elsewhere.
    rows.emplace_back();
  }
  if (IsNamePage(page))
    rows.pop_back();
  else
    SetNumbers(rows.back(), Msg("sb_totals", "Totals"), totalCount, totalMeasured, total, shape);
  // Reached when a name page has no names.
  if (rows.empty()) rows.emplace_back();
  return rows;
}
