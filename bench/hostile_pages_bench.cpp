// Pages and links built to cost a reader the most (unclosed elements, "bbo=" without end, a cell
// over many lines, an anchor of many attributes, a cell of many "&", a link of many "&" items or
// notes, read alone and as the whole pasted import, a team page of many board lines, a club page
// or hand records of many boards, a results table's cell of many tags or rows past its grid, a
// page whose elements nest deep as the HTML view is given it, a LIN file of many boards or of
// notes, of a call of many explanations or of a megabyte of commas in a list, such a board as a link
// or a recap row's link, a stored auction of many notes, a commentary of many suit escapes, a page
// of a different fault in each row, a PBN play whose card names one note many times, that note given
// again and again, a PBN file that copies many tags to its deals with "##", one of many faulty
// lines), each read against a bare parse of the same bytes by the
// program's HTML tokenizer. Besides the time, each reading's peak memory above what the process held
// before it, and how its time grows from 256 KB to 1 MB.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/commentary_html.h"
#include "core/hand_seats.h"
#include "core/html_results_table.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_values.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/club_results/club_page.h"
#include "database/live_results/live_import.h"
#include "database/lin_reader.h"
#include "database/pbn_reader.h"
#include "database/live_results/live_page_reader.h"
#include "database/statistics/player_table.h"
#include "database/team_results/team_import.h"
#include "database/team_results/team_results_page.h"
#include "database/web_pages/hand_viewer_link.h"
#include "database/web_pages/html_text.h"
#include "peak_memory.h"
#include "ratio_reporter.h"
#include "repeated_text.h"

namespace fs = std::filesystem;

namespace {

const std::string Viewer = "https://www.bridgebase.com/tools/handviewer.html?";
const std::string Deal = "n=sakqhakqdakqcakqj&e=s234h234d234c2345&s=s5678h5678d5678c6&w=s9tjh9tjd9tjc789t&d=n&v=-";

// A recap row's Play cell whose anchor is followed by elements that never close.
std::string LinkCell(size_t bytes) { return "<a href=\"" + Viewer + Deal + "\">Play</a>" + Repeated("<span>", bytes); }

// The start of an anchor with as many distinct attributes as fill the bytes, "href" last.
std::string ManyAttributes(size_t bytes) {
  std::string tag = "<a";
  for (int n = 0; tag.size() < bytes; ++n) tag += " d" + IntToStr(n) + "=\"\"";
  return tag;
}

// A recap row's Play cell whose anchor has many attributes before its address.
std::string AnchorAttributes(size_t bytes) {
  return ManyAttributes(bytes) + " href=\"" + Viewer + Deal + "\">Play</a>";
}

// A pasted link of many "&" items.
std::string LinkItems(size_t bytes) { return Viewer + Deal + "&" + Repeated("nn=a&", bytes); }

// A pasted link whose play and auction are notes all through.
std::string LinkNotes(size_t bytes) {
  return Viewer + Deal + "&a=1s" + Repeated("(n)", bytes / 2) + "ppp&p=s2" + Repeated("{n}", bytes / 2);
}

// A team page whose hand-viewer links never end.
std::string TeamPageText(size_t bytes) { return "<html><body><a href=\"x?username=u\">u</a>" + Repeated("bbo=", bytes); }

// A team page of many board lines.
std::string TeamBoardsText(size_t bytes) {
  return "<html><body><a href=\"x?username=u\">u</a><a href=\"bbo=1\">1</a>" +
         Repeated("<tr><td>1</td><td>a</td><td>b</td><td>c</td><td>4SN=</td><td>420</td></tr>", bytes);
}

// A club page of many boards whose diagram, shared by all, stands at its end.
std::string ClubPageText(size_t bytes) {
  std::string page = "<Pre>\n\n\nBench Club Bench Club Session 1 November 12, 2024\n";
  for (int board = 1; page.size() < bytes; ++board) page += "<!-- Board " + IntToStr(board) + ": Diagram -->\n";
  page += "<td>N Deals</td><td style=\"font-family: serif\">Both</td>\n";
  for (int hand = 0; hand < 4; ++hand)
    page += "<td>&spades;<span style=\"margin-bottom: 0\">AK</span>&hearts;<span style=\"margin-bottom: 0\">2</span></td>\n";
  return page;
}

// A recap page whose first result cell runs over many lines.
std::vector<std::string> RecapLines(size_t bytes) {
  std::vector<std::string> lines(150);
  for (const char* line : {"<h1>Jul 21, 2024 - Open Pairs</h1>", "<h2>Bench Club</h2>", "<h3>Session 1</h3>",
                           "<h4><span class='orange-text'>7NS</span> 7NS - Ann Able &amp; Ben Baker</h4>", "<table>",
                           "<table>", "<tr><td><a href=\"/event/1/play/1\">Play</a>"})
    lines.emplace_back(line);
  for (size_t size = 0; size < bytes; size += 3) {  // many lines, and a cell that grows with them
    lines.emplace_back();
    lines.emplace_back("x");
  }
  for (const char* line : {"</td><td><a href=\"/event/1/board/1\">1</a></td><td>4S</td><td>N</td><td>420</td><td></td><td>5</td><td>50%</td>",
                           "<td>8EW - Cy Cole &amp; Di Dunn</td></tr>", "</table>"})
    lines.emplace_back(line);
  return lines;
}

// A recap page of one row, its Play cell and its opponents' names as given.
std::string RecapPage(const std::string& playCell, const std::string& opponents) {
  std::string page;
  for (int i = 0; i < 150; ++i) page += "<p>before the title</p>\n";
  return page + "<h1>Jul 21, 2024 - Open Pairs</h1>\n<h2>Bench Club</h2>\n<h3>Session 1</h3>\n" +
         "<h4><span class='orange-text'>7NS</span> 7NS - Ann Able &amp; Ben Baker</h4>\n<table>\n<table>\n<tr><td>" +
         playCell + "</td><td><a href=\"/event/1/board/1\">1</a></td><td>4S</td><td>N</td><td>420</td><td></td>" +
         "<td>5</td><td>50%</td>\n<td>8EW - " + opponents + "</td></tr>\n</table>\n";
}

// A session's hand records of many boards whose one diagram stands at the page's end.
std::string BoardPageText(size_t bytes) {
  std::string page;
  for (int i = 0; i < 150; ++i) page += "<p>before the title</p>\n";
  page += "<h1>Apr 25, 2026 - Saturday</h1>\n<h2>Bench Sectional</h2>\n<h3>Open Pairs</h3>\n";
  for (int board = 1; page.size() < bytes; ++board)
    page += "<span>Dlr: N</span>\n<span>Vul: None</span>\n</div>\n<div class='board-num'>\n<span>" +
            IntToStr(board) + "</span>\n";
  const std::string suit = "<span class=\"symbol\">s</span>";
  const std::string hand = suit + "AKQ" + suit + "AKQ" + suit + "AKQ" + suit + "AKQJ</div>\n";
  for (const std::string seat : {"north", "west", "east", "south"}) page += "<!-- " + seat + " hand -->\n" + hand;
  return page;
}

// A results table whose one cell is many tags and blanks.
std::string ResultsTableText(size_t bytes) {
  return "<table><tr><th>Names</th></tr><tr><td>" + Repeated("<b>Ann</b>    ", bytes) + "</td></tr></table>";
}

// A results table of many rows, far more than its grid holds.
std::string ResultsRowsText(size_t bytes) {
  return "<table><tr><th>Names</th><th>Score</th></tr>" + Repeated("<tr><td>Ann</td><td>420</td></tr>", bytes) +
         "</table>";
}

// A page of notes whose elements open and never close, each of its own name.
std::string DeepNotesText(size_t bytes) {
  std::string html;
  for (int n = 0; html.size() < bytes; ++n) html += "<x" + IntToStr(n) + ">w";
  return html;
}

// A LIN file of many boards, each with its alerts, its play and a comment.
std::string LinBoardsText(size_t bytes) {
  return Repeated("qx|o1|md|3SAKQHAKQDAKQCAKQJ,S234H234D234C2345,S5678H5678D5678C6|sv|o|"
                  "mb|1S|an|five or more|mb|p|mb|2S|mb|p|mb|p|mb|p|pc|S2|pc|S5|pc|S9|pc|SA|nt|well played|pg||\n",
                  bytes);
}

// A LIN board whose auction is calls with an explanation each, over many lines.
std::string LinNotesText(size_t bytes) {
  return "qx|o1|md|3SAKQHAKQDAKQCAKQJ,S234H234D234C2345,S5678H5678D5678C6|" + Repeated("mb|p|an|n|\n", bytes) +
         "pg||\n";
}

// A LIN board whose one call has explanation after explanation.
std::string LinAlertsText(size_t bytes) {
  return "qx|o1|md|3SAKQHAKQDAKQCAKQJ,S234H234D234C2345,S5678H5678D5678C6|mb|1C!|" + Repeated("an|n|", bytes) +
         "mb|p|mb|p|mb|p|pg||";
}

// A LIN text whose list of names or of results is a megabyte of commas.
std::string LinListText(const std::string& tag, size_t bytes) {
  return tag + "|" + std::string(bytes, ',') + "|qx|o1|md|3SAKQHAKQDAKQCAKQJ,S234H234D234C2345,S5678H5678D5678C6|" +
         "mb|1S|mb|p|mb|p|mb|p|pg||";
}

// A hand-viewer link that carries such a board as LIN.
std::string LinkLinAlerts(size_t bytes) { return Viewer + "lin=" + LinAlertsText(bytes); }

// A stored auction whose first call carries note after note.
std::string AuctionNotesText(size_t bytes) { return "N,1C" + Repeated("=1=", bytes) + ",Pass,Pass,Pass"; }

// A commentary of many lines full of suit escapes and LIN column marks.
std::string CommentaryText(size_t bytes) {
  return "first\r\n" + Repeated("^a\\S AK ^b\\H QJ ^c\\NT 3 !s !h @d @c\r\n", bytes) + "last";
}

// A PBN deal whose play names note 1 after its card again and again, and whose note 1 follows as
// often.
std::string PbnPlayNotesText(size_t bytes) {
  return "[Board \"1\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ 2345.234.234.234 6789.5678.5678.56 T.9TJ.9TJ.789TJ\"]\n"
         "[Play \"W\"]\nS2" + Repeated(" =1=", bytes / 2) + "\n" + Repeated("[Note \"1:again\"]\n", bytes / 2);
}

// A PBN file whose first deal gives so many tags with "##" that they fill the bytes, and then an
// eighth as many deals, each of which the tags would be copied to.
std::string PbnCopiesText(size_t bytes) {
  std::string text = "[Board \"1\"]\n";
  int tags = 0;
  for (; text.size() < bytes * 8 / 10; ++tags) text += "[Tag" + IntToStr(tags) + " \"##v\"]\n";
  text += "\n";
  for (int deal = 2; deal <= tags / 8 + 1; ++deal) text += "[Board \"" + IntToStr(deal) + "\"]\n\n";
  return text;
}

// A PBN deal followed by lines that are no tag, each a fault of its own.
std::string PbnFaultyLinesText(size_t bytes) {
  return "[Board \"1\"]\n[Deal \"N:AKQJ.AKQ.AKQ.AKQ 2345.234.234.234 6789.5678.5678.56 T.9TJ.9TJ.789TJ\"]\n" +
         Repeated("a line of no tag\n", bytes);
}

// A page of many rows, each with a fault of its own.
std::string RowFaultsText(size_t bytes) {
  std::string text;
  for (int row = 1; text.size() < bytes; ++row) text += "Unknown bids in row " + IntToStr(row) + "\n";
  return text;
}

// The program's HTML tokenizer over the bytes, every tag and text reported.
void BareParse(benchmark::State& state, const std::string& bytes) {
  size_t pieces = 0;
  MeasurePeak(state, [&] {
    TokenizeHtml(bytes, [&](std::string_view, std::string_view) { ++pieces; }, [&](std::string_view) { ++pieces; });
  });
  benchmark::DoNotOptimize(pieces);
}

// Messages are counted, not printed: a reader that shows one per row would otherwise be timed at
// the terminal's pace.
struct TSilentMessages : MessageSink {
  size_t shown = 0;
  void Show(const std::string&) override { ++shown; }
  bool AskYesNo(const std::string&) override { return false; }
};

struct Setup {
  fs::path folder = fs::temp_directory_path() / ("bench_hostile_pages_" + IntToStr(getpid()));
  Setup() {
    fs::create_directories(folder);
    InitDir = AppDataDir = folder.string();
    MatchEvent = "Bench Teams";
    MatchDate = "2024.01.01";
    CreateSeats();  // the main window's, which a link's play is laid out on
    BridgeFile = std::make_unique<TBridgeINI>((folder / "hostile.sql").string());
    // As the imports build their collections.
    BridgeFile->Connection.WriteNewFile();
  }
  ~Setup() {
    BridgeFile.reset();
    fs::remove_all(folder);
  }
};

TBridgeINI& File() {
  static Setup setup;
  return *BridgeFile;
}

// What one reading wrote goes again, so that every iteration starts from the same file; not timed,
// since an import commits what it read.
void Discard(TBridgeINI& file) {
  file.Connection.Rollback();
  file.Dirty = false;
  file.PendingID.clear();
  file.DealRec.Reset();
}

struct TCase {
  std::string name;
  std::function<std::string(size_t)> bytes;  // the page or link as one text
  std::function<void(const std::string&)> read;
};

// As the fetch gives a page: its lines.
std::vector<std::string> Lines(const std::string& text) {
  const std::vector<std::string_view> views = SplitLines(text);
  return {views.begin(), views.end()};
}

std::vector<TCase> Cases() {
  const auto readLink = [](const std::string& link) {
    File();  // opened before the reader looks for it
    TImportReport report;
    ReadHandViewerLink("1", link, report);
  };
  const auto readTeam = [](const std::string& page) {
    TeamPage = page;
    File().DealRec.ID = "1";
    TImportReport report;
    ReadTeamResultsPage(File(), report);
  };
  // A LIN text read as a file's lines, or as a link's or a record's text
  const auto readLin = [](const std::string& text) {
    TImportReport report;
    ImportLin(text, File(), "2024.01.01", File().DealRec, report);
  };
  const auto readRecap = [](const std::string& text) {
    static const THandViewerReader readLink = [](const std::string& id, const std::string& link,
                                                 TImportReport& report) { return ReadHandViewerLink(id, link, report); };
    TImportReport report;
    TLivePageReader reader(File(), "http://127.0.0.1:1/", readLink, report);
    reader.ReadAcblEventPage(Lines(text));
  };
  const auto readPbn = [](const std::string& text) {
    const std::shared_ptr<char[]> bytes(new char[text.size()]);
    std::copy(text.begin(), text.end(), bytes.get());
    TPbnReader(File(), File().DealRec, "hostile.pbn").Run({bytes, {bytes.get(), text.size()}});
  };
  const auto recapText = [](size_t bytes) {
    std::string text;
    for (const std::string& line : RecapLines(bytes)) text += line + "\n";
    return text;
  };
  return {
      {"LinkCell", LinkCell, readLink},
      {"AnchorAttributes", AnchorAttributes, readLink},
      {"LinkItems", LinkItems, readLink},
      {"LinkNotes", LinkNotes, readLink},
      {"TeamPage", TeamPageText, readTeam},
      {"TeamBoards", TeamBoardsText, readTeam},
      {"ClubPage", ClubPageText,
       [](const std::string& text) {
         const std::vector<std::string> lines = Lines(text);
         TImportReport report;
         ReadClubPage(lines, FindClubPageMark(lines), File(), "Fixed Player", "2024.11.12", report);
       }},
      {"RecapCell", recapText,
       [](const std::string& text) {
         static const THandViewerReader noLink = [](const std::string&, const std::string&, TImportReport&) { return 1; };
         TImportReport report;
         TLivePageReader reader(File(), "http://127.0.0.1:1/", noLink, report);
         reader.ReadAcblEventPage(Lines(text));
       }},
      {"RecapAnchor", [](size_t bytes) { return RecapPage(AnchorAttributes(bytes), "Cy Cole &amp; Di Dunn"); },
       readRecap},
      {"RecapEntities", [](size_t bytes) { return RecapPage(AnchorAttributes(0), Repeated("&", bytes)); }, readRecap},
      {"BoardPage", BoardPageText,
       [](const std::string& text) {
         static const THandViewerReader noLink;
         TImportReport report;
         TLivePageReader reader(File(), "http://127.0.0.1:1/", noLink, report);
         reader.ReadAcblBoardPage(Lines(text));
       }},
      {"ResultsTable", ResultsTableText, [](const std::string& html) {
         TImportReport report;
         HtmlTableToGrid(html, report);
       }},
      {"ResultsRows", ResultsRowsText, [](const std::string& html) {
         TImportReport report;
         HtmlTableToGrid(html, report);
       }},
      {"DeepNotes", DeepNotesText,
       [](const std::string& html) { benchmark::DoNotOptimize(HtmlWithinBounds(html, {})); }},
      {"LinBoards", LinBoardsText, readLin},
      {"LinNotes", LinNotesText, readLin},
      {"LinAlerts", LinAlertsText, readLin},
      {"LinNames", [](size_t bytes) { return LinListText("pn", bytes); }, readLin},
      {"LinResults", [](size_t bytes) { return LinListText("rs", bytes); }, readLin},
      {"LinkLinAlerts", LinkLinAlerts, readLink},
      {"RecapLinAlerts",
       [](size_t bytes) { return RecapPage("<a href=\"" + LinkLinAlerts(bytes) + "\">Play</a>", "Cy Cole &amp; Di Dunn"); },
       readRecap},
      {"AuctionNotes", AuctionNotesText,
       [](const std::string& auction) { benchmark::DoNotOptimize(NormalizeAuctionText(auction)); }},
      {"Commentary", CommentaryText,
       [](const std::string& text) {
         TCommentarySource source;
         source.Commentary = text;
         source.FromLinFile = true;
         std::string noticeFile;
         benchmark::DoNotOptimize(NotesToHtml(source, noticeFile));
       }},
      {"PbnPlayNotes", PbnPlayNotesText, readPbn},
      {"PbnCopies", PbnCopiesText, readPbn},
      {"PbnFaultyLines", PbnFaultyLinesText, readPbn},
      {"RowFaults", RowFaultsText,
       [](const std::string& text) {
         TImportReport report;
         for (std::string_view line : SplitLines(text)) report.Note(std::string(line));
         benchmark::DoNotOptimize(ImportReportText(report));
       }},
      // The whole pasted road: a new collection made, the link read into it and committed. Last, since
      // the collection it leaves open is the one the cases after it would read into.
      {"LinkNotesImport", LinkNotes,
       [](const std::string& link) {
         File();  // the folders, which the import makes its collection in
         TImportReport report;
         ImportWebHands(lpHandViewerLink, link,
                        [](const std::string& id, const std::string& text, TImportReport& linkReport) {
                          return ReadHandViewerLink(id, text, linkReport);
                        },
                        report);
       }},
  };
}

}  // namespace

int main(int argc, char** argv) {
  TSilentMessages messages;
  SetMessageSink(&messages);
  // The sizes the faults were seen at, and the largest page the goal holds for.
  const std::vector<size_t> sizes = {64 * 1024, 160 * 1024, 256 * 1024, 1024 * 1024};
  std::vector<RatioLine> ratios;
  std::vector<TimeLine> times;
  std::vector<CounterLine> memory;
  std::vector<GrowthLine> growths;
  for (const TCase& c : Cases()) {
    for (size_t size : sizes) {
      const std::string name = c.name + "_" + IntToStr(long(size / 1024)) + "KB";
      const auto text = std::make_shared<std::string>(c.bytes(size));
      const auto read = c.read;
      // both arms take the same bytes
      RegisterMedians("BM_" + name, 3, [text, read](benchmark::State& state) {
        MeasurePeak(state, [&] { read(*text); }, [] {
          if (BridgeFile) Discard(*BridgeFile);
        });
        CountWork(state, double(text->size()));
      })->Iterations(1);
      RegisterMedians("BM_BareParse_" + name, 3, [text](benchmark::State& state) {
        BareParse(state, *text);
        CountWork(state, double(text->size()));
      })->Iterations(1);
      ratios.push_back({"BM_" + name, "BM_BareParse_" + name, name + " / bare parse of the same bytes", ""});
      if (size == sizes.back()) {
        growths.push_back({"BM_" + name, "BM_" + c.name + "_256KB", c.name + " at 1 MB / at 256 KB", "4"});
        times.push_back({"BM_" + name, name, "1000"});
        memory.push_back({"BM_" + name, "peak_MB", name + " peak memory", "MB", "100"});
      } else {
        memory.push_back({"BM_" + name, "peak_MB", name + " peak memory", "MB", ""});
      }
    }
  }
  const int status = RunBenchmarksWithRatios(argc, argv, ratios, {}, times, {}, memory, growths);
  SetMessageSink(nullptr);
  return status;
}
