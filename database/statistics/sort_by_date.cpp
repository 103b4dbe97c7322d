#include "database/statistics/sort_by_date.h"

#include <vector>

#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "database/bridge_file.h"
#include "database/bridge_file_queries.h"
#include "database/run_command.h"

namespace {

std::string PlayerInsert() {
  std::string sql = "INSERT INTO Player VALUES (?";
  for (size_t i = 1; i < PlayerColumnNames.size(); ++i) sql += ",?";
  return sql + ")";
}

// Each column after IDNo with its storage class beside it: the columns have no declared type, so a
// number copied as text would stay text, and "FP>0" would then hold for every row.
std::string PlayerSelect() {
  std::string sql = "SELECT ";
  for (size_t i = 1; i < PlayerColumnNames.size(); ++i)
    sql += (i > 1 ? ", " : "") + PlayerColumnNames[i] + ", typeof(" + PlayerColumnNames[i] + ")";
  return sql + " FROM Player WHERE IDNo = ?";
}

// The value of the column at index as it is stored.
SqlValue StoredValue(const TRowSet& row, int index) {
  const std::string& type = row.Field(index + 1);
  if (type == "null") return nullptr;
  if (type == "integer") return row.FieldAsInt(row.ColumnName(index));
  if (type == "real") return TryStrToFloat(row.Field(index)).value_or(0);  // written in the shortest exact form
  return row.Field(index);
}

// False when Esc stopped it. The deals are read one at a time in date order: only their numbers
// and dates are sorted, by the engine, which pumps the window while it sorts.
bool CopySorted(TBridgeINI& source, TBDB& target, ProgressSink& progress) {
  progress.SetRange(0, source.CountRows("Game"));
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
  const std::string insertPlayer = PlayerInsert(), selectPlayer = PlayerSelect();
  TReadPump pump;
  const TEnginePump sorting(source.Connection, pump);
  const TSmallCache passing(source.Connection);
  THeldSelect order(source.Connection, "SELECT ID FROM Game ORDER BY Date, ID");
  TGameRowCopy copy(source);
  std::string id;
  int k = 0;
  try {
    for (bool row = order.First(); row; row = order.Next()) {
      order.ReadInto(0, id);
      const std::string newId = IntToStr(++k);
      copy.Copy(id, target, newId);
      if (players) {
        const TRowSet player = source.Connection.Select(selectPlayer, {DealId(id)});
        if (!player.Eof()) {
          SqlParams values{(long long)k};
          for (int c = 0; c < player.ColumnCount(); c += 2) values.push_back(StoredValue(player, c));
          target.Connection.Exec(insertPlayer, values);
        }
      }
      progress.SetPosition(k);
      progress.ProcessEvents();
      if (EscPressed) break;
    }
  } catch (const std::exception& e) {
    if (!TEnginePump::Stopped(e)) throw;
  }
  progress.Hide();
  if (EscPressed) return false;
  target.Connection.Commit();
  return true;
}

}  // namespace

bool SortDatabaseByDate(const std::string& fileName, ProgressSink& progress) {
  TBridgeINI& source = *BridgeFile;
  // Built beside its name, which it takes once whole: a file it replaces stays as it was until then,
  // and a copy that stopped half-way, which is no sorted collection, goes.
  TScratchFile building(fileName);
  TBDB target(building);
  if (!target.IsOpen()) {
    ShowMessage(target.Refusal);
    return false;
  }
  try {
    const bool whole = CopySorted(source, target, progress);
    target.Connection.Close();
    if (!whole) return false;  // the scratch file goes with building
    building.Commit();
  } catch (...) {
    progress.Hide();
    target.Connection.Close();
    building.Discard();
    throw TOtherFileError(fileName, std::current_exception());
  }
  return true;
}
