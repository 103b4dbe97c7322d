#include "core/filter_codes.h"

#include "core/deal_record.h"
#include "core/range_error.h"

const std::string EmptyFilterCodes(FilterCodeCount, '_');

// Up to "^" ("A" + 29): "_" ("A" + 30) is LIKE's wildcard, and from "a" on LIKE would take a
// letter for its upper-case one. "%" lies below "A".
char FilterCodeLetter(int value) { return char('A' + CheckRange(value, 0, 29, "filter code value")); }

void TFillRecord::SetFilterCode(tFilterCode code, int value) {
  // A record the statistics pass has not prepared holds no codes to set.
  CheckRange<int>(code, 0, int(FilterCodes.size()) - 1, "filter code");
  FilterCodes[code] = FilterCodeLetter(value);
}
