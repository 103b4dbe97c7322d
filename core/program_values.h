#pragma once
// Program-wide values declared with the bridge core and set by their owners.
#include <string>

extern const std::string ProgramVersion;  // shown in captions and written into PBN headers
