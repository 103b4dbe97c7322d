#include "core/deal_record.h"

TFillRecord::TFillRecord() {
  // "?" is a tag that is not known; heading, ID and Data start empty
  for (int key = 0; key < PBNKeyCount; ++key) Tags[key] = key >= tpEvent && key <= tpDDLead ? "?" : "";
}

void TFillRecord::Reset() { *this = TFillRecord(); }
