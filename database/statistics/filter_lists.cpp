#include "database/statistics/filter_lists.h"

#include "core/program_state.h"

TFilterLists FilterLists;

void FreeFilterLists() {
  for (std::vector<TFilterRec>& list : FilterLists) list = {};
}

[[maybe_unused]] const bool filterListsJoined = JoinProgramReset(FreeFilterLists);
