#pragma once
// The filter window's cache of choice lists, which are read from the Player table.
#include <array>
#include <string>
#include <vector>

#include "core/filter_codes.h"

// One list of texts per filter code, filled by the filter window when a page first needs it.
extern std::array<std::vector<std::string>, FilterCodeCount> FilterLists;

// Empties every list: a new file, a new language or a new Player table makes them stale.
void FreeFilterLists();
