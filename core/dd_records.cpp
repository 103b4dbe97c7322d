/*
 * Holds the deal record that is refilled for each solve, and numbers strains the library's way.
 */
#include "core/dd_records.h"

#include "core/program_state.h"
#include "core/range_error.h"

deal DDLibDeal{};

void ResetDDRecords() { DDLibDeal = {}; }
[[maybe_unused]] const bool ddRecordsJoined = JoinProgramReset(ResetDDRecords);

int StrainToDDLib(tTrump strain) {
  CheckRange(strain, 0, 4, "strain");
  return strain == NT ? 4 : 3 - strain;
}
