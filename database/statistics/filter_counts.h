#pragma once
// The counts of the filter window: for every option of a page, how many deals of the present
// selection hold it and the total of the chosen measure over them. The selection's rows are read
// once, in one statement, so every page (the report's sixteen included) is counted from them.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "database/statistics/filter_lists.h"
#include "database/statistics/filter_pages.h"

class TBDB;

// The Player column of a measure: 0 "FPIMPS" (the fixed player's IMPs, or his matchpoint
// percentage on matchpoint deals), 1 "FPVSPar" (IMPs against par), 2 "DecAdv" (declarer advantage).
const std::string& MeasureColumn(int measure);

class TFilterCounter {
 public:
  // filter: the deal list's filter in force, within which the code pages count; lists: the flags
  // of the selection (BuildWhereClause). The name pages count the fixed player's deals (FP>=1),
  // whatever the filter, of the selection without their own page's flags: ticked partners narrow
  // the deals everywhere else, but the Partners page still lists every partner to add. Engine
  // errors throw.
  TFilterCounter(const TBDB& file, const std::string& filter, const TFilterLists& lists, int measure);

  // Sets Count and Total of every option of the page. On a code page an excluded option gets 0.
  // On a name page the list is made anew: one option per name found, in name order without regard
  // to case, each with the ticks it had; a ticked name not found stays, with no count.
  void CountPage(TFilterLists& lists, tFilterPage page) const;

 private:
  struct TSum {
    int count = 0;
    double total = 0;
    void Add(const TSum& more) { count += more.count, total += more.total; }
  };
  // By letter "A" + v, for every code, over the deals within the filter.
  using TCodeSums = std::array<TSum, 32>;
  // By the name in lower case: the name first found and its sum.
  using TNameSums = std::map<std::string, std::pair<std::string, TSum>>;

  static void AddName(TNameSums& sums, const std::string& name, const TSum& deal);
  static void TakeNames(std::vector<TFilterRec>& options, const TNameSums& sums);

  std::array<TCodeSums, FilterCodeCount> codes_{};
  TNameSums partners_, opponents_;
};
