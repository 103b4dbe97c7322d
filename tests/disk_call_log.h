#pragma once
// Installs itself as the system's disk calls for its life: each call is done, and written down in
// order.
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
