/*
 * Checks which printer name is picked for PDF output, that selecting one leaves the shared printer
 * ready for PDF, and how key codes turn into characters.
 */
#include "display/desktop_services.h"

#include <gtest/gtest.h>

#include <QPrinter>

TEST(PdfPrinter, ChoosesTheWindowsPdfPrinterElseAnyPdfPrinter) {
  using Names = std::vector<std::string>;
  // Expected values are zero-based indexes, -1 for no match: the last Microsoft name wins (3 over
  // 1), otherwise the first name with "PDF" (1 over 2).
  const std::pair<Names, int> cases[] = {
      {{"HP LaserJet", "Microsoft Print to PDF", "CUPS-PDF", "Microsoft Print to PDF (2)"}, 3},
      {{"HP LaserJet", "PDFCreator", "CUPS-PDF"}, 1},
      {{"HP LaserJet", "pdf writer"}, -1},  // the name must hold "PDF" as written
      {{}, -1},
  };
  for (const auto& [names, expected] : cases) EXPECT_EQ(ChoosePdfPrinter(names), expected);
}

TEST(PdfPrinter, FallsBackToQtsOwnPdfOutput) {
  EXPECT_TRUE(SelectPdfPrinter());
  // Either outcome passes, because the installed printers differ between machines.
  EXPECT_TRUE(Printer().outputFormat() == QPrinter::PdfFormat || Printer().printerName().contains("PDF"));
}

TEST(Keys, CharacterOfAKey) {
  // Letters come back in lower case; keys without a character give 0.
  const std::pair<int, char> cases[] = {{Qt::Key_A, 'a'},      {Qt::Key_Z, 'z'},       {Qt::Key_5, '5'},
                                        {Qt::Key_Space, ' '},  {Qt::Key_Return, '\r'}, {Qt::Key_Escape, 27},
                                        {Qt::Key_Comma, ','},  {Qt::Key_F1, 0},        {Qt::Key_Shift, 0}};
  for (auto [key, expected] : cases) EXPECT_EQ(CharOfKey(key), expected) << key;
}
