#pragma once
// The plain text of an HTML page: every run of text between tags becomes one piece followed by
// "|", and a line ends at each line break, paragraph end, division end and table-row end. Script
// and button contents are left out. The readers of results pages find their rows by these marks.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/html_references.h"

// Walks the page as a browser's tokenizer does and reports, in document order, each tag (upper
// cased and as written, comments and declarations included) and each run of text between tags.
// A "<" that starts no tag is text; a tag or comment left open at the end runs to the end; the
// content of a script or style element is one run of text, whatever "<" it holds.
void TokenizeHtml(std::string_view html, const std::function<void(std::string_view upperTag, std::string_view tag)>& onTag,
                  const std::function<void(std::string_view text)>& onText);

// The value of the first attribute called name (ASCII case ignored) of a start tag from "<" to its
// ">", as a browser's tokenizer reads the tag: as written, its quotes included and its character
// references not decoded. None when the tag has no such attribute or does not close. One pass,
// however many attributes the tag has.
std::optional<std::string_view> AttributeValueText(std::string_view tag, std::string_view name);

// The page as a view whose own parser takes time that grows with the square of the depth, and of
// the items of a list, can read it: a start tag that would open an element deeper than Depth is
// left out, with its end tag; an item of a list past its first ListItems starts a line ("<br>")
// instead. Text, comments and every other tag stay as written. Elements that HTML closes by
// themselves (a "p", "li", "td" or "tr" followed by another, a "p" by a block) count as closed.
// The view's line breaking, too, takes the square of a run of text without a place to break (a
// long word, pictures side by side, non-breaking blanks), and its memory grows with every line:
// after Run characters without a blank a zero-width blank ("&#8203;") gives it a place to break;
// a character reference is written as numbers of what it stands for (HtmlReferenceAt), which the
// view reads as the page's readers do, and an "&" that starts none ("AT&T") as "&amp;"; past
// Characters characters of text, Blocks blocks and lines, or Pictures pictures (each of which
// costs the view as much as many lines), the page is cut there, its open elements are closed and
// CutNote follows. A cell's colspan past ColumnSpan, or rowspan past RowSpan, is
// written as that bound (HTML's own); a table counts as many blocks as the cells its rows and spans
// make the view lay out, each row as wide as the widest. One pass.
struct THtmlBounds {
  size_t Depth = 100;
  size_t ListItems = 1000;
  size_t ColumnSpan = 1000;
  size_t RowSpan = 65534;
  size_t Run = std::string_view::npos;
  size_t Characters = std::string_view::npos;
  size_t Blocks = std::string_view::npos;
  size_t Pictures = std::string_view::npos;
  std::string_view CutNote = {};
};
std::string HtmlWithinBounds(std::string_view html, const THtmlBounds& bounds);

class THtmlTextExtractor {
 public:
  // The plain text of the page; empty for an empty page.
  std::string Extract(std::string_view html);
  void FoundTag(std::string_view upperTag, std::string_view tag);
  void FoundText(std::string_view text);

 private:
  std::string Output;     // the plain text while one page is extracted
  bool Skipping = false;  // inside a script or button, or after the page's end
};

// Lines := the page's plain text split at its line breaks; true when that gives at least one line.
bool HtmlToLines(std::string_view html, std::vector<std::string>& lines);
