#include "database/statistics/dd_leads.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/dd_library.h"
#include "core/progress.h"
#include "database/bridge_file.h"
#include "message_recorder.h"
#include "program_state_test.h"
#include "temp_folder.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {

// Board 1 of example1.pbn in the open room: 5H by South, West leads the queen of diamonds.
class DDLeadsTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    const fs::path source = fs::path(VORTANIX_TESTDATA) / "pbn/endplay/example1.pbn";
    if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(source);
    ASSERT_EQ(LoadDDLibrary(), 0) << "the solver library must be installed";
    fs::copy_file(source, folder.File("example1.pbn"));
    BridgeFile = std::make_unique<TBridgeINI>(folder.File("example1.pbn"));
  }
  void TearDown() override { BridgeFile.reset(); }  // closed while its folder is there

  // North-South's tricks after the lead, by the library's own reading of the cards.
  static int TricksAfterTheLead() {
    dealPBN position{};
    position.trump = 1;  // hearts
    position.first = 3;  // West led
    position.currentTrickSuit[0] = 2;  // diamonds
    position.currentTrickRank[0] = 12;
    std::snprintf(position.remainCards, sizeof position.remainCards, "%s",
                  "N:T32.AKQ7.T3.AQJT A9864.83.AK4.987 J.JT9542.72.K653 KQ75.6.J9865.42");
    futureTricks result{};
    EXPECT_EQ(DDLib.SolveBoardPBN(position, -1, 1, 1, &result, 0), 1);
    return result.score[0];
  }
  // The stored table with South's tricks in hearts; every other entry 0.
  static std::string TableWithSouthHearts(int tricks) {
    std::string table(20, '0');
    table[2 * 5 + 2] = char(tricks < 10 ? '0' + tricks : 'A' + tricks - 10);
    return table;
  }
  std::string Lead() const {
    return BridgeFile->Connection.Select("SELECT Lead FROM Game WHERE ID = 1").Field(0);
  }
  void Set(const std::string& column, const std::string& value) {
    BridgeFile->Connection.Exec("UPDATE Game SET " + column + " = ? WHERE ID = 1", {value});
  }

  TempFolder folder;
  MessageRecorder messages;
  ProgressSink progress;
};

TEST_F(DDLeadsTest, TheLeadKeepsOrChangesDeclarersTricks) {
  const int after = TricksAfterTheLead();
  const struct {
    int stored;  // South's tricks in hearts in the stored table
    const char* lead;
  } cases[] = {{after, "1"}, {after + 1, "2"}, {after - 1, "2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    Set("OptimumResultTable", TableWithSouthHearts(c.stored));
    Set("Lead", "?");
    CalcDDLeads(*BridgeFile, progress);
    EXPECT_EQ(Lead(), c.lead);
  }
  EXPECT_TRUE(messages.shown.empty());
}

// No lead recorded: "0" once and for all; an invalid deal: "-1", judged again at the next pass.
TEST_F(DDLeadsTest, NoLeadIsZeroAnInvalidDealIsJudgedAgain) {
  Set("Play", "");
  Set("Lead", "?");
  CalcDDLeads(*BridgeFile, progress);
  EXPECT_EQ(Lead(), "0");

  const std::string deal = BridgeFile->Connection.Select("SELECT Deal FROM Game WHERE ID = 1").Field(0);
  Set("Deal", "N:T32.AKQ7.T3.AQJT A9864.83.AK4.987 J.JT9542.72.K653 KQ75.6.QJ9865.4");
  Set("Lead", "?");
  CalcDDLeads(*BridgeFile, progress);
  EXPECT_EQ(Lead(), "-1");
  Set("Deal", deal);
  CalcDDLeads(*BridgeFile, progress);
  EXPECT_EQ(Lead(), "0");  // judged again: valid now, and still without a lead
}

// Esc stops the pass before the next deal; what it judged stays.
TEST_F(DDLeadsTest, EscStopsThePass) {
  struct : ProgressSink {
    void ProcessEvents() override { EscPressed = ++events == 2; }
    int events = 0;
  } escOnTheSecond;
  BridgeFile->Connection.Exec("UPDATE Game SET Lead = '?'");
  CalcDDLeads(*BridgeFile, escOnTheSecond);
  EXPECT_NE(Lead(), "?");
  EXPECT_EQ(BridgeFile->Connection.Select("SELECT Lead FROM Game WHERE ID = 2").Field(0), "?");
  EscPressed = false;
}

}  // namespace
