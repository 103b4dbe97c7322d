// The one error path of the commands: an error is shown once in a player's words, naming the open
// file; what the command had written but not committed goes; the collection stays open.
#include "database/run_command.h"

#include <SQLiteCpp/Exception.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

#include "core/file_names.h"
#include "core/range_error.h"
#include "database/bridge_file.h"
#include "file_contents.h"
#include "message_recorder.h"
#include "temp_folder.h"
#include "unwritable.h"

namespace fs = std::filesystem;

namespace {

class RunCommandTest : public ::testing::Test {
 protected:
  // A collection of one deal, committed, open as the program's file.
  std::string OpenCollection(const std::string& name) {
    const std::string sql = folder.File(name);
    fs::create_directories(fs::path(sql).parent_path());
    {
      TBDB made(sql);
      TFillRecord rec;
      made.SetTag("1", "Board", "1", rec);
      made.FlushGameRow("1", rec, true);
    }
    BridgeFile = std::make_unique<TBridgeINI>(sql);
    return sql;
  }
  // A write of the kind every command makes, then its commit.
  static void WriteBoard() {
    BridgeFile->UpdateGameField("1", "Board", "2");
    BridgeFile->Connection.Commit();
  }
  void TearDown() override { ResetBridgeFile(); }

  TempFolder folder;
  MessageRecorder messages;
};

TEST_F(RunCommandTest, WorkThatEndsWellShowsNothing) {
  int runs = 0;
  EXPECT_TRUE(RunCommand([&] { ++runs; }));
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(messages.shown.empty());
}

// A file that cannot be written, as a file or by its folder: the message names it with the reason,
// the file keeps every byte, and the collection stays open and readable.
TEST_F(RunCommandTest, AWriteToAFileThatCannotBeWrittenIsShownOnceAndChangesNothing) {
  struct Case {
    const char* what;
    bool folderLocked;
    const char* reason;
  } cases[] = {
      {"a read-only file", false,
       "The file may not be written: it is read-only, or it belongs to another user.\n\n"
       "(attempt to write a readonly database)"},
      {"a read-only folder", true,
       "The file cannot be written here: its folder is read-only, or the file cannot be opened.\n\n"
       "(attempt to write a readonly database)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    messages.shown.clear();
    const std::string sql = OpenCollection(std::string(c.what) + "/deals.sql");
    const std::string before = FileContents(sql);
    {
      TUnwritable locked(folder.Path(), {c.folderLocked ? fs::path(sql).parent_path() : fs::path(sql)});
      // The engine takes a file it may not write for reading only.
      BridgeFile->Connection.Open(sql, false);
      EXPECT_FALSE(RunCommand(WriteBoard));
      EXPECT_TRUE(BridgeFile->IsOpen());
      EXPECT_FALSE(BridgeFile->Connection.InTransaction());
      EXPECT_EQ(BridgeFile->GetGameField("1", "Board", ""), "1");
      ResetBridgeFile();
    }
    EXPECT_EQ(messages.shown,
              std::vector<std::string>{"The command stopped, working on this file:\n" + sql + "\n\n" + c.reason});
    EXPECT_EQ(FileContents(sql), before);
  }
}

// A collection deleted or moved while it is open says so, as does WriteRefusal, rather than
// blaming its rights.
TEST_F(RunCommandTest, ACollectionMovedWhileOpenSaysSo) {
  const std::string sql = OpenCollection("moved/deals.sql");
  fs::rename(sql, folder.File("moved/elsewhere.sql"));
  const std::string moved = "The file was deleted, renamed or moved while it was open.";
  EXPECT_EQ(WriteRefusal(*BridgeFile), moved);
  EXPECT_FALSE(RunCommand(WriteBoard));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].rfind("The command stopped, working on this file:\n" + sql + "\n\n" + moved, 0), 0u)
      << messages.shown[0];
}

TEST_F(RunCommandTest, AHalfDoneWriteIsRolledBack) {
  const std::string sql = OpenCollection("deals.sql");
  EXPECT_FALSE(RunCommand([] {
    BridgeFile->SetDataValue("1", "Note1", "1:weak");
    CheckRange(4294967716LL, -99999LL, 99999LL, "score");
  }));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "The command stopped, working on this file:\n" + sql +
                                   "\n\nA value out of its range was met.\n\n(score out of range: 4294967716)");
  // The collection goes on, without the half of the command.
  EXPECT_EQ(BridgeFile->GetDataValue("1", "Note1", "<none>"), "<none>");
  EXPECT_TRUE(RunCommand([] { BridgeFile->SetDataValue("1", "Note1", "1:weak"); }));
  EXPECT_TRUE(RunCommand(WriteBoard));
  EXPECT_EQ(BridgeFile->GetGameField("1", "Board", ""), "2");
  EXPECT_TRUE(RunCommand([] { BridgeFile->SetDataValue("1", "Note2", "2:strong"); }));
  EXPECT_FALSE(RunCommand([] { throw RangeError("seat out of range: 7"); }));
  EXPECT_EQ(BridgeFile->GetDataValue("1", "Note1", "<none>"), "1:weak");
  EXPECT_EQ(BridgeFile->GetDataValue("1", "Note2", "<none>"), "<none>");
}

// The engine's codes in a player's words; errors that name their file already pass as they are.
TEST_F(RunCommandTest, EachKindOfErrorInPlainWords) {
  struct Case {
    std::exception_ptr error;
    std::string text;
  } cases[] = {
      {std::make_exception_ptr(SQLite::Exception("database or disk is full", SQLITE_FULL)),
       "The command stopped, working on this file:\nclub.sql\n\nThe disk is full."},
      {std::make_exception_ptr(SQLite::Exception("disk I/O error", SQLITE_IOERR_WRITE)),
       "The command stopped, working on this file:\nclub.sql\n\nThe disk could not be read or written.\n\n"
       "(disk I/O error)"},
      {std::make_exception_ptr(SQLite::Exception("database is locked", SQLITE_BUSY)),
       "The command stopped, working on this file:\nclub.sql\n\nAnother program is using the file: close it there "
       "and try again.\n\n(database is locked)"},
      {std::make_exception_ptr(SQLite::Exception("file is not a database", SQLITE_NOTADB)),
       "The command stopped, working on this file:\nclub.sql\n\nThe file is damaged, or it is no deal database.\n\n"
       "(file is not a database)"},
      {std::make_exception_ptr(TNotOpenError()),
       "The command stopped, working on this file:\nclub.sql\n\nThe collection is no longer open.\n\n"
       "(the database is not open)"},
      {std::make_exception_ptr(InOutError("This file cannot be created: /x/out.csv\n\nPermission denied")),
       "The command stopped.\n\nThis file cannot be created: /x/out.csv\n\nPermission denied"},
      {std::make_exception_ptr(std::bad_alloc()), "The command stopped.\n\nThere is not enough memory."},
      {std::make_exception_ptr(42), "The command stopped.\n\nAn unexpected error occurred."},
  };
  for (const Case& c : cases) EXPECT_EQ(CommandErrorText(c.error, "club.sql"), c.text);
  EXPECT_EQ(CommandErrorText(std::make_exception_ptr(TNotOpenError()), ""),
            "The command stopped.\n\nThe collection is no longer open.\n\n(the database is not open)");
  // A file the engine cannot open: a name whose journal the folder cannot take says so; else the folder.
  const auto cantOpen = std::make_exception_ptr(SQLite::Exception("unable to open database file", SQLITE_CANTOPEN));
  const std::string longName = folder.File(std::string(NameLimit(folder.Path().string()) - 4, 'n') + ".sql");
  EXPECT_EQ(CommandErrorText(cantOpen, longName),
            "The command stopped, working on this file:\n" + longName +
                "\n\nThe file's name is too long to make a file of it in its folder.\n\n(unable to open database file)");
  EXPECT_EQ(CommandErrorText(cantOpen, "club.sql"),
            "The command stopped, working on this file:\nclub.sql\n\nThe file cannot be written here: its folder is "
            "read-only, or the file cannot be opened.\n\n(unable to open database file)");
}

}  // namespace
