// The deal formatter's sheet laid out from a small collection, its cell texts, and the sheet
// written as .ods and .xls files that other programs read back.
#include "database/formatter/deal_sheet.h"

#include <gmock/gmock.h>

#include <cstdio>
#include <filesystem>

#include "core/options.h"
#include "core/program_values.h"
#include "core/utf8_text.h"
#include "database/bridge_file.h"
#include "database/formatter/sheet_files.h"
#include "formatter_collection.h"
#include "listed_collection.h"
#include "temp_home.h"

namespace {

void AllPrintOptions(bool on) {
  for (bool TOption::*option : {&TOption::PrintDD, &TOption::PrintBids, &TOption::PrintPlays, &TOption::PrintInfo,
                                &TOption::PrintShowHCP, &TOption::Print4Colors, &TOption::PrintNames,
                                &TOption::PrintIDNo})
    Options.*option = on;
}

class FormatterSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    FixedPlayerName = "Sam";
    ApplyLanguageWords();
    AllPrintOptions(true);
    Open(FormatterPbn(30));
  }
  void TearDown() override { BridgeFile.reset(); }
  void Open(const std::string& pbn) {
    BridgeFile = std::make_unique<TBridgeINI>(home.Write("deals/club.pbn", pbn));
    ASSERT_TRUE(BridgeFile->IsOpen());
    AddPlayerRows(*BridgeFile);
    ListEveryDeal(*BridgeFile);
    BridgeFile->LoadDeal("12", BridgeFile->DealRec, false);
    record = BridgeFile->DealRec;  // the deal on screen
  }
  TSheetLayout Lay(long long startId, int count) {
    return FillTheseHands(sheet, *BridgeFile, startId, count, record, TSheetLabels{});
  }
  std::string Text(int row, int col) const { return sheet.At(row, col).Text(); }
  int PageStarts() const {
    int n = 0;
    for (int row = 0; row < sheet.RowCount(); ++row) n += sheet.PageStart(row);
    return n;
  }

  TempHome home;
  TSheet sheet;
  TFillRecord record;
};

TEST_F(FormatterSheet, EveryPartOfTheHeartContractInItsCells) {
  const TSheetLayout layout = Lay(12, 1);
  EXPECT_EQ(layout.Deals, 1);
  EXPECT_EQ(sheet.RowCount(), SheetMinRows);
  EXPECT_FALSE(layout.Prior);
  EXPECT_FALSE(layout.Next);
  EXPECT_EQ(layout.Caption, "Vortanix: Formatter Club   -    Home   -    2024.05.01");

  EXPECT_EQ(Text(0, 0), ".");
  EXPECT_EQ(sheet.At(0, 0).Font().Points, PageMarkPoints);
  EXPECT_TRUE(sheet.PageStart(0));
  EXPECT_EQ(Text(1, 0), "Board");
  EXPECT_EQ(Text(1, 4), "12");
  // The contract with its heart a red run of its own.
  const std::vector<TTextRun>& contract = sheet.At(1, 12).Runs;
  ASSERT_GE(contract.size(), 3u);
  EXPECT_EQ(contract[0].Text, "4");
  EXPECT_EQ(contract[1].Text, HeartSymbol);
  EXPECT_EQ(contract[1].Font.Color, RedSuitColor);
  EXPECT_EQ(contract[2].Font.Color, 0u);
  EXPECT_EQ(Text(1, 12), "4\u2665 S =");
  EXPECT_EQ(Text(2, 12), "420");
  EXPECT_EQ(Text(3, 4), "None");

  // The compass box: the deal's ID in the merged middle, the side letters green.
  EXPECT_EQ(Text(7, 7), "#12");
  EXPECT_THAT(sheet.Merges, ::testing::Contains(TMergedArea{7, 7, 8, 7}));
  for (auto [row, col, letter] : {std::tuple{6, 7, "N"}, {9, 7, "S"}, {7, 6, "W"}, {7, 8, "E"}}) {
    EXPECT_EQ(Text(row, col), letter);
    EXPECT_EQ(sheet.At(row, col).Font().Color, 0x008000u) << letter;
  }
  EXPECT_EQ(sheet.At(6, 6).Borders, unsigned(sbTop | sbLeft));
  EXPECT_EQ(sheet.At(9, 8).Borders, unsigned(sbBottom | sbRight));

  // Played tricks: names above, the leader West first, 13 numbered rows.
  EXPECT_EQ(Text(0, 15), "West");
  EXPECT_EQ(Text(1, 15), "Wendy");
  EXPECT_EQ(Text(1, 18), "Sam");
  for (int t = 1; t <= 13; ++t) EXPECT_EQ(Text(1 + t, 14), std::to_string(t) + ".");
  EXPECT_EQ(Text(15, 14), "");
  EXPECT_EQ(Text(2, 15), "\u2660T");
  EXPECT_TRUE(sheet.At(2, 15).Font().Underline);  // West led the first trick

  // The double-dummy table below the tricks.
  EXPECT_EQ(Text(16, 16), "NS");
  EXPECT_EQ(Text(17, 15), " NT");
  EXPECT_EQ(Text(17, 16), "9 - 8");
  EXPECT_EQ(Text(18, 16), "10");
  EXPECT_EQ(Text(17, 18), "Double");

  // Hands: partner above the box with names and points, Sam below it.
  EXPECT_EQ(Text(0, 6), "Nick - 6");
  EXPECT_EQ(Text(1, 6), " \u2660");
  EXPECT_EQ(Text(1, 7), "K 7 5 3 ");
  EXPECT_EQ(Text(10, 6), "Sam - 20");
  EXPECT_EQ(Text(14, 7), "A 8 7 5 2 ");
  EXPECT_EQ(Text(6, 1), " \u2660");
  EXPECT_EQ(Text(6, 2), "T 4 2 ");

  // The auction from the row after Sam's clubs and one blank, West first, Sam last.
  EXPECT_EQ(Text(16, 1), "West");
  EXPECT_EQ(Text(16, 10), "South");
  EXPECT_EQ(Text(17, 10), "Sam");
  EXPECT_EQ(Text(18, 10), "1\u2665");
  EXPECT_EQ(sheet.At(18, 10).Runs[1].Font.Color, RedSuitColor);
  EXPECT_EQ(Text(19, 1), "Pass");
  EXPECT_EQ(Text(19, 4), "4\u2665");
}

// A name too long for its seat's columns in the auction's header, or for its column in the
// tricks' header, is shortened with an ellipsis, not clipped by the next seat's name.
TEST_F(FormatterSheet, LongNamesOfTheHeadersEndInAnEllipsis) {
  BridgeFile->UpdateGameField("12", "West", "Michael Askgaard#23324");
  BridgeFile->UpdateGameField("12", "North", "Markus Knob#39415");
  BridgeFile->Connection.Commit();
  Lay(12, 1);
  const struct {
    const char* header;
    int row, westCol, northCol, southCol;
  } headers[] = {{"auction", 17, 1, 4, 10}, {"tricks", 1, 15, 16, 18}};
  for (const auto& h : headers) {
    SCOPED_TRACE(h.header);
    const std::string west = Text(h.row, h.westCol), north = Text(h.row, h.northCol);
    EXPECT_TRUE(west.ends_with("\u2026")) << west;
    EXPECT_TRUE(std::string("Michael Askgaard#23324").starts_with(west.substr(0, west.size() - 3))) << west;
    EXPECT_TRUE(north.ends_with("\u2026")) << north;
    EXPECT_EQ(Text(h.row, h.southCol), "Sam");  // a name with room stays whole
  }
}

TEST_F(FormatterSheet, WithoutPlayNamesAndPointsTheDealStartsOnTheMarkRow) {
  Options.PrintPlays = Options.PrintNames = Options.PrintShowHCP = false;
  Lay(12, 1);
  // Board data over the page mark, which the row keeps.
  EXPECT_EQ(Text(0, 0), "Board");
  EXPECT_TRUE(sheet.PageStart(0));
  for (int row = 0; row < 4; ++row) EXPECT_FALSE(Text(row, 7).empty()) << row;  // partner G1:G4
  EXPECT_EQ(Text(0, 6), " \u2660");
  EXPECT_EQ(sheet.At(4, 6).Borders, unsigned(sbTop | sbLeft));  // box G5:I8
  EXPECT_EQ(sheet.At(7, 8).Borders, unsigned(sbBottom | sbRight));
  EXPECT_EQ(Text(8, 6), " \u2660");  // Sam right below the box
}

TEST_F(FormatterSheet, PointsWithoutNamesOnTheFirstDealKeepThePartnerOnTheSheet) {
  Options.PrintNames = false;
  Lay(12, 1);
  EXPECT_EQ(Text(0, 6), "6 HCP");
  EXPECT_EQ(Text(1, 6), " \u2660");
  EXPECT_EQ(Text(4, 7), "T 9 ");  // partner's clubs, right above the box
  EXPECT_EQ(sheet.At(5, 6).Borders, unsigned(sbTop | sbLeft));
}

TEST_F(FormatterSheet, TwentyFiveDealsThenTheLastFive) {
  TSheetLayout layout = Lay(1, 25);
  EXPECT_EQ(layout.Deals, 25);
  EXPECT_EQ(layout.LastID, 25);
  EXPECT_TRUE(layout.Next);
  EXPECT_FALSE(layout.Prior);
  EXPECT_EQ(PageStarts(), 13);
  // The list stands where it stood.
  EXPECT_EQ(BridgeFile->DealList.Field("ID"), "1");

  layout = Lay(26, 25);
  EXPECT_EQ(layout.Deals, 5);
  EXPECT_EQ(layout.LastID, 30);
  EXPECT_FALSE(layout.Next);
  EXPECT_TRUE(layout.Prior);
  EXPECT_EQ(PageStarts(), 3);
  EXPECT_EQ(Text(1, 4), "26");
  // The caption came from the deal laid out last before.
  EXPECT_EQ(record.ID, "30");
}

TEST_F(FormatterSheet, ALongAuctionGrowsTheSheetPast875Rows) {
  std::set<int> all;
  for (int b = 1; b <= 25; ++b) all.insert(b);
  Open(FormatterPbn(25, all));
  const TSheetLayout layout = Lay(1, 25);
  EXPECT_EQ(layout.Deals, 25);
  EXPECT_GT(layout.EndRow, SheetMinRows);
  EXPECT_GT(sheet.RowCount(), SheetMinRows);
  // The note reference of the first bid, and the note itself below the auction.
  bool strong = false, note = false;
  for (int row = 0; row < 60; ++row) {
    strong = strong || Text(row, 10).starts_with("1\u2663(1)");
    note = note || Text(row, 1) == "(1) Strong, artificial and forcing";
  }
  EXPECT_TRUE(strong);
  EXPECT_TRUE(note);
}

TEST(FormatterTexts, CellTexts) {
  ApplyLanguageWords();
  EXPECT_EQ(HoldingText((1u << 14) | (1u << 12) | (1u << 10) | (1u << 2)), "A Q T 2 ");
  EXPECT_EQ(HoldingText(0), "");
  EXPECT_EQ(CardCellText("SA"), "\u2660A");
  EXPECT_EQ(CardCellText("-"), "-");
  EXPECT_EQ(SideScoreText("NS 420"), "N-S 420");
  EXPECT_EQ(SideScoreText("EW 50"), "E-W 50");
  EXPECT_EQ(SideScoreText("420"), "420");
  EXPECT_EQ(SideLetters(0), "NS");
  EXPECT_EQ(SideLetters(3), "EW");
  EXPECT_EQ(VulWord(TVul::Both), "Both");
  for (auto [in, out] : {std::pair{"4!H S +1", "4\u2665 S +1"}, {"3NT N =", "3NT N ="}, {"4s ew", "4\u2660 EW"},
                         {"2D x", "2\u2666 ???"}, {"Pass out", "PASS OUT"}, {"5C", "5\u2663"}})
    EXPECT_EQ(ContractHtml(in), out) << in;
  EXPECT_EQ(NoteLineText("01:Strong !h"), "(1) Strong \u2665");
  EXPECT_EQ(NoteLineText("no colon"), "no colon");
  EXPECT_EQ(SheetCaption("E", "S", "D"), "Vortanix: E   -    S   -    D");
  // 100 characters stay, 101 drop the site.
  const std::string event(60, 'e');
  EXPECT_EQ(Utf8Length(SheetCaption(event, "Site", "2024.05.01")), 100u);
  EXPECT_EQ(SheetCaption(event + "x", "Site", "2024.05.01"), "Vortanix: " + event + "x   -    2024.05.01");
  EXPECT_EQ(SheetCaption(std::string(100, 'e'), "S", "D"), "Vortanix: " + std::string(100, 'e'));
}

// Files: the sheet of the heart contract, read back by python3-odf and python3-xlrd.
class FormatterFiles : public FormatterSheet {
 protected:
  // Runs Debian's Python, which has the readers, on the script on the file; its printed lines.
  std::string Python(const std::string& script, const std::string& file) {
    const std::string path = home.Write("check.py", script);
    std::string out;
    FILE* pipe = popen(("/usr/bin/python3 " + path + " " + file + " 2>&1").c_str(), "r");
    if (!pipe) return "no python";
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    pclose(pipe);
    return out;
  }
  static bool HasModule(const char* module) {
    return std::system((std::string("/usr/bin/python3 -c 'import ") + module + "' 2>/dev/null").c_str()) == 0;
  }
};

// Twelve notes in the order of their numbers, the long one wrapped within the sheet, on the sheet
// and in the .xls file; each page begins with its deal's first row, the partner's points included.
TEST_F(FormatterFiles, NotesInNumberOrderAndPagesFromEachDealsFirstRow) {
  Options.PrintNames = false;  // the partner's points then lie above the deal's row
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "shows " + std::to_string(i) + " ";
  for (int n : {10, 2, 12, 1, 11, 3, 9, 4, 8, 5, 7, 6})
    BridgeFile->SetDataValue("3", "Note" + std::to_string(n), n == 7 ? wide : "note " + std::to_string(n));
  BridgeFile->Connection.Commit();
  Lay(1, 4);
  std::vector<std::string> numbers;
  int sheetWidth = 0;
  for (int c = 1; c < TSheet::ColumnCount; ++c) sheetWidth += sheet.ColumnWidths[c];
  std::string wrapped;
  bool inSeventh = false;
  for (int row = 0; row < sheet.RowCount(); ++row) {
    const std::string text = Text(row, 1);
    if (text.starts_with("(")) {
      numbers.push_back(text.substr(0, text.find(')') + 1));
      inSeventh = text.starts_with("(7)");
    }
    if (inSeventh) {
      EXPECT_LE(int(Utf8Length(text)) * 8, sheetWidth) << "row " << row;  // the estimate's width of a 10 pt character
      wrapped += (wrapped.empty() ? "" : " ") + text;
    }
  }
  EXPECT_THAT(numbers, ::testing::ElementsAre("(1)", "(2)", "(3)", "(4)", "(5)", "(6)", "(7)", "(8)", "(9)", "(10)",
                                              "(11)", "(12)"));
  EXPECT_EQ(wrapped, "(7) " + wide) << "every word kept, in order";
  // the third deal's page begins with its partner's points
  int starts = 0;
  for (int row = 0; row < sheet.RowCount(); ++row) {
    if (!sheet.PageStart(row)) continue;
    ++starts;
    EXPECT_EQ(Text(row, 6), "6 HCP") << "page start " << row;
    EXPECT_TRUE(row == 0 || Text(row - 1, 6).empty());
  }
  EXPECT_EQ(starts, 2);

  if (!HasModule("xlrd")) GTEST_SKIP() << "python3-xlrd is not installed";
  const std::string file = home.Path("deals/notes.xls");
  WriteSheetFile(sheet, file);
  const std::string out = Python(R"(
import sys, xlrd
sh = xlrd.open_workbook(sys.argv[1]).sheet_by_index(0)
print(' '.join(str(sh.cell_value(r, 1)).split(')')[0] + ')' for r in range(sh.nrows) if str(sh.cell_value(r, 1)).startswith('(')))
)",
                                 file);
  EXPECT_EQ(out, "(1) (2) (3) (4) (5) (6) (7) (8) (9) (10) (11) (12)\n");
}

TEST_F(FormatterFiles, OdsReadsBackWithMergesAndTheRedHeart) {
  if (!HasModule("odf")) GTEST_SKIP() << "python3-odf is not installed";
  Lay(12, 1);
  const std::string file = home.Path("deals/sheet.ods");
  WriteSheetFile(sheet, file);
  const std::string bytes = TempHome::Read(file);
  EXPECT_EQ(bytes.substr(30, 8), "mimetype");  // the first entry's name
  EXPECT_EQ(bytes.substr(38, 46), "application/vnd.oasis.opendocument.spreadsheet");  // stored
  const std::string out = Python(R"(
import sys
from odf.opendocument import load
from odf.table import Table, TableRow, TableCell, CoveredTableCell
from odf.text import P, Span
from odf.style import Style, TextProperties
doc = load(sys.argv[1])
colours = {}
for s in doc.automaticstyles.getElementsByType(Style):
    for t in s.getElementsByType(TextProperties):
        colours[s.getAttribute('name')] = t.getAttribute('color')
rows = doc.spreadsheet.getElementsByType(Table)[0].getElementsByType(TableRow)
def cells(r):
    return [c for c in rows[r].childNodes if c.qname[1] in ('table-cell', 'covered-table-cell')]
print('A2', str(cells(1)[0]))
h8 = cells(7)[7]
print('H8', str(h8), h8.getAttribute('numberrowsspanned'))
print('H9', cells(8)[7].qname[1])
for span in cells(1)[12].getElementsByType(Span):
    print('span', str(span), colours[span.getAttribute('stylename')])
)",
                                 file);
  EXPECT_THAT(out, ::testing::HasSubstr("A2 Board\n"));
  EXPECT_THAT(out, ::testing::HasSubstr("H8 #12 2\n"));
  EXPECT_THAT(out, ::testing::HasSubstr("H9 covered-table-cell\n"));
  EXPECT_THAT(out, ::testing::HasSubstr("span \u2665 #a91c22\n"));
}

TEST_F(FormatterFiles, XlsReadsBackWithRunsMergesWidthsAndLongStrings) {
  if (!HasModule("xlrd")) GTEST_SKIP() << "python3-xlrd is not installed";
  Lay(12, 1);
  // A text of more than one record of shared strings, red hearts in it.
  std::string longText;
  for (int i = 0; i < 3000; ++i) longText += i % 7 ? "ab" : HeartSymbol;
  sheet.PutMarked(40, 3, longText);
  const std::string file = home.Path("deals/sheet.xls");
  WriteSheetFile(sheet, file);
  EXPECT_EQ(TempHome::Read(file).substr(0, 8), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  const std::string out = Python(R"(
import sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sh = book.sheet_by_index(0)
print('A2', sh.cell_value(1, 0))
print('merged', (7, 9, 7, 8) in sh.merged_cells)
text = sh.cell_value(1, 12)
for start, font in sh.rich_text_runlist_map[(1, 12)]:
    print('run', start, text[start], book.colour_map[book.font_list[font].colour_index])
print('widths', [sh.colinfo_map[c].width for c in (0, 7, 9)])
print('long', len(sh.cell_value(40, 3)), sh.cell_value(40, 3) == (''.join('ab' if i % 7 else '\u2665' for i in range(3000))))
print('bold', book.font_list[book.xf_list[sh.cell_xf_index(1, 0)].font_index].bold)
)",
                                 file);
  EXPECT_THAT(out, ::testing::HasSubstr("A2 Board\n"));
  EXPECT_THAT(out, ::testing::HasSubstr("merged True\n"));
  EXPECT_THAT(out, ::testing::HasSubstr("run 1 \u2665 (169, 28, 34)\n"));
  EXPECT_THAT(out, ::testing::HasSubstr("widths [658, 2560, 219]\n"));
  EXPECT_THAT(out, ::testing::HasSubstr("long 5571 True\n"));
  EXPECT_THAT(out, ::testing::HasSubstr("bold 1\n"));
}

TEST_F(FormatterFiles, LibreOfficeConvertsBothFiles) {
  if (std::system("command -v soffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "LibreOffice is not installed";
  Lay(12, 1);
  for (const char* ext : {"ods", "xls"}) {
    const std::string file = home.Path(std::string("deals/sheet.") + ext), out = home.Path(std::string("csv_") + ext);
    WriteSheetFile(sheet, file);
    const std::string command = "HOME=" + home.Path() + " soffice --headless --convert-to csv --outdir " + out + " " +
                                file + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << ext;
    const std::string csv = TempHome::Read(out + "/sheet.csv");
    EXPECT_THAT(csv, ::testing::HasSubstr("Board")) << ext;
    EXPECT_THAT(csv, ::testing::HasSubstr("#12")) << ext;
  }
}

TEST_F(FormatterFiles, AnotherExtensionOrAMissingFolderLeavesNoFile) {
  Lay(12, 1);
  for (const std::string& name : {home.Path("deals/x.txt"), home.Path("none/x.xls"), home.Path("none/x.ods")}) {
    EXPECT_THROW(WriteSheetFile(sheet, name), SheetFileError) << name;
    EXPECT_FALSE(std::filesystem::exists(name)) << name;
  }
  try {
    WriteSheetFile(sheet, home.Path("deals/x.txt"));
  } catch (const SheetFileError& error) {
    EXPECT_THAT(error.what(), ::testing::HasSubstr(".txt"));
  }
  EXPECT_EQ(std::filesystem::directory_iterator(home.Path("deals")) == std::filesystem::directory_iterator(), false);
  for (const auto& entry : std::filesystem::directory_iterator(home.Path("deals")))
    EXPECT_FALSE(IsScratchFileName(entry.path().string())) << entry.path();
}

}  // namespace
