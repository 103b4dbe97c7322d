#include "database/statistics/filter_counts.h"

#include "core/range_error.h"
#include "core/text_utils.h"
#include "database/deal_database.h"
#include "database/statistics/filter_selection.h"
#include "database/statistics/player_table.h"

const std::string& MeasureColumn(int measure) {
  static const std::array<std::string, 3> columns = {"FPIMPS", "FPVSPar", "DecAdv"};
  return columns[CheckRange(measure, 0, 2, "filter measure")];
}

std::string FilterCountStatement(const std::string& filter, const TFilterLists& lists, int measure) {
  const TSelectionParts parts = SelectionParts(lists);
  auto condition = [](const std::string& part) { return "(" + (part.empty() ? std::string("1") : part) + ")"; };
  // The measure as SQL's Total reads a text: its leading number ("55.20%" gives 55.2), else 0.
  // A value not known ("-") is summed by no option.
  const std::string& column = MeasureColumn(measure);
  return "SELECT FilterCodes, Partner, Opp1, Opp2, Cast(" + column + " AS Real), (" + filter +
         ") AS InFilter, (FP>=1) AS Fixed, " + condition(parts.Partners) + " AS ByPartners, " +
         condition(parts.Opponents) + " AS ByOpponents, " + KnownValue(column) +
         " AS Measured FROM Game INNER JOIN Player ON ID = IDNo WHERE " +
         condition(parts.Codes) + " AND ((" + filter + ") OR (FP>=1))";
}

TFilterCounter::TFilterCounter(const TBDB& file, const std::string& filter, const TFilterLists& lists, int measure)
    : TFilterCounter(file, FilterCountStatement(filter, lists, measure)) {}

TFilterCounter::TFilterCounter(const TBDB& file, const std::string& statement) {
  // By the name as the rows spell it, few for many rows; joined by the name in lower case at the end.
  TRawNameSums partners, opponents;
  file.Connection.ForEachRow(statement, [&](const TRowView& row) {
    const bool measured = row.Int(9) != 0;
    const TSum deal{1, measured ? 1 : 0, measured ? row.Real(4) : 0};
    const bool fixed = row.Int(6) != 0, byPartners = row.Int(7) != 0, byOpponents = row.Int(8) != 0;
    // LIKE's pattern holds one character per code, so codes of any other length match no option.
    if (const std::string_view letters = row.Text(0);
        row.Int(5) != 0 && byPartners && byOpponents && letters.size() == codes_.size()) {
      for (size_t code = 0; code < letters.size(); ++code) {
        const unsigned letter = unsigned((unsigned char)letters[code]) - 'A';
        if (letter < codes_[code].size()) codes_[code][letter].Add(deal);
      }
    }
    // each name page without its own page's ticks
    if (fixed && byOpponents) AddRawName(partners, row.Text(1), deal);
    if (fixed && byPartners) {
      const std::string_view opp1 = row.Text(2), opp2 = row.Text(3);
      // A pair of one name counts once.
      if (!SameTextAscii(opp1, opp2)) AddRawName(opponents, opp1, deal);
      AddRawName(opponents, opp2, deal);
    }
  });
  for (const auto& [name, sum] : partners) AddName(partners_, name, sum);
  for (const auto& [name, sum] : opponents) AddName(opponents_, name, sum);
}

void TFilterCounter::AddRawName(TRawNameSums& sums, std::string_view name, const TSum& deal) {
  if (name.empty()) return;
  auto at = sums.find(name);
  if (at == sums.end()) at = sums.emplace(std::string(name), TSum{}).first;
  at->second.Add(deal);
}

void TFilterCounter::AddName(TNameSums& sums, const std::string& name, const TSum& deal) {
  sums.try_emplace(LowerAscii(name), name, TSum{}).first->second.second.Add(deal);
}

void TFilterCounter::TakeNames(std::vector<TFilterRec>& options, const TNameSums& sums) {
  // By the name in lower case, so that the list comes out in name order.
  std::map<std::string, TFilterRec> names;
  for (const auto& [key, found] : sums)
    names.emplace(key, TFilterRec(found.first, found.second.count, found.second.total))
        .first->second.Measured = found.second.measured;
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
      option.Measured = sum.measured;
      option.Total = sum.total;
    }
}

const TFilterCounter& TKeptCounter::For(const TBDB& file, const std::string& filter, const TFilterLists& lists,
                                        int measure) {
  std::string statement = FilterCountStatement(filter, lists, measure);
  if (!counter_ || statement != statement_) {
    counter_.reset();  // a failed count keeps none
    counter_.emplace(file, statement);
    statement_ = std::move(statement);
  }
  return *counter_;
}
