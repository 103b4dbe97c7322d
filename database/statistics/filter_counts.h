#pragma once
// The counts of the filter window: for every option of a page, how many deals of the present
// selection hold it and the total of the chosen measure over them. The selection's rows are read
// once, in one statement, so every page (the report's sixteen included) is counted from them.
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "database/statistics/filter_lists.h"
#include "database/statistics/filter_pages.h"

class TBDB;

// The Player column of a measure: 0 "FPIMPS" (the fixed player's IMPs, or his matchpoint
// percentage on matchpoint deals), 1 "FPVSPar" (IMPs against par), 2 "DecAdv" (declarer advantage).
const std::string& MeasureColumn(int measure);

// The one statement of the counts: every row the code pages or the name pages count, with its
// FilterCodes, Partner, Opp1, Opp2, the measure as a real number, and five flags (1 or 0): within the
// filter, the fixed player's deal (FP>=1), held by the partners' ticks, held by the opponents', the
// measure known. The
// code criteria's condition is its WHERE: each of the selection's conditions is met once per row.
std::string FilterCountStatement(const std::string& filter, const TFilterLists& lists, int measure);

class TFilterCounter {
 public:
  // filter: the deal list's filter in force, within which the code pages count; lists: the flags
  // of the selection (BuildWhereClause). The name pages count the fixed player's deals (FP>=1),
  // whatever the filter, of the selection without their own page's flags: ticked partners narrow
  // the deals everywhere else, but the Partners page still lists every partner to add. Engine
  // errors throw.
  TFilterCounter(const TBDB& file, const std::string& filter, const TFilterLists& lists, int measure);
  // The same over a statement FilterCountStatement has built.
  TFilterCounter(const TBDB& file, const std::string& statement);

  // Sets Count and Total of every option of the page. On a code page an excluded option gets 0.
  // On a name page the list is made anew: one option per name found, in name order without regard
  // to case, each with the ticks it had; a ticked name not found stays, with no count.
  void CountPage(TFilterLists& lists, tFilterPage page) const;

 private:
  struct TSum {
    int count = 0, measured = 0;  // the deals, and those whose measure is known
    double total = 0;
    void Add(const TSum& more) { count += more.count, measured += more.measured, total += more.total; }
  };
  // By letter "A" + v, for every code, over the deals within the filter.
  using TCodeSums = std::array<TSum, 32>;
  // By the name in lower case: the name first found and its sum.
  using TNameSums = std::map<std::string, std::pair<std::string, TSum>>;

  // By the name as a row spells it.
  struct THashName {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
  };
  using TRawNameSums = std::unordered_map<std::string, TSum, THashName, std::equal_to<>>;

  static void AddRawName(TRawNameSums& sums, std::string_view name, const TSum& deal);
  static void AddName(TNameSums& sums, const std::string& name, const TSum& deal);
  static void TakeNames(std::vector<TFilterRec>& options, const TNameSums& sums);

  std::array<TCodeSums, FilterCodeCount> codes_{};
  TNameSums partners_, opponents_;
};

// The counter of the last selection, kept while the filter, the flags and the measure stay as they
// were: a tab change, or a page shown again, counts nothing again; any change of the selection counts
// once.
class TKeptCounter {
 public:
  const TFilterCounter& For(const TBDB& file, const std::string& filter, const TFilterLists& lists, int measure);
  // The collection changed under the counts: a new showing, a new Player table, new sequence marks.
  void Forget() { counter_.reset(); }

 private:
  std::string statement_;
  std::optional<TFilterCounter> counter_;
};
