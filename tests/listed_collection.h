#pragma once
// A collection made ready for browsing as the window tests and benchmarks need it, without the
// open command's dialogs.
#include <string>

#include "core/numbers.h"
#include "database/bridge_file.h"

// A new Player table with a row for each deal, FP as given.
inline void AddPlayerRows(TBridgeINI& file, int fp = 0) {
  file.CreatePlayerTable();
  file.Connection.Exec("INSERT INTO Player (IDNo, FP) SELECT ID, " + IntToStr(fp) + " FROM Game");
  file.Connection.Commit();
  file.DealRec.HasPlayerTable = true;
}

// Every deal the filter lets through in the browsing list, and its count.
inline void ListEveryDeal(TBridgeINI& file) {
  file.OpenDeals(file.DealList, "ID, Deal", file.Filter, file.OrderBy);
  file.CountSelection();
}
