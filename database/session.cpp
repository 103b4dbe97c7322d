#include "database/session.h"

#include <SQLiteCpp/Backup.h>
#include <sqlite3.h>

#include "core/file_names.h"
#include "core/numbers.h"
#include "core/progress.h"
#include "core/range_error.h"
#include "core/text_utils.h"

namespace {

// The pages a connection keeps: 16 MB, in which a collection of 20,000 deals is written without
// spilling any (a larger one spills pages early, which costs no measurable time, while more room
// would add to the peak memory of converting it); 2 MB for a pass that reads each row once.
constexpr int WritingCacheKb = 16384, PassCacheKb = 2048;

std::string CacheSize(int kilobytes) { return "PRAGMA cache_size = -" + IntToStr(kilobytes); }

// Writers with parameters repeat a few fixed texts; should the texts run away, the cache starts afresh.
constexpr size_t MaxKeptStatements = 100;

void BindAll(SQLite::Statement& statement, const SqlParams& params) {
  // A kept statement may still hold the texts of a run that bound more parameters.
  if (int(params.size()) < statement.getBindParameterCount()) statement.clearBindings();
  for (size_t i = 0; i < params.size(); ++i) {
    const int at = int(i) + 1;
    std::visit(
        [&](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, std::nullptr_t>)
            statement.bind(at);
          else if constexpr (std::is_same_v<T, long long>)
            statement.bind(at, int64_t(value));
          else if constexpr (std::is_same_v<T, double>)
            statement.bind(at, value);
          else  // the parameters outlive the statement's run, which is all the engine needs of them
            statement.bindNoCopy(at, value);
        },
        params[i]);
  }
}

// The bound texts are the caller's, so none of them stays bound after the run.
void Unbind(SQLite::Statement& statement) {
  statement.tryReset();
  statement.clearBindings();
}

// Prepares sql into the owner of the engine's statement; an engine error throws.
template <class Owner>
void PrepareInto(sqlite3* db, const std::string& sql, Owner& statement) {
  sqlite3_stmt* prepared = nullptr;
  const int result = sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &prepared, nullptr);
  statement.reset(prepared);
  if (result != SQLITE_OK) throw SQLite::Exception(db, result);
}

// A column of the row an engine's statement stands on, read as SQLite::Column reads it.
struct TEngineColumn {
  sqlite3_stmt* statement;
  int index;
  int getType() const { return sqlite3_column_type(statement, index); }
  long long getInt64() const { return sqlite3_column_int64(statement, index); }
  double getDouble() const { return sqlite3_column_double(statement, index); }
  const void* getBlob() const { return sqlite3_column_blob(statement, index); }
  int getBytes() const { return sqlite3_column_bytes(statement, index); }
};

// A column's value as the row sets hold it: numbers in the program's own notation, text and blob
// byte for byte.
template <class Column>
void ReadCell(const Column& column, std::string& text, bool& null) {
  null = false;
  switch (column.getType()) {
    case SQLITE_NULL:
      null = true;
      text.clear();
      break;
    case SQLITE_INTEGER:
      text = IntToStr(column.getInt64());
      break;
    case SQLITE_FLOAT:
      text = FloatToStr(column.getDouble());
      break;
    default:
      if (const char* bytes = static_cast<const char*>(column.getBlob()))
        text.assign(bytes, size_t(column.getBytes()));
      else
        text.clear();
      break;
  }
}

}  // namespace

bool FileRefusesWrites(const std::exception& error) {
  const auto* engine = dynamic_cast<const SQLite::Exception*>(&error);
  if (!engine) return false;
  switch (engine->getErrorCode() & 0xFF) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return true;
    default:
      return false;
  }
}

bool IsDiskFull(const std::exception& error) {
  const auto* engine = dynamic_cast<const SQLite::Exception*>(&error);
  return engine && (engine->getErrorCode() & 0xFF) == SQLITE_FULL;
}

std::string ErrorWords(const std::exception& error) { return IsDiskFull(error) ? DiskFullText() : error.what(); }

void TDBSession::Open(const std::string& fileName, bool create) {
  OpenWith(fileName, SQLite::OPEN_READWRITE | (create ? SQLite::OPEN_CREATE : 0));
}

void TDBSession::OpenForReading(const std::string& fileName) { OpenWith(fileName, SQLite::OPEN_READONLY); }

void TDBSession::OpenWith(const std::string& fileName, int flags) {
  Close();
  // The engine's count of its memory takes a lock on every allocation of every row written; the
  // program never asks for the count. Set before the first connection, which starts the engine.
  [[maybe_unused]] static const int uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
  // A connection serves only the thread that opened it, so the engine needs no locks of its own for it.
  db_ = std::make_unique<SQLite::Database>(fileName, flags | SQLite::OPEN_NOMUTEX);
  db_->exec(CacheSize(WritingCacheKb));
}

void TDBSession::Close() {
  kept_.clear();
  FinalizeRows();
  db_.reset();
}

SQLite::Database& TDBSession::Db() const {
  if (!db_) throw TNotOpenError();
  return *db_;
}

bool TDBSession::IsReadOnly() const { return sqlite3_db_readonly(Db().getHandle(), "main") == 1; }

bool TDBSession::InTransaction() const { return db_ && sqlite3_get_autocommit(db_->getHandle()) == 0; }

int TDBSession::Exec(const std::string& sql, const SqlParams& params) {
  if (params.empty()) {  // a one-off: schema changes, fixed updates, lists of IDs
    SQLite::Database& db = Db();
    if (!InTransaction()) db.exec("BEGIN");
    db.exec(sql);
    return db.getChanges();
  }
  SQLite::Statement& statement = Kept(sql);
  BindAll(statement, params);
  return Step(statement);
}

TDBSession::RowStatement TDBSession::HoldRowStatement(const std::string& sql) {
  for (size_t held = 0; held < rows_.size(); ++held)
    if (rows_[held].sql == sql) return held;
  rows_.push_back({sql, nullptr, {}});
  return rows_.size() - 1;
}

int TDBSession::ExecRow(RowStatement held, long long number, std::span<const std::string_view> texts) {
  sqlite3* const db = Db().getHandle();
  TRowStatement& kept = rows_.at(held);
  sqlite3_stmt* const row = Prepared(kept);
  if (int(texts.size()) + 1 != sqlite3_bind_parameter_count(row))
    throw SQLite::Exception("a row of " + IntToStr(int(texts.size()) + 1) + " values for: " + kept.sql);
  kept.bound.resize(texts.size());
  int result = sqlite3_bind_int64(row, 1, number);
  for (size_t i = 0; i < texts.size() && result == SQLITE_OK; ++i) {
    // An empty view may point nowhere, which the engine would take for NULL rather than ''.
    const std::string_view text(texts[i].data() ? texts[i].data() : "", texts[i].size());
    // A text bound where it stands is read when the row is written: one at the place and of the
    // length of the last row's text, as most of a reader's are, is bound already.
    std::string_view& bound = kept.bound[i];
    if (text.data() == bound.data() && text.size() == bound.size()) continue;
    result = sqlite3_bind_text(row, int(i) + 2, text.data(), int(text.size()), SQLITE_STATIC);
    bound = text;
  }
  if (result == SQLITE_OK) {
    if (sqlite3_get_autocommit(db)) Db().exec("BEGIN");
    result = sqlite3_step(row);
  }
  // The texts stay bound after a run that succeeds, which the readers' many rows would pay for:
  // the statement is only reset.
  if (result == SQLITE_DONE) {
    sqlite3_reset(row);
    return sqlite3_changes(db);
  }
  const SQLite::Exception failure = result == SQLITE_ROW ? SQLite::Exception("a row statement read rows: " + kept.sql)
                                                         : SQLite::Exception(db, result);
  sqlite3_reset(row);
  sqlite3_clear_bindings(row);
  kept.bound.clear();
  throw failure;
}

void TDBSession::TFinalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

sqlite3_stmt* TDBSession::Prepared(TRowStatement& row) {
  if (row.statement) return row.statement.get();
  PrepareInto(Db().getHandle(), row.sql, row.statement);
  row.bound.clear();
  return row.statement.get();
}

void TDBSession::FinalizeRows() {
  for (TRowStatement& row : rows_) {
    row.statement.reset();
    row.bound.clear();
  }
}

SQLite::Statement& TDBSession::Kept(const std::string& sql) const {
  SQLite::Database& db = Db();
  auto kept = kept_.find(sql);
  if (kept == kept_.end()) {
    auto prepared = std::make_unique<SQLite::Statement>(db, sql);
    if (kept_.size() >= MaxKeptStatements) kept_.clear();
    kept = kept_.emplace(sql, std::move(prepared)).first;
  }
  SQLite::Statement& statement = *kept->second;
  statement.tryReset();  // a step that failed last time must not fail this one
  return statement;
}

int TDBSession::Step(SQLite::Statement& statement) {
  SQLite::Database& db = Db();
  if (!InTransaction()) db.exec("BEGIN");
  try {
    statement.exec();
  } catch (const SQLite::Exception&) {
    Unbind(statement);
    throw;
  }
  Unbind(statement);
  return db.getChanges();
}

TRowSet TDBSession::Select(const std::string& sql, const SqlParams& params, size_t most) const {
  std::unique_ptr<SQLite::Statement> oneOff;
  if (params.empty()) oneOff = std::make_unique<SQLite::Statement>(Db(), sql);
  SQLite::Statement& statement = oneOff ? *oneOff : Kept(sql);
  // a kept statement is left reset, its texts unbound, however the reading ends
  struct TDone {
    SQLite::Statement& statement;
    bool kept;
    ~TDone() {
      if (kept) Unbind(statement);
    }
  } done{statement, !oneOff};
  BindAll(statement, params);
  TRowSet rows;
  const int columns = statement.getColumnCount();
  for (int c = 0; c < columns; ++c) rows.columns_.emplace_back(statement.getColumnName(c));
  while (rows.rows_.size() < most && statement.executeStep()) {
    auto& row = rows.rows_.emplace_back(columns);
    for (int c = 0; c < columns; ++c) ReadCell(statement.getColumn(c), row[c].text, row[c].null);
  }
  return rows;
}

std::string_view TRowView::Text(int column) const {
  const SQLite::Column cell = statement_.getColumn(column);
  const char* text = static_cast<const char*>(cell.getBlob());  // byte for byte, as Select reads it
  return text ? std::string_view(text, size_t(cell.getBytes())) : std::string_view();
}

double TRowView::Real(int column) const { return statement_.getColumn(column).getDouble(); }

long long TRowView::Int(int column) const { return statement_.getColumn(column).getInt64(); }

void TDBSession::ForEachRow(const std::string& sql, const std::function<void(const TRowView&)>& each) const {
  SQLite::Statement statement(Db(), sql);
  const TRowView row(statement);
  while (statement.executeStep()) each(row);
}

THeldSelect::THeldSelect(const TDBSession& session, const std::string& sql) {
  PrepareInto(session.Db().getHandle(), sql, statement_);
}

int THeldSelect::ColumnOf(std::string_view name) const {
  for (int c = 0; c < sqlite3_column_count(statement_.get()); ++c)
    if (SameTextAscii(sqlite3_column_name(statement_.get(), c), name)) return c;
  throw RangeError("no column " + std::string(name));
}

bool THeldSelect::First(long long number) {
  Reset();
  sqlite3_bind_int64(statement_.get(), 1, number);
  return Next();
}

bool THeldSelect::First() {
  Reset();
  return Next();
}

bool THeldSelect::Next() {
  const int result = sqlite3_step(statement_.get());
  if (result == SQLITE_ROW) return true;
  Reset();
  if (result != SQLITE_DONE) throw SQLite::Exception(sqlite3_db_handle(statement_.get()), result);
  return false;
}

void THeldSelect::Reset() { sqlite3_reset(statement_.get()); }

void THeldSelect::ReadInto(int column, std::string& text) const {
  bool null = false;
  ReadCell(TEngineColumn{statement_.get(), column}, text, null);
}

TSmallCache::TSmallCache(const TDBSession& session) : session_(session) {
  session_.Db().exec(CacheSize(PassCacheKb));
}

TSmallCache::~TSmallCache() {
  if (session_.IsOpen()) session_.Db().exec(CacheSize(WritingCacheKb));
}

namespace {

// The engine's steps between two ticks of the pump.
constexpr int StepsBetweenTicks = 1000;

int TickEnginePump(void* pump) {
  try {
    static_cast<TReadPump*>(pump)->Tick(StepsBetweenTicks);
    return 0;
  } catch (const ReadStopped&) {
    return 1;  // the engine ends the statement
  }
}

}  // namespace

TEnginePump::TEnginePump(const TDBSession& session, TReadPump& pump) : db_(session.Db().getHandle()) {
  sqlite3_progress_handler(db_, StepsBetweenTicks, TickEnginePump, &pump);
}

TEnginePump::~TEnginePump() { sqlite3_progress_handler(db_, 0, nullptr, nullptr); }

bool TEnginePump::Stopped(const std::exception& error) {
  const auto* engine = dynamic_cast<const SQLite::Exception*>(&error);
  return engine && (engine->getErrorCode() & 0xFF) == SQLITE_INTERRUPT && EscPressed;
}

void TDBSession::Commit() {
  FinalizeRows();
  if (InTransaction()) Db().exec("COMMIT");
}

void TDBSession::Rollback() {
  FinalizeRows();
  if (InTransaction()) Db().exec("ROLLBACK");
}

void TDBSession::WriteNewFile() {
  Commit();  // the engine changes no journal mode inside a transaction
  Db().exec("PRAGMA journal_mode = MEMORY");
  // Debian's engine overwrites whatever a change removes; a file being built holds nothing the user
  // removed, so its rows need not pay for that.
  Db().exec("PRAGMA secure_delete = OFF");
}

void TDBSession::WriteScratchFile() {
  WriteNewFile();
  Db().exec("PRAGMA synchronous = OFF");
}

void TDBSession::Vacuum() {
  Commit();
  try {
    Db().exec("VACUUM");
  } catch (const SQLite::Exception& e) {
    // Compacting needs room for a whole copy; without it the file stays as it was, whole.
    if ((e.getErrorCode() & 0xFF) != SQLITE_FULL) throw;
  }
}

void TDBSession::BackupTo(const std::string& fileName) {
  Commit();  // the engine copies no database that its own connection is writing
  SQLite::Database target(fileName, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  SQLite::Backup backup(target, "main", Db(), "main");
  const int result = backup.executeStep(-1);
  if (result != SQLITE_DONE) throw SQLite::Exception(std::string("backup stopped: ") + sqlite3_errstr(result), result);
}

void TQuery::Open(const std::string& sql, const SqlParams& params, size_t most) {
  SQL = sql;
  TRowSet::operator=(session_.Select(sql, params, most));
}

void TQuery::ExecSQL(const std::string& sql, const SqlParams& params) {
  SQL = sql;
  session_.Exec(sql, params);
}
