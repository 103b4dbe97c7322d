#pragma once
// Option lists of every filter code, as many options as the filter window lists for each, named
// "code.value": the lists the window's counts fill.
#include <array>

#include "core/numbers.h"
#include "database/statistics/filter_lists.h"

// None for the name codes and the bidding-sequence codes.
constexpr std::array<int, FilterCodeCount> FilterOptionCounts = {
    3, 2, 2, 3, 2, 4, 2, 4, 0, 0, 4, 13, 4, 4, 4, 5, 14, 7, 4, 12, 4, 4, 24, 26,
    24, 8, 8, 8, 8, 8, 8, 8, 8, 28, 2, 3, 2, 5, 13, 25, 0, 0, 0, 0, 4, 23, 4};

inline TFilterLists CodeOptionLists() {
  TFilterLists lists;
  for (int code = 0; code < FilterCodeCount; ++code)
    for (int v = 0; v < FilterOptionCounts[code]; ++v) lists[code].emplace_back(IntToStr(code) + "." + IntToStr(v));
  return lists;
}
