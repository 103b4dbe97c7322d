// The commands that hand the deal, the file or the window to others, on a real collection: the deal
// as clipboard text, the window printed to a PDF file, deals saved, the help commands, the about box.
#include <gmock/gmock.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <regex>

#include "core/options.h"
#include "core/pbn_text.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "display/bc_button.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/desktop_services.h"
#include "display/grid_printing.h"
#include "file_contents.h"
#include "main_window_fixture.h"
#include "mainwindow/dialogs/about_box.h"
#include "mainwindow/panels/design_places.h"
#include "reports/formatter.h"
#include "scripted_file_dialog.h"
#include "unwritable.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

const fs::path Example2 = fs::path(VORTANIX_TESTDATA) / "pbn/endplay/example2.pbn";

// The output of a program of the PDF tools; empty when it could not run.
std::string ToolOutput(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return "";
  return process.readAllStandardOutput().toStdString();
}

int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class PrintCommands : public MainWindowTest {
 protected:
  void SetUp() override {
    if (!fs::exists(Example2)) GTEST_SKIP() << CorpusMissing(Example2);
    WriteSettings();
    SetFileDialogMaker([this] { return std::make_unique<ScriptedDialog>(files); });
    StartWindow();
    const std::string path = home.Write("deals/example2.pbn", FileContents(Example2.string()));
    BridgeFile = std::make_unique<TBridgeINI>(path);
    ASSERT_TRUE(BridgeFile->IsOpen());
    BridgeFile->CreatePlayerTable();
    BridgeFile->Connection.Exec("INSERT INTO Player (IDNo, FP) SELECT ID, 1 FROM Game");
    BridgeFile->Connection.Commit();
    window->FileWasOpened();  // the first deal shown, the saving commands on
    ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
    // a deal that was bid and played: 4H by South at its table
    Show(BridgeFile->Connection.Select("SELECT ID FROM Game WHERE Contract = '4H' AND Declarer = 'S' ORDER BY ID")
             .Field("ID"));
    messages.shown.clear();
  }
  void Show(const std::string& id) {
    ASSERT_TRUE(BridgeFile->DealList.Locate("ID", id));
    BridgeFile->DealRec.ID = id;
    window->ProcessDeal(false);
    ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
  }
  void Trigger(const char* command) {
    QAction* action = window->findChild<QAction*>(command);
    ASSERT_NE(action, nullptr) << command;
    ASSERT_TRUE(action->isEnabled()) << command;
    action->trigger();
  }
  std::string Caption(const char* name) const { return window->findChild<TBridgeLab*>(name)->Caption(); }
  // What the window shows and browses.
  std::vector<std::string> Screen() const {
    return {BridgeFile->DealRec.ID, BridgeFile->DealRec.Deal, BridgeFile->DealList.Field("ID"),
            std::to_string(BridgeFile->DealList.Count()), window->windowTitle().toStdString(),
            Caption("ThisContract"), Caption("ActualContrk")};
  }
  std::string Out(const std::string& name) const {
    fs::create_directories(home.Path("out"));
    return home.Path("out/" + name);
  }

  ScriptedFiles files;
};

TEST_F(PrintCommands, TheDealAsClipboardText) {
  const std::string& id = BridgeFile->DealRec.ID;
  const std::string deal = BridgeFile->DealRec.Deal;
  Trigger("Copydealtoclipboard1");
  const std::string text = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "2021 Online Qual: Open R2  -  RealBridge  -  2021.08.23");
  EXPECT_THAT(text, HasSubstr("Board     " + std::string(8 - BridgeFile->DealRec.Board.size(), ' ') +
                              BridgeFile->DealRec.Board + "\r\n"));
  // every holding of the deal, each on its own line
  const std::string hands = deal.substr(2);
  std::vector<std::string> holdings;
  for (size_t start = 0; start <= hands.size();) {
    const size_t end = hands.find_first_of(". ", start);
    holdings.push_back(hands.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  ASSERT_EQ(holdings.size(), 16u) << deal;
  for (const std::string& holding : holdings)
    if (!holding.empty()) {
      EXPECT_THAT(text, HasSubstr(holding)) << holding;
    }
  // the auction under the seats, with its final contract
  EXPECT_THAT(text, HasSubstr("West        North       East        South"));
  EXPECT_THAT(text, HasSubstr("4\u2665")) << id;
  EXPECT_EQ(Count(text, "\r\n"), Count(text, "\n"));  // CR LF line ends throughout
}

TEST_F(PrintCommands, ThePrintedWindowIsOneLandscapePageWithItsTexts) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
    GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
  struct Case {
    const char* name;
    bool confirmed;
    const char* printerName;  // empty: the PDF output of the print support
    std::vector<std::string> messages;
  };
  const std::vector<Case> cases = {
      {"cancelled", false, "", {}},
      {"not a PDF printer", true, "Office Laser", {"Choose a PDF printer like \"Microsoft Print to PDF\""}},
      {"printed", true, "", {"PDF Filed created"}},
  };
  // at the window's designed size, as a user first sees it (the offscreen screen is smaller)
  window->resize(ScreenScaled(MainDesignWidth), ScreenScaled(MainDesignHeight) + window->menuWidget()->height());
  QTest::qWait(400);
  const std::vector<std::string> screen = Screen();
  window->grab().save(QCoreApplication::applicationDirPath() + "/printed_window.png");  // to compare with the page
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string pdf = Out(std::string(c.name) + ".pdf");
    ConfirmPrinting = [&](QPrinter& printer, QWidget* owner) {
      EXPECT_EQ(owner, window.get());
      EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
      if (*c.printerName) {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(c.printerName);
      } else {
        printer.setOutputFormat(QPrinter::PdfFormat);
      }
      printer.setOutputFileName(*c.printerName ? "" : QString::fromStdString(pdf));
      return c.confirmed;
    };
    messages.shown.clear();
    Trigger("Print1");
    // without such a printer installed the print support falls back to its own PDF output
    if (*c.printerName && Printer().outputFormat() == QPrinter::PdfFormat) continue;
    EXPECT_EQ(messages.shown, c.messages);
    EXPECT_EQ(fs::exists(pdf), std::string(c.name) == "printed");
  }
  EXPECT_EQ(Screen(), screen);

  // A file the folder takes no writes for: the PDF there keeps its bytes, the print says so, and
  // nothing is left beside it.
  const std::string kept = home.Write("shut/printed.pdf", "the player's");
  ConfirmPrinting = [&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(kept));
    return true;
  };
  messages.shown.clear();
  {
    const TUnwritable locked(home.Path(), {home.Path("shut")});
    Trigger("Print1");
  }
  EXPECT_THAT(messages.shown, ElementsAre("Unexpected error when printing.\r\n" + kept));
  EXPECT_EQ(TempHome::Read(kept), "the player's");
  EXPECT_EQ(std::distance(fs::directory_iterator(home.Path("shut")), fs::directory_iterator()), 1);

  const std::string pdf = Out("printed.pdf");
  ASSERT_TRUE(fs::exists(pdf));

  const std::string info = ToolOutput("pdfinfo", {QString::fromStdString(pdf)});
  EXPECT_THAT(info, HasSubstr("Pages:           1"));
  // the page itself at 40 dots an inch: a margin of 0.75 inch is 30 dots
  const std::string png = Out("printed");
  ASSERT_FALSE(QProcess::execute("pdftoppm", {"-r", "40", "-png", "-singlefile", QString::fromStdString(pdf),
                                              QString::fromStdString(png)}));
  QImage page(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(page.isNull());
  EXPECT_GT(page.width(), page.height());
  int inked = 0, marginInk = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const bool white = page.pixel(x, y) == qRgb(255, 255, 255);
      const bool margin = x < 28 || y < 28 || x >= page.width() - 28 || y >= page.height() - 28;
      if (!white) ++(margin ? marginInk : inked);
    }
  EXPECT_EQ(marginInk, 0);
  EXPECT_GT(inked, page.width() * page.height() / 4);  // the window's panels, not a blank page
  // the window fills the page between the margins along one side
  int left = page.width(), right = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (page.pixel(x, y) != qRgb(255, 255, 255)) left = std::min(left, x), right = std::max(right, x);
  EXPECT_NEAR(left, 30, 2);
  // a screenshot of the printed page beside the test binary
  fs::copy_file(pdf, QCoreApplication::applicationDirPath().toStdString() + "/printed_page.pdf",
                fs::copy_options::overwrite_existing);
  QProcess::execute("pdftoppm", {"-r", "80", "-png", "-singlefile", QString::fromStdString(pdf),
                                 QCoreApplication::applicationDirPath() + "/printed_page"});

  // its texts are text: the board, the players and the contract
  const std::string text = ToolOutput("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
  const TFillRecord& rec = BridgeFile->DealRec;
  for (const std::string& name : {rec.North, rec.South, rec.East, rec.West})
    EXPECT_THAT(text, HasSubstr(name.substr(0, name.find('#'))));
  EXPECT_THAT(text, HasSubstr(rec.Board));
  EXPECT_THAT(text, ::testing::ContainsRegex("4 *\u2665 *S"));
}

// A control that paints past its own rectangle, as a page gives it no clip of its own.
class TSpillingControl : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(QRect(-2000, -2000, 6000, 6000), Qt::magenta); }
};

// Each control is printed within its own rectangle and within the window, also one that paints
// beyond it or reaches past the window's edge.
TEST_F(PrintCommands, EachControlIsPrintedWithinItsPlaceAndTheWindow) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty())
    GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
  window->resize(800, 500);
  auto* spill = new TSpillingControl(window->centralWidget());
  const QPoint corner = window->centralWidget()->mapTo(window.get(), QPoint(0, 0));
  spill->setGeometry(window->width() - corner.x() - 50, 100, 200, 60);  // 150 pixels past the right edge
  spill->show();
  spill->raise();
  QTest::qWait(50);
  const std::string pdf = Out("spilling.pdf");
  ConfirmPrinting = [&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  };
  Trigger("Print1");
  const std::string png = Out("spilling");
  ASSERT_FALSE(QProcess::execute("pdftoppm", {"-r", "40", "-png", "-singlefile", QString::fromStdString(pdf),
                                              QString::fromStdString(png)}));
  QImage page(QString::fromStdString(png + ".png"));
  ASSERT_FALSE(page.isNull());
  // where the control lies on the page: the window fills it between the margins along one side
  const double scale = std::min((page.width() - 60.0) / window->width(), (page.height() - 60.0) / window->height());
  const QRect inside = QRectF(30 + (window->width() - 50) * scale, 30 + (corner.y() + 100) * scale, 50 * scale,
                              60 * scale).toRect();
  int inkInside = 0, inkElsewhere = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.red() < 200 || c.green() > 80 || c.blue() < 200) continue;
      ++(inside.adjusted(-2, -2, 2, 2).contains(x, y) ? inkInside : inkElsewhere);
    }
  EXPECT_GT(inkInside, inside.width() * inside.height() / 2);
  EXPECT_EQ(inkElsewhere, 0);
  delete spill;
}

TEST_F(PrintCommands, SaveDealWritesOnlyTheDealShownAndKeepsItShown) {
  const std::vector<std::string> screen = Screen();
  const std::string deal = BridgeFile->DealRec.Deal;
  files.answers = {{Out("one.pbn")}, {Out("one.sql")}};
  Trigger("PBN1");
  EXPECT_EQ(Screen(), screen);
  const std::string pbn = FileContents(Out("one.pbn"));
  EXPECT_EQ(Count(pbn, "[Deal "), 1);
  // the export form: the deal from its dealer's hand
  EXPECT_THAT(pbn, HasSubstr("[Deal \"" + DealFromSeat(deal, StrToSeat(BridgeFile->DealRec.Dealer)) + "\"]"));
  // a single deal's values are all common ones: "##" marks them
  EXPECT_THAT(pbn, HasSubstr("[Board \"##" + BridgeFile->DealRec.Board + "\"]"));
  EXPECT_THAT(pbn, HasSubstr("[South \"##" + BridgeFile->DealRec.South + "\"]"));
  Trigger("SQL1");
  EXPECT_EQ(Screen(), screen);
  {
    TBDB saved(Out("one.sql"));
    ASSERT_TRUE(saved.IsOpen());
    TRowSet rows = saved.Connection.Select("SELECT Deal, South FROM Game");
    ASSERT_EQ(rows.Count(), 1);
    EXPECT_EQ(rows.Field("Deal"), deal);
    EXPECT_EQ(rows.Field("South"), BridgeFile->DealRec.South);
  }
  EXPECT_THAT(messages.shown, ElementsAre(HasSubstr("one.pbn"), HasSubstr("one.sql")));
}

TEST_F(PrintCommands, SaveEntireFileLeavesOutDealsTheFixedPlayerDidNotPlay) {
  // FP as a number, as the text "0" and as a number stored as text
  BridgeFile->Connection.Exec("UPDATE Player SET FP = 0 WHERE IDNo <= 10");
  BridgeFile->Connection.Exec("UPDATE Player SET FP = '0' WHERE IDNo > 10 AND IDNo <= 20");
  BridgeFile->Connection.Exec("UPDATE Player SET FP = '2' WHERE IDNo > 20 AND IDNo <= 30");
  BridgeFile->Connection.Exec("UPDATE Player SET FP = -1 WHERE IDNo = 31");
  BridgeFile->Connection.Commit();
  BridgeFile->OpenDeals(BridgeFile->DealList, "ID, Deal", BridgeFile->Filter, BridgeFile->OrderBy);
  ASSERT_TRUE(BridgeFile->DealList.Locate("ID", BridgeFile->DealRec.ID));
  const std::vector<std::string> screen = Screen();
  files.answers = {{Out("entire.pbn")}};
  Trigger("PBNA");
  EXPECT_EQ(Count(FileContents(Out("entire.pbn")), "[Deal "), 299 - 21);
  EXPECT_EQ(Screen(), screen);
}

// The writers load every deal: what the deals' results tables said is told once after the export,
// not once a deal.
TEST_F(PrintCommands, TheResultsTablesOfTheDealsWrittenAreToldOnce) {
  std::string wide = "<table><tr>";
  for (int column = 0; column < 17; ++column) wide += "<td>c" + std::to_string(column) + "</td>";
  wide += "</tr></table>";
  for (const char* id : {"2", "3", "4"}) {
    ASSERT_NE(BridgeFile->DealRec.ID, id) << "the deal shown is shown again after the export";
    BridgeFile->SetDataValue(id, "HTMLScores", wide);
  }
  BridgeFile->Connection.Exec("UPDATE Player SET FP = 1 WHERE IDNo IN (2, 3, 4)");
  BridgeFile->Connection.Commit();
  files.answers = {{Out("entire.pbn")}};
  Trigger("PBNA");
  EXPECT_THAT(messages.shown, ElementsAre(HasSubstr("entire.pbn"), "Too many cols or rows (3 times)"));
}

TEST_F(PrintCommands, HelpCommandsOpenTheirPagesAndDocuments) {
  // the menus as a user opens them
  for (const char* name : {"File1", "Help1"}) {
    QMenu* menu = window->findChild<QMenu*>(name);
    ASSERT_NE(menu, nullptr) << name;
    menu->popup(window->mapToGlobal(QPoint(0, 0)));
    QTest::qWait(50);
    menu->grab().save(QCoreApplication::applicationDirPath() + "/menu_" + name + ".png");
    menu->hide();
  }
  std::vector<std::string> opened;
  SetDocumentOpener([&](const std::string& what) {
    opened.push_back(what);
    return true;
  });
  Options.MakerSite = "https://maker.example";
  Options.SupportAddress = "support@maker.example";
  const std::string savedDir = ProgramDir;
  ProgramDir = home.Path("program/");
  home.Write("program/dll-description.pdf", "%PDF-1.4\n");
  struct Case {
    const char* command;
    std::vector<std::string> opened, shown;
  };
  const std::vector<Case> cases = {
      {"DLLDocumentation", {ProgramDir + "dll-description.pdf"}, {}},
      {"DLLAlgorithms1", {}, {"This document is not in the program's folder:\n" + ProgramDir + "Alg-dds_x.pdf"}},
      {"Reportproblems1", {},
       {"Please send a sample SQL or PBN file, together with a description of how the error came about, to: "
        "support@maker.example"}},
      {"UserGuide1",
       IsInternetConnected() ? std::vector<std::string>{"https://maker.example/VortanixHelp/"} : std::vector<std::string>{},
       IsInternetConnected() ? std::vector<std::string>{} : std::vector<std::string>{"Internet unavailable"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    opened.clear();
    messages.shown.clear();
    Trigger(c.command);
    EXPECT_EQ(opened, c.opened);
    EXPECT_EQ(messages.shown, c.shown);
  }
  // the donation page from the button and from the double-dummy table panel
  opened.clear();
  messages.shown.clear();
  window->findChild<TBCButton*>("DonateButton")->click();
  window->DDPanelClick();
  if (IsInternetConnected())
    EXPECT_THAT(opened, ElementsAre("https://maker.example/Donation.html", "https://maker.example/Donation.html"));
  else
    EXPECT_THAT(messages.shown, ElementsAre("Internet unavailable", "Internet unavailable"));
  // without the maker's site each says where it is set, and opens nothing
  Options.MakerSite.clear();
  opened.clear();
  messages.shown.clear();
  window->findChild<TBCButton*>("DonateButton")->click();
  Trigger("UserGuide1");
  EXPECT_TRUE(opened.empty());
  const std::string unset =
      "The help pages and the donation page open once the setting MakerSite in section [Options] of the settings "
      "file names the maker's site.";
  EXPECT_THAT(messages.shown, ElementsAre(unset, unset));
  ProgramDir = savedDir;
  SetDocumentOpener(nullptr);
}

TEST_F(PrintCommands, TheAboutBoxBesideTheMainWindow) {
  ModalCloser closer;
  std::vector<std::string> rows;
  QRect box, main = window->frameGeometry();
  std::string version, title;
  closer.inspect = [&](QWidget* modal) {
    auto* about = qobject_cast<TAboutBox*>(modal);
    ASSERT_NE(about, nullptr);
    title = about->windowTitle().toStdString();
    version = about->VersionNumber->text().toStdString();
    for (int row = 0; row < about->Trans->RowCount(); ++row)
      rows.push_back(about->Trans->Cells(0, row) + "|" + about->Trans->Cells(1, row));
    box = about->frameGeometry();
    about->grab().save(QCoreApplication::applicationDirPath() + "/about_box.png");
  };
  Trigger("About");
  EXPECT_THAT(closer.closed, ElementsAre("AboutBox"));
  EXPECT_EQ(title, "About Vortanix");
  EXPECT_EQ(version, "Version " + ProgramVersion);
  // no translator is known: the header row alone
  EXPECT_THAT(rows, ElementsAre("Language|Translations by"));
  EXPECT_EQ(box.top(), main.top());
  EXPECT_EQ(box.right(), main.right());
}

// Ctrl+Alt+P lays out the deal on screen, Ctrl+P 25 deals from it; the main window shows that deal
// afterwards, its browsing list on it.
TEST_F(PrintCommands, TheFormatterKeysLayOutTheShownDealAndGoBackToIt) {
  const std::vector<std::string> shown = Screen();
  const long long id = std::stoll(BridgeFile->DealRec.ID);
  struct TSeen {
    int Deals = 0;
    long long Start = 0;
    std::string Box;
  };
  std::vector<TSeen> seen;
  ModalCloser closer;
  closer.result = TDialogFrame::mrClose;
  closer.inspect = [&](QWidget* modal) {
    if (auto* form = qobject_cast<TPrintForm*>(modal)) {
      std::string box;  // the deal's ID in the compass box of the first deal
      for (int row = 0; row < 20 && box.empty(); ++row)
        if (form->Sheet.At(row, 7).Text().starts_with("#")) box = form->Sheet.At(row, 7).Text();
      seen.push_back({form->Layout.Deals, form->SheetStartID, box});
    }
  };
  QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier | Qt::AltModifier);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].Deals, 1);
  EXPECT_EQ(seen[0].Box, "#" + std::to_string(id));
  EXPECT_EQ(Screen(), shown);

  window->activateWindow();  // back from the modal formatter
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
  ASSERT_TRUE(WaitFor([this] { return !window->CardPlay->FirstSolvePending(); }));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].Start, id);
  EXPECT_EQ(seen[1].Deals, std::min(25, BridgeFile->DealList.Count() - BridgeFile->DealList.RecNo()));
  EXPECT_EQ(seen[1].Box, "#" + std::to_string(id));
  EXPECT_EQ(Screen(), shown);
}

}  // namespace
