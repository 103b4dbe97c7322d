#pragma once
// While it lives, every connection the engine opens takes a double-quoted text for a name only,
// never for a string: a statement that quotes a value so fails instead of reading a column.
#include <sqlite3.h>

class StrictQuotes {
 public:
  StrictQuotes() { sqlite3_auto_extension(Hook()); }
  ~StrictQuotes() { sqlite3_cancel_auto_extension(Hook()); }
  StrictQuotes(const StrictQuotes&) = delete;
  StrictQuotes& operator=(const StrictQuotes&) = delete;

 private:
  static int Refuse(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    return SQLITE_OK;
  }
  // The engine takes its entry points untyped and calls them as Refuse is.
  static void (*Hook())() { return reinterpret_cast<void (*)()>(&Refuse); }
};
