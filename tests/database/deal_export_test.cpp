/*
 * The tests here run the export of a deal database to CSV, SQL and PBN files and check what lands
 * on disk. A test fills a temporary database through Store, which also opens the browsing list,
 * and then calls Export with the names the user would pick. The dialog, the message boxes and the
 * progress gauge are doubles that replay prepared answers and record what they were told. Results
 * are read back by independent means: a small CSV parser, or a second database connection that
 * sees committed rows alone. Program-wide values such as InitDir, EscPressed and SeatNames steer
 * the export, so tests set them before the call.
 */
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "core/dates.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/seats.h"
#include "database/bridge_file.h"
#include "message_recorder.h"
#include "temp_folder.h"
#include "unwritable.h"
#include "file_contents.h"
#include "program_state_test.h"

namespace fs = std::filesystem;

namespace {

using Tags = std::map<std::string, std::string>;
using Rows = std::vector<std::vector<std::string>>;

// The leading W says whose hand comes first; the others follow clockwise. West is therefore void
// in spades (".AQJ85.986.JT973") and North holds "A8643.97642.Q.Q8". The CSV columns run from
// North to West, so a writer has to rotate the hands by one place.
const std::string Cards = "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4";

struct StoredDeal {
  int id;
  Tags tags;  // Game columns and Data keys
  // Goes to the DDBidding column of the Player row, not to a tag. The sign matters in storage, but
  // the CSV code column is expected without it.
  long long ddBidding = 0;
};

// The save dialog with the user's answers: a file name, or nullopt for Cancel.
struct ScriptedDialog : TFileDialog {
  bool Execute() override {
    // The proposal is recorded before any answer replaces it, so a cancelled dialog counts as
    // shown too.
    proposals.push_back(FileName);
    // An exhausted queue acts as Cancel, which ends the export's loop of questions instead of
    // hanging the test. A nullopt stays at the front, so later calls are cancelled as well.
    if (answers.empty() || !answers.front()) return false;
    FileName = *answers.front();
    answers.pop_front();
    return true;
  }
  std::deque<std::optional<std::string>> answers;
  std::vector<std::string> proposals;
};

// The main window's gauge; the hooks play the user pressing keys while the export runs.
struct Gauge : ProgressSink {
  void SetRange(int min, int max) override {
    calls.push_back("range " + std::to_string(min) + ".." + std::to_string(max));
  }
  void SetPosition(int position) override {
    calls.push_back("at " + std::to_string(position));
    // The call is recorded before the hook runs, and an unset hook is skipped because calling an
    // empty std::function throws.
    if (onPosition) onPosition(position);
  }
  void SetCaption(const std::string& caption) override { calls.push_back("caption " + caption); }
  void Show() override { calls.push_back("show"); }
  void Hide() override { calls.push_back("hide"); }
  void ProcessEvents() override {
    // Counted apart from calls, so the expected call lists need no entries for event handling. The
    // count goes up first: the hook sees 1 on the first call.
    ++events;
    if (onEvents) onEvents(events);
  }
  std::vector<std::string> calls;
  int events = 0;
  std::function<void(int)> onEvents, onPosition;
};

// A CSV reader as spreadsheets read files (RFC 4180, with CR or LF alone also ending a record).
Rows ReadCsv(const std::string& text) {
  Rows rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Between quotes a comma, CR or LF is plain data, and a doubled quote stands for one: "a""b"
    // yields a"b. A single quote closes the quoted part.
    if (quoted) {
      if (c != '"')
        field += c;
      else if (i + 1 < text.size() && text[i + 1] == '"')
        field += text[++i];
      else
        quoted = false;
    } else if (c == '"') {
      // A quote opens a quoted part even in the middle of a field, so a stray one from the writer
      // would swallow the following commas and line ends and show up as a wrong row count.
      quoted = true;
    } else if (c == ',') {
      row.push_back(std::move(field));
      // A moved-from string has an unspecified value, so it is cleared before the next field is
      // collected.
      field.clear();
    } else if (c == '\r' || c == '\n') {
      // CR LF is consumed as one record end; without the skip the LF would add a row with a single
      // empty field.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      row.push_back(std::move(field));
      field.clear();
      rows.push_back(std::move(row));
      row.clear();
    } else {
      field += c;
    }
  }
  if (!field.empty() || !row.empty()) rows.push_back(row);
  return rows;
}

std::vector<std::string> Column(const Rows& rows, size_t column) {
  std::vector<std::string> values;
  for (size_t r = 1; r < rows.size(); ++r) values.push_back(column < rows[r].size() ? rows[r][column] : "<none>");
  return values;
}

class DealExportTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    // A fixed day makes the proposed file names predictable: December 14 leads to "DD 12-14a" and
    // so on.
    SetClock([] { return EncodeDate(2026, 12, 14); });
    InitDir = folder.Path().string();
    SetImportProgress(&gauge);
    file = std::make_unique<TBridgeINI>(folder.File("deals.sql"));
  }

  // The deals, their Player rows, and the browsing list over them in the order given.
  void Store(const std::vector<StoredDeal>& deals) {
    file->CreatePlayerTable();
    int place = 0;
    for (const StoredDeal& deal : deals) {
      const std::string id = std::to_string(deal.id);
      // A fresh record for each deal, so no tag of the previous deal can slip into the next row.
      TFillRecord rec;
      for (const auto& [key, value] : deal.tags) file->SetTag(id, key, value, rec);
      file->FlushGameRow(id, rec, true);
      // DecAdv takes the running place, not the ID: deals 7, 3 and 12 get 1, 2 and 3, and sorting
      // by it restores exactly that order.
      file->Connection.Exec("INSERT INTO Player (IDNo, FP, DDBidding, DecAdv) VALUES (?, 0, ?, ?)",
                            {(long long)deal.id, deal.ddBidding, (long long)++place});
    }
    // A key under ID 0 belongs to the whole file and to no deal. The SQL export test relies on it
    // to show that such keys stay out of the copy.
    file->SetDataValue("0", "FixedPlayer", "Ann");
    // Needed because Committed reads through another connection, which would not see rows of an
    // open transaction.
    file->Connection.Commit();
    file->OpenDeals(file->DealList, "*", file->Filter, "DecAdv ASC");
  }
  void Export(const std::string& kind, std::vector<std::optional<std::string>> answers) {
    // Replaces the queue of answers but leaves the proposals, so these add up over several exports
    // until a test resets the dialog.
    dialog.answers.assign(answers.begin(), answers.end());
    file->ExportBridgeFile(dialog, kind, gauge);
  }
  // Opens its own session on the file, so rows the export left uncommitted do not appear. Fields
  // come back as text, in the order of the statement's columns.
  static Rows Committed(const std::string& database, const std::string& sql) {
    TDBSession other;
    other.Open(database, false);
    Rows rows;
    for (TRowSet set = other.Select(sql); !set.Eof(); set.Next()) {
      rows.emplace_back();
      for (int c = 0; c < set.ColumnCount(); ++c) rows.back().push_back(set.Field(c));
    }
    return rows;
  }
  // Deals 7, 3 and 12 listed in this order.
  void StoreThree() {
    // The list order differs from the ID order, so an export sorted by ID would be noticed. Deal 3
    // carries two keys beyond the Game columns, deal 7 one and deal 12 none.
    Store({{7, {{"Deal", Cards}, {"North", "Ann"}, {"Note1", "strong"}}},
           {3, {{"Deal", Cards}, {"North", "Bob"}, {"PlayNote2", "ducks"}, {"TeamNS", "Lions"}}},
           {12, {{"Deal", Cards}, {"North", "Cy"}}}});
  }

  // Declared first and so destroyed last: the database in the folder is closed by the time the
  // folder goes.
  TempFolder folder;
  MessageRecorder messages;
  Gauge gauge;
  ScriptedDialog dialog;
  std::unique_ptr<TBridgeINI> file;
};

TEST_F(DealExportTest, CsvHeaderNamesTheSeatsInTheInterfaceLanguage) {
  EXPECT_EQ(TBridgeINI::CSVHeader(),
            "ID,Event,Site,Date,Board,West,North,East,South,Dealer,Vulnerable,North,East,South,West,Auction,Scoring,"
            "Declarer,Contract,Result,Score,ScoreIMP,ScoreMP,ScorePercentage,OptimumResult,OptimumScore,Lead,Code,"
            "DD Bidding text");
  // The seat names replace the second group of seats, the hands; the first group, the player
  // names, keeps its English tags. A comma in a name turns into a semicolon and quotes are
  // dropped, so the header keeps its 29 columns.
  SeatNames = {"Nord", "Est, \"vers\"", "Sud", "Ouest"};
  EXPECT_EQ(TBridgeINI::CSVHeader(),
            "ID,Event,Site,Date,Board,West,North,East,South,Dealer,Vulnerable,Nord,Est; vers,Sud,Ouest,Auction,Scoring,"
            "Declarer,Contract,Result,Score,ScoreIMP,ScoreMP,ScorePercentage,OptimumResult,OptimumScore,Lead,Code,"
            "DD Bidding text");
}

TEST_F(DealExportTest, CsvLinesReadBackAsTheListsRowsInAnyCsvReader) {
  // Index 5 matches the verdict code stored with deal 7 below, so this text must reach its last
  // column, cleaned like the other fields.
  DDBiddingTexts[5] = "Slam, \"missed\"";
  // The values hold commas, quotes and all three kinds of line end, each of which could split a
  // field or a row. Play and Room have no column and must not appear. The second deal has unknown
  // cards and a negative code.
  Store({{7,
          {{"Deal", Cards},
           {"Event", "Spring, \"Open\" Teams"},
           {"Site", "Hall one\r\nHall two"},
           {"Date", "2026.04.01"},
           {"Board", "5"},
           {"West", "Di \"the hand\""},
           {"North", "Ann\nLee"},
           {"East", "Bo\rBo"},
           {"South", "Cy,Cy"},
           {"Dealer", "N"},
           {"Vulnerable", "NS"},
           {"Auction", "N,1H,Pass,2H,Pass,Pass,Pass"},
           {"Scoring", "IMP"},
           {"Declarer", "N"},
           {"Contract", "2H"},
           {"Result", "9"},
           {"Score", "NS 140"},
           {"ScoreIMP", "1,5"},
           {"ScoreMP", "3"},
           {"ScorePercentage", "60"},
           {"OptimumResult", "4H N"},
           {"OptimumScore", "NS 420"},
           {"Lead", "X"},
           {"Play", "E,SQ,S3"},
           {"Room", "Open"}},
          5},
         {3, {{"Deal", "?"}, {"Auction", "?"}}, -1}});
  Export("CSV", {folder.File("out.csv")});

  const std::string text = FileContents(folder.File("out.csv"));
  ASSERT_TRUE(text.ends_with("\r\n"));
  const Rows rows = ReadCsv(text);
  // One header and two deals. A line break kept from Site, North or East and left unquoted would
  // give more rows.
  ASSERT_EQ(rows.size(), 3u) << text;
  EXPECT_EQ(rows[0].size(), 29u);
  // A comma becomes a semicolon, a quote disappears, and a line end becomes one space, also when
  // it is the two characters CR LF. The hands are those of Cards, moved from W-N-E-S to N-E-S-W.
  EXPECT_EQ(rows[1], (std::vector<std::string>{"7",
                                               "Spring; Open Teams",
                                               "Hall one Hall two",
                                               "2026.04.01",
                                               "5",
                                               "Di the hand",
                                               "Ann Lee",
                                               "Bo Bo",
                                               "Cy;Cy",
                                               "N",
                                               "NS",
                                               "A8643.97642.Q.Q8",
                                               "KT9.K3.K75.AK652",
                                               "QJ752.T.AJT432.4",
                                               ".AQJ85.986.JT973",
                                               "1H-P-2H-P-P-P",
                                               "IMP",
                                               "N",
                                               "2H",
                                               "9",
                                               "NS 140",
                                               "1;5",
                                               "3",
                                               "60",
                                               "4H N",
                                               "NS 420",
                                               "X",
                                               "5",
                                               "Slam; missed"}));
  // A deal without cards: no hands; unknown tags stay "?".
  std::vector<std::string> bare(29, "?");
  bare[0] = "3";
  // Columns 11 to 14 are the four hands, which are empty rather than "?" when the deal has no
  // cards.
  for (size_t seat = 11; seat < 15; ++seat) bare[seat] = "";
  bare[15] = "Pass";
  // The stored code was -1; the column shows it without the sign.
  bare[27] = "1";
  bare[28] = "-";  // no verdict, not "missed partial"
  EXPECT_EQ(rows[2], bare);
  EXPECT_EQ(file->DealRec.ID, "3") << "the record holds the last deal written";
  EXPECT_EQ(messages.shown, std::vector<std::string>{"CSV file written\n" + folder.File("out.csv")});
  EXPECT_EQ(gauge.calls, (std::vector<std::string>{"range 0..2", "at 0", "caption Writing CSV file", "show", "at 1",
                                                   "at 2", "hide"}));
  // One call for each deal written, which is what lets the user's Esc get through during a CSV
  // export.
  EXPECT_EQ(gauge.events, 2);
}

TEST_F(DealExportTest, CsvAuctionColumnDropsTheDealerAndShortensPasses) {
  // The seat before the first comma goes, the other commas become hyphens and Pass becomes P:
  // "E,Pass,Pass,Pass,Pass" turns into "P-P-P-P". A result that would be very short is written as
  // the word Pass instead.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"N,1H,Pass,2H,Pass,Pass,Pass", "1H-P-2H-P-P-P"},
      {"E,Pass,Pass,Pass,Pass", "P-P-P-P"},
      {"S,1NT,X,XX,Pass,Pass,Pass", "1NT-X-XX-P-P-P"},
      {"W,Pass", "Pass"},  // at most three characters
      {"?", "Pass"},
  };
  std::vector<StoredDeal> deals;
  std::vector<std::string> expected;
  for (const auto& [stored, written] : cases) {
    deals.push_back({int(deals.size()) + 1, {{"Deal", Cards}, {"Auction", stored}}});
    expected.push_back(written);
  }
  Store(deals);
  // Calls the writer directly, without dialog or closing message, since only the column matters
  // here.
  file->WriteCSVFile(folder.File("out.csv"), gauge);
  EXPECT_EQ(Column(ReadCsv(FileContents(folder.File("out.csv"))), 15), expected);
}

TEST_F(DealExportTest, SqlExportNumbersTheListedDealsWithTheirOwnDataKeys) {
  StoreThree();
  Export("SQL", {folder.File("copy.sql")});
  const std::string copy = folder.File("copy.sql");
  // Numbers are given afresh in list order: 7 becomes 1, 3 becomes 2 and 12 becomes 3.
  EXPECT_EQ(Committed(copy, "SELECT ID, North, Deal FROM Game ORDER BY ID"),
            (Rows{{"1", "Ann", Cards}, {"2", "Bob", Cards}, {"3", "Cy", Cards}}));
  // The extra keys must follow the new numbers, so those of deal 3 now stand under 2. FixedPlayer,
  // stored under ID 0, is absent.
  EXPECT_EQ(Committed(copy, "SELECT ID, Key, Value FROM Data ORDER BY ID, Key"),
            (Rows{{"1", "Note1", "strong"}, {"2", "PlayNote2", "ducks"}, {"2", "TeamNS", "Lions"}}))
      << "no keys of the whole file";
  EXPECT_TRUE(Committed(copy, "SELECT name FROM sqlite_master WHERE name = 'Player'").empty());
  EXPECT_EQ(messages.shown, std::vector<std::string>{"SQL file written\n" + copy});
  EXPECT_EQ(gauge.calls, (std::vector<std::string>{"range 0..3", "at 0", "caption Writing SQL file", "show", "at 1",
                                                   "at 2", "at 3", "hide"}));
  EXPECT_EQ(gauge.events, 0) << "the database writer only reads the Esc flag";

  // A name typed with another extension still makes a database, and the questions are about it.
  messages.answers = {false, false};
  // The typed copy.pbn is turned into copy.sql, which the first export has just made. That is why
  // both questions come up; after two refusals the dialog returns and is cancelled.
  Export("SQL", {folder.File("copy.pbn"), std::nullopt});
  EXPECT_EQ(messages.asked,
            (std::vector<std::string>{"Replace this existing file?\r\n\r\n" + copy, "Append to the end of this file: " + copy + "?"}));
  EXPECT_FALSE(fs::exists(folder.File("copy.pbn")));
  EXPECT_EQ(Committed(copy, "SELECT count(*) FROM Game"), Rows{{"3"}});
}

TEST_F(DealExportTest, TheDialogProposesADatedNameOfTheKind) {
  struct Case {
    std::string kind, extension, filter, written;
  };
  // The last entry shows that a kind the export does not know is handled as SQL, extension, filter
  // and message included.
  const std::vector<Case> cases = {
      {"PBN", "pbn", "PBN Bridge text file|*.pbn", "PBN file written"},
      {"CSV", "csv", "CSV Spreadsheet file|*.csv", "CSV file written"},
      {"SQL", "sql", "SQL Bridge data file|*.sql", "SQL file written"},
      {"XLS", "sql", "SQL Bridge data file|*.sql", "SQL file written"},
  };
  StoreThree();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    const fs::path dir = folder.Path() / c.kind;
    fs::create_directory(dir);
    // Each kind gets its own folder. SQL and XLS share an extension, so in one folder the files of
    // the first would shift the letter proposed for the second.
    InitDir = dir.string();
    // Takes the plain dated name, which makes the proposal move on to the one with the letter a.
    std::ofstream(dir / ("DD 12-14." + c.extension)) << "x";
    const std::string proposed = (dir / ("DD 12-14a." + c.extension)).string();
    // Clears the proposals of the previous pass; otherwise the comparison below would see them
    // too.
    dialog = ScriptedDialog();
    messages.shown.clear();
    Export(c.kind, {proposed});
    EXPECT_EQ(dialog.proposals, std::vector<std::string>{proposed});
    EXPECT_EQ(dialog.InitialDir, dir.string());
    EXPECT_EQ(dialog.DefaultExt, c.extension);
    EXPECT_EQ(dialog.Filter, c.filter);
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.written + "\n" + proposed});
    EXPECT_TRUE(messages.asked.empty());

    // With that name taken too the next letter follows.
    std::ofstream(proposed, std::ios::app) << "";
    dialog = ScriptedDialog();
    Export(c.kind, {std::nullopt});
    EXPECT_EQ(dialog.proposals, std::vector<std::string>{(dir / ("DD 12-14b." + c.extension)).string()});
  }
}

TEST_F(DealExportTest, NoToReplaceAndToAppendShowsTheDialogAgainAndCancelEndsQuietly) {
  StoreThree();
  const std::string taken = folder.File("taken.csv");
  std::ofstream(taken) << "old";
  messages.answers = {false, false};
  Export("CSV", {taken, std::nullopt});
  EXPECT_EQ(dialog.proposals.size(), 2u);
  EXPECT_EQ(dialog.proposals[1], taken) << "shown again with the name chosen";
  EXPECT_EQ(messages.asked,
            (std::vector<std::string>{"Replace this existing file?\r\n\r\n" + taken, "Append to the end of this file: " + taken + "?"}));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(FileContents(taken), "old");
  // Appending to a text file would go to a database of the same base name, so its absence shows
  // that No to both questions wrote nothing.
  EXPECT_FALSE(fs::exists(folder.File("taken.sql")));
  // The gauge is touched by the writers, not by the dialog loop, so a cancelled export leaves it
  // alone.
  EXPECT_TRUE(gauge.calls.empty());

  // Yes replaces it; an Esc pressed in the main window before the export does not stop it.
  messages.asked.clear();
  messages.answers = {true};
  // A folder that cannot be the result by chance: the check at the end passes only if the export
  // sets InitDir from the chosen file.
  InitDir = "/nowhere";
  // A flag left over from earlier must be cleared before writing starts. If it were not, the file
  // would hold fewer than the header and three deals expected below.
  EscPressed = true;
  Export("CSV", {taken});
  EXPECT_EQ(ReadCsv(FileContents(taken)).size(), 4u);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"CSV file written\n" + taken});
  EXPECT_EQ(InitDir, folder.Path().string()) << "the next export opens where this one wrote";
}

TEST_F(DealExportTest, AppendingToATextFileReportsTheDatabaseThatReceivedTheDeals) {
  StoreThree();
  const std::string text = folder.File("club.pbn");
  std::ofstream(text) << "[Event \"Club\"]\r\n";
  messages.answers = {false, true};
  // The answers are No to replacing and Yes to appending. The deals then go to club.sql beside the
  // text file, the message names that database, and the text keeps its bytes.
  Export("PBN", {text});
  EXPECT_EQ(messages.asked,
            (std::vector<std::string>{"Replace this existing file?\r\n\r\n" + text, "Append to the end of this file: " + text + "?"}));
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Deal(s) appended to file\n" + folder.File("club.sql")});
  EXPECT_EQ(FileContents(text), "[Event \"Club\"]\r\n");
  EXPECT_EQ(Committed(folder.File("club.sql"), "SELECT ID, North FROM Game ORDER BY ID"),
            (Rows{{"1", "Ann"}, {"2", "Bob"}, {"3", "Cy"}}));

  // When nothing could be appended only the reason is told.
  const std::string notes = folder.File("notes.csv");
  std::ofstream(notes) << "a,b\r\n";
  // The database that would receive the deals already exists but is no database. The refusal must
  // be the sole message, with no claim of success after it.
  std::ofstream(folder.File("notes.sql")) << "not a database, but long enough to be looked at\n";
  messages.shown.clear();
  messages.answers = {false, true};
  Export("CSV", {notes});
  EXPECT_EQ(messages.shown, std::vector<std::string>{"This file is not a deal database: " + folder.File("notes.sql")});
}

TEST_F(DealExportTest, TheOpenFileIsNeverTheTarget) {
  StoreThree();
  const std::string open = folder.File("deals.sql");
  const std::string refusal = "This is the open file, so the deals cannot be exported to it: ";
  // The folder has to exist for the path "sub/../deals" to resolve to the open file.
  fs::create_directory(folder.File("sub"));
  // Replacing: the open file itself, also by another spelling of its path.
  Export("SQL", {open, folder.File("sub/../deals"), std::nullopt});
  // The refusal goes by the file, not by the kind: a CSV export aimed at the open database is
  // turned down as well.
  Export("CSV", {open, std::nullopt});
  // Appending: the text file's database is the open file.
  std::ofstream(folder.File("deals.pbn")) << "[Event \"x\"]\r\n";
  messages.answers = {false, true};
  // Here the chosen name is harmless and the questions are asked; the refusal comes once appending
  // would lead to deals.sql.
  Export("PBN", {folder.File("deals.pbn"), std::nullopt});
  EXPECT_EQ(messages.shown, (std::vector<std::string>{refusal + open, refusal + folder.File("sub/../deals.sql"),
                                                      refusal + open, refusal + open}));
  EXPECT_EQ(messages.asked.size(), 2u) << "no question about replacing the open file";
  // Three dialogs for SQL, two for CSV and two for PBN, each run ending with a Cancel.
  EXPECT_EQ(dialog.proposals.size(), 7u) << "each refusal shows the dialog again";
  EXPECT_EQ(Committed(open, "SELECT ID FROM Game ORDER BY ID"), (Rows{{"3"}, {"7"}, {"12"}}));
  EXPECT_EQ(file->DealList.Count(), 3);
}

TEST_F(DealExportTest, AFileThatCannotBeWrittenIsReportedByName) {
  StoreThree();
  struct Case {
    std::string kind, name, message;
  };
  const std::string missing = folder.File("missing/out");
  std::vector<Case> cases = {
      {"CSV", missing + ".csv",
       "The deals could not be exported to this file: " + missing + ".csv\n\nThis file cannot be created: " + missing +
           ".csv\n\nNo such file or directory"},
      {"SQL", missing + ".sql",
       "A deal database cannot be made in this folder: " + folder.File("missing") + "\n\nNo such file or directory"},
      {"CSV", folder.File("sub"),
       "The deals could not be exported to this file: " + folder.File("sub") + "\n\nThis file cannot be created: " +
           folder.File("sub") + "\n\nIs a directory"},
  };
  // Created before the loop because the case that names "sub" as its target needs a directory
  // standing there.
  fs::create_directory(folder.File("sub"));
  // The device opens normally and fails on writing, which exercises the message for an incomplete
  // file rather than for one that cannot be created. Systems without it skip the case.
  if (fs::exists("/dev/full"))  // a full disk
    cases.push_back(
        {"CSV", "/dev/full",
         "The deals could not be exported to this file: /dev/full\n\nThis file could not be written completely: "
         "/dev/full\n\nThe disk is full."});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.shown.clear();
    gauge.calls.clear();
    Export(c.kind, {c.name});
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
    // The gauge must be hidden on failure too, or it would stay on screen after the message.
    EXPECT_EQ(gauge.calls.back(), "hide");
    // A failed export must not move the starting folder to a place where nothing was written.
    EXPECT_EQ(InitDir, folder.Path().string());
  }
  EXPECT_FALSE(fs::exists(folder.File("missing")));
  EXPECT_EQ(Committed(folder.File("deals.sql"), "SELECT count(*) FROM Game"), Rows{{"3"}});
}

TEST_F(DealExportTest, AReadOnlyFolderIsReportedByName) {
  StoreThree();
  const fs::path locked = folder.Path() / "locked";
  fs::create_directory(locked);
  const std::string csv = (locked / "out.csv").string(), sql = (locked / "out.sql").string();
  {
    // Its scope ends before the folder is examined below and before the fixture removes it.
    TUnwritable unwritable(folder.Path(), {locked});
    Export("CSV", {csv});
    Export("SQL", {sql});
  }
  EXPECT_EQ(messages.shown,
            (std::vector<std::string>{
                "The deals could not be exported to this file: " + csv + "\n\nThis file cannot be created: " + csv +
                    "\n\nPermission denied",
                "A deal database cannot be made in this folder: " + locked.string() + "\n\nPermission denied"}));
  EXPECT_TRUE(fs::is_empty(locked));
}

// Codes that are no verdict are written as they stand, without their sign, and with no text.
TEST_F(DealExportTest, ACodeThatIsNoVerdictIsWrittenWithADash) {
  // Of these codes just 22 has a text. The 25 and -24 get a dash, and -24 also loses its sign.
  Store({{1, {{"Deal", Cards}}, 25}, {2, {{"Deal", Cards}}, -24}, {3, {{"Deal", Cards}}, 22}});
  const std::string name = folder.File("out.csv");
  Export("CSV", {name});
  EXPECT_EQ(messages.shown, std::vector<std::string>{"CSV file written\n" + name});
  const Rows rows = ReadCsv(FileContents(name));
  EXPECT_EQ(Column(rows, 27), (std::vector<std::string>{"25", "24", "22"}));
  EXPECT_EQ(Column(rows, 28), (std::vector<std::string>{"-", "-", "They doubled making contract"}));
}

TEST_F(DealExportTest, EscDuringTheCsvExportKeepsTheLinesWrittenSoFar) {
  StoreThree();
  // Events are handled before a deal's line is written, so Esc at the third call leaves the first
  // two deals, 7 and 3. The file is kept and reported as written.
  gauge.onEvents = [](int events) { EscPressed = events == 3; };
  Export("CSV", {folder.File("out.csv")});
  EXPECT_EQ(Column(ReadCsv(FileContents(folder.File("out.csv"))), 0), (std::vector<std::string>{"7", "3"}));
  EXPECT_EQ(messages.shown, std::vector<std::string>{"CSV file written\n" + folder.File("out.csv")});

  // The stop of an export ends it without its closing message.
  messages.shown.clear();
  // Unlike Esc, this flag suppresses the closing message; the gauge still has to be hidden.
  gauge.onEvents = [](int) { StopExport = true; };
  Export("CSV", {folder.File("stopped.csv")});
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(gauge.calls.back(), "hide");
}

TEST_F(DealExportTest, EscDuringTheSqlExportLeavesNoDealOfTheRun) {
  StoreThree();
  // The flag is up only while the gauge stands at 2 of 3. By then the run has deals to undo, and
  // the writer has to notice before it moves on to the third.
  gauge.onPosition = [](int position) { EscPressed = position == 2; };
  const std::string copy = folder.File("copy.sql");
  Export("SQL", {copy});
  EXPECT_FALSE(fs::exists(copy)) << "a new file is not left as an empty collection";
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Export stopped; no file was written:\n" + copy});

  // An existing database keeps what it held before.
  {
    // The block closes this connection before the export writes to the same file.
    TBDB db(copy);
    TFillRecord rec;
    db.SetTag("1", "North", "Zed", rec);
    db.FlushGameRow("1", rec, true);
  }
  // The stopped run left the list part way through, so it is put back to its first deal.
  file->DealList.First();
  EscPressed = false;
  // The hook raises Esc again at position 2. Called directly, the writer reports the stop by
  // returning false, and the rows it had added must be gone.
  EXPECT_FALSE(file->WriteSQLFile(copy, gauge));
  EXPECT_EQ(Committed(copy, "SELECT ID, North FROM Game"), (Rows{{"1", "Zed"}}));
}

TEST_F(DealExportTest, AnErrorDuringTheSqlExportLeavesNoDealOfTheRun) {
  StoreThree();
  // The deal listed second is gone when the writer reaches it; it is back for the next run.
  gauge.onPosition = [&](int position) {
    // Deletes through the open file's own connection without committing, so the Rollback after
    // each run brings deal 3 back. At position 1 the first deal is already written, which gives
    // the failure something to undo.
    if (position == 1) file->Connection.Exec("DELETE FROM Game WHERE ID = 3");
  };
  const std::string copy = folder.File("copy.sql");
  Export("SQL", {copy});
  file->Connection.Rollback();
  ASSERT_EQ(messages.shown.size(), 1u);
  // Only the beginning is compared, since the rest is the text of the underlying error.
  EXPECT_TRUE(messages.shown[0].starts_with("The deals could not be exported to this file: " + copy + "\n\n"));
  EXPECT_FALSE(fs::exists(copy));

  // An existing database: the rows written before the error are rolled back.
  {
    TBDB db(copy);
    TFillRecord rec;
    db.SetTag("9", "North", "Zed", rec);
    db.FlushGameRow("9", rec, true);
  }
  file->DealList.First();
  // The writer itself lets the error out; it is ExportBridgeFile that turns it into a message.
  EXPECT_ANY_THROW(file->WriteSQLFile(copy, gauge));
  file->Connection.Rollback();
  EXPECT_EQ(Committed(copy, "SELECT ID, North FROM Game"), (Rows{{"9", "Zed"}}));
  // Deal 7 has a Note1 key and was written before the error, so the Data table has to be rolled
  // back along with Game.
  EXPECT_TRUE(Committed(copy, "SELECT ID FROM Data").empty());

  // Also when the player agreed to replace it: it is replaced only by a whole copy.
  messages.shown.clear();
  messages.answers = {true};
  file->DealList.First();
  // The hook is still set, so this replacement fails too, and the old database with Zed must
  // survive the Yes.
  Export("SQL", {copy});
  EXPECT_EQ(messages.asked.back(), "Replace this existing file?\r\n\r\n" + copy);
  EXPECT_EQ(Committed(copy, "SELECT ID, North FROM Game"), (Rows{{"9", "Zed"}}));
  for (const auto& entry : fs::directory_iterator(folder.Path()))
    EXPECT_FALSE(IsScratchFileName(entry.path().string())) << "a scratch file left";
}

// The window opens the list of an export with its first row only: each writer steps through every
// deal its statement selects, in its order, and the gauge counts them all.
TEST_F(DealExportTest, EveryKindWritesEveryDealOfTheListsStatement) {
  StoreThree();
  // The last argument limits the list to one loaded row. A writer that trusted Count would export
  // a single deal and set the gauge to 1 instead of 3.
  file->OpenDeals(file->DealList, "*", file->Filter, "DecAdv ASC", 1);
  ASSERT_EQ(file->DealList.Count(), 1);
  const struct {
    const char* kind;
    std::string name;
  } kinds[] = {{"SQL", folder.File("all.sql")}, {"CSV", folder.File("all.csv")}, {"PBN", folder.File("all.pbn")}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.kind);
    gauge.calls.clear();
    Export(k.kind, {k.name});
    ASSERT_FALSE(gauge.calls.empty());
    EXPECT_EQ(gauge.calls.front(), "range 0..3");
    std::vector<std::string> norths;
    if (std::string(k.kind) == "SQL") {
      // The copy numbers deals as they are written, so sorting by ID gives the writing order.
      for (const auto& row : Committed(k.name, "SELECT North FROM Game ORDER BY ID")) norths.push_back(row[0]);
    } else {
      const std::string text = FileContents(k.name);
      // A name not found yields an empty string, so the comparison below shows which deal is
      // missing. The order is checked separately by position in the text.
      for (const char* name : {"Ann", "Bob", "Cy"}) norths.push_back(text.find(name) == std::string::npos ? "" : name);
      EXPECT_LT(text.find("Ann"), text.find("Bob"));
      EXPECT_LT(text.find("Bob"), text.find("Cy"));
    }
    EXPECT_EQ(norths, (std::vector<std::string>{"Ann", "Bob", "Cy"}));
  }
  // Appended to the database just written: three more.
  messages.answers = {false, true};
  // The copy holds IDs 1 to 3, so the appended deals must be numbered after 3 and are found by
  // that condition.
  Export("SQL", {folder.File("all.sql")});
  EXPECT_EQ(Committed(folder.File("all.sql"), "SELECT North FROM Game WHERE ID > 3 ORDER BY ID"),
            (Rows{{"Ann"}, {"Bob"}, {"Cy"}}));
}

TEST_F(DealExportTest, ThePbnKindRunsTheSameDialog) {
  StoreThree();
  const std::string taken = folder.File("old.pbn");
  std::ofstream(taken) << "old";
  messages.answers = {true};
  Export("PBN", {taken});
  EXPECT_EQ(messages.asked, std::vector<std::string>{"Replace this existing file?\r\n\r\n" + taken});
  EXPECT_EQ(messages.shown, std::vector<std::string>{"PBN file written\n" + taken});
  // Guards the iterator arithmetic below, which would run past the end of a shorter list. Only the
  // opening calls and the last one are pinned down for this kind.
  ASSERT_GE(gauge.calls.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(gauge.calls.begin(), gauge.calls.begin() + 4),
            (std::vector<std::string>{"range 0..3", "at 0", "caption Writing PBN file", "show"}));
  EXPECT_EQ(gauge.calls.back(), "hide");
}

}  // namespace
