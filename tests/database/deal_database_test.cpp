/*
 * Runs the deal database against real SQLite files in a temporary folder: making, refusing and
 * upgrading a collection, storing tags and data values, then browsing, counting, deleting and
 * copying deals. Values go in through TBDB and are read back through it, or through a second
 * connection where the point is what has been committed. A Game row gathers in the caller's
 * TFillRecord and reaches the table when a tag of another deal arrives or FlushGameRow is called,
 * so a read before that finds no row. Inner blocks close one database before its file is inspected
 * or opened again, and the message recorder lets tests tell a shown message from a silent refusal.
 */
#include "database/deal_database.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "core/file_names.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "database/bridge_file.h"
#include "message_recorder.h"
#include "temp_folder.h"
#include "file_contents.h"

namespace fs = std::filesystem;

namespace {

// Compared character for character with the text SQLite keeps in sqlite_master, so the uneven
// blanks and commas count. A new column, or even a changed blank, in the statement that makes the
// table must be repeated here.
const std::string GameSql =
    "CREATE TABLE Game (ID int,Event COLLATE NOCASE ,Site COLLATE NOCASE ,Date COLLATE NOCASE ,Board COLLATE NOCASE "
    ",West COLLATE NOCASE ,North COLLATE NOCASE ,East COLLATE NOCASE ,South COLLATE NOCASE ,Dealer COLLATE NOCASE "
    ",Vulnerable COLLATE NOCASE ,Deal COLLATE NOCASE ,Scoring COLLATE NOCASE ,Declarer COLLATE NOCASE ,Contract "
    "COLLATE NOCASE ,Result COLLATE NOCASE ,Auction VARCHAR(1000) COLLATE NOCASE ,Play COLLATE NOCASE ,Room COLLATE "
    "NOCASE ,Score COLLATE NOCASE ,ScoreIMP COLLATE NOCASE ,ScoreMP COLLATE NOCASE ,ScorePercentage COLLATE NOCASE "
    ",Inc COLLATE NOCASE ,OptimumResult COLLATE NOCASE ,OptimumScore COLLATE NOCASE ,OptimumResultTable COLLATE "
    "NOCASE ,Lead COLLATE NOCASE , PRIMARY KEY (ID))";
// The primary key allows one value for each pair of ID and Key. Key has no NOCASE, so plain SQL
// comparisons on it are exact, while those on Value disregard case.
const std::string DataSql = "CREATE TABLE Data (ID int, Key,Value COLLATE NOCASE, PRIMARY KEY (ID,Key))";
// IDNo is the deal's ID in Game, on which the browsing query joins the two tables. Opening a new
// file does not make this table; CreatePlayerTable does.
const std::string PlayerSql =
    "CREATE TABLE Player (IDNo int,Bottom COLLATE NOCASE ,Partner COLLATE NOCASE ,Opp1 COLLATE NOCASE ,Opp2 COLLATE "
    "NOCASE ,PNorth COLLATE NOCASE ,PSouth COLLATE NOCASE ,PEast COLLATE NOCASE ,PWest COLLATE NOCASE ,FPResult "
    "COLLATE NOCASE ,FPScore COLLATE NOCASE ,FPIMPs COLLATE NOCASE ,FPParScore COLLATE NOCASE ,FPVsPar COLLATE NOCASE "
    ",DDBidding COLLATE NOCASE ,DDPlay COLLATE NOCASE ,FP COLLATE NOCASE ,FC COLLATE NOCASE ,BidSeq COLLATE NOCASE "
    ",FilterCodes COLLATE NOCASE ,DecAdv COLLATE NOCASE , PRIMARY KEY (IDNo))";

// The definition of each table as the sqlite3 shell shows it.
std::map<std::string, std::string> Schema(const std::string& file) {
  // With no flags SQLiteCpp opens read-only, so looking at a schema can neither create a missing
  // file nor change an existing one.
  SQLite::Database db(file);
  // The filter on type leaves out the indexes that SQLite makes for the primary keys, which would
  // otherwise appear as entries of their own.
  SQLite::Statement query(db, "SELECT name, sql FROM sqlite_master WHERE type = 'table'");
  std::map<std::string, std::string> tables;
  while (query.executeStep()) tables[query.getColumn(0).getString()] = query.getColumn(1).getString();
  return tables;
}

// Runs statements on the file as another program would.
void RawSql(const std::string& file, const std::string& sql) {
  // OPEN_CREATE lets the same helper build files from nothing, and exec accepts several statements
  // parted by semicolons. The connection closes on return, so a TBDB opened afterwards finds the
  // finished file.
  SQLite::Database db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
  db.exec(sql);
}

// The mark in the file header that tells a collection whose rows need no upgrade.
int FileMark(const std::string& file) {
  // SQLite reports 0 for a file in which no one has set user_version, so 0 stands for "no mark"
  // and the tests compare against it.
  SQLite::Database db(file);
  return db.execAndGet("PRAGMA user_version").getInt();
}

// GoogleTest builds a new fixture object for each test, so folder and recorded messages are not
// shared between tests. A TBDB local to a test body is closed before the folder member is
// destroyed.
class DealDatabaseTest : public ::testing::Test {
 protected:
  // The raw text of one Game column of a deal.
  std::string Column(TBDB& db, const std::string& id, const std::string& column) {
    // Both arguments go straight into the statement, so pass only literals of the test. Unlike
    // GetGameField, this shows "?" and empty text as they are stored, and "<no row>" keeps a
    // missing row apart from an empty value.
    TRowSet rows = db.Connection.Select("SELECT " + column + " FROM Game WHERE ID = " + id);
    return rows.Eof() ? "<no row>" : rows.Field(0);
  }
  // A deal with a Player row whose FP is fp.
  void AddDeal(TBDB& db, int id, const std::string& deal, int fp) {
    // A fresh record for each deal means that tags other than Deal are written with their start
    // value "?", not with leftovers of the deal before.
    TFillRecord rec;
    db.SetTag(std::to_string(id), "Deal", deal, rec);
    db.FlushGameRow(std::to_string(id), rec, true);
    // FP is declared without a type, so SQLite does not convert what is put there. The value is
    // bound as a number because text sorts after numbers: a text '-1' would pass the filter FP>=0,
    // the number -1 does not.
    db.Connection.Exec("INSERT INTO Player (IDNo, FP) VALUES (?, ?)", {(long long)id, (long long)fp});
  }

  TempFolder folder;
  MessageRecorder messages;
};

// The first block closes the database before Schema opens the file, so the comparison sees what
// reached the disk. Player is missing from that first schema and appears only after
// CreatePlayerTable, which also replaces a table that already has rows.
TEST_F(DealDatabaseTest, NewFileHoldsExactlyTheTablesGameAndData) {
  const std::string file = folder.File("deals.sql");
  {
    TBDB db(file);
    ASSERT_TRUE(db.IsOpen());
    EXPECT_TRUE(db.SqlSource);
    EXPECT_EQ(db.FileName, file);
    EXPECT_EQ(db.ShortFileName, "deals.sql");
    EXPECT_EQ(db.Filter, "FP>=0");
    EXPECT_EQ(db.OrderBy, "ID ASC");
    EXPECT_FALSE(db.Connection.InTransaction()) << "the new tables are committed";
  }
  EXPECT_EQ(Schema(file), (std::map<std::string, std::string>{{"Game", GameSql}, {"Data", DataSql}}));
  {
    TBDB db(file);
    db.CreatePlayerTable();
    EXPECT_EQ(db.MaxID, "0");
    db.Connection.Exec("INSERT INTO Player (IDNo, FP) VALUES (1, '1')");
    db.CreatePlayerTable();  // made anew, empty
    EXPECT_EQ(db.CountRows("Player"), 0);
  }
  EXPECT_EQ(Schema(file)["Player"], PlayerSql);
  EXPECT_TRUE(messages.shown.empty());
}

// A valid database without tables is treated as a new collection. A file of zero bytes is not:
// UnusableFilesAreLeftUntouched expects that one to be refused.
TEST_F(DealDatabaseTest, AnEmptySqliteDatabaseGetsTheTables) {
  const std::string file = folder.File("blank.sql");
  // Setting user_version makes SQLite write its first page, so the file is not left at zero bytes.
  // The mark alone must not make the opening skip the creation of the tables.
  RawSql(file, "PRAGMA user_version = 1");  // a database with a header and no table
  TBDB db(file);
  ASSERT_TRUE(db.IsOpen());
  EXPECT_TRUE(db.TableExists("Game"));
  EXPECT_TRUE(db.TableExists("Data"));
}

// The database of a bridge file starts anew beside the one made before, which stays as it was
// until the new one is whole; one that never is leaves nothing behind.
TEST_F(DealDatabaseTest, BridgeFileNameStartsTheDatabaseBesideItAnew) {
  const std::string sql = folder.File("club.sql");
  {
    TBDB old(sql);
    TFillRecord rec;
    // The old database is given a deal so that the count of 0 below can only come from the new
    // one.
    old.SetTag("1", "Board", "1", rec);
    old.FlushGameRow("1", rec, true);
  }
  const std::string before = FileContents(sql);
  // Declared outside the block because the path is checked once more after the database that owned
  // the scratch file is gone.
  std::string scratch;
  {
    TBDB db(folder.File("club.PBN"));
    ASSERT_TRUE(db.IsOpen());
    EXPECT_FALSE(db.SqlSource);
    EXPECT_EQ(db.FileName, sql);
    EXPECT_EQ(db.CountRows("Game"), 0);
    // FileName already gives the final name while the tables are being built in the scratch file.
    // Nothing here declares the new database whole, so closing it removes the scratch file and
    // leaves club.sql with its old bytes.
    scratch = db.Scratch->Path();
    EXPECT_EQ(ExtractFileDir(scratch), folder.Path().string());
    // Schema reads through a connection of its own, so finding two tables shows that they are
    // already committed in the scratch file.
    EXPECT_EQ(Schema(scratch).size(), 2u);
    EXPECT_EQ(FileContents(sql), before);
  }
  EXPECT_FALSE(fs::exists(scratch));
  EXPECT_EQ(FileContents(sql), before);
}

// A retry could not succeed: the protection is said once, with no question.
TEST_F(DealDatabaseTest, AReadOnlyOldDatabaseIsRefusedOnceAndKept) {
  const std::string sql = folder.File("club.sql");
  { TBDB old(sql); }
  // The old database was closed in its own block first, so no open connection still holds write
  // access when the permission is taken away.
  fs::permissions(sql, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string before = FileContents(sql);
  TBDB db(folder.File("club.lin"));
  EXPECT_FALSE(db.IsOpen());
  EXPECT_TRUE(messages.asked.empty());
  EXPECT_TRUE(messages.shown.empty());  // the caller's to tell
  // The refusal names the .sql file that would be replaced, not the .lin file that was passed in.
  // CountRows still answers 0 on the refused object, so a caller may ask without checking IsOpen
  // first.
  EXPECT_EQ(db.Refusal, "This file is read-only, so it is not replaced: " + sql);
  EXPECT_EQ(FileContents(sql), before);
  EXPECT_EQ(db.CountRows("Game"), 0);
}

// A name ending in .sql, in any case, is kept as given and sets SqlSource. Otherwise only the last
// extension gives way, so x.y.lin becomes x.y.sql, and a name without one gets .sql added.
TEST_F(DealDatabaseTest, FileNames) {
  // Names without a folder are placed in this global directory, which is why it must be set before
  // SetFileName("plain.pbn") below.
  ProgramDir = "/opt/vortanix/";
  struct Case {
    std::string given, fileName, shortName;
    bool sqlSource;
  } cases[] = {
      {folder.File("a.pbn"), folder.File("a.sql"), "a.sql", false},
      {folder.File("A.SQL"), folder.File("A.SQL"), "A.SQL", true},  // the same file on a case-sensitive disk
      {folder.File("b.Sql"), folder.File("b.Sql"), "b.Sql", true},
      {folder.File("noext"), folder.File("noext.sql"), "noext.sql", false},
      {folder.File("x.y.lin"), folder.File("x.y.sql"), "x.y.sql", false},
  };
  for (const Case& c : cases) {
    TBDB db(c.given);
    EXPECT_EQ(db.FileName, c.fileName) << c.given;
    EXPECT_EQ(db.ShortFileName, c.shortName) << c.given;
    EXPECT_EQ(db.SqlSource, c.sqlSource) << c.given;
  }
  TBDB db(folder.File("c.sql"));
  db.SetFileName("plain.pbn");
  EXPECT_EQ(db.FileName, "/opt/vortanix/plain.sql");
  // The dot belongs to the folder, not to the file name, so nothing is cut off and the result is
  // dotted.dir/name.sql.
  db.SetFileName("dotted.dir/name");
  EXPECT_EQ(db.FileName, "dotted.dir/name.sql");
}

// PendingID names the deal whose row is being gathered and Dirty says that something in it still
// waits to be written. The test follows one record through two deals to show when rows are written
// and what the record holds in between.
TEST_F(DealDatabaseTest, TagStoreWritesEachRowWhenTheNextDealBegins) {
  TBDB db(folder.File("tags.sql"));
  TFillRecord rec;
  db.SetTag("1", "Heading", "PBN 2.1", rec);
  db.SetTag("1", "event", "Club Pairs", rec);  // any case
  db.SetTag("1", "Contract", "4S", rec);
  db.SetTag("1", "Note1", "1:strong", rec);  // no tag key: stored at once
  // "Data" is the name of the catch-all index, not of a column, so it is stored in the Data table
  // like an unknown tag.
  db.SetTag("1", "Data", "x", rec);
  EXPECT_EQ(db.PendingID, "1");
  EXPECT_TRUE(db.Dirty);
  EXPECT_EQ(Column(db, "1", "Event"), "<no row>");
  EXPECT_EQ(db.GetDataValue("1", "Note1", ""), "1:strong");
  EXPECT_EQ(db.GetDataValue("1", "Data", ""), "x");

  // The changed ID does three things in this order: it writes the row of deal 1, resets the
  // record, then stores Board. With the reset before the write deal 1 would lose its tags; with
  // the reset last, deal 2 would lose its Board.
  db.SetTag("2", "Board", "2", rec);
  EXPECT_EQ(Column(db, "1", "Event"), "Club Pairs");
  EXPECT_EQ(Column(db, "1", "Contract"), "4S");
  EXPECT_EQ(Column(db, "1", "Room"), "?");
  EXPECT_EQ(Column(db, "1", "Site"), "?") << "first row: the record's own start values";
  EXPECT_EQ(Column(db, "2", "Board"), "<no row>");
  // the record was reset for deal 2: Event .. Play empty, Room .. Lead "?"
  EXPECT_EQ(rec.Tags[tpEvent], "");
  EXPECT_EQ(rec.Tags[tpPlay], "");
  EXPECT_EQ(rec.Tags[tpRoom], "?");
  EXPECT_EQ(rec.Tags[tpDDLead], "?");
  EXPECT_EQ(rec.Tags[tpBoard], "2");
  EXPECT_EQ(rec.Tags[tpHeading], "PBN 2.1") << "never part of the row";

  db.SetTag("2", "Lead", "SK", rec);
  db.FlushGameRow("2", rec, false);
  EXPECT_FALSE(db.Dirty);
  EXPECT_EQ(rec.Tags[tpID], "2");
  EXPECT_EQ(Column(db, "2", "Board"), "2");
  EXPECT_EQ(Column(db, "2", "Lead"), "SK");
  // Deal 1 had "?" in the tags it did not set, since it began with the record's start values. Deal
  // 2 began with the reset made by SetTag, which leaves Event to Play empty.
  EXPECT_EQ(Column(db, "2", "Event"), "");
  EXPECT_EQ(db.CountRows("Game"), 2);

  // Changing the record directly does not set Dirty; only SetTag does so here. The flush therefore
  // skips the row and Board stays "2".
  rec.Tags[tpBoard] = "99";
  db.FlushGameRow("2", rec, true);  // nothing waits: nothing written
  EXPECT_EQ(Column(db, "2", "Board"), "2");

  // A later tag of the same deal assembles a new row under that ID, which replaces the old one whole.
  rec.Reset();
  // The row is built from the record alone and not merged with the stored one. After Reset only
  // Result is set, so the Board stored earlier turns back into "?" and the count of rows stays 2.
  db.SetTag("2", "Result", "10", rec);
  db.FlushGameRow("2", rec, true);
  EXPECT_EQ(Column(db, "2", "Result"), "10");
  EXPECT_EQ(Column(db, "2", "Board"), "?");
  EXPECT_EQ(db.CountRows("Game"), 2);
}

TEST_F(DealDatabaseTest, ValuesFromFilesAreStoredAsTheyStand) {
  TBDB db(folder.File("quotes.sql"));
  TFillRecord rec;
  // Pasted into a statement, the quote would end the literal and the rest would run as SQL. Bound
  // as a parameter it is plain text, which each way of storing a value below has to show.
  const std::string hostile = "O'Brien\"; DROP TABLE Game; --";
  db.SetTag("1", "North", hostile, rec);
  // As a tag name the text matches no column, so it becomes a key in the Data table and must come
  // back under exactly that key.
  db.SetTag("1", hostile, hostile, rec);
  db.FlushGameRow("1", rec, true);
  db.UpdateGameField("1", "South", hostile);
  db.SetFixedPlayer(hostile, false);
  EXPECT_EQ(db.GetGameField("1", "North", ""), hostile);
  EXPECT_EQ(db.GetGameField("1", "South", ""), hostile);
  EXPECT_EQ(db.GetDataValue("1", hostile, ""), hostile);
  EXPECT_EQ(db.GetDataValue("0", "FixedPlayer", ""), hostile);
  EXPECT_TRUE(db.TableExists("Game"));
}

// A contract as pages and printed sheets spell it goes in as the standard writes it, so that every
// view and the PBN export read the same contract.
TEST_F(DealDatabaseTest, ContractsAreStoredInTheStandardsForm) {
  TBDB db(folder.File("contracts.sql"));
  TFillRecord rec;
  // A star or D after the contract stands for a double and becomes X; two stars or RD become XX.
  // Blanks go, case is evened out and 3N gains its T, so "4s x" is stored as "4SX". The unknown
  // contract "?" passes through.
  const struct {
    const char* written;
    const char* stored;
  } cases[] = {
      {"4S*", "4SX"},  {"4S**", "4SXX"}, {"4s x", "4SX"},  {"4SD", "4SX"}, {"3NT*", "3NTX"}, {"2HRD", "2HXX"},
      {"pass", "Pass"}, {"4SX", "4SX"},  {"3NT", "3NT"},   {"3N", "3NT"},  {"Pass", "Pass"}, {"?", "?"},
  };
  int id = 0;
  // Each new ID writes the row of the deal before it, so one flush after the loop is enough for
  // the last of the twelve deals.
  for (const auto& c : cases) db.SetTag(std::to_string(++id), "Contract", c.written, rec);
  db.FlushGameRow(std::to_string(id), rec, true);
  // The second loop counts from 1 again so that each case meets the ID under which it was stored.
  id = 0;
  for (const auto& c : cases) EXPECT_EQ(Column(db, std::to_string(++id), "Contract"), c.stored) << c.written;
}

TEST_F(DealDatabaseTest, DataValues) {
  TBDB db(folder.File("data.sql"));
  db.SetDataValue("3", "Empty", "");
  db.SetDataValue("3", "ScoreTable", "PairId_NS    Score  NS");
  db.SetDataValue("3", "Comment", "two  blanks stay");
  // An empty value is stored as "?" and comes back as such. The default is given only when there
  // is no row, unlike GetGameField, which gives it for "?" and empty text too.
  EXPECT_EQ(db.GetDataValue("3", "Empty", "d"), "?");
  // Runs of blanks in a ScoreTable shrink to one, while free text such as Comment keeps its own.
  // The lookup finds the key in another case, which DeleteDataValue below does not.
  EXPECT_EQ(db.GetDataValue("3", "scoretable", "d"), "PairId_NS Score NS");
  EXPECT_EQ(db.GetDataValue("3", "Comment", "d"), "two  blanks stay");
  EXPECT_EQ(db.GetDataValue("3", "Missing", "d"), "d");
  EXPECT_EQ(db.GetDataValue("4", "Comment", "d"), "d");
  EXPECT_EQ(db.GetDataValue("", "Comment", "d"), "d");

  // The list starts with an entry of its own to show that ReadDataValues replaces the content
  // instead of adding to it.
  std::vector<std::string> list = {"stale"};
  db.ReadDataValues("3", list);
  // The order in which the rows are read is not part of what is promised, so the list is sorted
  // before it is compared.
  std::sort(list.begin(), list.end());
  EXPECT_EQ(list, (std::vector<std::string>{"Comment=two  blanks stay", "Empty=?", "ScoreTable=PairId_NS Score NS"}));
  // An entry is split at its first equals sign: "A=x=y" gives the key A and the value "x=y". "B="
  // has an empty value, which is stored as "?".
  db.WriteDataValues("5", {"A=x=y", "B="});
  EXPECT_EQ(db.GetDataValue("5", "A", ""), "x=y");
  EXPECT_EQ(db.GetDataValue("5", "B", ""), "?");

  db.DeleteDataValue("3", "comment");  // the key compares exactly here
  EXPECT_EQ(db.GetDataValue("3", "Comment", "gone"), "two  blanks stay");
  db.DeleteDataValue("3", "Comment");
  EXPECT_EQ(db.GetDataValue("3", "Comment", "gone"), "gone");

  // An ID that is not a number is a mistake of the caller, so it throws and shows no message. A
  // write that SQLite rejects is handled the other way, as the next test shows.
  EXPECT_THROW(db.SetDataValue("3x", "Key", "v"), RangeError);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DealDatabaseTest, FailedDataWriteIsReportedAndTheCallerGoesOn) {
  TBDB db(folder.File("fail.sql"));
  // Without its table the next write is bound to fail inside SQLite, while the connection itself
  // stays usable.
  db.Connection.Exec("DROP TABLE Data");
  db.SetDataValue("7", "Note1", "x");
  ASSERT_EQ(messages.shown.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the message, with the ID on its own line. SQLite's own wording follows and is only searched
  // for its cause.
  EXPECT_EQ(messages.shown[0].rfind("File handling error of deal:\n7\n\n", 0), 0u) << messages.shown[0];
  EXPECT_NE(messages.shown[0].find("no such table: Data"), std::string::npos);
}

TEST_F(DealDatabaseTest, GameFields) {
  TBDB db(folder.File("fields.sql"));
  TFillRecord rec;
  db.SetTag("4", "North", "Smith", rec);
  db.SetTag("4", "Room", "?", rec);
  db.FlushGameRow("4", rec, true);
  EXPECT_EQ(db.GetGameField("4", "North", "d"), "Smith");
  // Both "?" and empty text count as not known, so the caller's default is returned although the
  // row exists.
  EXPECT_EQ(db.GetGameField("4", "Room", "d"), "d");
  EXPECT_EQ(db.GetGameField("4", "Event", "d"), "d") << "empty";
  EXPECT_EQ(db.GetGameField("5", "North", "d"), "d");
  EXPECT_EQ(db.GetGameField("", "North", "d"), "d");
  // An empty column name answers "0" and not the default, even for an existing deal.
  EXPECT_EQ(db.GetGameField("4", "", "d"), "0");
  db.UpdateGameField("4", "Room", "Open");
  EXPECT_EQ(db.GetGameField("4", "Room", "d"), "Open");
  EXPECT_EQ(db.CountRows("Game"), 1);
  // SQL cannot bind a column name as a parameter, so the name has to be checked before it becomes
  // part of a statement. IDs and names that are more than a plain number or column are rejected
  // with RangeError.
  EXPECT_THROW(db.GetGameField("4", "North FROM Data --", "d"), RangeError);
  EXPECT_THROW(db.UpdateGameField("4 OR 1=1", "Room", "x"), RangeError);
  EXPECT_THROW(db.UpdateGameField("4", "Room=1,North", "x"), RangeError);
}

TEST_F(DealDatabaseTest, FixedPlayer) {
  const std::string file = folder.File("fixed.sql");
  {
    TBDB db(file);
    db.SetFixedPlayer("Ann Smith", true);
    EXPECT_EQ(FixedPlayerName, "Ann Smith");
    EXPECT_FALSE(db.Connection.InTransaction());
    // A second connection sees only committed rows, so finding the name here proves that passing
    // true ended the transaction. ID 0 holds values of the whole collection, not of a deal.
    SQLite::Database other(file);
    EXPECT_EQ(other.execAndGet("SELECT Value FROM Data WHERE ID = 0 AND Key = 'FixedPlayer'").getString(), "Ann Smith");
    db.SetFixedPlayer("Bob", false);
    // With false the write stays in an open transaction that the caller must end. Rolling it back
    // restores "Ann Smith" in the table, but the global FixedPlayerName is no part of the
    // transaction and keeps "Bob".
    EXPECT_TRUE(db.Connection.InTransaction());
    db.Connection.Rollback();
    EXPECT_EQ(db.GetDataValue("0", "FixedPlayer", ""), "Ann Smith");
    EXPECT_EQ(FixedPlayerName, "Bob");
  }
}

TEST_F(DealDatabaseTest, BrowsingListAndSelectionCounts) {
  TBDB db(folder.File("browse.sql"));
  db.CreatePlayerTable();
  AddDeal(db, 1, "N:deal-one", 1);
  AddDeal(db, 2, "N:deal-two", -1);
  AddDeal(db, 3, "N:deal-three", 0);
  TFillRecord rec;
  // Deal 4 gets no Player row, so the inner join drops it whatever the filter says. Deal 2 is
  // dropped by its FP of -1, which leaves 3 and 1 in descending order.
  db.SetTag("4", "Deal", "N:no-player-row", rec);
  db.FlushGameRow("4", rec, true);

  db.OpenDeals(db.DealList, "*", db.Filter, "ID DESC");
  // The statement is compared as text, including the two blanks before WHERE, so a change in how
  // OpenDeals puts it together shows up here.
  EXPECT_EQ(db.DealListSQL, "SELECT * From Game INNER JOIN Player ON ID = IDNo  WHERE FP>=0 ORDER BY ID DESC");
  ASSERT_EQ(db.DealList.Count(), 2);
  EXPECT_EQ(db.DealList.Field(0), "3");
  EXPECT_EQ(db.DealList.Field("FP"), "0");
  db.DealList.Next();
  EXPECT_EQ(db.DealList.Field("Deal"), "N:deal-one");
  EXPECT_TRUE(messages.shown.empty());

  // CountSelection works from the current Filter and does not depend on the order of the list
  // opened before: that one ran from 3 down to 1, yet MinID is "1" and MaxID "3".
  db.CountSelection();
  EXPECT_EQ(db.SelCount, 2);
  EXPECT_EQ(db.MinID, "1");
  EXPECT_EQ(db.MaxID, "3");
  EXPECT_EQ(db.FirstDeal, "N:deal-one");
  EXPECT_EQ(db.LastDeal, "N:deal-three");

  // No deal has an FP of 5 or more. OpenDeals then says so to the user, and CountSelection must
  // clear the IDs and deals left from the count before.
  db.Filter = "FP>=5";
  db.OpenDeals(db.AuxQuery, "ID", db.Filter, db.OrderBy);
  EXPECT_TRUE(db.AuxQuery.Eof());
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"No valid deals"}));
  db.CountSelection();
  EXPECT_EQ(db.SelCount, 0);
  EXPECT_EQ(db.MinID, "");
  EXPECT_EQ(db.FirstDeal, "");
}

TEST_F(DealDatabaseTest, CountsAndDeletion) {
  const std::string file = folder.File("counts.sql");
  TBDB db(file);
  EXPECT_EQ(db.LastID(), "0");
  // A table that does not exist counts as empty, and its columns as missing, instead of raising an
  // error.
  EXPECT_EQ(db.CountRows("Player"), 0);
  EXPECT_FALSE(db.ColumnExists("Player", "FP"));
  db.CreatePlayerTable();
  for (int id : {1, 2, 10}) {
    AddDeal(db, id, "N:x", 1);
    db.SetDataValue(std::to_string(id), "Note1", "n");
  }
  // ID 0 belongs to the collection, so this row has to outlive the deletion of deals.
  db.SetDataValue("0", "Version", "14.22");
  EXPECT_EQ(db.LastID(), "10") << "IDs are numbers, so 10 comes after 2";
  EXPECT_TRUE(db.ColumnExists("Player", "FP"));
  EXPECT_FALSE(db.ColumnExists("Player", "fp")) << "column names compare exactly";
  EXPECT_FALSE(db.TableExists("game")) << "table names compare exactly";

  db.DeleteDeals({"2", "10"});
  EXPECT_FALSE(db.Connection.InTransaction());
  // The new connection shows that the deletion was committed in the three tables, and not merely
  // visible to the connection that made it.
  SQLite::Database other(file);
  EXPECT_EQ(other.execAndGet("SELECT group_concat(ID) FROM Game").getString(), "1");
  // Row 0 was stored last but is listed first, since SQLite reads the IDs from the primary key's
  // index. Leaving that key out of the table could turn the result into "1,0".
  EXPECT_EQ(other.execAndGet("SELECT group_concat(ID) FROM Data").getString(), "0,1");
  EXPECT_EQ(other.execAndGet("SELECT group_concat(IDNo) FROM Player").getString(), "1");
  EXPECT_THROW(db.DeleteDeals({"1) OR (1=1"}), RangeError);

  db.DropTable("Player");
  EXPECT_FALSE(db.TableExists("Player"));
  EXPECT_EQ(db.CountRows("Player"), 0);
  db.DropTable("Player");  // no such table: nothing happens
  EXPECT_THROW(db.DropTable("Data; DROP TABLE Game"), RangeError);
  EXPECT_TRUE(db.TableExists("Game"));
}

TEST_F(DealDatabaseTest, BackupAndVacuum) {
  TBDB db(folder.File("main.sql"));
  TFillRecord rec;
  // Two hundred texts of 1000 characters fill some 200 KB, so the deletion further down frees many
  // pages and the shrinking is plain to measure.
  for (int id = 1; id <= 200; ++id) {
    db.SetTag(std::to_string(id), "Auction", std::string(1000, 'P'), rec);
  }
  db.FlushGameRow("200", rec, true);
  const std::string copy = folder.File("main [Backup 3-7].sql");
  db.BackupTo(copy);
  {
    TBDB backup(copy);
    ASSERT_TRUE(backup.IsOpen());
    EXPECT_EQ(backup.CountRows("Game"), 200);
    EXPECT_EQ(backup.GetGameField("200", "Auction", ""), std::string(1000, 'P'));
  }
  db.Connection.Exec("DELETE FROM Game WHERE ID > 1");
  // SQLite refuses to run VACUUM inside a transaction, so the deletion must be committed first.
  // The deletion alone only marks pages as free; the file gets smaller when VACUUM rebuilds it.
  db.Connection.Commit();
  const auto before = fs::file_size(db.FileName);
  db.Connection.Vacuum();
  EXPECT_LT(fs::file_size(db.FileName), before);
}

TEST_F(DealDatabaseTest, MissingDeclarersAreListed) {
  TBDB db(folder.File("decl.sql"));
  struct Row {
    // Only deals 2 and 4 have a real contract with a declarer that is empty or "?". A passed deal
    // needs no declarer, and an empty or unknown contract counts as none.
    const char *id, *contract, *declarer;
  } rows[] = {{"1", "4S", "N"}, {"2", "4S", ""}, {"3", "pass", ""}, {"4", "3NX", "?"}, {"5", "", ""}, {"6", "?", "?"}};
  TFillRecord rec;
  // The list gathered while the rows are written is the one the check reads from the table.
  db.GatherMissingDeclarers();
  for (const Row& r : rows) {
    db.SetTag(r.id, "Contract", r.contract, rec);
    db.SetTag(r.id, "Declarer", r.declarer, rec);
  }
  db.FlushGameRow("6", rec, true);
  db.ShowMissingDeclarers();
  // This one queries the table itself, so two equal messages show that the gathered list and the
  // stored rows agree.
  db.CheckMissingDeclarers();
  const std::string listed = "A Contract exists but no Declarer for these ID numbers:\n2, 4";
  EXPECT_EQ(messages.shown, (std::vector<std::string>{listed, listed}));
  // Rows written after the gathered list was shown are not listed again.
  messages.shown.clear();
  db.SetTag("7", "Contract", "1C", rec);
  db.FlushGameRow("7", rec, true);
  db.ShowMissingDeclarers();
  EXPECT_TRUE(messages.shown.empty());
  // Deal 7 also has a contract without a declarer, so it is removed, and deals 2 and 4 get theirs,
  // before the table is checked for none left.
  db.Connection.Exec("DELETE FROM Game WHERE ID = 7");
  db.UpdateGameField("2", "Declarer", "S");
  db.UpdateGameField("4", "Declarer", "W");
  messages.shown.clear();
  db.CheckMissingDeclarers();
  EXPECT_TRUE(messages.shown.empty());
}

// A file of an older version, made the way that version made it.
void WriteOldFile(const std::string& file) {
  std::string columns;
  // The loop stops before tpDDLead, so the old table has no Lead column. The columns also lack
  // NOCASE; both make the upgrade rebuild the table.
  for (int key = tpEvent; key < tpDDLead; ++key) columns += "," + PBNKeyNames[key];
  RawSql(file, "CREATE TABLE Game (ID int" + columns +
                   ", PRIMARY KEY (ID));"
                   "CREATE TABLE Data (ID int, Key,Value, PRIMARY KEY (ID,Key));"
                   "CREATE TABLE Player (IDNo int, Bottom, StripSeq, PNorth, PRIMARY KEY (IDNo));"
                   "INSERT INTO Player (IDNo) VALUES (1);"
                   "INSERT INTO Data VALUES (1, 'Note1', 'kept');"
                   "INSERT INTO Game (ID, Date, North, Deal) VALUES (1, '2021-03-07', 'Smith', 'N:one');"
                   "INSERT INTO Game (ID, Date, North) VALUES (2, '03.07.2021', 'Jones');"
                   "INSERT INTO Game (ID, Date) VALUES (3, '?');"
                   "INSERT INTO Game (ID, Date) VALUES (4, '2020.01.02');"
                   "INSERT INTO Game (ID, Date) VALUES (5, '21-03-2007x');"
                   "INSERT INTO Game (ID, Date) VALUES (6, '2021-0\xc3\xa9-07');");
}

TEST_F(DealDatabaseTest, OlderFileIsUpgradedOnOpening) {
  const std::string file = folder.File("old.sql");
  WriteOldFile(file);
  {
    TBDB db(file);
    ASSERT_TRUE(db.IsOpen());
    EXPECT_FALSE(db.Dirty);
    EXPECT_FALSE(db.Connection.InTransaction()) << "the upgrade is committed";
  }
  EXPECT_EQ(Schema(file),
            (std::map<std::string, std::string>{
                {"Game", GameSql}, {"Data", "CREATE TABLE Data (ID int, Key,Value, PRIMARY KEY (ID,Key))"}}));
  // The file is opened a second time, so the values below are those the first opening committed
  // and a further opening leaves alone.
  TBDB db(file);
  // 2021-03-07 has its dashes turned into dots, and 03.07.2021 is read with the month first, which
  // gives the same 2021.03.07. An unknown date becomes empty, and text that is no date stays as it
  // was.
  const char* dates[][2] = {{"1", "2021.03.07"},  {"2", "2021.03.07"},       {"3", ""}, {"4", "2020.01.02"},
                            {"5", "21-03-2007x"}, {"6", "2021-0\xc3\xa9-07"}};  // ten characters, eleven bytes: no date
  for (auto& [id, date] : dates) {
    EXPECT_EQ(Column(db, id, "Date"), date) << id;
    EXPECT_EQ(Column(db, id, "Lead"), "X") << id;
  }
  EXPECT_EQ(Column(db, "1", "Deal"), "N:one");
  EXPECT_EQ(db.GetDataValue("1", "Note1", ""), "kept");
  // the rebuilt columns compare without regard to case
  EXPECT_EQ(db.Connection.Select("SELECT ID FROM Game WHERE North = 'SMITH'").Count(), 1);
  EXPECT_FALSE(db.TableExists("TempGame"));
  EXPECT_NE(FileMark(file), 0);
}

// A file of the current layout as an older version of this program left it: no mark in the header.
void WriteUnmarkedFile(const std::string& file, const std::string& rows) {
  { TBDB create(file); }
  // TBDB marks a file as it makes it, so the mark is set back to 0 here. The rows go in by plain
  // SQL, which keeps the old forms that the upgrade is meant to find.
  RawSql(file, "PRAGMA user_version = 0;" + rows);
}

TEST_F(DealDatabaseTest, UpgradeMendsTheRowsOfAnUnmarkedFileOnceAndMarksIt) {
  const std::string file = folder.File("unmarked.sql");
  // HAx is neither a card nor a verdict, and its presence in row 3 puts every verdict of the file
  // in doubt: the 1 and 2 of rows 1 and 6 become X as well. The card SK and the -1 stay, and NULL
  // becomes X.
  WriteUnmarkedFile(file,
                    "INSERT INTO Game (ID, Date, Lead) VALUES (1, '2021-03-07', '1'), (2, '03.07.2021', 'SK'),"
                    "(3, '?', 'HAx'), (4, '2020.01.02', '-1'), (5, '?', NULL), (6, '2021-0\xc3\xa9-07', '2');");
  EXPECT_EQ(FileMark(file), 0);
  const char* expected[][3] = {{"1", "2021.03.07", "X"}, {"2", "2021.03.07", "SK"}, {"3", "", "X"},
                               {"4", "2020.01.02", "-1"}, {"5", "", "X"},       {"6", "2021-0\xc3\xa9-07", "X"}};
  {
    TBDB db(file);
    ASSERT_TRUE(db.IsOpen());
    EXPECT_FALSE(db.Connection.InTransaction()) << "the upgrade is committed";
    for (auto& [id, date, lead] : expected) {
      EXPECT_EQ(Column(db, id, "Date"), date) << id;
      EXPECT_EQ(Column(db, id, "Lead"), lead) << id;
    }
  }
  EXPECT_NE(FileMark(file), 0);
  // Rows of the old forms in a marked file are not looked at again.
  RawSql(file, "INSERT INTO Game (ID, Date, Lead) VALUES (7, '2022-05-06', 'old'), (8, '?', '1')");
  // The mark is what keeps rows 7 and 8 as they are; without it "old" would become X and the dates
  // would be rewritten.
  TBDB db(file);
  EXPECT_EQ(Column(db, "7", "Date"), "2022-05-06");
  EXPECT_EQ(Column(db, "7", "Lead"), "old");
  EXPECT_EQ(Column(db, "8", "Date"), "?");
  for (auto& [id, date, lead] : expected) EXPECT_EQ(Column(db, id, "Lead"), lead) << id;
}

TEST_F(DealDatabaseTest, ACollectionMadeHereIsMarkedAndItsOpeningWritesNothing) {
  // the reader stores "?" for a date not known, which means the same as an empty one
  const std::string pbn = folder.File("club.pbn");
  std::ofstream(pbn, std::ios::binary) << "[Board \"1\"]\n[Date \"?\"]\n\n[Board \"2\"]\n[Date \"2021-03-07\"]\n";
  { TBridgeINI converted(pbn); }
  const std::string sql = folder.File("club.sql");
  // Kept to compare with the other ways of making a collection, so the test need not know the
  // number itself.
  const int mark = FileMark(sql);
  EXPECT_NE(mark, 0);
  // The time is moved five hours back so that a write during the openings would show, even on a
  // disk that records times coarsely.
  const auto past = fs::file_time_type::clock::now() - std::chrono::hours(5);
  fs::last_write_time(sql, past);
  const std::string bytes = FileContents(sql);
  for (int opening = 0; opening < 2; ++opening) {
    TBridgeINI opened(sql);
    ASSERT_TRUE(opened.IsOpen());
    EXPECT_EQ(Column(opened, "1", "Date"), "?");
    EXPECT_EQ(Column(opened, "2", "Date"), "2021-03-07");
  }
  EXPECT_EQ(FileContents(sql), bytes);
  EXPECT_EQ(fs::last_write_time(sql), past);
  // SQLite keeps its rollback journal under this name while it writes, so a file left here would
  // point to a write begun and not ended.
  EXPECT_FALSE(fs::exists(sql + "-journal"));
  // a new empty collection carries the mark from its making too
  { TBDB made(folder.File("new.sql")); }
  EXPECT_EQ(FileMark(folder.File("new.sql")), mark);
  // an unmarked file in which nothing needs mending is marked, and keeps its rows
  const std::string clean = folder.File("clean.sql");
  // The date is already in the new form and the verdict 1 stands beside no odd text, so the
  // upgrade has only the mark to write.
  WriteUnmarkedFile(clean, "INSERT INTO Game (ID, Date, Lead) VALUES (1, '2020.01.02', '1')");
  { TBDB db(clean); }
  EXPECT_EQ(FileMark(clean), mark);
  TBDB db(clean);
  EXPECT_EQ(Column(db, "1", "Date"), "2020.01.02");
  EXPECT_EQ(Column(db, "1", "Lead"), "1");
}

// A lead text is a card, suit and rank in any case, or a verdict. Any other text in the file
// becomes X and takes the verdicts of all deals with it, except -1; without such text nothing
// changes. In the fourth case S10 turns into X while the card ht stays.
TEST_F(DealDatabaseTest, OnlyOtherLeadTextsGiveWayToUncheckedVerdicts) {
  struct Case {
    const char* leads[2];
    const char* after[2];
  } cases[] = {
      {{"SK", "1"}, {"SK", "1"}},   // a lead card that a reader stored
      {{"old", "1"}, {"X", "X"}},   // a text of an older version: every verdict is checked anew
      {{"old", "HA"}, {"X", "HA"}},  // but lead cards stay
      {{"ht", "S10"}, {"ht", "X"}},  // a card in any case; no card has a rank of two characters
      {{"-1", "2"}, {"-1", "2"}},   // the verdict on an invalid deal is no lead card
      {{"old", "-1"}, {"X", "-1"}},
      {{"0", "X"}, {"0", "X"}},
  };
  for (const Case& c : cases) {
    // The distance from the start of the array is the index of the case, which gives each one a
    // file of its own.
    const std::string file = folder.File("lead" + std::to_string(&c - cases) + ".sql");
    WriteUnmarkedFile(file, std::string("INSERT INTO Game (ID, Lead) VALUES (1, '") + c.leads[0] + "'), (2, '" +
                                c.leads[1] + "')");
    TBDB db(file);
    EXPECT_EQ(Column(db, "1", "Lead"), c.after[0]) << c.leads[0] << " " << c.leads[1];
    EXPECT_EQ(Column(db, "2", "Lead"), c.after[1]) << c.leads[0] << " " << c.leads[1];
  }
}

TEST_F(DealDatabaseTest, ALeadCardReadFromAPbnFileStaysAtTheNextOpening) {
  const std::string pbn = folder.File("lead.pbn");
  // Board 2 has no Lead tag, so its "?" after reopening shows that openings of a marked file do
  // not turn it into X.
  std::ofstream(pbn, std::ios::binary) << "[Board \"1\"]\n[Declarer \"S\"]\n[Contract \"4S\"]\n[Lead \"HA\"]\n\n"
                                          "[Board \"2\"]\n[Declarer \"N\"]\n[Contract \"3N\"]\n";
  const std::string sql = folder.File("lead.sql");
  {
    TBridgeINI converted(pbn);
    ASSERT_TRUE(converted.IsOpen());
    EXPECT_EQ(Column(converted, "1", "Lead"), "HA");
  }
  { TBridgeINI opened(sql); }
  {
    TBridgeINI opened(sql);
    EXPECT_EQ(Column(opened, "1", "Lead"), "HA");
    EXPECT_EQ(Column(opened, "2", "Lead"), "?");
  }
  // and so in a file of an older version, which the upgrade looks through
  RawSql(sql, "PRAGMA user_version = 0");
  { TBridgeINI opened(sql); }
  // The opening just before has already upgraded the file, so this one reads what the upgrade
  // stored: the card has to have survived it.
  TBridgeINI opened(sql);
  EXPECT_EQ(Column(opened, "1", "Lead"), "HA");
}

// The columns tell whether a Player table is still usable: one with StripSeq, or one without
// PNorth, is dropped on opening. The files are made by TBDB and so carry the mark, which means
// that this check does not depend on it.
TEST_F(DealDatabaseTest, PlayerTablesOfOlderVersionsAreDropped) {
  struct Case {
    std::string columns;
    bool kept;
  } cases[] = {{"IDNo int, PNorth", true}, {"IDNo int, PNorth, StripSeq", false}, {"IDNo int, Bottom", false}};
  for (const Case& c : cases) {
    const std::string file = folder.File("player" + std::to_string(&c - cases) + ".sql");
    { TBDB create(file); }
    RawSql(file, "CREATE TABLE Player (" + c.columns + ")");
    TBDB db(file);
    EXPECT_EQ(db.TableExists("Player"), c.kept) << c.columns;
  }
}

// Files that are no deal database are refused with the reason, shown by no one but the caller, and
// stay exactly as they were.
TEST_F(DealDatabaseTest, UnusableFilesAreLeftUntouched) {
  // Refusal is put together as message, path and detail; detail is empty unless SQLite itself gave
  // the reason. In odd.sql both tables exist, so the file passes as a deal database until the
  // missing Date column is needed.
  struct Case {
    std::string name;
    std::function<void(const std::string&)> make;
    std::string message, detail = "";
  } cases[] = {
      {"text.sql", [](const std::string& f) { std::ofstream(f) << "[Event \"Club\"]\n"; },
       "This file is not a deal database: "},
      {"short.sql", [](const std::string& f) { std::ofstream(f) << "SQLite"; }, "This file is not a deal database: "},
      {"other.sql",
       [](const std::string& f) { RawSql(f, "CREATE TABLE Customers (Name); INSERT INTO Customers VALUES ('x')"); },
       "This database belongs to another program and holds no deals: "},
      {"halfway.sql", [](const std::string& f) { RawSql(f, "CREATE TABLE Game (ID int)"); },
       "This database belongs to another program and holds no deals: "},
      {"empty.sql", [](const std::string& f) { std::ofstream{f}; }, "This file is empty, so it holds no deals: "},
      {"locked.sql",
       [](const std::string& f) {
         WriteOldFile(f);  // one the upgrade would change
         fs::permissions(f, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       },
       "This file is read-only, and it must be changed before its deals can be shown: make it writable first, "
       "then open it again.\n\n"},
      {"odd.sql",
       [](const std::string& f) { RawSql(f, "CREATE TABLE Game (ID int, Event); CREATE TABLE Data (ID int)"); },
       "This file could not be opened as a deal database: ", "\n\nno such column: Date"},
  };
  for (const Case& c : cases) {
    const std::string file = folder.File(c.name);
    c.make(file);
    // An old time stamp, together with the saved bytes, reveals even a write that puts the same
    // content back.
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(5);
    fs::last_write_time(file, past);
    const std::string bytes = FileContents(file);
    messages.shown.clear();
    {
      TBDB db(file);
      EXPECT_FALSE(db.IsOpen()) << c.name;
      EXPECT_EQ(db.Refusal, c.message + file + c.detail) << c.name;
      EXPECT_EQ(db.CountRows("Game"), 0) << c.name;
      // LastID throws on a refused file, while CountRows answers 0, so callers must check IsOpen
      // before asking for the last ID.
      EXPECT_THROW(db.LastID(), SQLite::Exception) << c.name;
    }
    EXPECT_TRUE(messages.shown.empty()) << c.name;
    EXPECT_EQ(FileContents(file), bytes) << c.name;
    EXPECT_EQ(fs::last_write_time(file), past) << c.name;
  }
  // One file was made for each case, so a larger number would mean that a refused opening left a
  // journal or scratch file behind.
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.Path())) ++files;
  EXPECT_EQ(files, std::size(cases)) << "no journal or other file was left";
}

// Names match in any case, and two differ from their keys: ScorePercentage is tpScorePct and Lead
// is tpDDLead. Unknown names, and the empty one, give tpData, which sends the value to the Data
// table.
TEST(DealDatabaseKeys, TagIndex) {
  EXPECT_EQ(TagIndex("Heading"), tpHeading);
  EXPECT_EQ(TagIndex("event"), tpEvent);
  EXPECT_EQ(TagIndex("SCOREPERCENTAGE"), tpScorePct);
  EXPECT_EQ(TagIndex("Lead"), tpDDLead);
  EXPECT_EQ(TagIndex("Data"), tpData);
  EXPECT_EQ(TagIndex("Note1"), tpData);
  EXPECT_EQ(TagIndex(""), tpData);
}

// The whole key has to match in any case, not just its ending: TotalScoreTable is 9 and not the 8
// of ScoreTable, and XTableTable is 0. The result 0 means a key without a kind of its own.
TEST(DealDatabaseKeys, DataKeyKind) {
  const std::pair<const char*, int> cases[] = {
      {"Auction", 3},     {"play", 4},        {"OptimumPlayTable", 5}, {"OptimumResultTable", 6}, {"PlayTimeTable", 7},
      {"ScoreTable", 8},  {"scoretable", 8},  {"TotalScoreTable", 9},  {"InstantScoreTable", 10}, {"Table", 0},
      {"TableXTable", 0}, {"XTableTable", 0}, {"Scoretable", 8},       {"Instanttable", 0},       {"Note1", 0},
      {"Tables", 0},
  };
  for (auto [key, kind] : cases) EXPECT_EQ(DataKeyKind(key), kind) << key;
}

}  // namespace
