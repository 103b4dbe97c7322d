/*
 * Flattens the report of every page into comma-separated lines and writes them to a file. Each
 * page is counted, laid out by FillReportGrid and stripped of its flag columns and summary rows,
 * in that order. Building the lines and saving them are separate steps, and only the saving shows
 * messages.
 */
#include "database/statistics/filter_report_csv.h"

#include "core/messages.h"
#include "core/seats.h"
#include "core/suit_marks.h"
#include "core/text_file_writer.h"
#include "core/text_utils.h"

std::string CsvCellText(const std::string& cell) {
  std::string text = cell;
  size_t mark = text.find('~');
  // "!" is looked for only when the cell has no "~" at all, and just the first mark found is
  // replaced.
  if (mark == std::string::npos) mark = text.find('!');
  if (mark != std::string::npos && mark + 1 < text.size() && IsSuitMarkLetter(text[mark + 1]))
    text.replace(mark, 2, StrainWord(StrToStrain(text.substr(mark + 1, 1))));
  // "1,234.5" becomes "1234.5", which keeps the number in one column.
  if (const size_t comma = text.find(','); comma != std::string::npos) text.erase(comma, 1);
  return text;
}

std::vector<std::string> FilterReportLines(const TFilterCounter& counter, TFilterLists& lists,
                                           const TReportShape& shape,
                                           const std::array<std::string, FilterPageCount>& tabNames,
                                           tFilterPage shown) {
  const std::string measure = MeasureLabel(shape);
  std::vector<std::string> lines = {Msg("sb_tab", "Filter Tab") + "," + tabNames[shown] + "," +
                                    Msg("sb_deals", "Deals") + "," + measure + "," + measure + " " +
                                    MeasurePerBoardWord()};
  for (int page = 0; page < FilterPageCount; ++page) {
    // Must come before FillReportGrid, which reads the counts this puts into lists; the caller's
    // lists are changed for every page, not just the shown one.
    counter.CountPage(lists, tFilterPage(page));
    for (const TReportRow& row : FillReportGrid(lists, tFilterPage(page), shape)) {
      // Option rows carry "1" or "0" here, while SetNumbers leaves the first cell of a "Totals"
      // row empty.
      if (row[0].empty()) continue;  // a "Totals" or empty row
      std::string line = tabNames[page];
      for (int column = 2; column <= 5; ++column) line += "," + CsvCellText(row[column]);
      lines.push_back(line);
    }
  }
  return lines;
}

bool SaveFilterReport(const std::string& fileName, const std::vector<std::string>& lines) {
  try {
    WriteTextFile(fileName, lines);
  } catch (const std::exception& e) {
    ShowMessage(CsvWriteErrorText(e));
    return false;
  }
  ShowMessage(ReplaceAll(Msg("sb_pbn", "PBN file written"), "PBN", "CSV") + "\r\n" + fileName);
  return true;
}
