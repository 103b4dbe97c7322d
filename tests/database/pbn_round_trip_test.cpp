// Every PBN file of the outside corpus, converted, written back as PBN and converted again, gives the
// same Game rows and Data values, apart from what the writer changes by design:
//
// | field or key                              | after the round trip                          | why                                                        |
// |-------------------------------------------|-----------------------------------------------|------------------------------------------------------------|
// | Game Event to Scoring (also Site, Deal)   | "" comes back "?"                             | an empty tag of these is written "?"; both mean not known  |
// | a Data value "?"                          | the key is gone                               | values that are not known are not written                  |
// | Game Event to Result                      | blanks and control characters at both ends go | these tags are written trimmed                             |
// | Game Contract                             | in the Contract tag's form ("3NT", "4SX")     | the PBN form: "3N" is written "3NT", "2Dx" "2DX"           |
// | Game Auction / Play of the dealer/leader  | comes back empty                              | without a call or card there is no section to write        |
// | Data "Note" + a number with leading zeros | comes back without them: "Note01" as "Note1"  | a note's index is written as its reference gives it: "=1=" |
// | comments, "_" + tag                       | lines "{" and "}" are added around lines that | a comment line that is not a "%" line is written in braces;|
// |                                           | were ";" comments                             | the reader keeps a ";" comment without its ";"             |
// | comments of notes, "_Note..." and         | gone                                          | notes are written from their texts, without comments       |
// | "_PlayNote..."                            |                                               |                                                            |
// | tags common to all deals ("##")           | unchanged                                     | the reader gives the first deal's value to every later one |
// | Score, ScoreIMP, ScoreMP, OptimumScore    | unchanged                                     | the "NS " written before them is read away again           |
// | Game Deal                                 | from the dealer's hand, ranks from the ace down | the export form                                          |
// | Game Vulnerable                           | "Both" comes back "All", "Love" "None"        | the export form                                            |
// | Game Result                               | the declarer's tricks ("NS 11" by N: "11")    | the export form                                            |
//
// The few differences that only the irregular test files of the PBN verifier show are listed with
// their keys in KnownDifferences.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>

#include "core/calls.h"
#include "core/comma_text.h"
#include "core/pbn_text.h"
#include "core/result_range.h"
#include "core/progress.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "message_recorder.h"
#include "temp_folder.h"
#include "program_state_test.h"
#include "corpus_folder.h"
#include "file_contents.h"
#include "pbn_export_check.h"
#include "whole_file_pbn.h"

namespace fs = std::filesystem;

namespace {


// File (relative to the corpus's pbn folder) and key ("G id column" or "D id key") of each
// difference that irregular input causes.
const std::set<std::pair<std::string, std::string>> KnownDifferences = {
    // The notes of a deal without auction are not written.
    {"verifier/errors_10.pbn", "D 21 Note1"},
    // A deal passed out has no result: the one its Result gives is not written.
    {"verifier/errors_10.pbn", "G 52 Result"},
    // A "*" after 52 cards: the reader ends the play at its 52nd card.
    {"verifier/errors_10.pbn", "G 67 Play"},
    // A play of the leader alone is not written: its play note comes back as an auction note and
    // its comment as the comment of the tag before it.
    {"verifier/errors_10.pbn", "D 68 PlayNote99"},
    {"verifier/errors_10.pbn", "D 68 Note1"},
    {"verifier/errors_10.pbn", "D 68 _Play"},
    {"verifier/errors_10.pbn", "D 68 _Result"},
};

const std::set<std::string> TrimmedColumns = {"Event", "Site",    "Date",       "Board", "West",    "North",
                                              "East",  "South",   "Dealer",     "Vulnerable", "Deal",
                                              "Scoring", "Declarer", "Contract", "Result"};

std::string NormalGameValue(const std::string& column, std::string value) {
  if (TrimmedColumns.count(column)) value = std::string(TrimControls(value));
  if (column == "Contract") {
    const ContractCode code = ContractOfText(value);
    if (code != NoBidCode && code != EmptyCallCode) value = ContractTagText(code);
  }
  if ((column == "Auction" || column == "Play") && value.find(',') == std::string::npos) value.clear();
  return value == "?" ? "" : value;
}

std::string NormalComment(const std::string& value) {
  std::vector<std::string> items = SplitCommaText(value);
  std::erase_if(items, [](const std::string& item) { return item == "{" || item == "}"; });
  return CommaText(items);
}

// The Game rows and Data values of a database, with the changes of the table above made.
std::map<std::string, std::string> Contents(TBDB& db) {
  std::map<std::string, std::string> contents;
  for (TRowSet game = db.Connection.Select("SELECT * FROM Game"); !game.Eof(); game.Next())
    for (int c = 1; c < game.ColumnCount(); ++c)
      contents["G " + game.Field(0) + " " + game.ColumnName(c)] = NormalGameValue(game.ColumnName(c), game.Field(c));
  // the export forms of the deal, the vulnerability and the result, as the deal's own values give them
  for (TRowSet game = db.Connection.Select("SELECT ID, Deal, Dealer, Vulnerable, Result, Declarer FROM Game");
       !game.Eof(); game.Next()) {
    const std::string id = "G " + game.Field(0) + " ";
    contents[id + "Deal"] = DealFromSeat(contents[id + "Deal"], North);
    const std::string vulnerable = game.Field(3);
    if (SameTextAscii(vulnerable, "Both")) contents[id + "Vulnerable"] = "All";
    if (SameTextAscii(vulnerable, "Love")) contents[id + "Vulnerable"] = "None";
    const std::string declarer(TrimControls(game.Field(5)));
    if (declarer.size() == 1 && std::string_view("NESW").find(declarer) != std::string_view::npos)
      if (const std::optional<int> tricks = DeclarerTricksOf(game.Field(4), StrToSeat(declarer)); tricks)
        contents[id + "Result"] = (game.Field(4).starts_with('^') ? "^" : "") + std::to_string(*tricks);
  }
  for (TRowSet data = db.Connection.Select("SELECT ID, Key, Cast(Value as Blob) FROM Data"); !data.Eof(); data.Next()) {
    std::string key = data.Field(1);
    std::string value = data.Field(2);
    if (value == "?") continue;
    if (key.starts_with("_Note") || key.starts_with("_PlayNote")) continue;
    if (key.starts_with('_')) value = NormalComment(value);
    while (key.size() > 5 && key.starts_with("Note0")) key.erase(4, 1);
    contents["D " + data.Field(0) + " " + key] = value;
  }
  return contents;
}

class PbnRoundTripTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    if (!fs::exists(TestData / "pbn")) GTEST_SKIP() << CorpusMissing(TestData);
  }
  TempFolder folder;
  MessageRecorder messages;
};

TEST_F(PbnRoundTripTest, EveryCorpusFileReadsBackAsItWasWritten) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(TestData / "pbn")) {
    if (!entry.is_regular_file() || UpperAscii(entry.path().extension().string()) != ".PBN") continue;
    const std::string name = fs::relative(entry.path(), TestData / "pbn").generic_string();
    SCOPED_TRACE(name);
    const fs::path work = folder.Path() / std::to_string(++files);
    fs::create_directories(work);
    const std::string source = (work / entry.path().filename()).string();
    const std::string written = (work / "written.pbn").string();
    fs::copy_file(entry.path(), source);

    std::map<std::string, std::string> before, after;
    {
      TBridgeINI file(source);
      // a test record of comments alone holds no deal: reported, and no database is left
      if (name == "verifier/test_record_with_escape_in_comment.pbn") {
        EXPECT_FALSE(file.IsOpen());
        continue;
      }
      ASSERT_TRUE(file.IsOpen());
      // Every deal in the browsing list, as after the statistics.
      file.CreatePlayerTable();
      file.Connection.Exec("INSERT INTO Player (IDNo, FP) SELECT ID, 0 FROM Game");
      file.Connection.Commit();
      file.DealRec.HasPlayerTable = true;
      file.OpenDeals(file.DealList, "*", file.Filter, file.OrderBy);
      before = Contents(file);
      file.WritePBNFile(written, ImportProgress(), true);
    }
    messages.shown.clear();
    {
      TBridgeINI again(written);
      ASSERT_TRUE(again.IsOpen());
      after = Contents(again);
    }
    for (const std::string& shown : messages.shown)
      EXPECT_EQ(shown.find("Look near line"), std::string::npos) << "the reader found an error:\n" << shown;

    std::set<std::string> keys;
    for (const auto& [key, value] : before) keys.insert(key);
    for (const auto& [key, value] : after) keys.insert(key);
    for (const std::string& key : keys) {
      if (KnownDifferences.count({name, key})) continue;
      const auto was = before.find(key), is = after.find(key);
      EXPECT_TRUE(was != before.end() && is != after.end() && was->second == is->second)
          << key << "\n  read:    " << (was == before.end() ? "<none>" : was->second)
          << "\n  written: " << (is == after.end() ? "<none>" : is->second);
    }
  }
  EXPECT_GE(files, 30);
}

// The exports of real files, in both forms, read by the standard's rules apart from the program's
// reader: every tag in its form and order, the deal from its dealer's hand, strings with escapes.
TEST_F(PbnRoundTripTest, ExportsAreInTheStandardsExportForm) {
  for (const char* name : {"endplay/example2.pbn", "collection/Cap98bu1.pbn", "verifier/correct_20.pbn",
                           "verifier/correct_21.pbn"}) {
    for (const bool forOtherPrograms : {false, true}) {
      SCOPED_TRACE(std::string(name) + (forOtherPrograms ? ", for other programs" : ""));
      const fs::path work = folder.Path() / (std::to_string(forOtherPrograms) + fs::path(name).stem().string());
      fs::create_directories(work);
      const std::string source = (work / fs::path(name).filename()).string();
      fs::copy_file(TestData / "pbn" / name, source);
      TBridgeINI file(source);
      ASSERT_TRUE(file.IsOpen());
      // the values the statistics keep for the program itself: twin tables, verdicts of lead and bidding
      file.CreatePlayerTable();
      file.Connection.Exec("INSERT INTO Player (IDNo, FP, DDBidding, DDPlay) SELECT ID, 0, -5, 1 FROM Game");
      file.Connection.Exec("UPDATE Game SET Inc = 'x', Lead = 'X'");
      file.Connection.Commit();
      const pbn_export_check::Reading reading =
          pbn_export_check::Read(WholeFilePbn(file, (work / "written.pbn").string(), forOtherPrograms));
      EXPECT_THAT(reading.Faults, ::testing::IsEmpty());
      EXPECT_EQ(int(reading.Games.size()), file.CountRows("Game"));
      // What the file gave: its tag names, as its reader renames an upper-case one, and its scorings.
      std::set<std::string> names, scorings = {"?"};
      const std::string text = FileContents((TestData / "pbn" / name).string());
      static const std::regex tag(R"(\[([A-Za-z0-9_]+) +"(#*)([^"]*)\"\])");
      for (auto match = std::sregex_iterator(text.begin(), text.end(), tag); match != std::sregex_iterator(); ++match) {
        names.insert(LowerAscii((*match)[1].str()));
        if ((*match)[1].str() == "Scoring") scorings.insert((*match)[3].str());
      }
      for (const pbn_export_check::Game& game : reading.Games) {
        EXPECT_TRUE(scorings.count(game.Values.at("Scoring"))) << "a scoring the file did not give: "
                                                               << game.Values.at("Scoring");
        if (!forOtherPrograms) continue;
        for (const auto& [written, value] : game.Tags)
          EXPECT_TRUE(pbn_export_check::IsStandardTag(written) || names.count(LowerAscii(written)))
              << "a tag of the program's own: " << written << " \"" << value << "\"";
      }
    }
  }
}

}  // namespace
