#include "core/dd_records.h"

#include "core/range_error.h"

deal DDLibDeal{};

void ResetDDRecords() { DDLibDeal = {}; }

int StrainToDDLib(tTrump strain) {
  CheckRange(strain, 0, 4, "strain");
  return strain == NT ? 4 : 3 - strain;
}
