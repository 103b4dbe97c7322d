// A pair's recap scores: the pair from the page's heading, then one deal per row of the results
// table, its deal from the row's hand-viewer link or else from the board's own page.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "core/calls.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/play_state.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/result_range.h"
#include "core/text_file_writer.h"
#include "core/text_utils.h"
#include "core/web_address.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/live_results/hand_diagram.h"
#include "database/live_results/live_import.h"
#include "database/live_results/live_page_reader.h"
#include "database/live_results/live_page_text.h"
#include "database/live_results/tricks_from_score.h"

void TLivePageReader::ReadAcblEventPage(std::vector<std::string> lines) {
  PageLines = std::move(lines);
  const size_t title = ReadTitle();
  const std::string titleText = FirstTagText(PageLines[title]);
  const size_t dash = titleText.find(" - ");
  LiveEventName = FirstTagText(PageLine(title + 1)) + "  -  " + FirstTagText(PageLine(title + 2)) +
                  (dash == std::string::npos ? "" : titleText.substr(dash + 3));

  const std::string& pairLine = PageLines[FindLine(PageLines, title, "orange-text")];
  const std::string caption = CaptionOfMarkedTag(pairLine, "orange-text");
  const std::string direction = caption.size() < 2 ? "" : caption.substr(caption.size() - 2);
  // Any other caption is no pair's: the page is of another kind.
  if (direction != "NS" && direction != "EW") throw TMissingMark("pair direction");
  PairDirection = direction;
  const TPairNames pair = ParsePairNames(pairLine);
  const int first = PairDirection == "EW" ? East : North;
  RowPlayerNames = {};
  RowPlayerNames[first] = pair.first;
  RowPlayerNames[PartnerOf(first)] = pair.second;

  ReadResultsTable();
  const auto nextRow = [this](size_t row) {
    while (row < TableLines.size() && TableLines[row].find("href=") == std::string_view::npos) ++row;
    return row;
  };
  size_t row = nextRow(0);
  if (row == TableLines.size()) throw TMissingMark("href=");
  ProgressSink& progress = ImportProgress();
  // Each row ends its table row; a line may end one and begin the next.
  rows_ = 0;
  for (auto line = TableLines.begin() + long(row); line != TableLines.end(); ++line)
    for (size_t end = line->find("</tr>"); end != std::string_view::npos; end = line->find("</tr>", end + 5)) ++rows_;
  progress.SetRange(0, rows_);
  TReadPump pump(1);  // each row, whose board page may take seconds
  for (int counter = 1; row < TableLines.size(); ++counter) {
    timeUp_ = timeUp_ || std::chrono::steady_clock::now() >= until_;
    if (timeUp_) break;
    id_ = IntToStr(counter);
    progress.SetPosition(counter - 1);
    pump.Tick();
    rows_ = std::max(rows_, counter);
    progress.SetCaption(Msg("sb_readingboard", "Reading board ") + IntToStr(counter) + Msg("sb_dealless", " of ") +
                        IntToStr(rows_));
    ReadRow(row);
    // From the line the row ended on, but never the row's own first line again.
    row = nextRow(std::max(TableIndex, row + 1));
  }
  file_.FlushGameRow(id_, rec_, true);
}

void TLivePageReader::ReadResultsTable() {
  const size_t start = FindLine(PageLines, FindLine(PageLines, 0, "<table") + 1, "<table");
  TableLines.clear();
  TableLines.reserve(PageLines.size() - start);
  for (size_t i = start + 1;; ++i) {
    const std::string& line = PageLine(i);
    if (line.find("</table>") != std::string::npos) return;
    TableLines.emplace_back(TrimControls(line));
  }
}

size_t TLivePageReader::FindInCells(std::string_view mark, size_t from) {
  for (;;) {
    const size_t found = CellBuffer.find(mark, from);
    if (found != std::string::npos) return found;
    if (++TableIndex >= TableLines.size()) throw TMissingMark(std::string(mark));
    // Only a mark that runs into the line appended can begin before it: a cell over many lines
    // is searched once.
    from = std::max(from, CellBuffer.size() - std::min(CellBuffer.size(), mark.size() - 1));
    CellBuffer += TableLines[TableIndex];
  }
}

std::string TLivePageReader::NextCell() {
  const size_t td = FindInCells("<td", CellStart);
  const size_t open = CellBuffer.find('>', td);
  const size_t start = open == std::string::npos ? CellBuffer.size() : open + 1;
  const size_t end = FindInCells("</td>", start);
  std::string cell = CellBuffer.substr(start, end - start);
  CellStart = end + 5;
  // The cells cut off go once they are half the buffer, so that many cells of one line cost their
  // length once.
  if (CellStart > CellBuffer.size() / 2) {
    CellBuffer.erase(0, CellStart);
    CellStart = 0;
  }
  return cell;
}

void TLivePageReader::ReadRow(size_t line) {
  rec_.ID = id_;
  Store("Event", LiveEventName);
  Store("Date", LiveDateText);
  // Scratch of the row before: a hand-viewer link fills the play and the auction.
  rec_.PlayList.clear();
  rec_.AuctionList.clear();

  CellBuffer = TableLines[line];
  CellStart = 0;
  TableIndex = line;
  const std::string firstCell = NextCell();
  const bool playLink = FirstTagText(firstCell).find("Play") != std::string::npos;
  const std::string boardCell = playLink ? NextCell() : firstCell;
  const auto board = TryStrToInt(FirstTagText(boardCell));
  if (!board || *board < 1 || *board > 999) throw TMissingMark("board number");
  const int boardNumber = int(*board);
  LiveBoardNumber = boardNumber;

  std::string link = boardCell;
  if (const size_t https = link.find("https:"); https != std::string::npos) link.erase(0, https);
  // Up to the closing quote before the ">".
  if (const size_t close = link.find('>'); close != std::string::npos) link.erase(close == 0 ? 0 : close - 1);
  // The page's own path after the service's root: "https://host/" + "/event/...".
  const size_t path = link.find("/event");
  const std::string boardPage = path == std::string::npos ? "" : root_ + link.substr(path);

  rec_.Contract = ContractFromCell(NextCell());
  rec_.ContractCode = ContractOfText(rec_.Contract);
  rec_.Declarer = std::string(TrimControls(NextCell()));
  rec_.DeclarerSeat = StrToSeat(rec_.Declarer);
  // The pair's plus, else its minus.
  std::string scoreText(TrimControls(NextCell()));
  if (scoreText.empty()) scoreText = TrimControls(NextCell());
  else NextCell();
  // A score no deal has is not known; the tag store says so when the row's Score is stored.
  const std::optional<int32_t> score = SameTextAscii(scoreText, "PASS") ? 0 : DealScoreOf(scoreText);
  rec_.Score = score ? scoreText : "?";
  rec_.ScoreValue = score.value_or(0) * (PairDirection == "EW" ? -1 : 1);
  const std::string matchpoints(TrimControls(NextCell()));
  const std::string percentage(TrimControls(NextCell()));
  const TPairNames opponents = ParsePairNames(NextCell());
  const int first = PairDirection == "EW" ? North : East;
  RowPlayerNames[first] = opponents.first;
  RowPlayerNames[PartnerOf(first)] = opponents.second;

  if (playLink) readLink_(id_, firstCell, report_);
  else ReadAcblHandPage(boardPage, score.has_value());

  // The row's own board and score: a link may name others.
  Store("Board", IntToStr(boardNumber));
  Store("Contract", rec_.Contract);
  Store("Declarer", rec_.Declarer);
  // The board number's, since a link's own key can be wrong.
  TVul vul;
  THand dealer;
  BoardDealerVul(boardNumber, vul, dealer);
  Store("Vulnerable", VulNameConst[int(vul)]);
  Store("Score", PairDirection + " " + scoreText);
  Store("Scoring", "MP");
  Store("ScoreMP", PairDirection + " " + matchpoints);
  Store("ScorePercentage", PairDirection + " " + percentage);
  // A path of the page's own leads to the service, so the link opens what was read; a whole
  // address is kept only on the service's host, else its path alone.
  const TWebAddress whole = ParseWebAddress(link), service = ParseWebAddress(root_);
  if (link.find("https:") != 0) Store("Link", boardPage.empty() ? link : boardPage);
  else Store("Link", IsAddressOnHost(whole, service.Host + ":" + service.Port) ? link : whole.Path);
}

void TLivePageReader::ReadAcblHandPage(const std::string& address, bool scoreKnown) {
  std::string dealer, deal;
  if (!FetchHandPage(address, dealer, deal)) return;
  rec_.Dealer = dealer;
  rec_.Deal = deal;
  Store("Room", "Open");
  // Without a score or a contract to read them from, the tricks stay unknown.
  if (scoreKnown && (rec_.ContractCode == PassCode || ContractLevel(rec_.ContractCode) > 0)) {
    // A score that does not fit the contract gives a count no hand takes, which the tag store
    // reads as unknown.
    const int tricks = TricksFromScore(rec_.DeclarerSeat, rec_.ScoreValue, rec_.ContractCode, LiveBoardNumber);
    DeclarerTricks = IsTrickCount(tricks) ? tricks : 0;
    Store("Result", IntToStr(tricks));
  } else {
    Store("Result", "?");
  }
  Store("Dealer", rec_.Dealer);
  Store("Deal", rec_.Deal);
  for (int seat = North; seat <= West; ++seat) Store(SeatNameConst[seat], RowPlayerNames[seat]);
}

bool TLivePageReader::FetchHandPage(const std::string& address, std::string& dealer, std::string& deal) {
  try {
    if (address.empty()) throw TMissingMark("board page");
    std::vector<std::string> lines;
    TFetchLimits limits = WindowFetch();
    limits.Until = until_;
    HttpGetLines(address, lines, limits);
    WriteTextFile((std::filesystem::path(AppDataDir) / LiveHandFileName).string(), lines);
    const size_t dealerLine = FindLine(lines, 100, "Dlr: ");
    size_t diagram = dealerLine + 1;
    deal = ReadHandDiagram(lines, diagram);
    if (deal.empty()) throw TMissingMark("hand diagram");
    const std::string& line = lines[dealerLine];
    dealer = line.substr(line.find("Dlr: ") + 5, 1);
    return true;
  } catch (const TMissingMark&) {
  } catch (const WebError& e) {
    // A server that does not answer in time would make every later board wait as long; when the
    // import's own time is up, the rows read so far are kept. The web library counts its time in
    // whole milliseconds, and may end a fetch bound by that time up to one before it.
    timeUp_ = e.End == TFetchEnd::TimedOut && std::chrono::steady_clock::now() + std::chrono::milliseconds(1) >= until_;
    if (e.End == TFetchEnd::Stopped || (e.End == TFetchEnd::TimedOut && !timeUp_)) throw;
  } catch (const InOutError&) {
  }
  // The row stays without its deal; the import counts such rows.
  return false;
}
