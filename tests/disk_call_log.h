#pragma once
// Installs itself as the system's disk calls for its life: each call is done, and written down in
// order. With what tests of whole files ask of them: the calls of a Commit, and the scratch files
// a folder holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_names.h"

class TDiskCallLog : public TDiskCalls {
 public:
  TDiskCallLog() { SetDiskCalls(this); }
  ~TDiskCallLog() override { SetDiskCalls(nullptr); }
  int SyncFile(const std::string& path) override {
    calls.push_back("sync " + path);
    return TDiskCalls::SyncFile(path);
  }
  int Rename(const std::string& from, const std::string& to) override {
    calls.push_back("rename " + from + " > " + to);
    return TDiskCalls::Rename(from, to);
  }
  int SyncFolder(const std::string& folder) override {
    calls.push_back("sync folder " + folder);
    return TDiskCalls::SyncFolder(folder);
  }
  std::vector<std::string> calls;
};

// The calls by which a file built beside name took its place: a scratch file of name's folder
// synced and renamed onto name, then folder synced (name's, or its link's target's).
inline ::testing::AssertionResult CommittedAs(const std::vector<std::string>& calls, const std::string& name,
                                              const std::string& folder) {
  const std::string scratch = !calls.empty() && calls[0].starts_with("sync ") ? calls[0].substr(5) : "";
  if (!IsScratchFileName(scratch) || ExtractFileDir(scratch) != folder)
    return ::testing::AssertionFailure() << "no scratch file of " << folder << " synced first: "
                                         << (calls.empty() ? "no call" : calls[0]);
  const std::vector<std::string> expected = {"sync " + scratch, "rename " + scratch + " > " + name,
                                             "sync folder " + folder};
  if (calls == expected) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure() << "calls:";
  for (const std::string& call : calls) failure << "\n  " << call;
  return failure;
}

// The names of the scratch files in folder, sorted.
inline std::vector<std::string> ScratchFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (IsScratchFileName(entry.path().filename().string())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
