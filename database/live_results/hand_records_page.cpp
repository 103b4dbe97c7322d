// A session's hand records: every board with its dealer, vulnerability and deal, no play.
#include "core/numbers.h"
#include "core/seats.h"
#include "database/bridge_file.h"
#include "database/live_results/hand_diagram.h"
#include "database/live_results/live_import.h"
#include "database/live_results/live_page_reader.h"
#include "database/live_results/live_page_text.h"

void TLivePageReader::ReadAcblBoardPage(std::vector<std::string> lines) {
  PageLines = std::move(lines);
  const size_t title = ReadTitle();
  LiveEventName = FirstTagText(PageLine(title + 1)) + "  -  " + FirstTagText(PageLine(title + 2));
  int counter = 0;
  // Each board's mark stands below its dealer and vulnerability and above its number.
  for (size_t mark = title; mark < PageLines.size(); ++mark) {
    if (PageLines[mark].find("'board-num'") == std::string::npos) continue;
    file_.TickReading();
    id_ = IntToStr(++counter);
    Store("Event", LiveEventName);
    Store("Site", "ACBL Live");
    Store("Date", LiveDateText);
    Store("Scoring", "MP");
    const std::string dealer = FirstTagText(PageLines[mark - 3]);
    const std::string vulnerable = FirstTagText(PageLines[mark - 2]);
    Store("Dealer", dealer.size() > 5 ? dealer.substr(5, 1) : "");
    Store("Vulnerable", vulnerable.size() > 5 ? vulnerable.substr(5) : "");
    ++mark;
    Store("Board", FirstTagText(PageLine(mark)));
    for (int seat = North; seat <= West; ++seat) Store(SeatNameConst[seat], SeatNames[seat]);
    Store("Contract", "");
    Store("Result", "");
    const std::string deal = ReadHandDiagram(PageLines, mark);
    if (deal.empty()) throw TMissingMark("hand diagram");
    Store("Deal", deal);
  }
  // A page without boards is of another kind.
  if (counter == 0) throw TMissingMark("'board-num'");
  file_.FlushGameRow(id_, rec_, true);
}
