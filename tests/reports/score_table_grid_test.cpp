// The score grid of the deal on screen: a board's traveller from a real PBN file, as the record
// keeps it, in a grid of its own.
#include "reports/score_table_grid.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "message_recorder.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {

class ScoreTableGrid : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path source = fs::path(VORTANIX_TESTDATA) / "pbn/collection/papi_imp_07/imp_07_pbn-v2.pbn";
    if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(source);
    folder = fs::temp_directory_path() / ("vortanix_score_table_grid_" + std::to_string(getpid()));
    fs::create_directories(folder);
    fs::copy_file(source, folder / "imp_07.pbn", fs::copy_options::overwrite_existing);
    BridgeFile = std::make_unique<TBridgeINI>((folder / "imp_07.pbn").string());
    ASSERT_TRUE(BridgeFile->IsOpen());
  }
  void TearDown() override {
    BridgeFile.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  static std::vector<std::string> Row(const TBridgeGrid& grid, int row) {
    std::vector<std::string> cells;
    for (int col = 0; col < grid.ColCount(); ++col) cells.push_back(grid.Cells(col, row));
    return cells;
  }

  fs::path folder;
  MessageRecorder messages;
  TBridgeGrid grid;
};

TEST_F(ScoreTableGrid, TheBoardsTravellerRowByRowUnderItsHeaders) {
  TableColor = 0x2A7A2A;
  BridgeFile->LoadDeal("1", BridgeFile->DealRec, false);
  // a grid left from another deal is rebuilt whole
  grid.SetColCount(9);
  grid.SetRowCount(60);
  grid.SetCells(8, 50, "old");
  FillScoreTableGrid(grid);
  // Multiplicity is no column the grid keeps; the ranks, contracts and results are
  EXPECT_EQ(Row(grid, 0), (std::vector<std::string>{"Rnk", "Bid", "Dec", "Result", "NS", "IMP_NS"}));
  EXPECT_EQ(Row(grid, 1), (std::vector<std::string>{"1", "1!NTX", "W", "5", "300", "5.15"}));
  EXPECT_EQ(grid.RowCount(), int(BridgeFile->DealRec.ScoreColumnRows.size()) + 1);
  EXPECT_EQ(Row(grid, grid.RowCount() - 1), (std::vector<std::string>{"107", "1!NT", "S", "5", "-100", "-5.25"}));
  EXPECT_EQ(grid.FixedRows(), 1);
  EXPECT_EQ(grid.FixedCols(), 0);
  // one light grey for every row; the titles white and bold on the card table's colour, centred
  EXPECT_EQ(grid.Color, 0xDCDCDCu);
  EXPECT_EQ(grid.AlternateColor, grid.Color);
  for (const TGridColumn& column : grid.Columns) {
    EXPECT_EQ(column.Title.Color, TableColor);
    EXPECT_EQ(column.Title.FontColor, 0xFFFFFFu);
    EXPECT_EQ(column.Title.Alignment, 2);
    EXPECT_TRUE(column.Title.Font.bold());
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ScoreTableGrid, ADealWithoutOneLeavesAGridOfNoColumns) {
  grid.SetColCount(4);
  grid.SetRowCount(5);
  FillScoreTableGrid(grid);  // the record of no deal
  EXPECT_EQ(grid.ColCount(), 0);
  EXPECT_EQ(grid.RowCount(), 1);
}

}  // namespace
