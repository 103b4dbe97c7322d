/*
 * Maps each filter page to an unbroken run of filter codes. Only the first code of each page is
 * stored; the last is derived from the entry of the following page, so FirstCodes must stay in
 * page order with ascending codes.
 */
#include "database/statistics/filter_pages.h"

#include <algorithm>
#include <array>

#include "core/range_error.h"

namespace {

constexpr std::array<tFilterCode, FilterPageCount> FirstCodes = {
    tfcWho,  tfcPartners, tfcOpponents, tfcOpens, tfcOpenPos, tfcFinalDec, tfcOC,        tfcOHCP,
    tfcOZar, tfcRHCP,     tfcOLenC,     tfcRlenC, tfcOFFHCP,  tfcLeadSuit, tfcIMPtable, tfcOurResult};

constexpr std::array TotalledCodes = {tfcWhere, tfcBids,     tfcOpenPos,  tfcFinalDec, tfcOC,
                                      tfcOHCP,  tfcOZar,     tfcRHCP,     tfcOLenC,    tfcRlenC,
                                      tfcOFFHCP, tfcLeadSuit, tfcIMPtable, tfcOurResult};

}  // namespace

tFilterCode PageFirstCode(tFilterPage page) { return FirstCodes[CheckRange<int>(page, 0, tfpResults, "filter page")]; }

tFilterCode LastCodeOfPage(tFilterPage page) {
  CheckRange<int>(page, 0, tfpResults, "filter page");
  // The last page has no following entry to derive from, and the IMP page would otherwise run on
  // through the codes before tfcOurResult.
  if (page == tfpResults) return tfcDDPlay;
  if (page == tfpIMPPage) return tfcIMPtable;
  return tFilterCode(FirstCodes[page + 1] - 1);
}

bool IsTotalledCode(tFilterCode code) {
  return std::find(TotalledCodes.begin(), TotalledCodes.end(), code) != TotalledCodes.end();
}
