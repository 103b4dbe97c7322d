#pragma once
// The in-memory record of one deal.
#include <array>
#include <string>

#include "core/pbn_keys.h"

class TFillRecord {
 public:
  TFillRecord();
  // Back to the state after construction.
  void Reset();

  std::array<std::string, PBNKeyCount> Tags;  // raw tag values by tPBNKey
};
