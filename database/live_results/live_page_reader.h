#pragma once
// The readers of the live results pages, sharing one import's working set. They throw
// TMissingMark when a mark the page must hold is not there, and let the errors of the web, the
// date reader and the database through; the import reports them.
#include <chrono>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/import_report.h"
#include "core/seats.h"

class TBridgeINI;
class TFillRecord;

// Stores the deal of a hand-viewer link under the deal ID in the open bridge file, with its
// record as scratch; 1 when a deal was read, 0 when none was (which the report says).
using THandViewerReader = std::function<int(const std::string& id, const std::string& link, TImportReport& report)>;

struct TMissingMark : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class TLivePageReader {
 public:
  // root: the service's address up to the "/" after its host, before the pages' own paths.
  // until: the end of the whole import; a recap page's rows are read up to it.
  // report: the import's, which the links read join.
  TLivePageReader(TBridgeINI& file, std::string root, const THandViewerReader& readLink, TImportReport& report,
                  std::chrono::steady_clock::time_point until = std::chrono::steady_clock::time_point::max());

  // A pair's recap scores: one deal per row of the results table (recap_scores_page.cpp).
  void ReadAcblEventPage(std::vector<std::string> lines);
  // A session's hand records: one deal per board (hand_records_page.cpp).
  void ReadAcblBoardPage(std::vector<std::string> lines);
  // The rows of the recap page read when time ran out before its last row came; else 0.
  int RowsOfTimeUp() const { return timeUp_ ? rows_ : 0; }

 private:
  // The index of the first line from `from` on that holds mark; TMissingMark when none does.
  static size_t FindLine(const std::vector<std::string>& lines, size_t from, std::string_view mark);
  const std::string& PageLine(size_t index) const;
  // The title line (from line 150 on); sets LiveEventDate and LiveDateText from its text.
  size_t ReadTitle();
  void Store(std::string_view key, std::string_view value);

  // Recap rows.
  void ReadResultsTable();
  void ReadRow(size_t line);
  std::string NextCell();
  // The position of the first mark in CellBuffer from `from` on, lines of the table appended until
  // one holds it; TMissingMark at the table's end.
  size_t FindInCells(std::string_view mark, size_t from);
  // The deal of a row without a play link, from the board's page at address; a page that cannot
  // be read leaves the row as it is.
  void ReadAcblHandPage(const std::string& address, bool scoreKnown);
  // The dealer and the deal of the board's page, which is kept in AppDataDir; false when the page
  // cannot be read. A page that does not come in time, or Esc, ends the import (WebError), unless
  // the import's own time is up.
  bool FetchHandPage(const std::string& address, std::string& dealer, std::string& deal);

  TBridgeINI& file_;
  TFillRecord& rec_;
  const std::string root_;
  const THandViewerReader& readLink_;
  TImportReport& report_;
  std::vector<std::string> PageLines;
  std::vector<std::string_view> TableLines;  // trimmed views of PageLines
  std::string CellBuffer;
  size_t CellStart = 0;   // where the text of CellBuffer not yet cut into cells begins
  size_t TableIndex = 0;  // the line of TableLines that CellBuffer has reached
  tPlayerNames RowPlayerNames;
  std::string id_;  // the deal being read
  const std::chrono::steady_clock::time_point until_;
  bool timeUp_ = false;
  int rows_ = 0;  // of the recap page
};
