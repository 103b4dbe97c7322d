#include "database/club_results/club_page.h"

#include <algorithm>
#include <array>
#include <exception>
#include <map>
#include <string_view>
#include <unordered_map>

#include "core/comma_text.h"
#include "core/dates.h"
#include "core/html_references.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/progress.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/club_results/club_page_text.h"

namespace {

constexpr size_t None = std::string::npos;

// A page that ends inside a results table was cut in its download.
struct TCutPage {};

class TClubPageReader {
 public:
  TClubPageReader(const std::vector<std::string>& lines, TBridgeINI& file, const std::string& fixedPlayer,
                  const std::string& addressDate, TImportReport& report)
      : lines_(lines), file_(file), rec_(file.DealRec), lowerName_(LowerAscii(fixedPlayer)),
        addressDate_(addressDate), report_(report) {
    // The lines searched for whole, and the results of each board, are found once: a page of many
    // boards is not searched again from its start for each board.
    for (size_t i = 0; i < lines_.size(); ++i) {
      const std::string_view line = lines_[i];
      file_.TickReading(line.size() + 1);
      if (line.size() <= 64 && (line.starts_with("<!-- ") || SameTextAscii(line, "<Pre>")))
        markerLines_.emplace(LowerAscii(std::string(line)), i);
      const size_t at = line.find(ResultsMark);
      if (at == None) continue;
      size_t digits = at + ResultsMark.size();
      while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
      if (const auto board = TryStrToInt(line.substr(at + ResultsMark.size(), digits - at - ResultsMark.size())))
        resultLines_[*board].push_back(i);
    }
  }

  bool ParseBridgeComposerPage(size_t markLine);
  bool ReadDiagramPage(bool isACBLmerge);

 private:
  // Every search ends at the page's last line: none reads past it. A search that starts between
  // the start and the answer of the one before for the mark has that answer, so that the boards,
  // each searched from its own line on, read the page once.
  size_t FindLine(size_t from, std::string_view mark) const {
    TSearch& last = searched_[std::string(mark)];
    // No line from the last search's start up to its answer holds the mark.
    if (last.from != None && from >= last.from && (last.found == None || from <= last.found)) return last.found;
    size_t i = from;
    while (i < lines_.size() && lines_[i].find(mark) == std::string::npos) ++i;
    last = {from, i < lines_.size() ? i : None};
    return last.found;
  }
  // The first line that is text, case ignored: a board's marker or "<Pre>".
  size_t FindWholeLine(std::string_view text) const {
    const auto found = markerLines_.find(LowerAscii(std::string(text)));
    return found == markerLines_.end() ? None : found->second;
  }
  const std::string& Line(size_t i) const {
    static const std::string beyond;
    return i < lines_.size() ? lines_[i] : beyond;
  }
  static std::string Marker(int board, const char* what) {
    return "<!-- Board " + IntToStr(board) + ": " + what + " -->";
  }

  void ReadComposerHeader(size_t header);
  // The diagram after the board's marker; the line of its last hand, or None when the dealer or a
  // hand is not there.
  size_t ReadDiagram(size_t marker);
  // The board's results table as one text, the fixed player's row giving the result.
  std::string ComposerResults(int board, bool handStyle);
  std::string DiagramResults(int board, size_t from) const;
  void StoreBoard(int board, const std::string& htmlScores);
  void Store(std::string_view key, std::string_view value) { file_.SetTag(id_, key, value, rec_); }

  static constexpr std::string_view ResultsMark = "RESULTS OF BOARD ";

  struct TSearch {
    size_t from = None, found = None;  // from None: not searched yet
  };

  const std::vector<std::string>& lines_;
  mutable std::map<std::string, TSearch> searched_;        // the last search for each mark
  std::unordered_map<std::string, size_t> markerLines_;     // lower-cased, each at its first line
  std::map<long long, std::vector<size_t>> resultLines_;  // by board, the lines of its results mark
  TBridgeINI& file_;
  TFillRecord& rec_;
  const std::string lowerName_;
  const std::string addressDate_;
  TImportReport& report_;
  std::string id_;
  std::string event_, site_, date_, scoring_ = "MP";
  std::string dealer_, vulnerable_, deal_;
  TClubResult result_;
  std::vector<std::string> cells_;
};

void TClubPageReader::ReadComposerHeader(size_t header) {
  const std::string& line = lines_[header];
  const size_t close = line.find('>');
  const std::string text = close == None ? line : close + 1 == line.size() ? Line(header + 4) : line.substr(close + 1);
  if (text.starts_with("EVENT>")) {
    event_ = TextAfterTag(text, "EVENT>") + " | " + TextAfterTag(text, "SESSION>") + " | " +
             TextAfterTag(text, "SECTION>");
    date_ = PbnDateFromText(TextAfterTag(Line(header + 6), "DATE>"));
    site_ = TextAfterTag(Line(header + 10), "CLUB>");
    scoring_ = Line(header + 12).starts_with("I") ? "IMP" : "MP";
    return;
  }
  if (const size_t session = text.find(" Session"); session != None) {
    event_ = text.substr(0, session + 1);
    date_ = PbnDateFromText(session + 9 < text.size() ? std::string_view(text).substr(session + 9) : "");
  } else {
    date_ = addressDate_;  // the event stays the recap's first line
  }
  site_ = "-";
  scoring_ = "MP";
}

size_t TClubPageReader::ReadDiagram(size_t marker) {
  const size_t dealerLine = FindLine(marker + 1, "Deals<");
  if (dealerLine == None) return None;
  const std::string& line = lines_[dealerLine];
  const size_t deals = line.find("Deals<");
  const size_t close = line.find('>', deals < 8 ? 0 : deals - 8);
  dealer_ = close == None || close + 1 >= line.size() ? "" : line.substr(close + 1, 1);
  static constexpr std::string_view vulMark = "serif\">";
  const size_t vul = close == None ? None : line.find(vulMark, close + 10);
  vulnerable_ = VulFromText(vul == None ? "" : std::string_view(line).substr(vul + vulMark.size(), 2));
  // The diagram shows North, then West and East, then South.
  std::array<std::string, 4> hands;
  size_t at = dealerLine;
  for (int seat : {0, 3, 1, 2}) {
    at = FindLine(at + 1, ">&spades;");
    if (at == None) return None;
    hands[size_t(seat)] = DiagramHandText(lines_[at]);
  }
  deal_ = "N:" + hands[0] + " " + hands[1] + " " + hands[2] + " " + hands[3];
  return at;
}

std::string TClubPageReader::ComposerResults(int board, bool handStyle) {
  const size_t marker = FindWholeLine(Marker(board, "Results"));
  if (marker == None) return "";
  size_t start = marker + 3;
  if (handStyle) {
    start = marker + 4;
    for (size_t i = marker + 1; i <= marker + 3; ++i)
      if (Line(i).starts_with("<table ")) {
        start = i;
        break;
      }
  }
  const size_t end = FindLine(start + 1, "</table>");
  // A table that runs into another board's marker has lost its end as well.
  const size_t nextBoard = FindLine(start + 1, "<!-- Board ");
  if (start >= lines_.size() || end == None || (nextBoard != None && nextBoard < end)) throw TCutPage();
  std::string html;
  for (size_t i = start; i < end; ++i) {
    file_.TickReading(lines_[i].size() + 1);
    ResultRowText(lowerName_, lines_[i], cells_, result_);
    // An empty cell keeps its place when the table is read back.
    html += ReplaceAll(lines_[i], "></td", ">&nbsp;</td");
  }
  return html;
}

std::string TClubPageReader::DiagramResults(int board, size_t from) const {
  // Board 1 is not the start of board 10: the lines are found by the whole number after the mark.
  const auto found = resultLines_.find(board);
  if (found == resultLines_.end()) return "";
  const auto line = std::lower_bound(found->second.begin(), found->second.end(), from);
  if (line == found->second.end()) return "";
  const size_t i = *line;
  std::vector<std::string> results = {lines_[i].substr(lines_[i].find(ResultsMark))};
  // Up to the rule after them, and never into another board's results.
  for (size_t j = i + 1; j + 1 < lines_.size() && lines_[j].find("<hr>") == None && lines_[j].find(ResultsMark) == None;
       ++j) {
    file_.TickReading(lines_[j].size() + 1);
    results.push_back(lines_[j]);
  }
  return CommaText(results);
}

void TClubPageReader::StoreBoard(int board, const std::string& htmlScores) {
  id_ = IntToStr(board);
  // The page's text, its character references read.
  Store("Event", DecodeHtmlEntities(event_));
  Store("Site", DecodeHtmlEntities(site_));
  Store("Date", date_);
  Store("Board", id_);
  Store("Dealer", dealer_);
  Store("Vulnerable", vulnerable_);
  Store("Deal", deal_);
  Store("Scoring", scoring_);
  Store("Auction", "");
  Store("HTMLScores", htmlScores);
  Store("Declarer", result_.Declarer);
  Store("Contract", result_.Contract);
}

bool TClubPageReader::ParseBridgeComposerPage(size_t markLine) {
  const size_t recap = FindLine(markLine, "bcrecap");
  if (recap == None) return true;
  event_ = Line(recap + 1);
  const size_t recapEnd = FindLine(recap + 1, "</pre>");
  if (recapEnd == None) return true;
  size_t header = recapEnd;
  while (header < lines_.size() && lines_[header].find("<h1 class=\"bchd\"") == None &&
         lines_[header].find("bchand") == None)
    ++header;
  if (header == lines_.size()) return true;
  const bool handStyle = lines_[header].find("bchd") == None;
  ReadComposerHeader(header);
  for (int board = 1;; ++board) {
    const size_t marker = FindWholeLine(Marker(board, "Diagram"));
    // A board without its dealer or hands ends the page; the boards before it stand.
    if (marker == None || ReadDiagram(marker) == None) break;
    result_ = TClubResult();
    const std::string html = ComposerResults(board, handStyle);
    StoreBoard(board, html);
  }
  file_.FlushGameRow(id_, rec_, true);
  return true;
}

bool TClubPageReader::ReadDiagramPage(bool isACBLmerge) {
  file_.Connection.Commit();
  const size_t pre = FindWholeLine("<Pre>");
  if (pre == None || pre + 3 >= lines_.size()) return false;
  const std::string& title = lines_[pre + 3];
  const size_t session = title.find("Session");
  if (session != None) date_ = ClubDateText(session + 8 < title.size() ? title.substr(session + 8) : "", report_);
  // The title names the event twice before "Session".
  const std::vector<std::string> words = SplitToList(' ', title.substr(0, session == None ? 6 : session + 7));
  for (size_t i = 0; i < words.size() / 2; ++i) event_ += words[i] + " ";
  for (int board = 1;; ++board) {
    const size_t marker = FindWholeLine(Marker(board, "Diagram"));
    if (marker == None) break;
    const size_t lastHand = ReadDiagram(marker);
    if (lastHand == None) return false;
    StoreBoard(board, isACBLmerge ? "" : DiagramResults(board, lastHand + 1));
  }
  file_.FlushGameRow(id_, rec_, true);
  return true;
}

}  // namespace

TClubPageMark FindClubPageMark(const std::vector<std::string>& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.find("Created by ACBLmerge") != None) return {cpACBLmerge, i};
    if (line.find("BridgeComposer Version") != None) return {cpBridgeComposer, i};
    if (line.find("<!-- Board 1: Diagram -->") != None) return {cpDiagram, i};
  }
  return {};
}

bool PageHasHtml401(const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    if (line.find("HTML 4.01") != None) return true;
  return false;
}

std::string AddressDateText(const std::string& webAddress) {
  const std::string_view tail = std::string_view(webAddress).substr(webAddress.rfind('/') + 1);
  auto part = [&](size_t at) { return at < tail.size() ? std::string(tail.substr(at, 2)) : std::string(); };
  return "20" + part(0) + "." + part(2) + "." + part(4);
}

bool ReadClubPage(const std::vector<std::string>& lines, const TClubPageMark& mark, TBridgeINI& file,
                  const std::string& fixedPlayer, const std::string& addressDate, TImportReport& report) {
  const TReadingInto reading(file, report);
  TClubPageReader reader(lines, file, fixedPlayer, addressDate, report);
  try {
    switch (mark.Kind) {
      case cpBridgeComposer: return reader.ParseBridgeComposerPage(mark.Line);
      case cpACBLmerge: return reader.ReadDiagramPage(true);
      case cpDiagram: return reader.ReadDiagramPage(false);
      case cpNone: return false;
    }
  } catch (const TCutPage&) {
  } catch (const ReadStopped&) {
    throw;  // the player's Esc, which the import says instead of a fault of the page
  } catch (const std::exception& e) {
    report.Note(ErrorWords(e));
  }
  return false;
}
