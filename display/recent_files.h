#pragma once
// The recent-files lists of the options.
#include <string>

#include "core/options.h"

// Puts fileName first in the list and saves the options; nothing for an empty name. The other
// entries follow in their old order, each once; places left over become empty.
void AddRecentFile(const std::string& fileName, tOptArray& list);
