/*
 * Reads an HTML results table into the shared ScoreCells and ScoreHeaders. HtmlTableToGrid first
 * replaces some entities in the whole text, then steps through the table tags with TableScanner
 * and cuts out what lies between a cell's start and end tag. Header cells go to ScoreHeaders by
 * column, data cells to ScoreCells by row and column. ScoreHeaders is cleared on entry but
 * ScoreCells is not, so old cells remain unless the caller empties them.
 */
#include "core/html_results_table.h"

#include "core/html_references.h"
#include "core/messages.h"
#include "core/program_state.h"
#include "core/text_utils.h"

tHTMLgrid ScoreCells;
tHeaders ScoreHeaders;
[[maybe_unused]] const bool scoreCellsJoined = JoinProgramReset([] {
  ScoreCells = {};
  ScoreHeaders = {};
});

namespace {

// Holds a reference to the text, which must stay alive and unchanged while scanning. After
// NextTag, tagStart is the tag's "<" and pos lies just past its ">", so a cell's content runs from
// pos at its start tag to tagStart at its end tag.
struct TableScanner {
  const std::string& text;
  size_t pos = 0, tagStart = 0;
  std::string tagName;
  int colspan = 1;

  // The next table tag; false at the end of the text.
  bool NextTag() {
    for (;;) {
      size_t p = text.find('<', pos);
      if (p == std::string::npos) return false;
      size_t q = text.find('>', p);
      if (q == std::string::npos) return false;
      tagStart = p;
      std::string inner = UpperAscii(std::string(TrimControls(std::string_view(text).substr(p + 1, q - p - 1))));
      pos = q + 1;
      tagName = inner.substr(0, inner.find(' '));
      bool opening = tagName == "TH" || tagName == "TD" || tagName == "TR";
      if (!opening && tagName != "/TH" && tagName != "/TD" && tagName != "/TR" && tagName != "/TABLE") continue;
      if (opening) colspan = ColspanOf(inner);
      return true;
    }
  }

  static int ColspanOf(const std::string& inner) {
    size_t at = inner.find("COLSPAN");
    if (at == std::string::npos) return 1;
    // Twelve characters are enough for COLSPAN="3"; the part after "=" is unquoted and its first
    // digit taken, so the result is 1 to 9.
    std::string s = inner.substr(at, 12);
    size_t eq = s.find('=');
    s = eq == std::string::npos ? std::string() : Unquote(s.substr(eq + 1, 5));
    // a value that does not begin with a digit counts as no span
    return !s.empty() && s[0] >= '1' && s[0] <= '9' ? s[0] - '0' : 1;
  }
};

// A cell's text with its character references read, after its tags are gone.
std::string CellText(const std::string& html) {
  // Tags go before references are decoded, so that "&lt;b&gt;" survives as the text "<b>" and is
  // not removed as a tag.
  return std::string(TrimControls(DecodeHtmlEntities(CleanCellText(html))));
}

void StoreCell(int row, int col, const std::string& text, TImportReport& report) {
  if (row >= 50 || col >= 16) {
    report.Note(Msg("shtml_toomanycells", "Too many cols or rows"));
    return;
  }
  ScoreCells[row][col] = CellText(text);
}

void SetHeader(int column, const std::string& h) {
  // A spanned header can reach past the last column; such names are dropped without a note.
  if (column >= 0 && column < 16) ScoreHeaders[column] = h;
}

}  // namespace

std::string Unquote(const std::string& text) {
  std::string t(TrimControls(text));
  // A lone quote is too short to be a pair and stays; two quotes give an empty text.
  if (t.size() > 1 && t[0] == '"') return t.substr(1, t.size() - 2);
  return t;
}

std::string CleanCellText(std::string text) {
  // One pass: a tag goes (a "<" that no ">" follows stays, with the rest), a line break is a blank,
  // and a run of blanks one blank.
  std::string clean;
  clean.reserve(text.size());
  bool tagsLeft = true;  // false once a "<" had no ">" after it
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '<' && tagsLeft) {
      const size_t gt = text.find('>', at);
      // Once one search finds no ">", no later one can, so the flag saves scanning the rest again
      // for each "<".
      tagsLeft = gt != std::string::npos;
      if (tagsLeft) {
        at = gt;
        continue;
      }
    }
    const char c = text[at] == '\r' || text[at] == '\n' ? ' ' : text[at];
    // Compares with the output, not the input, so blanks on both sides of a removed tag merge too.
    if (c != ' ' || clean.empty() || clean.back() != ' ') clean += c;
  }
  return std::string(TrimControls(clean));
}

int HtmlTableToGrid(std::string html, TImportReport& report) {
  ScoreHeaders = {};
  static const char* const entities[][2] = {
      {"&nbsp;", ""},   {"&thinsp;", ""}, {"&hearts;", "H"}, {"&spades;", "S"},
      {"&diams;", "D"}, {"&clubs;", "C"}, {"<span style=\"color: red\">", ""}, {"</span>", ""},
      {"&minus;", "-"}, {"&times;", "X"}};
  // Runs before any decoding, so these become plain letters and signs or vanish, where CellText
  // would give the Unicode characters.
  for (auto& e : entities) html = ReplaceAll(std::move(html), e[0], e[1]);

  TableScanner scan{html, 0, 0, {}, 1};
  int row = 0, column = 0;
  size_t cellStart = 0;
  std::string lastCellKind;
  while (scan.NextTag()) {
    const std::string& tag = scan.tagName;
    if (tag == "TR") {
      column = 0;
    } else if (tag == "/TR") {
      // a row ending in a header cell is a header row
      if (lastCellKind != "TH") ++row;
    } else if (tag == "TD" || tag == "TH") {
      lastCellKind = tag;
      cellStart = scan.pos;
    } else if (tag == "/TH") {
      std::string text = html.substr(cellStart, scan.tagStart - cellStart);
      // An empty, "N-S" or "E-W" header takes no column, so the headers after it move left.
      if (!text.empty() && text != "N-S" && text != "E-W") {
        std::string h = CellText(text);
        if (!h.empty() && h != " ") {
          SetHeader(column, h);
          if (scan.colspan == 2) SetHeader(column + 1, h);
          else if (scan.colspan == 3 && text == "Contract") {
            // One "Contract" header over three columns names each of them: at column 2 it fills 2,
            // 3 and 4, and the next header goes to 5.
            SetHeader(column + 1, "Declarer");
            SetHeader(column + 2, "Result");
          }
          column += scan.colspan;
        }
      }
      scan.colspan = 1;
    } else if (tag == "/TD") {
      StoreCell(row, column, html.substr(cellStart, scan.tagStart - cellStart), report);
      ++column;
    } else {  // "/TABLE"
      break;
    }
  }
  return row;
}
