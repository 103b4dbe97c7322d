#pragma once
// A collection converted once from a generated PBN file in the folder given; prepare may add to it
// (a Player table, say) while it is open. The PBN file is removed afterwards.
#include <filesystem>
#include <string>

#include "database/bridge_file.h"
#include "generated_pbn.h"

template <typename Prepare>
std::string ConvertGeneratedCollection(const std::string& folder, int count, Prepare prepare) {
  std::filesystem::create_directories(folder);
  const std::string pbn = folder + "/deals.pbn";
  WriteGeneratedPbn(pbn, count);
  std::string converted;
  {
    TBridgeINI file(pbn);
    converted = file.FileName;
    prepare(file);
  }
  std::filesystem::remove(pbn);
  return converted;
}

// Copies the generated deals of an open collection over and over under new numbers until it holds
// deals of them; generated is how many it holds now.
inline void RepeatGeneratedDeals(TBridgeINI& file, int generated, int deals) {
  file.Connection.Exec("CREATE TEMP TABLE Copied AS SELECT * FROM Game");
  for (int from = generated; from < deals; from += generated) {
    file.Connection.Exec("UPDATE Copied SET ID = ID + ?", {(long long)generated});
    file.Connection.Exec("INSERT INTO Game SELECT * FROM Copied");
  }
  file.Connection.Exec("DROP TABLE Copied");
}
