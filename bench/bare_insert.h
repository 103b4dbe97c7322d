#pragma once
// The baseline of the database benchmarks: Game rows written with one prepared insert in one
// transaction, straight through SQLiteCpp.
#include <SQLiteCpp/SQLiteCpp.h>

#include <string>
#include <vector>

#include "core/pbn_keys.h"

// rows: the deal ID, then the Game columns in order.
inline void InsertGameRowsBare(SQLite::Database& db, const std::vector<std::vector<std::string>>& rows) {
  std::string insert = "INSERT OR REPLACE INTO Game VALUES(?";
  for (int key = tpEvent; key <= tpDDLead; ++key) insert += ",?";
  insert += ");";
  SQLite::Transaction transaction(db);
  SQLite::Statement statement(db, insert);
  for (const auto& row : rows) {
    statement.bind(1, int64_t(std::stoll(row[0])));
    for (size_t c = 1; c < row.size(); ++c) statement.bind(int(c) + 1, row[c]);
    statement.exec();
    statement.reset();
  }
  transaction.commit();
}
