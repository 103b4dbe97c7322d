// The total score table window: the event's table of the open file in a sortable grid, the fixed
// player's row in white, Esc to hide it.
#include "reports/tot_score_table_form.h"

#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QScrollBar>
#include <QTest>

#include "core/options.h"
#include "core/theme_colors.h"
#include "display/bridge_grid.h"
#include "display/window_placement.h"
#include "display/widget_pixels.h"
#include "message_recorder.h"
#include "score_board_deals.h"
#include "temp_home.h"

using ::testing::ElementsAre;

namespace {

// Each test writes a table into the global BridgeFile through OpenWithTable, shows the form, and
// then reads the grid that the form filled from that file. The form is a member, so it keeps its
// grid when a test hides it, opens another file and shows it again.
class TotScoreTableWindow : public ::testing::Test {
 protected:
  // The global outlives the fixture, and TearDown runs before the members are destroyed, so the
  // file is released while home still exists.
  void TearDown() override { BridgeFile.reset(); }
  // Puts the table under deal 1; an empty string writes no value at all. The new file is
  // constructed before the old BridgeFile is released, so a test that opens a second one passes
  // another name.
  void OpenWithTable(const std::string& table, const std::string& name = "deals.sql") {
    BridgeFile = std::make_unique<TBridgeINI>(home.Path(name));
    WriteBoardDeals(*BridgeFile, std::vector<BoardDeal>(2));
    if (!table.empty()) BridgeFile->SetDataValue("1", "TotalScoreTable", table);
    BridgeFile->Connection.Commit();
  }
  // Row 0, the title, is included, so expected lists start with it and sorting must leave it in
  // place.
  std::vector<std::string> Column(int col) const {
    std::vector<std::string> cells;
    for (int row = 0; row < form.Grid->RowCount(); ++row) cells.push_back(form.Grid->Cells(col, row));
    return cells;
  }
  // FormatOptions holds one cell's format at a time, so the cell has to be prepared just before it
  // is read.
  TColor Background(int col, int row) {
    form.Grid->PrepareCellFormat(col, row);
    return form.Grid->FormatOptions.CellColor;
  }

  TempHome home;
  MessageRecorder messages;
  TTotScoreTableForm form;
};

// Columns are separated by ";" and lines by "\r". Contract is present here so that the tests can
// see it left out of the grid.
const std::string Header = "PairId\\2R;Names\\40L;TotalPercentage\\6R;Rank\\2R;Contract\\5L";

TEST_F(TotScoreTableWindow, ShowsTheKeptColumnsAndSortsPercentagesAsNumbers) {
  // The three rows split differently: plain quotes keep a name whole, the unquoted "Cy Di" becomes
  // two fields, and the escaped bytes are UTF-8 curly quotes, which must group and vanish like
  // plain ones.
  OpenWithTable(Header + "\r1 \"Ann Lee - Bob Ray\" 55.20 1 4S\r2 Cy Di 48.10 2 3N\r3 \xE2\x80\x9C\xC3\x80ke Berg\xE2\x80\x9D 9.50 3 2H\r");
  // Lower case on purpose: it must still match "Bob Ray", the second name of the pair.
  Options.FixedPlayer = "bob";
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.windowTitle(), "Total Score Table");
  ASSERT_EQ(form.Grid->ColCount(), 4) << "no Contract column";
  EXPECT_THAT(form.Grid->Columns.size(), 4u);
  EXPECT_EQ(form.Grid->Cells(0, 0) + "," + form.Grid->Cells(1, 0) + "," + form.Grid->Cells(2, 0) + "," +
                form.Grid->Cells(3, 0),
            "#,Names,Tot_%,Rnk");
  EXPECT_THAT(Column(1), ElementsAre("Names", "Ann Lee - Bob Ray", "Cy", "\xC3\x80ke Berg"));
  // a name without quotes takes two fields, and the rest of its row moves on by one
  EXPECT_EQ(form.Grid->Cells(2, 2), "Di");
  EXPECT_EQ(form.Grid->Cells(3, 2), "48.10");
  EXPECT_EQ(Background(1, 1), 0xFFFFFFu) << "the fixed player's row";
  EXPECT_EQ(Background(1, 2), 0xDCDCDCu);
  form.Grid->PrepareCellFormat(1, 1);
  EXPECT_EQ(form.Grid->FormatOptions.Font.family(), "Liberation Serif");
  // the pairs' names and totals for the fixed-player choice
  EXPECT_THAT(BridgeFile->DealRec.IdPercents, ElementsAre("1=55.20", "2=Di", "3=9.50"));

  // As text "55.20" would come before "9.50"; the order 9.50, 55.20 shows a numeric comparison,
  // with the non-number "Di" lowest. The second click reverses all three.
  form.GridHeaderClick(2);
  EXPECT_THAT(Column(2), ElementsAre("Tot_%", "Di", "9.50", "55.20"));
  form.Grid->PrepareCellFormat(2, 0);
  // Copied now, because preparing the title again after the next click overwrites FormatOptions.
  const TColor first = form.Grid->FormatOptions.FontColor;
  form.GridHeaderClick(2);
  EXPECT_THAT(Column(2), ElementsAre("Tot_%", "55.20", "9.50", "Di"));
  form.Grid->PrepareCellFormat(2, 0);
  EXPECT_NE(form.Grid->FormatOptions.FontColor, first) << "the title changes colour";
  form.Grid->PrepareCellFormat(1, 0);
  EXPECT_EQ(form.Grid->FormatOptions.FontColor, 0xFFFFFFu);
  ASSERT_TRUE(form.grab().save(QCoreApplication::applicationDirPath() + "/total_scores.png"));

  QTest::keyClick(form.Grid, Qt::Key_Escape);
  EXPECT_FALSE(form.isVisible());
  EXPECT_GT(Options.ScoreTableRect.Right, Options.ScoreTableRect.Left);

  // an empty name marks no row; showing again adds no second entry
  Options.FixedPlayer.clear();
  form.show();
  EXPECT_EQ(Background(1, 1), 0xDCDCDCu);
  EXPECT_EQ(BridgeFile->DealRec.IdPercents.size(), 3u);
}

// Where it was, or at its default place; pair names whole, their ";" included.
TEST_F(TotScoreTableWindow, OpensWhereItWasWithWholePairNames) {
  // The ";" also separates the header's columns, so this shows that a quoted name in a row is not
  // cut there.
  const std::string pair = "Sergey OSTRIKOV ;Oleg ODINTSEV ";
  OpenWithTable(Header + "\r1 \"" + pair + "\" 55.20 1 4S\r2 Cy 48.10 2 3N\r");
  // both wholly on the test screen (800 × 600), where nothing moves them
  for (const TRect place : {TRect{200, 90, 781, 560}, TRect{40, 60, 560, 400}}) {
    Options.ScoreTableRect = place;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(FormBounds(&form), place);
    form.hide();
    EXPECT_EQ(Options.ScoreTableRect, place);
  }
  form.show();
  form.Grid->PrepareCellFormat(1, 1);
  // Measured in the cell's own font, trailing space included; another font would give a width that
  // proves nothing about this column.
  const int drawn = QFontMetrics(form.Grid->FormatOptions.Font).horizontalAdvance(QString::fromStdString(pair));
  EXPECT_GE(form.Grid->ColWidths(1), drawn);
  ASSERT_TRUE(form.grab().save(QCoreApplication::applicationDirPath() + "/total_scores_pairs.png"));
}

// The four columns fill the room beside the vertical scroll bar, when there is one, and call for
// no horizontal bar.
TEST_F(TotScoreTableWindow, TheColumnsFitBesideTheVerticalBar) {
  // Three rows fit without a vertical bar and sixty do not. Percentages run from 69.10 down to
  // 10.10 for pair 60, so they stay positive and distinct.
  for (const int pairs : {3, 60}) {
    SCOPED_TRACE(pairs);
    std::string table = Header + "\r";
    for (int pair = 1; pair <= pairs; ++pair)
      table += std::to_string(pair) + " \"Ann Lee - Bob Ray\" " + std::to_string(70 - pair) + ".10 " + std::to_string(pair) + " 4S\r";
    OpenWithTable(table, "deals" + std::to_string(pairs) + ".sql");
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCoreApplication::processEvents();
    EXPECT_EQ(form.Grid->verticalScrollBar()->isVisible(), pairs > 3);
    EXPECT_FALSE(form.Grid->horizontalScrollBar()->isVisible());
    int columns = 0;
    for (int col = 0; col < form.Grid->ColCount(); ++col) columns += form.Grid->ColWidths(col);
    // The viewport's width already excludes a visible vertical bar. Together the two checks allow
    // at most 9 pixels left unused.
    EXPECT_LE(columns, form.Grid->viewport()->width());
    EXPECT_GT(columns, form.Grid->viewport()->width() - 10) << "the room is filled";
    ASSERT_TRUE(form.grab().save(QCoreApplication::applicationDirPath() + "/total_scores_" + QString::number(pairs) + ".png"));
    form.hide();
    BridgeFile.reset();
  }
}

TEST_F(TotScoreTableWindow, AFileWithoutATableShowsAnEmptyWindow) {
  // Filled first, title plus one pair, so that the second file has something to clear: without a
  // table not even the title row may remain.
  OpenWithTable(Header + "\r1 Ann 50.00 1 4S\r");
  form.show();
  EXPECT_EQ(form.Grid->RowCount(), 2);
  form.hide();
  OpenWithTable("", "other.sql");
  form.show();
  EXPECT_EQ(form.Grid->ColCount(), 0);
  EXPECT_EQ(form.Grid->RowCount(), 0);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
