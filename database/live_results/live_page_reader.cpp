/*
 * Gives the page readers their common tools: lines found by fixed marks, with TMissingMark thrown
 * instead of an index running out of range, and values stored under the deal being read.
 */
#include "database/live_results/live_page_reader.h"

#include <utility>

#include "core/dates.h"
#include "database/bridge_file.h"
#include "database/live_results/live_import.h"
#include "database/live_results/live_page_text.h"

TLivePageReader::TLivePageReader(TBridgeINI& file, std::string root, const THandViewerReader& readLink,
                                 TImportReport& report, std::chrono::steady_clock::time_point until)
    : file_(file), rec_(file.DealRec), root_(std::move(root)), readLink_(readLink), report_(report), until_(until) {}

size_t TLivePageReader::FindLine(const std::vector<std::string>& lines, size_t from, std::string_view mark) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(mark) != std::string::npos) return i;
  throw TMissingMark(std::string(mark));
}

const std::string& TLivePageReader::PageLine(size_t index) const {
  if (index >= PageLines.size()) throw TMissingMark("line " + std::to_string(index));
  return PageLines[index];
}

size_t TLivePageReader::ReadTitle() {
  // On a page of 150 lines or fewer the search finds nothing and throws. An unreadable date throws
  // too, before either date global has changed.
  const size_t title = FindLine(PageLines, 150, "<h1>");
  LiveEventDate = ReadLiveDate(FirstTagText(PageLines[title]));
  LiveDateText = FormatPbnDate(LiveEventDate);
  return title;
}

// Writes under id_, which a reader must therefore set first.
void TLivePageReader::Store(std::string_view key, std::string_view value) { file_.SetTag(id_, key, value, rec_); }
