#pragma once
// The filter window's options: one list per filter code, each option with its include and exclude
// flags and the counts of the present selection. The flags are the filter's state from one showing
// of the window to the next.
#include <array>
#include <string>
#include <vector>

#include "core/filter_codes.h"
#include "core/report_texts.h"  // tFilterPage

// One option of one criterion; its place in its list is its filter-code value.
struct TFilterRec {
  // every deal counted with its measure known, unless Measured says fewer
  explicit TFilterRec(std::string name, int count = 0, double total = 0)
      : Name(std::move(name)), Count(count), Measured(count), Total(total) {}
  bool Include = false;
  bool Exclude = false;  // never both
  std::string Name;      // as shown, suit marks ("!C" .. "!N") and all
  int Count = 0;         // deals of the present selection holding the option
  int Measured = 0;      // of those, the deals whose measure is known
  double Total = 0;      // the chosen measure over them
};

using TFilterLists = std::array<std::vector<TFilterRec>, FilterCodeCount>;

// The window's lists; a criterion without options has an empty list.
extern TFilterLists FilterLists;

// The options of a criterion in value order, in the interface language: the choice lists, the
// point and IMP ranges and the suit lengths. None for the name criteria, filled by their counts,
// and for the bidding sequence's codes.
std::vector<std::string> FilterOptionNames(tFilterCode code);
// Every list anew from FilterOptionNames, no option flagged, no count.
void SetupFilterLists();
// Empties every list: a new file, a new language or a new Player table makes them stale.
void FreeFilterLists();
// Clears both flags of every option of the page's criteria; the lists keep their counts.
void ClearFilterPage(tFilterPage page);
