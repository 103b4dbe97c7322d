#pragma once
// The folder of real files from other projects that the tests read (and skip without).
#include <filesystem>
#include <string>

inline const std::filesystem::path TestData = VORTANIX_TESTDATA;

// Why a test did not run: the corpus, or the part of it the test reads, is not there. The test
// command counts the tests skipped with this text.
inline std::string CorpusMissing(const std::filesystem::path& wanted) {
  return "not run for want of the corpus: " + wanted.string() + " is not there (see README.md)";
}
