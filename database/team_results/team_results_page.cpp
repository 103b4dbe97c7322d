#include "database/team_results/team_results_page.h"

#include <array>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/row_set.h"
#include "core/result_range.h"
#include "core/text_utils.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/lin_record.h"
#include "database/team_results/team_import.h"
#include "database/web_pages/html_text.h"

namespace {

// The pieces of a page line between its "|" marks; the mark that ends the line leaves an empty
// last piece, and an empty line has none.
std::vector<std::string> Pieces(std::string_view line) {
  std::vector<std::string> pieces;
  if (line.empty()) return pieces;
  size_t at = 0;
  for (size_t bar; (bar = line.find('|', at)) != std::string_view::npos; at = bar + 1)
    pieces.emplace_back(line.substr(at, bar - at));
  pieces.emplace_back(line.substr(at));
  return pieces;
}

struct TPageContract {
  std::string contract, declarer;
  int tricks = 0;
};

// "4SN-1" is 4S by North making 9, "3NS=" 3N by South making 9, "4HWx-2" 4HX by West making 8;
// none for a text of another form.
std::optional<TPageContract> ReadContract(const std::string& item) {
  if (item.size() < 4 || item[0] < '1' || item[0] > '7') return std::nullopt;
  const std::string declarer = UpperAscii(item.substr(2, 1));
  if (std::string_view("NESW").find(declarer) == std::string_view::npos) return std::nullopt;
  const std::string c = ReplaceAll(item.substr(0, 2) + item.substr(3), "x", "X");
  size_t p = c.find('=');
  if (p == std::string::npos) p = c.find('-');
  if (p == std::string::npos) p = c.find('+');
  if (p == std::string::npos || std::string_view("CDHSN").find(c[1]) == std::string_view::npos) return std::nullopt;
  const std::string doubled = c.substr(2, p - 2);
  if (doubled != "" && doubled != "X" && doubled != "XX") return std::nullopt;
  int tricks = c[0] - '0' + 6;
  if (c[p] != '=') {
    const std::optional<long long> by = TryStrToInt(c.substr(p + 1));
    const std::optional<int> made = by ? TricksMade(tricks, *by, c[p] == '+') : std::nullopt;
    if (!made) return std::nullopt;
    tricks = *made;
  }
  return TPageContract{c.substr(0, p), declarer, tricks};
}

class TTeamResultsPage {
 public:
  TTeamResultsPage(TBridgeINI& file, const std::string& page, TImportReport& report)
      : file_(file),
        rec_(file.DealRec),
        page_(page),
        report_(report),
        firstId_(file.DealRec.ID),
        nextId_(DealId(file.LastID())) {}
  int Read();
  // The bad escapes of the links read, for the page's one message.
  size_t BadEscapes() const { return badEscapes_; }

 private:
  void ReadUserName();
  void ReadLinks();
  // False when a team line names fewer than four players.
  bool ReadTeamLines(const std::string& first, const std::string& second);
  void ReadBoardLine(const std::vector<std::string>& items);
  void StoreTeamNames(const std::string& id, bool eastWest);

  TBridgeINI& file_;
  TFillRecord& rec_;
  const std::string& page_;
  TImportReport& report_;
  const std::string firstId_;
  long long nextId_;
  size_t boardCount_ = 0;           // board lines read so far: the index of the next board's link
  std::string user_;                // upper-cased; empty matches no one
  std::vector<std::string> links_;  // the hand-viewer links of the other table, as the page has them
  TRowSet openRoom_;                // the match's deals in order: a board's first is its open room's
  std::string ourTeam_, theirTeam_;
  bool teamsPending_ = false;  // team names read but not stored yet
  size_t badEscapes_ = 0;
};

int TTeamResultsPage::Read() {
  ReadUserName();
  if (page_.find("bbo=") == std::string::npos) {
    report_.Note(Msg("sb_teamexpired", "These team results are no longer available on the web."));
    return 2;
  }
  ReadLinks();
  // The match's deals, read once: a page of many board lines does not search the file for each. The
  // first deal of a board is its open room's; the closed rooms written come after it.
  openRoom_ = file_.Connection.Select("SELECT * FROM Game WHERE Event = ? AND Date = ? ORDER BY ID",
                                      {MatchEvent, MatchDate});
  std::vector<std::string> lines;
  HtmlToLines(page_, lines);
  // The last line is never a board's: a page cut short ends in a part of one.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    file_.TickReading(lines[i].size() + 1);
    const std::vector<std::string> items = Pieces(lines[i]);
    if (items.empty()) continue;
    const std::string& line = lines[i];
    if (UpperAscii(line).find(" TABLE|") != std::string::npos) {
      i += 5;  // a table's seats, which the board's hand-viewer link names again
    } else if (items.size() >= 6 && items[3] != "Vugraph Schedule") {
      ReadBoardLine(items);
    } else if ((line.size() > 2 && line.compare(2, 3, " - ") == 0) || items[0].find(':') + 1 == items[0].size()) {
      if (!ReadTeamLines(line, lines[i + 1])) return 2;
      ++i;
    }
  }
  return 0;
}

void TTeamResultsPage::ReadUserName() {
  const size_t at = page_.find("username=");
  if (at == std::string::npos) return;
  const size_t from = at + 9;
  user_ = UpperAscii(page_.substr(from, page_.find('"', from) - from));
}

void TTeamResultsPage::ReadLinks() {
  size_t close = page_.find('>');
  for (size_t p = page_.find("bbo="); p != std::string::npos; p = page_.find("bbo=", p + 10)) {
    // A link ends at the ">" of its anchor, and never beyond the next link's start; a page without
    // any ">" after it is not searched again for each link.
    if (close != std::string::npos && close < p) close = page_.find('>', p);
    const size_t end = std::min(close, page_.find("bbo=", p + 4));
    std::string link = page_.substr(p, end - p);
    file_.TickReading(link.size());
    // Kept as the page has it: the LIN reader decodes it, and counts its bad escapes.
    size_t ignored = 0;
    if (user_.empty() || UpperAscii(UrlDecode(link, ignored)).find(user_) == std::string::npos)
      links_.push_back(std::move(link));
  }
}

bool TTeamResultsPage::ReadTeamLines(const std::string& first, const std::string& second) {
  teamsPending_ = true;
  std::array<std::string, 2> names;
  std::array<bool, 2> ours{};
  for (int team = 0; team < 2; ++team) {
    const std::vector<std::string> items = Pieces(team == 0 ? first : second);
    std::string name(TrimControls(items.empty() ? std::string_view() : items[0]));
    if (name == ":")
      name = "# " + IntToStr(team + 1);
    else
      std::erase(name, ':');
    names[team] = name;
    const std::vector<std::string> players = Pieces(ReplaceAll(items.size() > 1 ? items[1] : "", " - ", "|"));
    if (players.size() < 4) return false;
    for (int k = 0; k < 4; ++k) ours[team] = ours[team] || (!user_.empty() && UpperAscii(players[k]) == user_);
  }
  ourTeam_.clear();
  theirTeam_.clear();
  for (int team = 0; team < 2; ++team)
    if (ours[team]) {
      ourTeam_ = names[team];
      theirTeam_ = names[1 - team];
    }
  return true;
}

void TTeamResultsPage::ReadBoardLine(const std::vector<std::string>& items) {
  // Both used up even when the board is not written: the next board has the next link.
  const std::string id = IntToStr(++nextId_);
  const size_t link = boardCount_++;
  const std::string& item = items[items.size() == 7 ? 4 : 3];
  const bool passed = item.starts_with('P') || item == "A==";
  const std::optional<TPageContract> contract = passed ? std::nullopt : ReadContract(item);
  if (!passed && !contract) return;
  if (!openRoom_.Locate("Board", items[0])) return;  // not played in the open room
  rec_.ReadTagsFromQuery(openRoom_);
  rec_.ID = id;
  const bool eastWest = !IsNorthSouth(rec_.FixedPlayerSeat());
  if (teamsPending_) StoreTeamNames(id, eastWest);

  // A number no bridge score reaches is not known.
  const std::string& scoreCell = items[items.size() == 6 ? 4 : 5];
  const long long score = StrToIntDef(scoreCell, 0);
  if (IsImpossibleResultValue(tpScore, scoreCell)) {
    file_.ReportImpossibleValue(id, "Score", scoreCell);
    rec_.ScoreValue = 0;
    rec_.Tags[tpScore] = "?";
  } else {
    rec_.ScoreValue = int32_t(eastWest ? -score : score);
    rec_.Tags[tpScore] = IntToStr(rec_.ScoreValue);
  }
  rec_.Tags[tpScoreIMP] = FloatToStr(0.0 - TryStrToFloat(rec_.Tags[tpScoreIMP]).value_or(0));
  // The players, auction, play and lead verdict of the open room are not this table's.
  for (int key : {tpWest, tpNorth, tpEast, tpSouth, tpAuction, tpPlay, tpDDLead}) rec_.Tags[key] = "?";
  if (contract) {
    rec_.Tags[tpContract] = contract->contract;
    rec_.Tags[tpDeclarer] = contract->declarer;
    rec_.DeclarerSeat = StrToSeat(contract->declarer);
    rec_.Result = rec_.Tags[tpResult] = IntToStr(contract->tricks);
  } else {
    rec_.Tags[tpContract] = "Pass";
    rec_.Tags[tpDeclarer] = "?";
    rec_.Result = rec_.Tags[tpResult] = "?";
  }
  file_.PendingID = id;
  file_.Dirty = true;
  if (link < links_.size()) badEscapes_ += ParseLinRecord(id, links_[link], report_);
  rec_.Tags[tpRoom] = "Closed";
  file_.Dirty = true;
  file_.FlushGameRow(id, rec_, false);
  file_.PendingID.clear();
}

void TTeamResultsPage::StoreTeamNames(const std::string& id, bool eastWest) {
  const std::string& openNS = eastWest ? theirTeam_ : ourTeam_;
  const std::string& openEW = eastWest ? ourTeam_ : theirTeam_;
  file_.SetDataValue(firstId_, "TeamNS", openNS);
  file_.SetDataValue(firstId_, "TeamEW", openEW);
  file_.SetDataValue(id, "TeamNS", openEW);
  file_.SetDataValue(id, "TeamEW", openNS);
  teamsPending_ = false;
}

}  // namespace

int ReadTeamResultsPage(TBridgeINI& file, TImportReport& report) {
  const TReadingInto reading(file, report);
  try {
    TTeamResultsPage page(file, TeamPage, report);
    const int result = page.Read();
    report.Note(UrlDecodeErrorsText(page.BadEscapes()));
    return result;
  } catch (const std::exception& e) {
    // The row being assembled is dropped, and the values of it written so far with it, which a
    // later deal of that ID would take for its own; the rows written before stay.
    const std::string dropped = std::exchange(file.PendingID, std::string());
    file.Dirty = false;
    if (FileRefusesWrites(e)) throw;
    if (!dropped.empty()) file.Connection.Exec("DELETE FROM Data WHERE ID = ?", {DealId(dropped)});
    report.Note(e.what());
    return 2;
  }
}
