// The score board over small collections and a real one: its painting, the clicks with and without
// modifiers, the date links, printing, deleting and saving highlighted deals, and its sorts.
#include "reports/score_board.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QApplication>
#include <filesystem>
#include <functional>
#include <set>

#include "core/dates.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/seats.h"
#include "core/theme_colors.h"
#include "database/score_board/score_board_rules.h"
#include "database/statistics/player_table.h"
#include "display/bridge_grid.h"
#include "display/desktop_services.h"
#include "display/file_dialogs.h"
#include "display/grid_printing.h"
#include "display/widget_pixels.h"
#include "message_recorder.h"
#include "qt_file_dialog.h"
#include "reports/window_selector.h"
#include "score_board_deals.h"
#include "temp_home.h"
#include "file_contents.h"
#include "mounted_disk.h"
#include "unwritable.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

constexpr int Closed = 11, OK = 1;

class FixedDialog : public TMainFileDialog {
 public:
  explicit FixedDialog(std::string answer) : answer_(std::move(answer)) {}
  bool Execute() override {
    FileName = answer_;
    return !answer_.empty();
  }

 private:
  std::string answer_;
};

class ScoreBoardWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    InitDir = home.Path();
    SetClock([] { return EncodeDateTime({2025, 5, 12, 10, 30, 0, 0}); });
  }
  void TearDown() override {
    SetClock(nullptr);
    SetDocumentOpener(nullptr);
    SetFileDialogMaker(nullptr);
    ResetGridPrinting();
    BridgeFile.reset();
  }
  TBridgeINI& Open(const std::string& name) {
    BridgeFile = std::make_unique<TBridgeINI>(home.Path(name));
    return *BridgeFile;
  }
  void Write(const std::vector<BoardDeal>& deals) {
    WriteBoardDeals(*BridgeFile, deals);
    BridgeFile->DealRec.ID = "1";
  }
  // Shows the board modally and runs act once it is up; a board still open after it is closed.
  int Run(const std::function<void()>& act) {
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      if (!board.isVisible()) return;
      user.stop();
      act();
      if (board.isVisible()) board.done(TDialogFrame::mrCancel);
    });
    user.start(5);
    return board.exec();
  }
  int RowOf(const std::string& id) const {
    for (int row = 1; row < board.Grid->RowCount(); ++row)
      if (board.Grid->CellText(0, row) == id) return row;
    ADD_FAILURE() << "no row of " << id;
    return 1;
  }
  void Click(int col, const std::string& id, Qt::KeyboardModifiers keys = {}) {
    const TCellRect r = board.Grid->CellRect(col, RowOf(id));
    QTest::mouseClick(board.Grid->viewport(), Qt::LeftButton, keys, QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
  }
  std::set<std::string> Highlighted() const { return board.Grid->FormatOptions.SelectedIds; }
  const TFormatOptions& Format(int col, const std::string& id) {
    board.Grid->PrepareCellFormat(col, RowOf(id));
    return board.Grid->FormatOptions;
  }
  long long Count(const std::string& database, const std::string& sql) {
    TDBSession session;
    session.Open(database, false);
    return StrToIntDef(session.Select(sql).Field(0), -1);
  }
  void Screenshot(const char* name) {
    ASSERT_TRUE(board.grab().save(QCoreApplication::applicationDirPath() + "/" + name));
  }

  TempHome home;
  MessageRecorder messages;
  TScoreBoard board;
};

// What a column's sort compares of a value, as text that sorts the same way where it can: numbers
// as SQLite casts them, text without case, contracts by level, strain and the rest.
std::string SortKey(int col, const std::string& value) {
  char number[32];
  switch (ScoreBoardSortKind(col)) {
    case 7: snprintf(number, sizeof number, "%020lld", std::strtoll(value.c_str(), nullptr, 10) + (1LL << 40)); break;
    case 6:
      snprintf(number, sizeof number, "%d%015.4f", value.find('%') != std::string::npos,
               std::strtod(value.c_str(), nullptr) + 1e6);
      break;
    case 12: {
      const std::string strains = "CDHSN";
      const size_t strain = value.size() > 1 ? strains.find(value[1]) : std::string::npos;
      return (value.empty() ? "-2" : value[0] == 'P' ? "0" : value.substr(0, 1)) + "|" +
             std::to_string(strain == std::string::npos ? 0 : strain + 1) + "|" + (value.size() > 3 ? value.substr(3, 9) : "");
    }
    default: {
      std::string lower = value;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
      return lower;
    }
  }
  return number;
}

std::vector<BoardDeal> Deals(int n) { return std::vector<BoardDeal>(size_t(n)); }

TEST_F(ScoreBoardWindow, PaintsTheFixedSeatAndParErrorsAndHighlightsTheRowsShown) {
  Open("deals.sql");
  std::vector<BoardDeal> deals = Deals(8);
  deals[1].game["OptimumResult"] = "?";
  deals[2].player["DDBidding"] = "3";
  // the fixed player's seat as the table was built: South, East (a declarer's), nowhere
  for (BoardDeal& deal : deals) deal.player["FP"] = "3";
  deals[1].player["FP"] = "2";
  deals[2].player["FP"] = "0";
  Write(deals);
  FixedPlayerName = DeclarerFixedName;
  Run([&] {
    // no rectangle saved: as wide as every column needs where the work area allows, inside it
    // with its frame
    const QRect work = board.screen()->availableGeometry(), frame = board.frameGeometry();
    EXPECT_TRUE(work.contains(frame));
    int columns = 0;
    for (int c = 0; c < board.Grid->ColCount(); ++c) columns += board.Grid->ColWidths(c);
    EXPECT_TRUE(frame.width() == work.width() || columns <= board.Grid->GridWidth()) << frame.width();
    EXPECT_EQ(frame.center().x(), work.center().x());
    EXPECT_EQ(board.windowTitle(), "deals");
    const struct {
      std::string id;
      int boldColumn;  // North 3, South 4, East 5, West 6; 0 none
    } seats[] = {{"1", 4}, {"2", 5}, {"3", 0}};
    for (const auto& s : seats)
      for (int col = 3; col <= 6; ++col) EXPECT_EQ(Format(col, s.id).Font.bold(), col == s.boldColumn) << s.id << " " << col;
    EXPECT_EQ(board.Grid->OnCellText(10, RowOf("2")), "PBN Error");
    EXPECT_EQ(Format(10, "2").FontColor, 0x0000FFu);
    EXPECT_TRUE(Format(10, "2").Font.bold());
    EXPECT_EQ(board.Grid->OnCellText(10, RowOf("1")), "4S N =");
    EXPECT_EQ(board.Grid->OnCellText(13, RowOf("3")), DDBiddingTexts[3]);
    EXPECT_EQ(board.Grid->OnCellText(13, RowOf("1")), "-");
    EXPECT_EQ(board.ColTots->Cells(1, 0), "IMP Deals");
    EXPECT_FALSE(board.HighLight->isEnabled());

    Click(0, "3", Qt::ShiftModifier);
    Click(2, "7", Qt::ShiftModifier);
    EXPECT_THAT(Highlighted(), ElementsAre("3", "4", "5", "6", "7"));
    EXPECT_TRUE(board.HighLight->isEnabled());
    Click(5, "5", Qt::ControlModifier);
    EXPECT_THAT(Highlighted(), ElementsAre("3", "4", "6", "7"));
    const QImage image = board.Grid->viewport()->grab().toImage();
    const TCellRect r = board.Grid->CellRect(2, RowOf("4"));
    EXPECT_EQ(image.pixelColor(r.Left + 2, r.Top + 3), Rgb(0xF0CAA6)) << "sky blue";
    // bold that shows: the fixed seat's names and the titles against regular text of their size
    auto stroke = [](const QImage& shot, const TCellRect& c) {
      return StrokeWidth(shot, QRect(c.Left + 1, c.Top + 1, c.Right - c.Left - 2, c.Bottom - c.Top - 2));
    };
    const double south = stroke(image, board.Grid->CellRect(4, RowOf("8"))),
                 north = stroke(image, board.Grid->CellRect(3, RowOf("8")));
    EXPECT_GT(south, 1.2 * north) << "South " << south << ", North " << north;
    const QImage titles = board.Grid->grab().toImage(), strip = board.ColTots->grab().toImage();
    const double title = StrokeWidth(titles, QRect(2, 2, titles.width() - 4, board.Grid->RowHeights(0) - 4)),
                 totals = StrokeWidth(strip, strip.rect().adjusted(1, 1, -1, -1));
    EXPECT_GT(title, 1.2 * totals) << "titles " << title << ", totals " << totals;
    Screenshot("score_board_range.png");
    EXPECT_TRUE(board.isVisible());
  });

  // deal 5 not shown: a range over it leaves it alone
  BridgeFile->Filter = "FP>=0 AND ID<>5";
  const int result = Run([&] {
    EXPECT_TRUE(Highlighted().empty()) << "a new showing";
    Click(1, "3", Qt::ShiftModifier);
    Click(1, "7", Qt::ShiftModifier);
    EXPECT_THAT(Highlighted(), ElementsAre("3", "4", "6", "7"));
    Click(2, "6");
  });
  EXPECT_EQ(result, Closed);
  EXPECT_EQ(BridgeFile->CurrentID, "6");
  EXPECT_TRUE(Highlighted().empty());

  // the filters go, then the filter window is asked for
  EXPECT_EQ(Run([&] {
              board.RemoveFilters->trigger();
              EXPECT_EQ(BridgeFile->Filter, "FP>=0");
              EXPECT_EQ(board.Grid->RowCount(), 9);
              board.FilterDeals->trigger();
            }),
            OK);
  EXPECT_EQ(NextForm, 2);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ScoreBoardWindow, DateLinksOpenRecentTravellersOverHttpsAndOlderDealsShowTheDeal) {
  Options.BridgeServiceHost = "bridge.example.com";
  std::vector<std::string> opened;
  SetDocumentOpener([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  Open("deals.sql");
  std::vector<BoardDeal> deals = Deals(3);
  deals[0].game = {{"Date", FormatPbnDate(Now() - 45)}, {"Link", "123-456"}};
  deals[1].game = {{"Date", FormatPbnDate(Now() - 120)}, {"Link", "123-789"}};
  Write(deals);
  const int result = Run([&] {
    EXPECT_EQ(Format(1, "1").FontColor, 0xFF0000u) << "a link";
    EXPECT_TRUE(Format(1, "1").Font.underline());
    EXPECT_FALSE(Format(1, "2").Font.underline());
    Click(1, "1");
    EXPECT_THAT(opened, ElementsAre("https://bridge.example.com/myhands/hands.php?traveller=123-456"));
    EXPECT_TRUE(board.isVisible());
    Click(1, "2");
  });
  EXPECT_EQ(result, OK);
  EXPECT_EQ(BridgeFile->CurrentID, "2");
  EXPECT_EQ(opened.size(), 1u);
}

// Help (Ctrl+H) without the maker's site says where it is set and opens nothing.
TEST_F(ScoreBoardWindow, HelpWithoutTheMakersSiteSaysWhy) {
  std::vector<std::string> opened;
  SetDocumentOpener([&](const std::string& address) {
    opened.push_back(address);
    return true;
  });
  Open("deals.sql");
  Write(Deals(1));
  Run([&] {
    board.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&board));
    QTest::keyClick(&board, Qt::Key_H, Qt::ControlModifier);
    EXPECT_THAT(messages.shown, ElementsAre(testing::HasSubstr("once the setting MakerSite")));
    EXPECT_TRUE(opened.empty());
  });
}

TEST_F(ScoreBoardWindow, PrintsOneLandscapePageNamedForTheFileAndTheDay) {
  Open("deals.sql");
  Write(Deals(4));
  ConfirmPrinting = [](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    return true;
  };
  QSize window;
  Run([&] {
    window = board.size();
    board.PDFCopy->trigger();
    board.PDFCopy->trigger();
  });
  const std::string first = InitDir + "/deals.sql [Scoreboard 5-12].pdf", second = InitDir + "/deals.sql [Scoreboard 5-12a].pdf";
  EXPECT_THAT(messages.shown, ElementsAre("File created: \r\n" + first, "File created: \r\n" + second));
  ASSERT_TRUE(fs::exists(second));
  QProcess info;
  info.start("pdfinfo", {QString::fromStdString(first)});
  ASSERT_TRUE(info.waitForFinished(60000));
  EXPECT_TRUE(info.readAllStandardOutput().contains("Pages:           1"));
  const std::string png = home.Path("page");
  ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "40", "-png", "-singlefile", QString::fromStdString(first),
                                           QString::fromStdString(png)}),
            0);
  const QImage page(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), page.height()) << "landscape";
  const QRect ink = InkBounds(page, Qt::white);
  EXPECT_NEAR(double(ink.width()) / ink.height(), double(window.width()) / window.height(), 0.05);
  EXPECT_EQ(board.Grid->Color, FormColor) << "the colours come back";
}

// A long fixed player's name does not widen the three columns whose titles lead with it: the
// titles take the width of their values, the name shortened, the whole title in a tooltip.
TEST_F(ScoreBoardWindow, ALongNameInTheTitlesGivesWayToTheValues) {
  Open("deals.sql");
  Write(Deals(4));
  FixedPlayerName = std::string("Alexandrina ") + std::string(60, 'w') + " Featherstonehaugh";
  ASSERT_EQ(FixedPlayerName.size(), 90u);
  Options.BottomSeat = 4;  // the fixed player by name
  Run([&] {
    Screenshot("score_board_long_name.png");
    const TFormatOptions& f = board.Grid->FormatOptions;
    const int nameWidth = board.Grid->fontMetrics().horizontalAdvance(QString::fromStdString(FixedPlayerName));
    for (int col : {7, 8, 11}) {
      SCOPED_TRACE(col);
      const std::string title = board.Grid->Columns[size_t(col)].Title.Caption;
      EXPECT_TRUE(title.starts_with(FixedPlayerName + "\r\n")) << title;
      EXPECT_LT(board.Grid->ColWidths(col), nameWidth / 2);
      EXPECT_LE(f.HeaderWidths[col], std::max(f.CellWidths[col], board.Grid->ColWidths(col)));
      const TCellRect cell = board.Grid->CellRect(col, 0);
      ASSERT_GT(cell.Width(), 0) << "the column is in view";
      const QPoint at((cell.Left + cell.Right) / 2, (cell.Top + cell.Bottom) / 2);
      QToolTip::hideText();
      QHelpEvent help(QEvent::ToolTip, at, board.Grid->viewport()->mapToGlobal(at));
      QApplication::sendEvent(board.Grid->viewport(), &help);
      EXPECT_EQ(QToolTip::text().toStdString(), title);
    }
  });
}

// The titles' second line (a name over its score) stays whole at every zoom step, the small ones
// above all: there the row kept its design height while the font did not shrink as much.
TEST_F(ScoreBoardWindow, TheTitlesTwoLinesAreWholeAtEveryZoomStep) {
  Open("deals.sql");
  Write(Deals(4));
  Options.Zooming = true;
  Run([&] {
    auto press = [&](Qt::Key key) { QTest::keyClick(board.Grid, key, Qt::ControlModifier); };
    std::set<int> steps;
    for (int n = 0; n < 4; ++n) press(Qt::Key_Minus);
    for (int n = 0; n < 14; ++n) {
      steps.insert(board.AppliedZoom());
      const int line = QFontMetrics(board.Grid->Columns[0].Title.Font).height();
      EXPECT_GE(board.Grid->RowHeights(0), 2 * line) << "at step " << board.AppliedZoom();
      press(Qt::Key_Plus);
    }
    EXPECT_TRUE(steps.contains(-40) && steps.contains(-20) && steps.contains(0)) << steps.size();
    press(Qt::Key_0);
  });
  Options.Zooming = false;
}

// The CSV save dialog of the program itself, with names Qt's dialog would read as a list, blanks,
// a leading "-", letters beyond ASCII and a folder's name: the file written is the one shown; a file
// of the name Qt would split off keeps its bytes, and so does a file of the name chosen unless the
// player said Yes to the question that names it whole. A write the folder refuses leaves no file.
TEST_F(ScoreBoardWindow, TheCsvIsWrittenUnderExactlyTheNameTheDialogShows) {
  const std::string kept = home.Write("x.csv", "299 deals");
  fs::create_directories(home.Path("sub \"A\""));
  struct Case {
    const char* collection;
    const char* existing;  // a file of that name, there before
    std::deque<TNameFieldAnswer> answers;
    std::deque<bool> replies;  // to the question that names the existing file
    const char* written;
  };
  const Case cases[] = {
      {"my deals 'club' \"x\".sql", "", {KeepProposedName}, {}, "my deals 'club' \"x\".csv"},
      {"deals.sql", "", {TypeName("-club \"x\" Ærø")}, {}, "-club \"x\" Ærø.csv"},
      {"two  spaces .sql", "two  spaces .csv", {KeepProposedName, TypeName("fresh")}, {false}, "fresh.csv"},
      {"Øvelse på Ærø.sql", "Øvelse på Ærø.csv", {KeepProposedName}, {true}, "Øvelse på Ærø.csv"},
      {"folder.sql", "", {TypeName("sub \"A\""), TypeName("in \"A\"")}, {}, "sub \"A\"/in \"A\".csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collection);
    const std::string existing = *c.existing ? home.Write(c.existing, "the player's") : "";
    Open(c.collection);
    Write(Deals(2));
    messages.shown.clear();
    messages.asked.clear();
    messages.answers = c.replies;
    const auto answering = AnswerQtFileDialogs(c.answers);
    Run([&] { board.CopyCSVClick(); });
    const std::string written = home.Path(c.written);
    EXPECT_THAT(messages.shown, ElementsAre("CSV file written\r\n" + written));
    EXPECT_EQ(messages.asked.size(), c.replies.size());
    if (!existing.empty()) {
      EXPECT_THAT(messages.asked, ElementsAre("Replace this existing file?\r\n\r\n" + existing));
    }
    EXPECT_THAT(TempHome::Read(written), ::testing::StartsWith("#,Date,"));
    if (!existing.empty() && existing != written) {
      EXPECT_EQ(TempHome::Read(existing), "the player's");
    }
    EXPECT_EQ(TempHome::Read(kept), "299 deals");
    BridgeFile.reset();
  }

  // The folder takes no file: one message, the file there keeps its bytes, nothing else is left.
  const std::string shut = home.Write("shut/deals.csv", "the player's");
  Open("shut.sql");
  Write(Deals(2));
  messages.shown.clear();
  messages.answers = {true};
  InitDir = home.Path("shut");
  {
    const TUnwritable locked(home.Path(), {home.Path("shut")});
    const auto answering = AnswerQtFileDialogs({TypeName(shut)});
    Run([&] { board.CopyCSVClick(); });
  }
  // The writer's own reason, not a guess.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0], ::testing::StartsWith("Error creating CSV file.\n\nThis file cannot be created: "));
  EXPECT_THAT(messages.shown[0], ::testing::EndsWith("Permission denied"));
  EXPECT_THAT(messages.shown[0], ::testing::HasSubstr(shut));
  EXPECT_EQ(TempHome::Read(shut), "the player's");
  EXPECT_EQ(std::distance(fs::directory_iterator(home.Path("shut")), fs::directory_iterator()), 1);

  // A file on a disk that takes no writes is refused at once, as a read-only file is: no question.
  TMountedDisk card(home.Path("card"), 1 << 16);
  if (!card.Mounted()) GTEST_SKIP() << card.Why();
  const std::string onCard = home.Write("card/deals.csv", "the player's");
  card.MakeReadOnly();
  messages.shown.clear();
  messages.asked.clear();
  InitDir = home.Path("card");
  const std::string elsewhere = home.Path("elsewhere.csv");
  {
    // the dialog again, and the player writes the file elsewhere
    const auto answering = AnswerQtFileDialogs({TypeName(onCard), TypeName(elsewhere)});
    Run([&] { board.CopyCSVClick(); });
  }
  EXPECT_THAT(messages.asked, ElementsAre());
  EXPECT_THAT(messages.shown, ElementsAre("This file is read-only, so it is not replaced: " + onCard,
                                          "CSV file written\r\n" + elsewhere));
  EXPECT_EQ(TempHome::Read(onCard), "the player's");
}

// The print dialog proposes the dated name where it can be written, the file goes where the dialog
// says, and the next print of another window is not offered this file.
TEST_F(ScoreBoardWindow, PrintWritesWhereTheDialogSays) {
  Open("deals.sql");
  Write(Deals(4));
  Printer().setOutputFormat(QPrinter::PdfFormat);
  const QString before = Printer().outputFileName();
  const std::string chosen = home.Path("chosen/board.pdf");
  fs::create_directories(home.Path("chosen"));
  std::vector<std::string> proposed, titles;
  ConfirmPrinting = [&](QPrinter& printer, QWidget*) {
    proposed.push_back(printer.outputFileName().toStdString());
    titles.push_back(printer.docName().toStdString());
    printer.setOutputFileName(QString::fromStdString(chosen));
    return true;
  };
  Run([&] { board.PDFCopy->trigger(); });
  InitDir = home.Path("no such folder");
  Run([&] { board.PDFCopy->trigger(); });
  ASSERT_EQ(proposed.size(), 2u);
  EXPECT_EQ(proposed[0], home.Path() + "/deals.sql [Scoreboard 5-12].pdf");
  EXPECT_EQ(titles[0], "deals.sql [Scoreboard 5-12].pdf");
  const QFileInfo elsewhere(QString::fromStdString(proposed[1]));
  EXPECT_EQ(elsewhere.fileName(), "deals.sql [Scoreboard 5-12].pdf");
  EXPECT_TRUE(QFileInfo(elsewhere.path()).isWritable()) << proposed[1];
  EXPECT_THAT(messages.shown, ElementsAre("File created: \r\n" + chosen, "File created: \r\n" + chosen));
  EXPECT_TRUE(fs::exists(chosen));
  EXPECT_FALSE(fs::exists(proposed[0]));
  EXPECT_EQ(Printer().outputFileName(), before);
  EXPECT_EQ(Printer().outputFormat(), QPrinter::PdfFormat);
}

TEST_F(ScoreBoardWindow, DeletesOnlyAfterAFinishedBackup) {
  Open("deals.sql");
  std::vector<BoardDeal> deals = Deals(5);
  for (BoardDeal& deal : deals) deal.game["Link"] = "x";
  Write(deals);
  const std::string main = BridgeFile->FileName;

  // no backup, no deletion
  InitDir = home.Path("no such folder");
  messages.answers = {true};
  Run([&] {
    Click(0, "2", Qt::ControlModifier);
    board.DeleteDeals->trigger();
  });
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0], ::testing::StartsWith("The backup copy could not be made, so no deal was deleted."));
  EXPECT_EQ(BridgeFile->CountRows("Game"), 5);

  InitDir = home.Path();
  messages.answers = {true};
  Run([&] {
    Click(0, "2", Qt::ControlModifier);
    Click(0, "3", Qt::ControlModifier);
    board.DeleteDeals->trigger();
    EXPECT_EQ(board.Grid->RowCount(), 4);
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_EQ(BridgeFile->SelCount, 3);
  });
  const std::string backup = InitDir + "/deals.sql [Backup]5-12.sql";
  EXPECT_EQ(messages.asked.back(), "Delete the 2 highlighted deals from this file?\r\nA backup copy of this file will be "
                                   "made before deleting.\r\n\r\n" + backup);
  EXPECT_EQ(Count(backup, "SELECT count(*) FROM Game"), 5);
  EXPECT_EQ(Count(backup, "SELECT count(*) FROM Player"), 5);
  EXPECT_EQ(BridgeFile->CountRows("Game"), 3);
  EXPECT_EQ(Count(main, "SELECT count(*) FROM Data WHERE ID IN (2, 3)"), 0);
  EXPECT_EQ(Count(main, "SELECT count(*) FROM Player WHERE IDNo IN (2, 3)"), 0);
  EXPECT_EQ(Count(main, "SELECT count(*) FROM Data WHERE ID = 4"), 1);
  BridgeFile->SetDataValue("1", "After", "written");  // the file takes writes again
  BridgeFile->Connection.Commit();
  EXPECT_EQ(BridgeFile->GetDataValue("1", "After", ""), "written");
}

TEST_F(ScoreBoardWindow, SavesTheHighlightedDealsInTheOrderShown) {
  Open("deals.sql");
  Write(Deals(5));
  const std::string saved = home.Path("picked.sql");
  SetFileDialogMaker([&] { return std::make_unique<FixedDialog>(saved); });
  messages.answers = {true};
  Run([&] {
    board.GridTitleClick(0);
    board.GridTitleClick(0);  // 5, 4, ..., 1
    EXPECT_EQ(board.Grid->CellText(0, 1), "5");
    Click(0, "4", Qt::ControlModifier);
    Click(0, "2", Qt::ControlModifier);
    board.SaveDeals->trigger();
    EXPECT_EQ(board.Grid->RowCount(), 6) << "the whole list again";
    EXPECT_TRUE(Highlighted().empty());
    EXPECT_FALSE(board.HighLight->isEnabled());
  });
  EXPECT_EQ(messages.asked.front(), "Save the 2 highlighted deals to a new file?");
  TDBSession copy;
  copy.Open(saved, false);
  std::vector<std::string> rows;
  for (TRowSet game = copy.Select("SELECT ID, Board FROM Game ORDER BY ID"); !game.Eof(); game.Next())
    rows.push_back(game.Field(0) + ":" + game.Field(1));
  EXPECT_THAT(rows, ElementsAre("1:4", "2:2"));
}

TEST_F(ScoreBoardWindow, ARealCollectionSortsByEveryColumnBothWays) {
  const fs::path source = fs::path(VORTANIX_TESTDATA) / "pbn/endplay/example2.pbn";
  if (!fs::exists(source)) GTEST_SKIP() << CorpusMissing(VORTANIX_TESTDATA);
  fs::copy_file(source, home.Path("example2.pbn"));
  Open("example2.pbn");
  ASSERT_TRUE(BridgeFile->IsOpen());
  FixedPlayerName = "**South**";
  Options.BottomSeat = South;
  ProgressSink silent;
  ASSERT_TRUE(BuildPlayerTable(*BridgeFile, silent));
  BridgeFile->DealRec.ID = "1";
  ListEveryDeal(*BridgeFile);
  Run([&] {
    const int rows = board.Grid->RowCount();
    ASSERT_EQ(rows, BridgeFile->SelCount + 1);
    for (int col = 0; col < ScoreBoardColumns; ++col) {
      SCOPED_TRACE(col);
      std::vector<std::string> up, down;
      board.GridTitleClick(col);
      board.Grid->PrepareCellFormat(col, 0);
      EXPECT_EQ(board.Grid->FormatOptions.FontColor, 0x00FF00u);
      for (int row = 1; row < rows; ++row) up.push_back(board.Grid->CellText(col, row));
      board.GridTitleClick(col);
      board.Grid->PrepareCellFormat(col, 0);
      EXPECT_EQ(board.Grid->FormatOptions.FontColor, 0x0000FFu) << "descending: red";
      for (int row = rows - 1; row >= 1; --row) down.push_back(board.Grid->CellText(col, row));
      ASSERT_EQ(board.Grid->RowCount(), rows);
      // rows of equal keys may come in either order: each value is compared by its key
      std::transform(up.begin(), up.end(), up.begin(), [col](const std::string& v) { return SortKey(col, v); });
      std::transform(down.begin(), down.end(), down.begin(), [col](const std::string& v) { return SortKey(col, v); });
      EXPECT_EQ(up, down);
      EXPECT_TRUE(std::is_sorted(up.begin(), up.end()) || ScoreBoardSortKind(col) == 12);
    }
  });
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace

namespace {

// Deleting on a collection whose folder takes no writes: the backup is made elsewhere, the delete
// says why once, and the board and the file stay as they were.
TEST_F(ScoreBoardWindow, ADeleteTheFolderRefusesSaysWhyAndKeepsEveryDeal) {
  std::filesystem::create_directories(home.Path("locked"));
  Open("locked/deals.sql");
  Write(Deals(3));
  BridgeFile->Connection.Commit();
  const std::string main = BridgeFile->FileName;
  const std::string before = FileContents(main);
  InitDir = home.Path("backups");
  std::filesystem::create_directories(InitDir);
  messages.answers = {true};
  bool open = false;
  {
    TUnwritable locked(home.Path(), {home.Path("locked")});
    Run([&] {
      Click(0, "2", Qt::ControlModifier);
      board.DeleteDeals->trigger();
      open = board.isVisible() && board.Grid->RowCount() == 4;
    });
  }
  EXPECT_TRUE(open);
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"The command stopped, working on this file:\n" + main +
                                     "\n\nThe file cannot be written here: its folder is read-only, or the file cannot "
                                     "be opened.\n\n(attempt to write a readonly database)"});
  EXPECT_EQ(FileContents(main), before);
  EXPECT_EQ(BridgeFile->CountRows("Game"), 3);
}

}  // namespace
