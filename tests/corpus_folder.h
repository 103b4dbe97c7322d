#pragma once
// The folder of real files from other projects that the tests read (and skip without).
#include <filesystem>

inline const std::filesystem::path TestData = VORTANIX_TESTDATA;
