#include "database/statistics/filter_lists.h"

#include "core/program_state.h"

std::array<std::vector<std::string>, FilterCodeCount> FilterLists;

void FreeFilterLists() {
  for (std::vector<std::string>& list : FilterLists) list = {};
}

[[maybe_unused]] const bool filterListsJoined = JoinProgramReset(FreeFilterLists);
