#include "database/session.h"

#include <gtest/gtest.h>

#include "core/numbers.h"
#include "core/range_error.h"
#include "temp_folder.h"

namespace {

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    session.Open(folder.File("s.sql"), true);
    session.Exec("CREATE TABLE T (ID int, Name, PRIMARY KEY (ID))");
    session.Commit();
  }
  // What another program sees of the file: only committed rows.
  int CommittedRows() {
    SQLite::Database other(folder.File("s.sql"));
    return other.execAndGet("SELECT Count(*) FROM T").getInt();
  }

  TempFolder folder;
  TDBSession session;
};

TEST_F(SessionTest, TransactionBeginsWithTheFirstWriteAndEndsWithCommitOrRollback) {
  EXPECT_FALSE(session.InTransaction());
  session.Select("SELECT * FROM T");
  EXPECT_FALSE(session.InTransaction()) << "a read begins no transaction";
  session.Exec("INSERT INTO T VALUES (?, ?)", {1LL, "a"});
  EXPECT_TRUE(session.InTransaction());
  EXPECT_EQ(CommittedRows(), 0);
  session.Commit();
  EXPECT_FALSE(session.InTransaction());
  EXPECT_EQ(CommittedRows(), 1);

  session.Exec("INSERT INTO T VALUES (2, 'b')");
  EXPECT_TRUE(session.InTransaction());
  session.Rollback();
  EXPECT_EQ(session.Select("SELECT * FROM T").Count(), 1);
  session.Commit();  // nothing open: no error
  session.Rollback();

  session.Exec("INSERT INTO T VALUES (3, 'c')");
  session.Close();  // not committed: gone
  EXPECT_EQ(CommittedRows(), 1);
}

TEST_F(SessionTest, RowSetReadsEveryKindOfValueAndMovesAround) {
  session.Exec("INSERT INTO T VALUES (?, ?)", {1LL, "O'Brien \"x\"; DROP TABLE T;--"});
  session.Exec("INSERT INTO T VALUES (?, ?)", {2LL, nullptr});
  session.Exec("INSERT INTO T VALUES (?, ?)", {3LL, 2.5});
  session.Exec("INSERT INTO T VALUES (?, ?)", {4LL, 42LL});
  TRowSet rows =
      session.Select("SELECT ID, Name AS TheName, Cast(Name as Blob) FROM T WHERE ID >= ? ORDER BY ID", {1LL});
  ASSERT_EQ(rows.Count(), 4);
  EXPECT_EQ(rows.ColumnCount(), 3);
  EXPECT_EQ(rows.ColumnIndex("thename"), 1);
  EXPECT_EQ(rows.ColumnIndex("Name"), -1);
  EXPECT_EQ(rows.RecNo(), 0);
  EXPECT_EQ(rows.Field("THENAME"), "O'Brien \"x\"; DROP TABLE T;--");
  EXPECT_EQ(rows.FieldAsInt("ID"), 1);
  rows.Next();
  EXPECT_TRUE(rows.IsNull("TheName"));
  EXPECT_EQ(rows.Field("TheName"), "");
  EXPECT_EQ(rows.FieldAsInt("TheName"), 0);
  rows.Last();
  EXPECT_EQ(rows.Field(1), "42");
  rows.Prior();
  EXPECT_EQ(rows.Field(1), "2.5");
  EXPECT_THROW(rows.FieldAsInt("TheName"), RangeError);
  EXPECT_THROW(rows.Field("Missing"), RangeError);
  EXPECT_TRUE(rows.Locate("ID", "2"));
  EXPECT_EQ(rows.RecNo(), 1);
  EXPECT_FALSE(rows.Locate("ID", "9"));
  EXPECT_EQ(rows.RecNo(), 1);
  rows.Last();
  rows.Next();
  EXPECT_TRUE(rows.Eof());
  EXPECT_EQ(rows.RecNo(), -1);
  EXPECT_THROW(rows.Field(0), RangeError);
  rows.Next();
  rows.Prior();
  EXPECT_EQ(rows.Field("ID"), "4");
  rows.First();
  EXPECT_EQ(rows.Field("ID"), "1");

  TRowSet none = session.Select("SELECT * FROM T WHERE ID > 99");
  EXPECT_TRUE(none.Eof());
  none.Last();
  EXPECT_TRUE(none.Eof());
}

TEST_F(SessionTest, BlobsComeBackByteForByte) {
  const std::string value = std::string("a\0b", 3) + std::string(100000, 'x') + "\xe2\x99\xa0";
  session.Exec("INSERT INTO T VALUES (?, ?)", {1LL, value});
  EXPECT_EQ(session.Select("SELECT Cast(Name as Blob) AS V FROM T").Field("V"), value);
}

TEST_F(SessionTest, RowsReadStayWhileTheFileIsChanged) {
  for (long long id = 1; id <= 3; ++id) session.Exec("INSERT INTO T VALUES (?, 'x')", {id});
  TRowSet rows = session.Select("SELECT ID FROM T ORDER BY ID");
  for (; !rows.Eof(); rows.Next()) session.Exec("DELETE FROM T WHERE ID = ?", {rows.FieldAsInt("ID")});
  EXPECT_EQ(rows.Count(), 3);
  EXPECT_EQ(session.Select("SELECT * FROM T").Count(), 0);
  session.Vacuum();  // no statement is left running, so the file can be compacted
  EXPECT_FALSE(session.InTransaction());
}

TEST_F(SessionTest, KeptStatementWorksAgainAfterAFailure) {
  const std::string insert = "INSERT INTO T VALUES (?, ?)";
  session.Exec(insert, {1LL, "a"});
  EXPECT_THROW(session.Exec(insert, {1LL, "again"}), SQLite::Exception);
  EXPECT_EQ(session.Exec(insert, {2LL, "b"}), 1);
  EXPECT_EQ(session.Select("SELECT * FROM T").Count(), 2);
}

// A row binds every value of its statement, so that no text of one row stays for the next; a run
// of the same statement with values of its own binds only those. An empty text is stored as one,
// whatever its view points at, and a row that fails leaves the statement ready for the next.
TEST_F(SessionTest, RowsBindEveryValueOfTheirStatement) {
  const std::string plain = "INSERT INTO T VALUES (?, ?)";
  const TDBSession::RowStatement insert = session.HoldRowStatement(plain);
  const std::string name = "first";
  const std::string_view one[] = {name};
  const std::string_view two[] = {name, name};
  const std::string_view empty[] = {std::string_view()};
  EXPECT_EQ(session.ExecRow(insert, 1, one), 1);
  EXPECT_THROW(session.ExecRow(insert, 2, {}), SQLite::Exception);
  EXPECT_THROW(session.ExecRow(insert, 3, two), SQLite::Exception);
  EXPECT_THROW(session.ExecRow(insert, 1, one), SQLite::Exception);  // the ID is taken
  EXPECT_EQ(session.Exec(plain, {4LL}), 1);
  EXPECT_EQ(session.ExecRow(insert, 5, empty), 1);
  TRowSet rows = session.Select("SELECT ID, Name FROM T ORDER BY ID");
  ASSERT_EQ(rows.Count(), 3);
  EXPECT_EQ(rows.Field("Name"), "first");
  rows.Next();
  EXPECT_EQ(rows.FieldAsInt("ID"), 4);
  EXPECT_TRUE(rows.IsNull("Name")) << rows.Field("Name");
  rows.Next();
  EXPECT_FALSE(rows.IsNull("Name"));
  EXPECT_EQ(rows.Field("Name"), "");
}

// A row's texts are read where they stand when the row is written: a text changed in place keeps
// its place and length from one row to the next, and a row that fails leaves none of them bound.
TEST_F(SessionTest, RowsTakeTheirTextsAsTheyAreWhenWritten) {
  const TDBSession::RowStatement insert = session.HoldRowStatement("INSERT INTO T VALUES (?, ?)");
  const auto row = [&](long long id, std::string_view name) {
    const std::string_view texts[] = {name};
    return session.ExecRow(insert, id, texts);
  };
  std::string name = "north";
  EXPECT_EQ(row(1, name), 1);
  name = "south";
  EXPECT_EQ(row(2, name), 1);
  const std::string elsewhere = "south";
  EXPECT_EQ(row(3, elsewhere), 1);
  EXPECT_EQ(row(4, std::string_view(name).substr(0, 3)), 1);
  EXPECT_THROW(row(4, name), SQLite::Exception);
  EXPECT_EQ(row(5, name), 1);
  TRowSet rows = session.Select("SELECT group_concat(Name, ',') AS Names FROM (SELECT Name FROM T ORDER BY ID)");
  EXPECT_EQ(rows.Field("Names"), "north,south,south,sou,south");
}

// A held row statement serves one transaction at a time: the rows a rollback or a close ends are
// gone, and after Close the same statement writes into the file opened next.
TEST_F(SessionTest, HeldRowsFollowTheirTransactionAndTheFileOpen) {
  const TDBSession::RowStatement insert = session.HoldRowStatement("INSERT INTO T VALUES (?, ?)");
  EXPECT_EQ(session.HoldRowStatement("INSERT INTO T VALUES (?, ?)"), insert);
  const std::string_view name[] = {"a"};
  session.ExecRow(insert, 1, name);
  session.Rollback();
  session.ExecRow(insert, 2, name);
  session.Commit();
  session.ExecRow(insert, 3, name);
  session.Close();
  EXPECT_EQ(CommittedRows(), 1);
  session.Open(folder.File("t.sql"), true);
  session.Exec("CREATE TABLE T (ID int, Name, PRIMARY KEY (ID))");
  EXPECT_EQ(session.ExecRow(insert, 4, name), 1);
  session.Commit();
  TRowSet rows = session.Select("SELECT ID FROM T");
  ASSERT_EQ(rows.Count(), 1);
  EXPECT_EQ(rows.FieldAsInt("ID"), 4);
}

// More texts than the session keeps: each run still takes the statement of its own text.
TEST_F(SessionTest, ManyStatementTextsEachRunTheirOwn) {
  const std::string repeated = "INSERT INTO T VALUES (?, 'again')";
  for (long long id = 1; id <= 300; id += 2) {
    EXPECT_EQ(session.Exec("INSERT INTO T VALUES (?, '" + IntToStr(id) + "')", {id}), 1);
    EXPECT_EQ(session.Exec(repeated, {id + 1}), 1);
  }
  EXPECT_EQ(session.Select("SELECT ID FROM T WHERE Name = CAST(ID AS TEXT)").Count(), 150);
  EXPECT_EQ(session.Select("SELECT ID FROM T WHERE Name = 'again' AND ID % 2 = 0").Count(), 150);
}

// A read with parameters keeps its prepared form: it sees later writes and a table made anew,
// leaves no read running (the file can be compacted) and no text bound.
TEST_F(SessionTest, KeptReadsSeeTheFileAsItIsNow) {
  const std::string read = "SELECT Name FROM T WHERE ID = ?";
  session.Exec("INSERT INTO T VALUES (1, 'a')");
  EXPECT_EQ(session.Select(read, {1LL}).Field(0), "a");
  session.Exec("UPDATE T SET Name = 'b' WHERE ID = 1");
  EXPECT_EQ(session.Select(read, {1LL}).Field(0), "b");
  EXPECT_TRUE(session.Select(read, {2LL}).Eof());
  session.Commit();
  session.Vacuum();
  session.Exec("DROP TABLE T");
  session.Exec("CREATE TABLE T (ID int, Name, PRIMARY KEY (ID))");
  session.Exec("INSERT INTO T VALUES (1, 'c')");
  EXPECT_EQ(session.Select(read, {1LL}).Field(0), "c");
  {
    const std::string name = "named";
    EXPECT_TRUE(session.Select("SELECT ID FROM T WHERE Name = ?", {name}).Eof());
  }
  EXPECT_THROW(session.Select("SELECT Nothing FROM T WHERE ID = ?", {1LL}), SQLite::Exception);
  EXPECT_EQ(session.Select(read, {1LL}).Field(0), "c");
}

TEST_F(SessionTest, BackupCopiesTheWholeDatabase) {
  session.Exec("INSERT INTO T VALUES (1, 'a')");
  session.Commit();
  session.Exec("INSERT INTO T VALUES (2, 'b')");
  const std::string copy = folder.File("copy.sql");
  session.BackupTo(copy);
  SQLite::Database target(copy);
  EXPECT_EQ(target.execAndGet("SELECT Count(*) FROM T").getInt(), 2) << "pending changes are committed first";
  EXPECT_FALSE(session.InTransaction());
}

TEST(SessionClosed, StatementsOnAClosedSessionFail) {
  TDBSession session;
  EXPECT_FALSE(session.IsOpen());
  EXPECT_FALSE(session.InTransaction());
  EXPECT_THROW(session.Select("SELECT 1"), SQLite::Exception);
  EXPECT_THROW(session.Exec("SELECT 1"), SQLite::Exception);
}

}  // namespace
