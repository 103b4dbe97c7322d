#include "database/statistics/team_boards.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "database/bridge_file.h"
#include "message_recorder.h"
#include "program_state_test.h"
#include "temp_folder.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(FindTwinTable, TheOtherOfTwoOrTheNearestID) {
  const struct {
    std::string id;
    std::vector<std::string> tables;
    std::string twin;
  } cases[] = {
      {"5", {"5", "9"}, "9"},
      {"9", {"5", "9"}, "5"},
      {"10", {"10", "11", "40"}, "11"},
      {"11", {"10", "11", "40"}, "10"},
      {"40", {"10", "11", "40"}, "11"},
      {"20", {"10", "20", "30"}, "10"},  // a tie goes to the first in the list
  };
  for (const auto& c : cases) EXPECT_EQ(FindTwinTable(c.id, c.tables), c.twin) << c.id;
}

// The two rooms of example1.pbn: Open "NS -50" (ID 1), Closed "NS 420" (ID 2), Scoring "?", which
// the reader stores as "IMP" assumed.
class ScoreTeamBoardsTest : public ProgramStateTest {
 protected:
  // A fresh copy of the file, opened as the program's collection, under the case's own name.
  bool OpenExample(const std::string& name) {
    const fs::path source = fs::path(VORTANIX_TESTDATA) / "pbn/endplay/example1.pbn";
    if (!fs::exists(source)) return false;
    fs::copy_file(source, folder.File(name + ".pbn"));
    BridgeFile = std::make_unique<TBridgeINI>(folder.File(name + ".pbn"));
    return true;
  }
  void TearDown() override { BridgeFile.reset(); }  // closed while its folder is there
  std::string Field(const std::string& id, const std::string& column) const {
    TRowSet row = BridgeFile->Connection.Select("SELECT " + column + " FROM Game WHERE ID = ?", {std::stoll(id)});
    return row.Eof() ? "(none)" : row.Field(0);
  }
  TempFolder folder;
  MessageRecorder messages;
};

TEST_F(ScoreTeamBoardsTest, EachRoomTakesItsTwinAndItsIMPs) {
  struct TRoom {
    std::string inc, imps, scoring, assumed = "IMP";
  };
  const struct {
    const char* what;
    std::string change;  // made to the file before the pass
    TRoom open, closed;
  } cases[] = {
      {"two rooms", "", {"2", "-10", "IMP"}, {"1", "10", "IMP"}},
      // a table without a score is scored from its contract and result, as every view scores it
      {"a room without a score", "UPDATE Game SET Score = '?' WHERE ID = 2", {"2", "-10", "IMP"}, {"1", "10", "IMP"}},
      {"a room with a score no deal has", "UPDATE Game SET Score = 'EW 4294967716' WHERE ID = 2", {"2", "-10", "IMP"},
       {"1", "10", "IMP"}},
      {"a room without a score or a result", "UPDATE Game SET Score = '?', Result = '?' WHERE ID = 2",
       {"2", "?", "IMP"}, {"1", "?", "IMP"}},
      {"a room with a score no deal has and no result",
       "UPDATE Game SET Score = 'EW 4294967716', Result = '?' WHERE ID = 2", {"2", "?", "IMP"}, {"1", "?", "IMP"}},
      {"one table", "DELETE FROM Game WHERE ID = 2", {"x", "?", "IMP"}, {"(none)", "(none)", "(none)"}},
      // a collection of an older version holds the file's "?" itself: both rooms are IMPs, assumed
      {"no scoring stored",
       "UPDATE Game SET Scoring = '?'; DELETE FROM Data WHERE Key = '" + AssumedValueKey("Scoring") + "'",
       {"2", "-10", "IMP"}, {"1", "10", "IMP"}},
      {"one table of no scoring stored",
       "DELETE FROM Game WHERE ID = 2; UPDATE Game SET Scoring = '?'; DELETE FROM Data WHERE Key = '" +
           AssumedValueKey("Scoring") + "'",
       {"x", "?", "?", ""}, {"(none)", "(none)", "(none)", ""}},
      {"match points", "UPDATE Game SET Scoring = 'MP'", {"?", "?", "MP"}, {"?", "?", "MP"}},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!OpenExample("case" + std::to_string(++n))) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
    ASSERT_EQ(Field("1", "Inc"), "?");
    if (!c.change.empty()) BridgeFile->Connection.Exec(c.change);
    ScoreTeamBoards(*BridgeFile);
    for (const auto& [id, room] : {std::pair{"1", c.open}, std::pair{"2", c.closed}}) {
      EXPECT_EQ(Field(id, "Inc"), room.inc) << id;
      EXPECT_EQ(Field(id, "ScoreIMP"), room.imps) << id;
      EXPECT_EQ(Field(id, "Scoring"), room.scoring) << id;
      EXPECT_EQ(BridgeFile->GetDataValue(id, AssumedValueKey("Scoring"), ""), room.assumed) << id;
    }
  }
}

}  // namespace
