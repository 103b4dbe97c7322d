#include "database/statistics/sort_by_date.h"

#include <array>
#include <string_view>
#include <vector>

#include "core/file_names.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "database/bridge_file.h"
#include "database/bridge_file_queries.h"

namespace {

std::string PlayerInsert() {
  std::string sql = "INSERT INTO Player VALUES (?";
  for (size_t i = 1; i < PlayerColumnNames.size(); ++i) sql += ",?";
  return sql + ")";
}

void CopySorted(TBridgeINI& source, TRowSet& deals, TBDB& target, ProgressSink& progress) {
  progress.SetRange(0, deals.Count());
  progress.SetPosition(0);
  progress.Show();
  const bool players = source.TableExists("Player");
  if (players) target.CreatePlayerTable();
  // The file's own keys ("PtType", "FilterNote" ...) go with it; the fixed player and version are this program's.
  std::vector<std::string> fileValues;
  source.ReadDataValues("0", fileValues);
  target.WriteDataValues("0", fileValues);
  Options.FixedPlayer = FixedPlayerName;
  target.SetDataValue("0", "FixedPlayer", FixedPlayerName);
  target.SetDataValue("0", "Version", ProgramVersion);
  const std::string insertPlayer = PlayerInsert();
  int k = 0;
  for (TRowSet& row = deals; !row.Eof(); row.Next()) {
    const std::string newId = IntToStr(++k);
    CopyGameRow(source, row, target, newId);
    if (players) {
      const TRowSet player = source.Connection.Select("SELECT * FROM Player WHERE IDNo = ?", {DealId(row.Field("ID"))});
      if (!player.Eof()) {
        std::array<std::string_view, 20> texts;
        for (size_t c = 1; c < PlayerColumnNames.size(); ++c) texts[c - 1] = player.Field(PlayerColumnNames[c]);
        target.Connection.ExecRow(insertPlayer, k, texts);
      }
    }
    progress.SetPosition(k);
    progress.ProcessEvents();
  }
  progress.Hide();
  target.Connection.Commit();
}

}  // namespace

bool SortDatabaseByDate(const std::string& fileName, ProgressSink& progress) {
  TBridgeINI& source = *BridgeFile;
  TRowSet deals = source.Connection.Select("SELECT * FROM Game ORDER BY Date, ID");
  TBDB target(fileName);
  if (!target.IsOpen()) return false;
  try {
    CopySorted(source, deals, target, progress);
  } catch (...) {
    // a copy that stopped half-way is no sorted collection
    progress.Hide();
    target.Connection.Close();
    RemoveQuietly(target.FileName);
    throw;
  }
  return true;
}
