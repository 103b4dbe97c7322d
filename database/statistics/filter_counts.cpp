#include "database/statistics/filter_counts.h"

#include "core/numbers.h"
#include "core/range_error.h"
#include "core/text_utils.h"
#include "database/deal_database.h"
#include "database/statistics/filter_selection.h"

const std::string& MeasureColumn(int measure) {
  static const std::array<std::string, 3> columns = {"FPIMPS", "FPVSPar", "DecAdv"};
  return columns[CheckRange(measure, 0, 2, "filter measure")];
}

TFilterCounter::TFilterCounter(const TBDB& file, const std::string& filter, const TFilterLists& lists, int measure) {
  auto condition = [](const std::string& where) { return "(" + (where.empty() ? std::string("1") : where) + ")"; };
  const std::string all = condition(BuildWhereClause(lists)),
                    forPartners = condition(BuildWhereClauseWithout(lists, tfcPartners)),
                    forOpponents = condition(BuildWhereClauseWithout(lists, tfcOpponents));
  // The measure as SQL's Total reads a text: its leading number ("55.20%" gives 55.2), else 0.
  const TRowSet rows = file.Connection.Select(
      "SELECT FilterCodes, Partner, Opp1, Opp2, Cast(" + MeasureColumn(measure) + " AS Real), ((" + filter +
      ") AND " + all + ") AS ForCodes, ((FP>=1) AND " + forPartners + ") AS ForPartners, ((FP>=1) AND " +
      forOpponents + ") AS ForOpponents FROM Game INNER JOIN Player ON ID = IDNo WHERE (((" + filter + ") AND " +
      all + ") OR ((FP>=1) AND (" + forPartners + " OR " + forOpponents + ")))");
  for (int row = 0; row < rows.Count(); ++row) {
    const TSum deal{1, TryStrToFloat(rows.Value(row, 4)).value_or(0)};
    // LIKE's pattern holds one character per code, so codes of any other length match no option.
    if (const std::string& letters = rows.Value(row, 0); rows.Value(row, 5) == "1" && letters.size() == codes_.size()) {
      for (size_t code = 0; code < letters.size(); ++code) {
        const unsigned letter = unsigned((unsigned char)letters[code]) - 'A';
        if (letter < codes_[code].size()) codes_[code][letter].Add(deal);
      }
    }
    if (rows.Value(row, 6) == "1") AddName(partners_, rows.Value(row, 1), deal);
    if (rows.Value(row, 7) == "1") {
      const std::string &opp1 = rows.Value(row, 2), &opp2 = rows.Value(row, 3);
      // A pair of one name counts once.
      if (!SameTextAscii(opp1, opp2)) AddName(opponents_, opp1, deal);
      AddName(opponents_, opp2, deal);
    }
  }
}

void TFilterCounter::AddName(TNameSums& sums, const std::string& name, const TSum& deal) {
  if (name.empty()) return;
  sums.try_emplace(LowerAscii(name), name, TSum{}).first->second.second.Add(deal);
}

void TFilterCounter::TakeNames(std::vector<TFilterRec>& options, const TNameSums& sums) {
  // By the name in lower case, so that the list comes out in name order.
  std::map<std::string, TFilterRec> names;
  for (const auto& [key, found] : sums) names.emplace(key, TFilterRec(found.first, found.second.count, found.second.total));
  for (TFilterRec& option : options) {
    if (!option.Include && !option.Exclude) continue;
    // A ticked name stays, found now or not, so that its tick can be seen and taken off.
    auto [at, added] = names.try_emplace(LowerAscii(option.Name), option.Name);
    at->second.Include = option.Include;
    at->second.Exclude = option.Exclude;
  }
  options.clear();
  for (auto& [key, option] : names) options.push_back(std::move(option));
}

void TFilterCounter::CountPage(TFilterLists& lists, tFilterPage page) const {
  if (page == tfpPart) return TakeNames(lists[tfcPartners], partners_);
  if (page == tfpOpp) return TakeNames(lists[tfcOpponents], opponents_);
  for (int code = PageFirstCode(page); code <= LastCodeOfPage(page); ++code)
    for (size_t v = 0; v < lists[code].size(); ++v) {
      TFilterRec& option = lists[code][v];
      const TSum sum = option.Exclude || v >= codes_[code].size() ? TSum{} : codes_[code][v];
      option.Count = sum.count;
      option.Total = sum.total;
    }
}
