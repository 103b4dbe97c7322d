// The open bridge file: which names it accepts, what it opens or converts, and its small helpers.
#include "database/bridge_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/file_names.h"
#include "file_contents.h"
#include "message_recorder.h"
#include "mounted_disk.h"
#include "report_text.h"
#include "temp_folder.h"
#include "unwritable.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps "\n" as one byte on every platform. The stream is a temporary, so it is
// flushed and closed when the statement ends, and a reader may open the file right after the call.
void WriteFile(const std::string& name, const std::string& text) { std::ofstream(name, std::ios::binary) << text; }

const std::string OneDeal = "[Board \"1\"]\n[Contract \"4S\"]\n[Declarer \"S\"]\n";

// Board "old" marks a database made here and board "1" one converted from OneDeal, so reading the
// board back tells whether a database was kept or replaced.
class BridgeFileTest : public ::testing::Test {
 protected:

  // A database beside the other files holding one deal of board "old".
  void MakeDatabase(const std::string& name) {
    // SetTag collects the value in rec and FlushGameRow writes that record as the row, so the
    // order matters. The database object ends with the function, before a test opens the same
    // file.
    TBDB old(name);
    TFillRecord rec;
    old.SetTag("1", "Board", "old", rec);
    old.FlushGameRow("1", rec, true);
  }
  static std::string Board(const std::string& sqlName) {
    TBDB db(sqlName);
    return db.GetGameField("1", "Board", "<none>");
  }

  TempFolder folder;
  MessageRecorder messages;
};

TEST_F(BridgeFileTest, PbnFileReplacesTheDatabaseBesideIt) {
  MakeDatabase(folder.File("club.sql"));
  WriteFile(folder.File("club.pbn"), OneDeal);
  BridgeFile = std::make_unique<TBridgeINI>(folder.File("club.pbn"));
  EXPECT_TRUE(BridgeFile->IsOpen());
  EXPECT_FALSE(BridgeFile->SqlSource);
  // No transaction may stay open after a conversion: the deals must already be committed when the
  // constructor returns.
  EXPECT_FALSE(BridgeFile->Connection.InTransaction());
  EXPECT_EQ(BridgeFile->FileName, folder.File("club.sql"));
  EXPECT_EQ(BridgeFile->GetGameField("1", "Board", ""), "1");
  EXPECT_EQ(BridgeFile->GetGameField("1", "Contract", ""), "4S");
  EXPECT_FALSE(BridgeFile->DealRec.HasPlayerTable);
  EXPECT_TRUE(messages.shown.empty());
  // make_unique builds the new object before the assignment drops the old one. Without this reset,
  // two objects would have club.sql open at the same time.
  ResetBridgeFile();
  // The database itself opens as it is.
  BridgeFile = std::make_unique<TBridgeINI>(folder.File("club.sql"));
  EXPECT_TRUE(BridgeFile->SqlSource);
  EXPECT_EQ(BridgeFile->CountRows("Game"), 1);
  EXPECT_EQ(BridgeFile->GetGameField("1", "Board", ""), "1");
}

// The tables of a deal are found by its cards through an index, in a converted file and in a
// database made without one.
TEST_F(BridgeFileTest, DealsAreIndexedByTheirCards) {
  // sqlite_master is SQLite's own list of tables and indexes; Eof at once means that no index has
  // this name.
  auto indexed = [](TBDB& db) {
    return !db.Connection.Select("SELECT name FROM sqlite_master WHERE type = 'index' AND name = ?",
                                 {std::string("GameByDeal")}).Eof();
  };
  // EXPLAIN QUERY PLAN describes how SQLite would run the query without running it, so the deal
  // "N:x" need not exist. The detail text names the index when one is used.
  auto plan = [](TBDB& db) {
    return db.Connection.Select("EXPLAIN QUERY PLAN SELECT ID FROM Game WHERE Deal = ? ORDER BY ID ASC",
                                {std::string("N:x")}).Field("detail");
  };
  WriteFile(folder.File("club.pbn"), OneDeal);
  {
    TBridgeINI converted(folder.File("club.pbn"));
    EXPECT_TRUE(indexed(converted));
    // That the index exists is not enough, as SQLite may still scan the table; the plan has to
    // name it.
    EXPECT_NE(plan(converted).find("GameByDeal"), std::string::npos) << plan(converted);
  }
  MakeDatabase(folder.File("old.sql"));
  {
    TBDB made(folder.File("old.sql"));
    // IF EXISTS lets this pass whether or not TBDB made the index itself. The commit makes the
    // drop last, so the TBridgeINI opened below meets a file without the index and has to add it.
    made.Connection.Exec("DROP INDEX IF EXISTS GameByDeal");
    made.Connection.Commit();
    EXPECT_FALSE(indexed(made));
  }
  TBridgeINI opened(folder.File("old.sql"));
  EXPECT_TRUE(indexed(opened));
  EXPECT_EQ(opened.GetGameField("1", "Board", ""), "old");
}

TEST_F(BridgeFileTest, ExtensionsInAnyCase) {
  // The base names differ as well as the case, so each file gets its own database, even on a disk
  // that ignores case.
  for (const char* name : {"a.PBN", "b.Pbn", "c.pbn"}) {
    SCOPED_TRACE(name);
    WriteFile(folder.File(name), OneDeal);
    TBridgeINI file(folder.File(name));
    EXPECT_EQ(file.CountRows("Game"), 1);
  }
  MakeDatabase(folder.File("d.SQL"));
  TBridgeINI upper(folder.File("d.SQL"));
  EXPECT_EQ(upper.GetGameField("1", "Board", ""), "old");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(BridgeFileTest, OtherNamesAreRefusedAndDeleteNothing) {
  // "club.P" and "club.SQ" are beginnings of accepted extensions, which a comparison by prefix
  // would let through. All four names share the base "club", so a file wrongly converted would
  // overwrite club.sql.
  for (const char* name : {"club.P", "club.SQ", "club.txt", "club"}) {
    SCOPED_TRACE(name);
    messages.shown.clear();
    MakeDatabase(folder.File("club.sql"));
    WriteFile(folder.File(name), OneDeal);
    {
      TBridgeINI file(folder.File(name));
      EXPECT_EQ(Told(file.Report), std::vector<std::string>{"Only .PBN, .LIN and .SQL files can be read."});
    }
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(Board(folder.File("club.sql")), "old");
    // Removed so that the next name starts from a database made anew, not from the one this name
    // was tried against.
    fs::remove(folder.File("club.sql"));
  }
}

// The missing source has to be noticed before the database of the same base name is touched;
// otherwise a mistyped name would cost the user the deals converted earlier.
TEST_F(BridgeFileTest, MissingPbnFileKeepsTheDatabase) {
  MakeDatabase(folder.File("gone.sql"));
  {
    TBridgeINI file(folder.File("gone.pbn"));
    EXPECT_TRUE(messages.shown.empty()) << "the opening tells, not shows";
    EXPECT_EQ(Told(file.Report), std::vector<std::string>{"File not found:  " + folder.File("gone.pbn")});
  }
  EXPECT_EQ(Board(folder.File("gone.sql")), "old");
}

TEST_F(BridgeFileTest, StoreTagMarksMissingValues) {
  TBridgeINI file(folder.File("tags.sql"));
  // Both "-" and an empty value are stored as "?". Declarer and Result are columns of Game, so
  // they can be selected only after FlushGameRow has written DealRec; Stage is read through
  // GetDataValue instead.
  file.StoreTag("1", "Declarer", "-");
  file.StoreTag("1", "Result", "");
  file.StoreTag("1", "Stage", "-");
  file.FlushGameRow("1", file.DealRec, true);
  EXPECT_EQ(file.Connection.Select("SELECT Declarer, Result FROM Game").Field("Declarer"), "?");
  EXPECT_EQ(file.Connection.Select("SELECT Result FROM Game").Field("Result"), "?");
  EXPECT_EQ(file.GetDataValue("1", "Stage", ""), "?");
}

TEST_F(BridgeFileTest, ImportErrorsSummary) {
  TBridgeINI file(folder.File("errors.sql"));
  for (int i = 1; i <= 10; ++i) file.ImportErrors.push_back("error " + std::to_string(i));
  file.ShowImportErrors();
  ASSERT_EQ(messages.shown.size(), 1u);
  // The heading counts all ten errors, but the list stops after the fourth. The file is named
  // without its folder.
  EXPECT_EQ(messages.shown[0], "10 errors found in errors.sql\n\nerror 1\nerror 2\nerror 3\nerror 4\n");
  EXPECT_TRUE(file.ImportErrors.empty());
  file.ImportErrors = {"only one"};
  std::vector<std::string> target = {"before"};
  // Given a target, the summary is appended behind what the target already holds and no message is
  // shown, so the count of shown messages stays at 1.
  file.ShowImportErrors(&target);
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(target, (std::vector<std::string>{"before", "1 errors found in errors.sql\n\nonly one\n"}));
}

TEST_F(BridgeFileTest, DeleteFileIfExists) {
  // A file that is not there counts as deleted: the result says whether the name is free now, not
  // whether something was removed.
  EXPECT_TRUE(DeleteFileIfExists(folder.File("none.csv")));
  WriteFile(folder.File("old.csv"), "x");
  EXPECT_TRUE(DeleteFileIfExists(folder.File("old.csv")));
  EXPECT_FALSE(FileExists(folder.File("old.csv")));
  EXPECT_TRUE(messages.shown.empty());
  fs::create_directory(folder.File("locked"));
  WriteFile(folder.File("locked/kept.csv"), "x");
  {
    // On POSIX systems, deleting a file needs write permission on its folder, not on the file, so
    // the folder is what gets locked.
    TUnwritable locked(folder.Path(), {folder.File("locked")});
    EXPECT_FALSE(DeleteFileIfExists(folder.File("locked/kept.csv")));
  }
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0],
            "You must first close " + folder.File("locked/kept.csv") + " which is open in another program.");
}

// What is in the folder besides the file read.
std::vector<std::string> FilesIn(const fs::path& folder) {
  // directory_iterator gives names in no fixed order, so they are sorted to compare with a literal
  // list. Subfolders are listed by name but not entered.
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Bytes of no text format, in lines, as a damaged download or a file of another program named .pbn.
std::string Noise() {
  // The fixed seed and the plain remainder give the same bytes on each run and with any standard
  // library, which a distribution class would not promise. A newline is forced at i = 60, 121, 182
  // and so on, so lines have at most 60 other bytes.
  std::mt19937 random(25);
  std::string bytes;
  for (int i = 0; i < 4000; ++i) bytes += i % 61 == 60 ? '\n' : char(random() % 256);
  return bytes;
}

// A file that gives no deal is reported once, by that, and leaves no database, journal or error
// list beside it, whatever its reader made of its lines.
TEST_F(BridgeFileTest, AFileWithoutDealsLeavesNothingBesideIt) {
  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"random bytes", Noise()},
      {"only comments", "% PBN 2.1\n\n% nothing else\n"},
      {"an empty file", ""},
      {"tags of no deal", "[Note \"1:weak\"]\n[Stage \"final\"]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pbn = folder.File("noise.pbn");
    WriteFile(pbn, c.bytes);
    {
      // The block ends the object before the folder is listed, so whatever it cleans up on closing
      // is done by then. The cases share one file name, so a leftover database would also meet the
      // next case.
      TBridgeINI file(pbn);
      EXPECT_FALSE(file.IsOpen());
      EXPECT_EQ(Told(file.Report), std::vector<std::string>{"No hand records in this file!\n\n" + pbn});
    }
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"noise.pbn"});
  }
  // A file that ends before its size says, as one cut while it is read: a system file that is
  // shorter than the size it gives, read through a link of the bridge file's name.
  const fs::path shorter = "/sys/devices/system/cpu/online";
  // The error_code overloads return instead of throwing where the path does not exist. Linux
  // reports a whole memory page, often 4096 bytes, as the size of such a file, though its text may
  // be as short as "0-7".
  std::error_code error;
  if (!fs::is_regular_file(shorter, error) || fs::file_size(shorter, error) <= 8)
    GTEST_SKIP() << "no system file shorter than its size at " << shorter;
  const std::string cut = folder.File("cut.pbn");
  fs::remove(folder.File("noise.pbn"));
  // The link supplies the .pbn extension, without which the name would be refused before any
  // reading.
  fs::create_symlink(shorter, cut);
  {
    TBridgeINI file(cut);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(Told(file.Report), std::vector<std::string>{"This file cannot be read: " + cut});
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::string>{"cut.pbn"});
}

// The database of a bridge file is made beside it: where no file can be made there (a folder of
// another user's, a read-only disk such as a CD or a locked card), the refusal says why and what to
// do, and the database made there before stays as it was.
TEST_F(BridgeFileTest, AFolderThatTakesNoDatabaseSaysWhyAndWhatToDo) {
  const fs::path locked = folder.Path() / "locked", disk = folder.Path() / "disk";
  fs::create_directory(locked);
  const std::string pbn = (locked / "club.pbn").string(), sql = (locked / "club.sql").string();
  MakeDatabase(sql);
  WriteFile(pbn, OneDeal);
  // The whole file is compared byte by byte, which also catches a change that leaves the deal
  // readable. The copy is taken before the folder is locked.
  const std::string before = FileContents(sql);
  const std::string todo = "\n\nCopy the file into a folder you may write to (your documents, say) and open it there.";
  {
    TUnwritable unwritable(folder.Path(), {locked});
    TBridgeINI file(pbn);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(Told(file.Report), std::vector<std::string>{"The deals of this file cannot be read here: " + pbn +
                                                          "\n\nA PBN or LIN file is read into a deal database "
                                                          "beside it, and no file can be made there. You may not "
                                                          "write in its folder." + todo});
  }
  EXPECT_EQ(FileContents(sql), before);
  EXPECT_EQ(FilesIn(locked), (std::vector<std::string>{"club.pbn", "club.sql"}));

  // The disk has to be writable until club.pbn is on it, so MakeReadOnly comes after WriteFile.
  // Where no disk can be mounted, the skip leaves the function and the checks below do not run.
  TMountedDisk readOnly(disk, 1 << 20);
  if (!readOnly.Mounted()) GTEST_SKIP() << readOnly.Why();
  const std::string onDisk = (disk / "club.pbn").string();
  WriteFile(onDisk, OneDeal);
  readOnly.MakeReadOnly();
  // Declared after readOnly, so it is destroyed first and lets go of the disk before the disk
  // itself goes. The folder is listed while this object still lives, so not even a passing
  // database may appear.
  TBridgeINI file(onDisk);
  EXPECT_FALSE(file.IsOpen());
  EXPECT_EQ(Told(file.Report), std::vector<std::string>{"The deals of this file cannot be read here: " + onDisk +
                                                        "\n\nA PBN or LIN file is read into a deal database beside "
                                                        "it, and no file can be made there. Its disk takes no "
                                                        "writes: a CD, a locked memory card or a share that is "
                                                        "read-only." + todo});
  EXPECT_TRUE(messages.shown.empty());
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(messages.asked.empty()) << messages.asked.front();
  EXPECT_EQ(FilesIn(disk), (std::vector<std::string>{"club.pbn"}));
}

TEST(BridgeFileHelpers, AuctionAnnotationsAndNoteNumbers) {
  for (const char* s : {"!", "?", "=1="}) EXPECT_TRUE(IsAuctionAnnotation(s)) << s;
  // A call with a mark attached, such as "1S!", is not an annotation; the mark has to stand alone.
  for (const char* s : {"Pass", "", "1S!"}) EXPECT_FALSE(IsAuctionAnnotation(s)) << s;
  // One to three digits in parentheses are cut from the start, and the rest stays as it is, with
  // its leading space: "(1) weak two" gives " weak two". The text is returned unchanged without
  // the opening parenthesis, with four digits, or when nothing follows, so "(12)" does not become
  // empty.
  struct Case {
    const char* text;
    const char* result;
  } cases[] = {{"(1) weak two", " weak two"},  {"(123)strong", "strong"},     {"(1)abc", "abc"}, {"(12)", "(12)"},
               {"1) weak two", "1) weak two"}, {"(1234) text", "(1234) text"}};
  for (const Case& c : cases) EXPECT_EQ(StripNoteNumber(c.text), c.result) << c.text;
}

}  // namespace
