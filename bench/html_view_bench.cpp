// The HTML view of the results table and of the notes shown a page built to cost it the most (one
// word of a megabyte, "&amp" or "&#" without ";", pictures side by side, line breaks, list items,
// cells of one row, rows of a table, a table of rows inside one cell, non-breaking blanks, a
// commentary of LIN column marks, tables whose spans make millions of cells, spans written by
// character reference, tables within tables, lengths that make a page taller than its layout ever
// finishes), each against a bare document of Qt given a plain page of words
// and paragraphs of the same size, and the plain page in the view. Each showing is laid out whole;
// besides its time, its peak memory and how its time grows from 256 KB to 1 MB.
#include <QAbstractTextDocumentLayout>
#include <QTextDocument>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/commentary_html.h"
#include "core/numbers.h"
#include "display/html_view.h"
#include "peak_memory.h"
#include "ratio_reporter.h"
#include "repeated_text.h"
#include "window_bench.h"

namespace {

std::string InOneCell(const std::string& html) { return "<table><tr><td>" + html + "</td></tr></table>"; }

// Paragraphs of words, as a long page of notes is written.
std::string PlainPage(size_t bytes) {
  return Repeated("<p>The lead of the king of spades held, and declarer drew trumps in three rounds.</p>\n", bytes);
}

// A commentary of LIN column marks, each a run of non-breaking blanks, as the notes window is given it.
std::string ColumnMarks(size_t bytes) {
  TCommentarySource source;
  source.Commentary = "first\r\n^a" + Repeated("^z", bytes) + "\r\nlast";
  source.FromLinFile = true;
  std::string noticeFile;
  return NotesToHtml(source, noticeFile).Html;
}

// A table of 200 rows under one title cell that spans 9,999 columns.
std::string TitleSpan() {
  std::string rows;
  for (int n = 0; n < 200; ++n) rows += "<tr><td>Ann</td><td>" + IntToStr(n) + "</td></tr>";
  return "<table><tr><td colspan=\"9999\">Results</td></tr>" + rows + "</table>";
}

// 200 rows of a cell that spans 2,000 columns and 2,000 rows: each row starts past the cells above.
std::string WideTallCells() {
  std::string rows;
  for (int n = 0; n < 200; ++n) rows += "<tr><td colspan=\"2000\" rowspan=\"2000\">x</td></tr>";
  return "<table>" + rows + "</table>";
}

struct TCase {
  std::string name;
  std::function<std::string(size_t)> html;
};

const std::vector<TCase> Cases = {
    {"Plain", PlainPage},
    {"Word", [](size_t bytes) { return InOneCell(std::string(bytes, 'x')); }},
    {"Amps", [](size_t bytes) { return Repeated("&amp", bytes); }},
    {"Refs", [](size_t bytes) { return Repeated("&#", bytes); }},
    {"Pictures", [](size_t bytes) { return Repeated("<img>", bytes); }},
    {"Breaks", [](size_t bytes) { return Repeated("<br>", bytes); }},
    {"Items", [](size_t bytes) { return "<ul>" + Repeated("<li>", bytes); }},
    {"Cells", [](size_t bytes) { return "<table><tr>" + Repeated("<td>a</td>", bytes); }},
    {"Rows", [](size_t bytes) { return "<table>" + Repeated("<tr><td>Ann</td><td>420</td></tr>", bytes) + "</table>"; }},
    {"RowsInACell", [](size_t bytes) { return InOneCell("<table>" + Repeated("<tr><td>Ann</td></tr>", bytes)); }},
    {"Blanks", [](size_t bytes) { return "<p>" + Repeated("&nbsp;", bytes); }},
    {"ColumnMarks", ColumnMarks},
    // tables whose spans make far more cells than tags, one after the other
    {"TitleSpan", [](size_t bytes) { return Repeated(TitleSpan(), bytes); }},
    {"WideTallCells", [](size_t bytes) { return Repeated(WideTallCells(), bytes); }},
    {"LoneWideCell", [](size_t bytes) { return Repeated("<table><tr><td colspan=\"100000\">x</td></tr></table>", bytes); }},
    // spans whose digits are character references, which the view decodes before it reads them
    {"RefSpans", [](size_t bytes) { return Repeated("<table>" + Repeated("<tr><td colspan=\"&#57;999\" rowspan=&#57;999>x</td></tr>", 14000) + "</table>", bytes); }},
    // tables within tables, each of which doubles the layout of what it holds
    {"NestedTables", [](size_t bytes) { return Repeated("<table><tr><td>w", bytes); }},
    {"FourTablesOpen", [](size_t bytes) { return "<table><tr><td><table><tr><td><table><tr><td><table><tr><td>" + PlainPage(bytes); }},
    // lengths that make a page taller than the layout ever finishes
    {"TallLines", [](size_t bytes) { return Repeated("<p style=\"line-height:10000000px\">a<br>b</p>", bytes); }},
    {"WideBorders", [](size_t bytes) { return Repeated("<table border=2147483647 cellspacing=2147483647><tr><td>a</td></tr></table>", bytes); }},
};

// The document laid out whole at the width of the view: what a showing costs.
void LayOut(QTextDocument& document) { benchmark::DoNotOptimize(document.documentLayout()->documentSize()); }

void ShowInView(benchmark::State& state, const std::string& html) {
  MeasurePeak(state, [&] {
    THtmlView view;
    view.resize(534, 120);
    view.ShowHtml(html);
    LayOut(*view.document());
  });
  CountWork(state, double(html.size()));
}

// Qt's own document given a plain page, nothing bounded.
void ShowBare(benchmark::State& state, const std::string& html) {
  MeasurePeak(state, [&] {
    QTextDocument document;
    document.setTextWidth(520);
    document.setHtml(QString::fromUtf8(html.data(), qsizetype(html.size())));
    LayOut(document);
  });
  CountWork(state, double(html.size()));
}

}  // namespace

int main(int argc, char** argv) {
  TWindowBench bench(argc, argv);
  const std::vector<size_t> sizes = {256 * 1024, 1024 * 1024};
  std::vector<RatioLine> ratios;
  std::vector<TimeLine> times;
  std::vector<CounterLine> memory;
  std::vector<GrowthLine> growths;
  for (size_t size : sizes) {
    const std::string bare = "BM_BarePlain_" + IntToStr(long(size / 1024)) + "KB";
    auto plain = std::make_shared<std::string>(PlainPage(size));
    plain->resize(size);
    RegisterMedians(bare, 3, [plain](benchmark::State& state) { ShowBare(state, *plain); })->Iterations(1);
    for (const TCase& c : Cases) {
      const std::string name = c.name + "_" + IntToStr(long(size / 1024)) + "KB";
      // every page just as long as the plain one, so that both arms take the same bytes
      auto html = std::make_shared<std::string>(c.html(size));
      html->resize(size);
      RegisterMedians("BM_View_" + name, 3, [html](benchmark::State& state) { ShowInView(state, *html); })
          ->Iterations(1);
      ratios.push_back({"BM_View_" + name, bare, name + " in the view / a plain page in Qt's document", ""});
      const bool largest = size == sizes.back();
      memory.push_back({"BM_View_" + name, "peak_MB", name + " peak memory", "MB", largest ? "100" : ""});
      if (largest) {
        times.push_back({"BM_View_" + name, name + " shown", "1000"});
        growths.push_back({"BM_View_" + name, "BM_View_" + c.name + "_256KB", c.name + " at 1 MB / at 256 KB", "4"});
      }
    }
  }
  growths.push_back({"BM_BarePlain_1024KB", "BM_BarePlain_256KB", "a plain page in Qt's document at 1 MB / at 256 KB", "4"});
  memory.push_back({"BM_BarePlain_1024KB", "peak_MB", "a plain page of 1 MB in Qt's document peak memory", "MB", ""});
  times.push_back({"BM_BarePlain_1024KB", "a plain page of 1 MB in Qt's document", "1000"});
  return RunBenchmarksWithRatios(argc, argv, ratios, {}, times, {}, memory, growths);
}
