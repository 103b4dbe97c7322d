#pragma once
// The baseline of the database benchmarks: the Game and Data rows of a collection written straight
// through the SQLite C API, with prepared statements, binds that do not copy and one transaction.
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

// The rows a conversion wrote, in ID order.
struct BareRows {
  struct Game {
    long long id;
    std::vector<std::string> columns;  // the tag columns after ID
  };
  struct Data {
    long long id;
    std::string key, value;
  };
  std::vector<Game> game;
  std::vector<Data> data;
  std::vector<std::string> indexes;  // the statements of the file's own indexes
};

inline void CheckBare(int result, sqlite3* db, const char* what) {
  if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW)
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Opened as the program opens a collection: for reading and writing, by one thread without the
// engine's locks, with the same page cache.
inline sqlite3* OpenBare(const std::string& file) {
  sqlite3* db = nullptr;
  CheckBare(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr), db, "open");
  CheckBare(sqlite3_exec(db, "PRAGMA cache_size = -16384", nullptr, nullptr, nullptr), db, "cache size");
  return db;
}

// Opened as a conversion writes its file: the rollback journal in memory, removed content not
// overwritten.
inline sqlite3* OpenBareImport(const std::string& file) {
  sqlite3* db = OpenBare(file);
  CheckBare(sqlite3_exec(db, "PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr), db, "journal");
  CheckBare(sqlite3_exec(db, "PRAGMA secure_delete = OFF", nullptr, nullptr, nullptr), db, "secure delete");
  return db;
}

// What a new file's writer does once the file is whole, as the program's scratch file does before and
// after it takes its name: the file synced to the disk, then its folder.
inline void SyncBareFile(const std::string& file) {
  const std::string folder = file.substr(0, file.find_last_of('/') + 1);
  for (const std::string& name : {file, folder.empty() ? std::string(".") : folder}) {
    const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (fd >= 0) close(fd);
    if (!synced) throw std::runtime_error("sync: " + name);
  }
}

inline std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(statement, column));
  return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

// Every Game and Data row of the file, as stored. Read through a few pages of cache: the file is read
// once, and a full cache, freed among the rows, would leave a writer after it a page cache whose
// memory is in place already, which a fresh process's writer has to fault in page by page.
inline BareRows ReadBareRows(const std::string& file) {
  sqlite3* db = OpenBare(file);
  CheckBare(sqlite3_exec(db, "PRAGMA cache_size = 16", nullptr, nullptr, nullptr), db, "cache size");
  BareRows rows;
  sqlite3_stmt* statement = nullptr;
  CheckBare(sqlite3_prepare_v2(db, "SELECT * FROM Game ORDER BY ID", -1, &statement, nullptr), db, "read Game");
  while (sqlite3_step(statement) == SQLITE_ROW) {
    BareRows::Game& row = rows.game.emplace_back();
    row.id = sqlite3_column_int64(statement, 0);
    for (int c = 1; c < sqlite3_column_count(statement); ++c) row.columns.push_back(ColumnText(statement, c));
  }
  sqlite3_finalize(statement);
  CheckBare(sqlite3_prepare_v2(db, "SELECT ID, Key, Value FROM Data ORDER BY ID, rowid", -1, &statement, nullptr), db,
            "read Data");
  while (sqlite3_step(statement) == SQLITE_ROW)
    rows.data.push_back({sqlite3_column_int64(statement, 0), ColumnText(statement, 1), ColumnText(statement, 2)});
  sqlite3_finalize(statement);
  CheckBare(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL", -1,
                               &statement, nullptr),
            db, "read indexes");
  while (sqlite3_step(statement) == SQLITE_ROW) rows.indexes.push_back(ColumnText(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// The Game and Data rows and the indexes of the file: the work of a writer of a collection, which
// its bare twin must match.
inline double StoredRows(const std::string& file) {
  sqlite3* db = OpenBare(file);
  sqlite3_stmt* statement = nullptr;
  CheckBare(sqlite3_prepare_v2(db,
                               "SELECT (SELECT count(*) FROM Game) + (SELECT count(*) FROM Data) + "
                               "(SELECT count(*) FROM sqlite_master WHERE type = 'index')",
                               -1, &statement, nullptr),
            db, "count rows");
  CheckBare(sqlite3_step(statement), db, "count rows");
  const double rows = double(sqlite3_column_int64(statement, 0));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

// Writes the rows into a collection whose tables exist, deal by deal as a reader does: a deal's Data
// rows, then its Game row; then makes the indexes that the collection lacks. All in one transaction,
// begun here unless the caller's is open.
inline void InsertRowsBare(sqlite3* db, const BareRows& rows) {
  std::string insertGame = "INSERT OR REPLACE INTO Game VALUES(?";
  if (!rows.game.empty())
    for (size_t c = 0; c < rows.game.front().columns.size(); ++c) insertGame += ",?";
  insertGame += ")";
  sqlite3_stmt* game = nullptr;
  sqlite3_stmt* data = nullptr;
  if (sqlite3_get_autocommit(db)) CheckBare(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
  CheckBare(sqlite3_prepare_v2(db, insertGame.c_str(), -1, &game, nullptr), db, "prepare Game");
  CheckBare(sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO Data VALUES (?,?,?)", -1, &data, nullptr), db,
            "prepare Data");
  auto insertData = [&](const BareRows::Data& row) {
    sqlite3_bind_int64(data, 1, row.id);
    sqlite3_bind_text(data, 2, row.key.data(), int(row.key.size()), SQLITE_STATIC);
    sqlite3_bind_text(data, 3, row.value.data(), int(row.value.size()), SQLITE_STATIC);
    CheckBare(sqlite3_step(data), db, "insert Data");
    sqlite3_reset(data);
  };
  size_t next = 0;
  for (const BareRows::Game& row : rows.game) {
    for (; next < rows.data.size() && rows.data[next].id <= row.id; ++next) insertData(rows.data[next]);
    sqlite3_bind_int64(game, 1, row.id);
    for (size_t c = 0; c < row.columns.size(); ++c)
      sqlite3_bind_text(game, int(c) + 2, row.columns[c].data(), int(row.columns[c].size()), SQLITE_STATIC);
    CheckBare(sqlite3_step(game), db, "insert Game");
    sqlite3_reset(game);
  }
  for (; next < rows.data.size(); ++next) insertData(rows.data[next]);
  sqlite3_finalize(game);
  sqlite3_finalize(data);
  for (const std::string& sql : rows.indexes) {
    const std::string made = "CREATE INDEX IF NOT EXISTS" + sql.substr(std::string("CREATE INDEX").size());
    CheckBare(sqlite3_exec(db, made.c_str(), nullptr, nullptr, nullptr), db, "index");
  }
  CheckBare(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db, "commit");
}
