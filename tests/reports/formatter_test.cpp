// The deal formatter window on a small collection: the sheet on screen, paging, the print options,
// printing to PDF files read back by poppler's tools, and the copy to spreadsheet files.
#include "reports/formatter.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

#include "core/options.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/seats.h"
#include "database/bridge_file.h"
#include "display/desktop_services.h"
#include "display/file_dialogs.h"
#include "display/grid_printing.h"
#include "formatter_collection.h"
#include "ink_contrast.h"
#include "listed_collection.h"
#include "mainwindow/scripted_file_dialog.h"
#include "message_recorder.h"
#include "reports/formatter_options.h"
#include "reports/formatter_painter.h"
#include "reports/formatter_sheet_view.h"
#include "temp_home.h"
#include "unwritable.h"

using ::testing::HasSubstr;
using ::testing::ElementsAre;

namespace {

std::string ToolOutput(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished(120000);
  return process.readAllStandardOutput().toStdString();
}

class Formatter : public ::testing::Test {
 protected:
  void SetUp() override {
    FixedPlayerName = "Sam";
    ApplyLanguageWords();
    for (bool TOption::*option : {&TOption::PrintDD, &TOption::PrintBids, &TOption::PrintPlays, &TOption::PrintInfo,
                                  &TOption::PrintShowHCP, &TOption::Print4Colors, &TOption::PrintNames,
                                  &TOption::PrintIDNo})
      Options.*option = true;
    Options.PrintDealsRect = {0, 0, 900, 700};
    Open(FormatterPbn(30), "12");
  }
  void TearDown() override {
    SetFileDialogMaker(nullptr);
    ResetGridPrinting();
    BridgeFile.reset();
  }
  void Open(const std::string& pbn, const std::string& shownId, const std::string& name = "deals/club.pbn") {
    BridgeFile = std::make_unique<TBridgeINI>(home.Write(name, pbn));
    ASSERT_TRUE(BridgeFile->IsOpen());
    AddPlayerRows(*BridgeFile);
    ListEveryDeal(*BridgeFile);
    BridgeFile->DealList.Locate("ID", shownId);
    BridgeFile->LoadDeal(shownId, BridgeFile->DealRec, false);
  }
  // Shows the formatter of count deals modally and acts on it once it is shown.
  int Show(int count, const std::function<void(TPrintForm&)>& act) {
    PrintDealCount = count;
    TPrintForm form(nullptr);
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      if (!form.isVisible()) return;
      user.stop();
      act(form);
      if (form.isVisible()) form.done(TDialogFrame::mrClose);
    });
    user.start(5);
    return form.exec();
  }
  // Opens the options from the form and acts on the dialog once it is shown.
  void WithOptions(TPrintForm& form, const std::function<void(PrintOptionsUnit::TPrintOptions&)>& act) {
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
      if (!PrintOptions || !PrintOptions->isVisible()) return;
      user.stop();
      act(*PrintOptions);
    });
    user.start(5);
    form.OptionsItem->trigger();
  }
  std::string PrintToPdf(TPrintForm& form, const std::string& name) {
    const std::string pdf = home.Path(name);
    ConfirmPrinting = [pdf](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(QString::fromStdString(pdf));
      return true;
    };
    form.Print->trigger();
    return pdf;
  }
  static int Pages(const std::string& pdf) {
    std::smatch m;
    const std::string info = ToolOutput("pdfinfo", {QString::fromStdString(pdf)});
    return std::regex_search(info, m, std::regex("Pages:\\s+(\\d+)")) ? std::stoi(m[1]) : -1;
  }
  static bool HasPoppler() {
    return !QStandardPaths::findExecutable("pdfinfo").isEmpty() && !QStandardPaths::findExecutable("pdftotext").isEmpty();
  }
  static QString Shot(const char* name) { return QCoreApplication::applicationDirPath() + "/" + name; }

  TempHome home;
  MessageRecorder messages;
};

TEST_F(Formatter, OneDealOnScreenWithItsRedHeart) {
  Show(1, [&](TPrintForm& form) {
    EXPECT_EQ(form.windowTitle().toStdString(), "Vortanix: Formatter Club   -    Home   -    2024.05.01");
    EXPECT_EQ(form.Sheet.At(7, 7).Text(), "#12");
    EXPECT_FALSE(form.Prior25->isEnabled());
    EXPECT_FALSE(form.Next25->isEnabled());
    EXPECT_EQ(form.Sheet.RowCount(), SheetMinRows);
    QCoreApplication::processEvents();
    const QImage image = form.grab().toImage();
    ASSERT_TRUE(image.save(Shot("formatter_1_deal.png")));
    // The contract's heart shows in the suits' red.
    const QImage cells = form.Grid->viewport()->grab().toImage();
    int red = 0;
    for (int y = 0; y < cells.height(); ++y)
      for (int x = 0; x < cells.width(); ++x) {
        const QColor c = cells.pixelColor(x, y);
        red += c.red() > 140 && c.green() < 70 && c.blue() < 80;
      }
    EXPECT_GT(red, 20);
    // every text of the sheet, the vulnerable side's red names among them, reads on its white
    const QRect body(TSheetView::HeaderWidth, TSheetView::RowHeight, cells.width() - TSheetView::HeaderWidth,
                     cells.height() - TSheetView::RowHeight);
    EXPECT_GE(InkContrast(cells, body), LegibleContrast);
  });
}

TEST_F(Formatter, PagingAndTheOptionsLayOutAgainFromTheOpeningDeal) {
  Show(25, [&](TPrintForm& form) {
    EXPECT_EQ(form.Layout.Deals, 19);  // 12 to 30
    EXPECT_TRUE(form.Prior25->isEnabled());
    EXPECT_FALSE(form.Next25->isEnabled());
    EXPECT_EQ(form.Sheet.RowCount(), form.Layout.EndRow);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.grab().save(Shot("formatter_25_deals.png")));
    form.Prior25->trigger();
    EXPECT_EQ(form.SheetStartID, 1);
    EXPECT_EQ(form.Layout.Deals, 25);
    EXPECT_TRUE(form.Next25->isEnabled());

    // Esc keeps the changed option, the sheet stays as it is.
    WithOptions(form, [&](PrintOptionsUnit::TPrintOptions& dialog) {
      EXPECT_TRUE(dialog.CB3->isChecked());
      ASSERT_TRUE(dialog.grab().save(Shot("formatter_options.png")));
      dialog.CB8->setChecked(false);
      QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    EXPECT_FALSE(Options.PrintIDNo);
    EXPECT_EQ(form.SheetStartID, 1);
    EXPECT_EQ(form.Sheet.At(7, 7).Text(), "#1");

    // OK lays the sheet out again from the deal the window opened at.
    WithOptions(form, [&](PrintOptionsUnit::TPrintOptions& dialog) {
      EXPECT_FALSE(dialog.CB8->isChecked());
      dialog.CB2->setChecked(false);
      dialog.OKbtn->click();
    });
    EXPECT_FALSE(Options.PrintBids);
    EXPECT_EQ(form.SheetStartID, 12);
    EXPECT_EQ(form.Sheet.At(1, 4).Text(), "12");
    EXPECT_EQ(form.Sheet.At(7, 7).Text(), "");
  });
}

TEST_F(Formatter, PrintsTwoDealsAPageEachWithTitleAndNumber) {
  if (!HasPoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  BridgeFile->DealList.Locate("ID", "1");
  BridgeFile->LoadDeal("1", BridgeFile->DealRec, false);
  Show(25, [&](TPrintForm& form) {
    const std::string pdf = PrintToPdf(form, "deals25.pdf");
    ASSERT_EQ(Pages(pdf), 13);
    for (int page = 1; page <= 13; ++page) {
      const std::string text =
          ToolOutput("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), QString::fromStdString(pdf), "-"});
      EXPECT_THAT(text, HasSubstr("Formatter Club")) << page;
      EXPECT_THAT(text, HasSubstr("Page " + std::to_string(page))) << page;
      EXPECT_FALSE(std::regex_search(text, std::regex("(^|\\s)\\.(\\s|$)"))) << "a page mark printed on " << page;
    }
    // The cells the screen shows, on the page of deals 11 and 12.
    const std::string sixth = ToolOutput("pdftotext", {"-f", "6", "-l", "6", QString::fromStdString(pdf), "-"});
    for (const char* text : {"Board", "#11", "#12", "Double", "Wendy - 7", "A8752", "4\u2665 S ="})
      EXPECT_THAT(sixth, HasSubstr(text));
    EXPECT_TRUE(std::regex_search(sixth, std::regex("9\\s*-\\s*8")));  // the tool may drop the blanks
    ASSERT_FALSE(QProcess::execute("pdftoppm", {"-r", "60", "-png", "-singlefile", "-f", "6", QString::fromStdString(pdf),
                                                Shot("formatter_printed_page")}));
  });
  Show(1, [&](TPrintForm& form) { EXPECT_EQ(Pages(PrintToPdf(form, "deal1.pdf")), 1); });
}

// A print the folder takes no writes for keeps the file it would replace, says so naming it, and
// leaves nothing beside it; one that can write replaces the file whole.
TEST_F(Formatter, APrintThatCannotWriteKeepsTheFileItWouldReplace) {
  if (!HasPoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  const std::string kept = home.Write("shut/deals.pdf", "the player's");
  Show(1, [&](TPrintForm& form) {
    {
      const TUnwritable locked(home.Path(), {home.Path("shut")});
      PrintToPdf(form, "shut/deals.pdf");
    }
    EXPECT_THAT(messages.shown, ElementsAre("Unexpected error when printing.\r\n" + kept));
    EXPECT_EQ(TempHome::Read(kept), "the player's");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Path("shut")), std::filesystem::directory_iterator()), 1);
    messages.shown.clear();
    EXPECT_EQ(Pages(PrintToPdf(form, "shut/deals.pdf")), 1);
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Path("shut")), std::filesystem::directory_iterator()), 1);
  });
}

TEST_F(Formatter, LongAuctionsStayInsideTheirPages) {
  if (!HasPoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  Open(FormatterPbn(2, {1, 2}), "1");
  Show(25, [&](TPrintForm& form) {
    const std::string pdf = PrintToPdf(form, "long.pdf");
    EXPECT_GE(Pages(pdf), 2);
    const std::string boxes = ToolOutput("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    std::smatch m;
    ASSERT_TRUE(std::regex_search(boxes, m, std::regex("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\"")));
    const double height = std::stod(m[2]);
    int words = 0;
    const std::regex word("yMax=\"([\\d.]+)\"");
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), word); it != std::sregex_iterator(); ++it) {
      ++words;
      EXPECT_LT(std::stod((*it)[1]), height - 5);
    }
    EXPECT_GT(words, 100);
    EXPECT_THAT(boxes, HasSubstr("forcing"));  // the note after the auction
  });
}

// Names off, points on: each deal's partner line on the page of its hand. Notes in the order of
// their numbers, a long one wrapped within the sheet on screen and on paper.
TEST_F(Formatter, EachDealOnItsPageAndTheNotesInOrderWithinTheSheet) {
  if (!HasPoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  Options.PrintNames = false;
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += "then shows " + std::to_string(i) + " ";
  for (int n : {10, 2, 12, 1, 11, 3, 9, 4, 8, 5, 7, 6})
    BridgeFile->SetDataValue("25", "Note" + std::to_string(n), n == 7 ? wide : "note " + std::to_string(n));
  BridgeFile->Connection.Commit();
  BridgeFile->DealList.Locate("ID", "1");
  BridgeFile->LoadDeal("1", BridgeFile->DealRec, false);
  Show(25, [&](TPrintForm& form) {
    int sheetWidth = 0;
    for (int c = 1; c < TSheet::ColumnCount; ++c) sheetWidth += form.Sheet.ColumnWidths[c];
    int noteRows = 0, lastNoteRow = 0;
    for (int row = 0; row < form.Sheet.RowCount(); ++row) {
      const TSheetCell& cell = form.Sheet.At(row, 1);
      const std::string text = cell.Text();
      // a note's row, or a row its text runs on to
      if (!text.starts_with("(") && (text.empty() || lastNoteRow == 0 || row != lastNoteRow + 1)) continue;
      ++noteRows;
      lastNoteRow = row;
      const int drawn = QFontMetrics(SheetQFont(cell.Font(), 1)).horizontalAdvance(QString::fromStdString(text));
      EXPECT_LE(drawn, sheetWidth) << text;
    }
    EXPECT_GT(noteRows, 12) << "the long note takes more than one row";
    form.Grid->ShowRow(lastNoteRow);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.grab().save(Shot("formatter_notes.png")));

    const std::string pdf = PrintToPdf(form, "notes.pdf");
    const int pages = Pages(pdf);
    ASSERT_GE(pages, 13);
    auto pageText = [&](int page) {
      return ToolOutput("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), QString::fromStdString(pdf), "-"});
    };
    for (int page = 1; page <= 12; ++page) {
      const std::string text = pageText(page);
      size_t partners = 0;
      for (size_t at = text.find("6 HCP"); at != std::string::npos; at = text.find("6 HCP", at + 1)) ++partners;
      EXPECT_EQ(partners, 2u) << "page " << page;
    }
    std::string notes;
    for (int page = 13; page <= pages; ++page) notes += pageText(page);
    size_t last = 0;
    for (int n = 1; n <= 12; ++n) {
      const size_t at = notes.find("(" + std::to_string(n) + ")");
      ASSERT_NE(at, std::string::npos) << n;
      EXPECT_GT(at, last) << "note " << n;
      last = at;
    }
    EXPECT_THAT(notes, HasSubstr("then shows 29"));
  });
}

// A long note wraps where it is drawn: on screen each line within the sheet at the screen's widths,
// on paper each word whole within the page at the printer's.
TEST_F(Formatter, ALongNoteWrapsWithinTheSheetOnScreenAndOnPaper) {
  if (!HasPoppler()) GTEST_SKIP() << "poppler-utils is not installed";
  std::string note;
  for (int i = 0; i < 12; ++i) note += "and partner goes on and on about the squeeze he missed ";
  note.pop_back();
  BridgeFile->SetDataValue("12", "Note1", note);
  BridgeFile->Connection.Commit();
  // nothing beside the note's rows, so that the text of the page reads as the note
  Options.PrintPlays = Options.PrintDD = false;
  auto words = [](const std::string& text) {
    std::vector<std::string> list;
    std::istringstream in(text);
    for (std::string word; in >> word;) list.push_back(word);
    return list;
  };
  Show(1, [&](TPrintForm& form) {
    int room = -SheetCellPadding;
    for (int c = 1; c < TSheet::ColumnCount; ++c) room += form.Sheet.ColumnWidths[c];
    const TSheetTextWidth onScreen = SheetTextWidth(form.Grid->viewport(), {});
    std::string joined;
    int first = -1, lines = 0;
    for (int row = 0; row < form.Sheet.RowCount(); ++row) {
      const TSheetCell& cell = form.Sheet.At(row, 1);
      if (first < 0 && !cell.Text().starts_with("(1)")) continue;
      if (cell.Text().empty()) break;
      if (first < 0) first = row;
      ++lines;
      EXPECT_LE(onScreen(cell.Text(), cell.Font()), room) << cell.Text();
      joined += (joined.empty() ? "" : " ") + cell.Text();
    }
    EXPECT_GT(lines, 2);
    EXPECT_EQ(joined, "(1) " + note);
    form.Grid->ShowRow(std::max(0, first - 2));
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.grab().save(Shot("formatter_long_note.png")));

    const std::string pdf = PrintToPdf(form, "note.pdf");
    const std::string text = ToolOutput("pdftotext", {"-layout", QString::fromStdString(pdf), "-"});
    const size_t at = text.find("(1)");
    ASSERT_NE(at, std::string::npos);
    const std::vector<std::string> expected = words("(1) " + note), printed = words(text.substr(at));
    ASSERT_GE(printed.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(printed.begin(), printed.begin() + long(expected.size())), expected);
    // every word of the page within the paper, a margin off its edge
    const std::string boxes = ToolOutput("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    std::smatch m;
    ASSERT_TRUE(std::regex_search(boxes, m, std::regex("<page width=\"([\\d.]+)\"")));
    const double width = std::stod(m[1]);
    const std::regex right("xMax=\"([\\d.]+)\"");
    for (auto it = std::sregex_iterator(boxes.begin(), boxes.end(), right); it != std::sregex_iterator(); ++it)
      EXPECT_LT(std::stod((*it)[1]), width - 5);
    ASSERT_FALSE(QProcess::execute("pdftoppm", {"-r", "100", "-png", "-singlefile", QString::fromStdString(pdf),
                                                Shot("formatter_long_note_printed")}));
  });
}

// The window opens wide enough for a sheet whatever rectangle it kept, and its print proposes the
// collection's name whole in the last folder used, else in the collection's own.
TEST_F(Formatter, OpensAtASheetsWidthAndProposesTheCollectionsNameWhole) {
  Open(FormatterPbn(2), "1", "deals/Spring: Pairs 2024.05.01.pbn");
  Options.PrintDealsRect = {100, 100, 600, 600};
  const struct {
    std::string initDir, folder;
  } cases[] = {{home.Path("last used"), home.Path("last used")}, {home.Path("gone"), home.Path("deals")}};
  std::filesystem::create_directories(home.Path("last used"));
  Printer().setOutputFormat(QPrinter::PdfFormat);
  const QString before = Printer().outputFileName();
  for (const auto& c : cases) {
    InitDir = c.initDir;
    std::string proposed, job;
    ConfirmPrinting = [&](QPrinter& printer, QWidget*) {
      proposed = printer.outputFileName().toStdString();
      job = printer.docName().toStdString();
      return false;
    };
    Show(1, [&](TPrintForm& form) {
      // a sheet's width, or all the work area has
      const QRect work = form.screen()->availableGeometry();
      EXPECT_TRUE(form.Grid->width() >= form.Grid->WidthForSheet() || form.frameGeometry().width() == work.width())
          << form.frameGeometry().width();
      form.Print->trigger();
    });
    EXPECT_EQ(proposed, c.folder + "/Spring Pairs 2024.05.01.pdf");
    // the print dialog's own proposal: the job's name without what follows its last dot, and ".pdf"
    EXPECT_EQ(std::regex_replace(job, std::regex("\\.[^.\\s]+$"), "") + ".pdf", "Spring Pairs 2024.05.01.pdf");
    EXPECT_EQ(Printer().outputFileName(), before) << "the next print proposes its own";
  }
}

TEST_F(Formatter, CopyToSpreadsheetWritesOrNamesTheError) {
  ScriptedFiles script;
  SetFileDialogMaker([&] { return std::make_unique<ScriptedDialog>(script); });
  const std::string ods = home.Path("deals/sheet.ods"), txt = home.Path("deals/x.txt"),
                    nowhere = home.Path("gone/x.xls");
  // a sheet made before, in a folder that takes no writes now
  const std::string kept = home.Write("deals/locked/kept.xls", "the sheet of last week");
  // a sheet of the name first chosen, which the player keeps: the dialog comes again
  const std::string old = home.Write("deals/old.ods", "the player's");
  script.answers = {{old}, {ods}, {txt}, {nowhere}, {kept}};
  messages.answers = {false, true};
  InitDir = home.Path("last used");
  Show(1, [&](TPrintForm& form) {
    for (int i = 0; i < 3; ++i) form.CopyToXLS->trigger();
    TUnwritable locked(home.Path(), {home.Path("deals/locked")});
    form.CopyToXLS->trigger();
  });
  // the file's name in the program's last folder
  EXPECT_EQ(script.proposed[0], "club.xls");
  EXPECT_EQ(script.shown[0], InitDir);
  EXPECT_THAT(messages.asked, ElementsAre("Replace this existing file?\r\n\r\n" + old,
                                          "Replace this existing file?\r\n\r\n" + kept));
  EXPECT_EQ(TempHome::Read(old), "the player's");
  ASSERT_EQ(messages.shown.size(), 4u);
  EXPECT_EQ(messages.shown[3], "Error raised, with message : Cannot write the file " + kept + ": Permission denied");
  EXPECT_EQ(TempHome::Read(kept), "the sheet of last week");
  EXPECT_EQ(messages.shown[0], ".ODS file written\n" + ods);
  EXPECT_TRUE(std::filesystem::exists(ods));
  EXPECT_THAT(messages.shown[1], ::testing::StartsWith("Error raised, with message : "));
  EXPECT_THAT(messages.shown[1], HasSubstr(".txt"));
  EXPECT_THAT(messages.shown[2], ::testing::StartsWith("Error raised, with message : "));
  EXPECT_FALSE(std::filesystem::exists(txt));
  EXPECT_FALSE(std::filesystem::exists(nowhere));
}

// A test or command that asked for 25 deals leaves no 25-deal formatter behind it.
TEST(FormatterMode, TheResetBringsBackTheSingleDeal) {
  PrintDealCount = 25;
  ResetProgramState();
  EXPECT_EQ(PrintDealCount, 1);
}

}  // namespace
