// The bidding-sequence editor: lines typed and ticked, the check on OK, what it saves and what
// the saved sequences then mark in the open file; its keys and its look.
#include "reports/auctions.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/options.h"
#include "core/platform.h"
#include "core/theme_colors.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "display/program_options.h"
#include "display/widget_pixels.h"
#include "message_recorder.h"
#include "temp_home.h"

using ::testing::ElementsAre;

namespace {

class Auctions : public ::testing::Test {
 protected:
  void TearDown() override {
    BridgeFile.reset();
    OptionsIni.reset();
  }

  // Shows the dialog modally and runs act once it is up; a dialog still open after it is cancelled.
  int Run(const std::function<void()>& act) {
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      if (!dialog.isVisible()) return;
      user.stop();
      act();
      if (dialog.isVisible()) dialog.done(TDialogFrame::mrCancel);
    });
    user.start(5);
    return dialog.exec();
  }
  QPoint CellCentre(int col, int row) const {
    const TCellRect r = dialog.Grid->CellRect(col, row);
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  }
  void Click(int col, int row) { QTest::mouseClick(dialog.Grid->viewport(), Qt::LeftButton, {}, CellCentre(col, row)); }
  // The user types over a line's pattern and ends with Enter.
  void Type(int row, const std::string& text) {
    dialog.Grid->SetCurrent(TAuctions::TextCol, row);
    QTest::keyClick(dialog.Grid, Qt::Key_F2);
    QLineEdit* editor = dialog.Grid->Editor();
    ASSERT_TRUE(editor->isVisible());
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, QString::fromStdString(text));
    QTest::keyClick(editor, Qt::Key_Return);
  }
  // The lines that hold anything, as "include,exclude,pattern".
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    const TBridgeGrid& grid = *dialog.Grid;
    for (int row = 1; row < grid.RowCount(); ++row) {
      const std::string line = grid.Cells(0, row) + "," + grid.Cells(1, row) + "," + grid.Cells(2, row);
      if (line != "0,0,") lines.push_back(line);
    }
    return lines;
  }
  QColor CellColour(int col, int row) const {
    const QImage image = dialog.Grid->viewport()->grab().toImage();
    const TCellRect r = dialog.Grid->CellRect(col, row);
    return image.pixelColor(r.Right - 4, (r.Top + r.Bottom) / 2);  // beside the text
  }

  TempHome home;
  MessageRecorder messages;
  TAuctions dialog;
};

TEST_F(Auctions, OnlyCorrectSequencesAreSavedAndTheyMarkTheDeals) {
  OptionsIni = std::make_unique<TBiggerINIFile>(home.Path("o.ini"), false);
  SequenceList = {"0,1,2N"};
  const int result = Run([&] {
    EXPECT_THAT(Lines(), ElementsAre("0,1,2N"));
    EXPECT_EQ(dialog.Grid->Cells(2, 0), "Bidding Sequences");
    dialog.ClearPageBtn->click();
    EXPECT_THAT(Lines(), ElementsAre());

    Type(1, "1m-P-1M");
    Click(0, 1);
    Type(2, "1Z");
    Click(0, 2);
    Type(3, "X");
    Click(1, 3);
    Click(0, 3);  // include and exclude exclude each other
    EXPECT_EQ(Lines().back(), "1,0,X");
    Click(1, 3);
    Click(1, 4);
    Click(1, 4);  // a second click clears
    Type(4, "   ");
    Type(5, " 2S");
    EXPECT_THAT(Lines(), ElementsAre("1,0,1m-P-1M", "1,0,1Z", "0,1,X", "0,0,   ", "0,0, 2S"));
    EXPECT_EQ(CellColour(2, 2), QColor(Qt::yellow));
    EXPECT_EQ(CellColour(2, 1), Rgb(GridColor));

    dialog.OKBtn->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_THAT(messages.shown, ElementsAre("2S: Each sequence must be included or excluded",
                                            "Sequences in yellow should be corrected."));
    EXPECT_THAT(SequenceList, ElementsAre("0,1,2N")) << "nothing saved";
    // every line typed is still there, the empty one gone
    EXPECT_THAT(Lines(), ElementsAre("1,0,1m-P-1M", "1,0,1Z", "0,1,X", "0,0,2S"));
    EXPECT_EQ(CellColour(2, 2), QColor(Qt::yellow));

    Type(2, "");
    Type(4, "");
    dialog.OKBtn->click();
  });
  EXPECT_EQ(result, TDialogFrame::mrOK);
  EXPECT_THAT(SequenceList, ElementsAre("1,0,1m-P-1M", "0,1,X"));
  SaveOptions();
  EXPECT_NE(TempHome::Read(home.Path("o.ini")).find("\r\n[Sequences]\r\n1,0,1m-P-1M\r\n0,1,X\r\n\r\n"),
            std::string::npos);

  BridgeFile = std::make_unique<TBridgeINI>(home.Path("deals.sql"));
  BridgeFile->CreatePlayerTable();
  long long id = 0;
  for (const char* auction : {"1C-P-1H-P-2H", "1D-P-1S", "1H-P-1S", "1H-X-2H"})
    BridgeFile->Connection.Exec("INSERT INTO Player (IDNo, FP, BidSeq) VALUES (?, 3, ?)", {++id, std::string(auction)});
  BridgeFile->Filter = "(FP>=1) ";
  MarkBidSequences(*BridgeFile);
  std::string marks;
  for (TRowSet rows = BridgeFile->Connection.Select("SELECT FC FROM Player ORDER BY IDNo"); !rows.Eof(); rows.Next())
    marks += rows.Field(0);
  EXPECT_EQ(marks, "1100");
  EXPECT_EQ(BridgeFile->Filter, "(FP>=1)  AND (FC=1)");

  // The next showing starts from what was saved.
  Run([&] { EXPECT_THAT(Lines(), ElementsAre("1,0,1m-P-1M", "0,1,X")); });
}

// Help opens the maker's page on the sequences. Space ticks the check cell with the focus, typing
// there edits nothing; Esc leaves the editor, then closes the dialog with "close", which saves nothing.
TEST_F(Auctions, HelpAndKeysAndEscClosesWithoutSaving) {
  SequenceList = {"1,0,1S"};
  Options.MakerSite = "https://maker.example";
  std::vector<std::string> opened;
  SetDocumentOpener([&](const std::string& page) {
    opened.push_back(page);
    return true;
  });
  const int result = Run([&] {
    dialog.HelpBtn->click();
    if (IsInternetConnected())
      EXPECT_THAT(opened, ElementsAre("https://maker.example/VortanixHelp/filter-on-bid-sequence.htm"));
    else
      EXPECT_THAT(messages.shown, ElementsAre("Internet unavailable"));
    Options.MakerSite.clear();
    messages.shown.clear();
    dialog.HelpBtn->click();
    EXPECT_THAT(messages.shown, ElementsAre(testing::HasSubstr("once the setting MakerSite")));
    messages.shown.clear();

    dialog.Grid->setFocus();
    dialog.Grid->SetCurrent(TAuctions::ExcludeCol, 1);
    QTest::keyClick(dialog.Grid, Qt::Key_Space);
    QTest::keyClick(dialog.Grid, Qt::Key_A);
    EXPECT_FALSE(dialog.Grid->Editor()->isVisible());
    EXPECT_THAT(Lines(), ElementsAre("0,1,1S"));
    dialog.Grid->SetCurrent(TAuctions::TextCol, 1);
    QTest::keyClick(dialog.Grid, Qt::Key_2);
    ASSERT_TRUE(dialog.Grid->Editor()->isVisible());
    QTest::keyClick(dialog.Grid->Editor(), Qt::Key_Escape);
    EXPECT_FALSE(dialog.Grid->Editor()->isVisible());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_THAT(Lines(), ElementsAre("0,1,1S"));
    QTest::keyClick(dialog.Grid, Qt::Key_Escape);
  });
  SetDocumentOpener(nullptr);
  EXPECT_EQ(result, TDialogFrame::mrClose);
  EXPECT_THAT(SequenceList, ElementsAre("1,0,1S"));
}

// Pictures of the editor with a line to correct, at its own size and zoomed; the titles fit.
TEST_F(Auctions, ScreenshotsAtZoom0And40) {
  Options.Zooming = true;
  SequenceList = {"1,0,1m-P-1M", "0,1,X", "1,0,1N-P-2C", "1,0,1Z-P", "0,1,2S-P-P-X"};
  auto settled = [] {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  };
  auto titlesFit = [&] {
    QFont bold = dialog.Grid->font();
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    for (int col = 0; col < 3; ++col)
      EXPECT_LE(metrics.horizontalAdvance(QString::fromStdString(dialog.Grid->Cells(col, 0))) + 6,
                dialog.Grid->ColWidths(col))
          << col;
    EXPECT_LE(dialog.Grid->ColWidths(0) + dialog.Grid->ColWidths(1) + dialog.Grid->ColWidths(2),
              dialog.Grid->GridWidth());
  };
  Run([&] {
    settled();
    titlesFit();
    ASSERT_TRUE(dialog.grab().save(QCoreApplication::applicationDirPath() + "/auctions.png"));
    for (int i = 0; i < 4; ++i) QTest::keyClick(&dialog, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(Options.ZoomAuction, 40);
    EXPECT_EQ(dialog.AppliedZoom(), 40);
    settled();
    titlesFit();
    ASSERT_TRUE(dialog.grab().save(QCoreApplication::applicationDirPath() + "/auctions_zoom40.png"));
  });
}

}  // namespace
