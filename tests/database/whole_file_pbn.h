#pragma once
// The whole open file exported as PBN, every deal listed as after the statistics.
#include <string>

#include "core/progress.h"
#include "database/bridge_file.h"
#include "file_contents.h"

// The text written to name; forOtherPrograms: the main window's alternative export.
inline std::string WholeFilePbn(TBridgeINI& file, const std::string& name, bool forOtherPrograms) {
  if (!file.TableExists("Player")) {
    file.CreatePlayerTable();
    file.Connection.Exec("INSERT INTO Player (IDNo, FP) SELECT ID, 0 FROM Game");
    file.Connection.Commit();
  }
  file.DealRec.HasPlayerTable = true;
  file.AltPBNExport = forOtherPrograms;
  file.OpenDeals(file.DealList, "*", file.Filter, file.OrderBy);
  file.WritePBNFile(name, ImportProgress(), true);
  file.AltPBNExport = false;
  return FileContents(name);
}
