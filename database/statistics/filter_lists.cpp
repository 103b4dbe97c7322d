#include "database/statistics/filter_lists.h"

#include "core/program_state.h"
#include "database/statistics/filter_pages.h"

TFilterLists FilterLists;

void FreeFilterLists() {
  for (std::vector<TFilterRec>& list : FilterLists) list = {};
}

void ClearFilterPage(tFilterPage page) {
  for (int code = PageFirstCode(page); code <= LastCodeOfPage(page); ++code)
    for (TFilterRec& option : FilterLists[code]) option.Include = option.Exclude = false;
}

[[maybe_unused]] const bool filterListsJoined = JoinProgramReset(FreeFilterLists);
