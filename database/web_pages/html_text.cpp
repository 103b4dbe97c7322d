#include "database/web_pages/html_text.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>
#include <utility>

#include "core/file_names.h"
#include "core/numbers.h"
#include "core/text_utils.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Where the tag or comment that starts at html[at] ("<") ends, just past its ">", or the page's end.
size_t TagEnd(std::string_view html, size_t at) {
  if (html.substr(at).starts_with("<!--")) {
    const size_t close = html.find("-->", at + 4);
    return close == std::string_view::npos ? html.size() : close + 3;
  }
  // A quoted attribute value may hold ">".
  for (size_t i = at + 1; i < html.size(); ++i) {
    if (html[i] == '>') return i + 1;
    if (html[i] != '=') continue;
    size_t value = i + 1;
    while (value < html.size() && IsAsciiSpace(html[value])) ++value;
    if (value < html.size() && (html[value] == '"' || html[value] == '\'')) {
      const size_t close = html.find(html[value], value + 1);
      if (close == std::string_view::npos) return html.size();
      i = close;
    }
  }
  return html.size();
}

// The element a start tag opens when its content is plain text up to its end tag: "script" or
// "style", else empty.
std::string_view RawTextElement(std::string_view upperTag) {
  for (std::string_view name : {"SCRIPT", "STYLE"}) {
    if (upperTag.size() <= name.size() + 1 || upperTag.substr(1, name.size()) != name) continue;
    const char after = upperTag[name.size() + 1];
    if (IsAsciiSpace(after) || after == '>' || after == '/') return name;
  }
  return {};
}

// The start of the end tag "</" + name (any case) from at on, or the page's end.
size_t RawTextEnd(std::string_view html, size_t at, std::string_view upperName) {
  for (size_t close = html.find("</", at); close != std::string_view::npos; close = html.find("</", close + 2)) {
    if (close + 2 + upperName.size() > html.size()) break;
    if (SameTextAscii(html.substr(close + 2, upperName.size()), upperName)) return close;
  }
  return html.size();
}

}  // namespace

namespace {

// Each attribute of a start tag from "<" to its ">", in order, its name and its value as written
// (quotes included; empty for none); false when a value's quote or the tag does not close.
template <class Each>
bool ForEachAttribute(std::string_view tag, Each each) {
  // After "<" the tag's name, then its attributes: a name up to a blank, "/", ">" or "=" (an "="
  // first is part of it), then perhaps "=" and a value, quoted or up to a blank or ">".
  size_t at = 1;
  while (at < tag.size() && !IsAsciiSpace(tag[at]) && tag[at] != '/' && tag[at] != '>') ++at;
  while (at < tag.size()) {
    const char c = tag[at];
    if (c == '>') return true;
    if (IsAsciiSpace(c) || c == '/') {
      ++at;
      continue;
    }
    const size_t nameStart = at++;
    while (at < tag.size() && !IsAsciiSpace(tag[at]) && tag[at] != '/' && tag[at] != '>' && tag[at] != '=') ++at;
    const std::string_view attribute = tag.substr(nameStart, at - nameStart);
    while (at < tag.size() && IsAsciiSpace(tag[at])) ++at;
    std::string_view value;
    if (at < tag.size() && tag[at] == '=') {
      ++at;
      while (at < tag.size() && IsAsciiSpace(tag[at])) ++at;
      const size_t valueStart = at;
      if (at < tag.size() && (tag[at] == '"' || tag[at] == '\'')) {
        const size_t close = tag.find(tag[at], at + 1);
        if (close == std::string_view::npos) return false;
        at = close + 1;
      } else {
        while (at < tag.size() && !IsAsciiSpace(tag[at]) && tag[at] != '>') ++at;
      }
      value = tag.substr(valueStart, at - valueStart);
    }
    each(attribute, value);
  }
  return false;  // the tag runs to the end of the text
}

}  // namespace

std::optional<std::string_view> AttributeValueText(std::string_view tag, std::string_view name) {
  std::optional<std::string_view> found;
  // A name met again is dropped, as a browser drops it.
  const bool closes = ForEachAttribute(tag, [&](std::string_view attribute, std::string_view value) {
    if (!found && SameTextAscii(attribute, name)) found = value;
  });
  return closes ? found : std::nullopt;
}

void TokenizeHtml(std::string_view html, const std::function<void(std::string_view, std::string_view)>& onTag,
                  const std::function<void(std::string_view)>& onText) {
  size_t textStart = 0;
  const auto flushText = [&](size_t end) {
    if (end > textStart) onText(html.substr(textStart, end - textStart));
  };
  for (size_t at = 0; at + 1 < html.size();) {
    const char next = html[at + 1];
    if (html[at] != '<' || !(IsAsciiLetter(next) || next == '/' || next == '!' || next == '?')) {
      ++at;
      continue;
    }
    flushText(at);
    const size_t end = TagEnd(html, at);
    const std::string_view tag = html.substr(at, end - at);
    const std::string upperTag = UpperAscii(std::string(tag));
    onTag(upperTag, tag);
    at = textStart = end;
    if (const std::string_view raw = RawTextElement(upperTag); !raw.empty()) {
      at = RawTextEnd(html, end, raw);
      flushText(at);
      textStart = at;
    }
  }
  flushText(html.size());
}

namespace {

bool IsNameIn(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names)
    if (name == n) return true;
  return false;
}

// An element that has no content and no end tag.
bool IsVoidElement(std::string_view name) {
  return IsNameIn(name, {"AREA", "BASE", "BR", "COL", "EMBED", "HR", "IMG", "INPUT", "LINK", "META", "PARAM",
                         "SOURCE", "TRACK", "WBR"});
}

// The open elements a start tag of this name closes, and those that stop the search for them.
struct TImpliedEnd {
  std::initializer_list<std::string_view> closes, within;
};
const TImpliedEnd* ImpliedEndOf(std::string_view name) {
  static const TImpliedEnd row{{"TD", "TH", "TR"}, {"TABLE", "THEAD", "TBODY", "TFOOT"}};
  static const TImpliedEnd cell{{"TD", "TH"}, {"TR", "TABLE"}};
  static const TImpliedEnd item{{"LI"}, {"UL", "OL"}};
  static const TImpliedEnd term{{"DT", "DD"}, {"DL"}};
  static const TImpliedEnd option{{"OPTION"}, {"SELECT"}};
  static const TImpliedEnd section{{"THEAD", "TBODY", "TFOOT", "TR", "TD", "TH"}, {"TABLE"}};
  // A paragraph ends where a block begins.
  static const TImpliedEnd paragraph{{"P"}, {"TABLE", "TD", "TH", "CAPTION", "BUTTON", "HTML"}};
  if (name == "TR") return &row;
  if (name == "TD" || name == "TH") return &cell;
  if (name == "LI") return &item;
  if (name == "DT" || name == "DD") return &term;
  if (name == "OPTION") return &option;
  if (name == "THEAD" || name == "TBODY" || name == "TFOOT") return &section;
  if (IsNameIn(name, {"P", "DIV", "UL", "OL", "DL", "TABLE", "BLOCKQUOTE", "PRE", "H1", "H2", "H3", "H4", "H5", "H6",
                      "ADDRESS", "ARTICLE", "ASIDE", "CENTER", "FIELDSET", "FIGURE", "FOOTER", "FORM", "HEADER",
                      "MAIN", "MENU", "NAV", "SECTION"}))
    return &paragraph;
  return nullptr;
}

// The upper-case name of a start or end tag ("<B ...>", "</B>"); empty for a comment or declaration.
std::string_view TagName(std::string_view upperTag) {
  const size_t start = upperTag.starts_with("</") ? 2 : 1;
  size_t end = start;
  while (end < upperTag.size() &&
         (IsAsciiLetter(upperTag[end]) || (end > start && upperTag[end] >= '0' && upperTag[end] <= '9')))
    ++end;
  return upperTag.substr(start, end - start);
}

// An element that starts a block or a line of the view.
bool IsBlockElement(std::string_view name) {
  return IsNameIn(name, {"P", "DIV", "BR", "HR", "LI", "TR", "TD", "TH", "DT", "DD", "TABLE", "CAPTION", "UL", "OL",
                         "DL", "PRE", "BLOCKQUOTE", "CENTER", "ADDRESS", "H1", "H2", "H3", "H4", "H5", "H6"});
}

// A reference as numbers, which the view reads whatever names it knows, of what it stands for.
std::string NumericReferences(std::string_view text) {
  std::string numbers;
  for (int32_t at = 0, size = int32_t(text.size()); at < size;) {
    UChar32 c;
    U8_NEXT(text.data(), at, size, c);
    numbers += "&#" + std::to_string(c < 0 ? 0xFFFD : c) + ";";
  }
  return numbers;
}

// What the view is handed of a page's text and elements, counted against the bounds: the runs
// without a place to break, the characters (a picture is one), the blocks and the pictures. Once
// more would pass a bound it is full and takes nothing more.
class TShownAmounts {
 public:
  TShownAmounts(std::string& out, const THtmlBounds& bounds) : out_(out), bounds_(bounds) {}
  bool Full() const { return full_; }

  // Text as it stands between tags.
  void Text(std::string_view text) {
    for (size_t at = 0; at < text.size() && !full_;) {
      if (characters_ >= bounds_.Characters) {
        full_ = true;
        return;
      }
      if (text[at] == '&') {
        // A reference as the page's readers read it, which the view's own parser does only in part
        // (not the old names without ";"); an "&" of none as the view shows it.
        const THtmlReference reference = HtmlReferenceAt(text.substr(at));
        out_ += reference.length == 0 ? "&amp;" : NumericReferences(reference.text);
        at += std::max<size_t>(reference.length, 1);
        const std::string& shown = reference.text;
        Count(shown.size() == 1 ? IsAsciiSpace(shown[0]) : shown == "\xE2\x80\x8B");
        continue;
      }
      size_t size = 1;
      while (at + size < text.size() && ((unsigned char)text[at + size] & 0xC0) == 0x80) ++size;
      const std::string_view letter = text.substr(at, size);
      out_ += letter;
      at += size;
      Count(IsAsciiSpace(letter[0]) || letter == "\xE2\x80\x8B");
    }
  }

  // The text of a script or style: counted, never broken.
  void RawText(std::string_view text) {
    const size_t room = characters_ >= bounds_.Characters ? 0 : bounds_.Characters - characters_;
    out_ += text.substr(0, room);
    characters_ += std::min(room, text.size());
    full_ = text.size() > room;
  }

  // A tag as it is handed on.
  void Tag(std::string_view name, std::string_view tag) {
    Tag(name, tag, !tag.starts_with("</") && IsBlockElement(name) ? 1 : 0);
  }
  // A tag that costs the view so many blocks (a row or cell of a table: the cells it adds).
  void Tag(std::string_view name, std::string_view tag, size_t blocks) {
    const bool startTag = !tag.starts_with("</");
    if (blocks > bounds_.Blocks - std::min(blocks_, bounds_.Blocks) ||
        (startTag && name == "IMG" && ++pictures_ > bounds_.Pictures)) {
      full_ = true;
      return;
    }
    blocks_ += blocks;
    out_ += tag;
    if (IsBlockElement(name)) {
      run_ = 0;
    } else if (startTag && name == "IMG") {
      Count(false);  // a picture stands in the run like a letter
    }
  }

 private:
  void Count(bool breaks) {
    run_ = breaks ? 0 : run_ + 1;
    if (run_ >= bounds_.Run) {
      out_ += "&#8203;";
      run_ = 0;
    }
    ++characters_;
  }

  std::string& out_;
  const THtmlBounds& bounds_;
  size_t run_ = 0, characters_ = 0, blocks_ = 0, pictures_ = 0;
  bool full_ = false;
};

// A cell's span as a browser reads it (a whole number, blanks before it, anything after it), no
// more than most; 1 for a value that is no number or 0. Its digits are read only up to the bound.
size_t SpanOf(std::string_view value, size_t most) {
  if (!value.empty() && (value[0] == '"' || value[0] == '\'')) value = value.substr(1, value.size() - 2);
  size_t at = 0;
  while (at < value.size() && IsAsciiSpace(value[at])) ++at;
  if (at < value.size() && value[at] == '+') ++at;
  size_t span = 0;
  for (; at < value.size() && value[at] >= '0' && value[at] <= '9' && span <= most; ++at)
    span = span * 10 + size_t(value[at] - '0');
  return std::clamp<size_t>(span, 1, most);
}

// A cell's start tag with its spans no wider than the bounds, and those spans. A span written
// more than once is bounded each time, since a view may read either.
struct TBoundedCell {
  std::string tag;
  size_t columns = 1, rows = 1;
};
TBoundedCell BoundedCell(std::string_view tag, const THtmlBounds& bounds) {
  TBoundedCell cell;
  std::vector<std::pair<std::string_view, size_t>> rewrites;  // values past their bound
  ForEachAttribute(tag, [&](std::string_view name, std::string_view value) {
    const bool columns = SameTextAscii(name, "colspan");
    if (!columns && !SameTextAscii(name, "rowspan")) return;
    const size_t most = columns ? bounds.ColumnSpan : bounds.RowSpan;
    const size_t span = SpanOf(value, most + 1);
    (columns ? cell.columns : cell.rows) = std::max(columns ? cell.columns : cell.rows, std::min(span, most));
    if (span > most) rewrites.emplace_back(value, most);
  });
  size_t at = 0;
  for (const auto& [value, most] : rewrites) {
    const size_t start = size_t(value.data() - tag.data());
    cell.tag.append(tag.substr(at, start - at)).append("\"" + std::to_string(most) + "\"");
    at = start + value.size();
  }
  cell.tag.append(tag.substr(at));
  return cell;
}

// The cells a table hands the view: each row as wide as its widest, a cell placed past those that
// cells above it still span, as the view lays a table out.
class TTableCells {
 public:
  // The cells a new row adds.
  size_t RowCost() const { return columns_; }
  void AddRow() {
    ++rows_;
    at_ = 0;
  }
  // The cells a cell of so many columns adds (a first row of its own, when none has begun).
  size_t CellCost(size_t columns) const {
    const size_t end = FreeColumn() + columns;
    return end > columns_ ? std::max<size_t>(rows_, 1) * (end - columns_) : 0;
  }
  void AddCell(size_t columns, size_t rows) {
    if (rows_ == 0) AddRow();
    at_ = FreeColumn();
    if (spannedUntil_.size() < at_ + columns) spannedUntil_.resize(at_ + columns, 0);
    for (size_t c = at_; c < at_ + columns; ++c) spannedUntil_[c] = rows_ - 1 + rows;
    at_ += columns;
    columns_ = std::max(columns_, at_);
  }

 private:
  size_t FreeColumn() const {
    size_t at = at_;
    while (at < spannedUntil_.size() && spannedUntil_[at] >= rows_) ++at;
    return at;
  }
  size_t rows_ = 0, columns_ = 0, at_ = 0;
  std::vector<size_t> spannedUntil_;  // of each column, the row below the last one a cell spans
};

}  // namespace

std::string HtmlWithinBounds(std::string_view html, const THtmlBounds& bounds) {
  std::string out;
  out.reserve(html.size());
  TShownAmounts shown(out, bounds);
  std::string_view rawText;  // the script or style whose text comes next
  // The elements kept open, innermost last, never more than bounds.Depth; and of each the items
  // kept in it, when it is a list.
  std::vector<std::pair<std::string, size_t>> open;
  // Start tags left out, by name, not yet ended. All of them lie inside the innermost element kept,
  // so they end with it.
  std::unordered_map<std::string, size_t> leftOut;
  // The cells of each table kept open, innermost last; counted only against a bound of blocks,
  // which a table's spans could otherwise pass many times over with a few tags.
  const bool countCells = bounds.Blocks != std::string_view::npos;
  std::vector<TTableCells> tables;
  const auto popTo = [&](size_t size) {
    for (size_t i = size; i < open.size(); ++i) tables.resize(tables.size() - (open[i].first == "TABLE"));
    open.resize(size);
    leftOut.clear();
  };
  // The innermost open list, and whether an item is open inside it; open.size() when none.
  const auto innermostList = [&](bool& itemOpen) {
    itemOpen = false;
    for (size_t i = open.size(); i-- > 0;) {
      if (open[i].first == "UL" || open[i].first == "OL") return i;
      itemOpen = itemOpen || open[i].first == "LI";
    }
    return open.size();
  };
  TokenizeHtml(
      html,
      [&](std::string_view upperTag, std::string_view tag) {
        if (shown.Full()) return;
        const std::string_view name = TagName(upperTag);
        rawText = RawTextElement(upperTag);
        bool itemOpen = false;
        // A script or style holds only text: it nests nothing, and is never left out, lest its text show.
        if (name.empty() || IsVoidElement(name) || !rawText.empty()) {
          shown.Tag(name, tag);
        } else if (upperTag.starts_with("</")) {
          if (const auto found = leftOut.find(std::string(name)); found != leftOut.end() && found->second > 0) {
            --found->second;  // the end of a start tag left out
            return;
          }
          if (name == "LI") {
            const size_t list = innermostList(itemOpen);
            if (!itemOpen && list < open.size() && open[list].second >= bounds.ListItems) return;  // of a line
          }
          for (size_t i = open.size(); i-- > 0;)
            if (open[i].first == name) {
              popTo(i);
              break;
            }
          shown.Tag(name, tag);
        } else {
          // The parts of a table left out go with it.
          if (const auto table = leftOut.find("TABLE");
              table != leftOut.end() && table->second > 0 &&
              IsNameIn(name, {"CAPTION", "THEAD", "TBODY", "TFOOT", "TR", "TD", "TH"})) {
            ++leftOut[std::string(name)];
            return;
          }
          if (const TImpliedEnd* implied = ImpliedEndOf(name)) {
            // The outermost of those it closes, short of the element that holds them.
            size_t end = open.size();
            for (size_t i = open.size(); i-- > 0 && !IsNameIn(open[i].first, implied->within);)
              if (IsNameIn(open[i].first, implied->closes)) end = i;
            if (end < open.size()) popTo(end);
          }
          if (name == "LI") {
            const size_t list = innermostList(itemOpen);
            if (list < open.size() && open[list].second >= bounds.ListItems) {
              shown.Tag("BR", "<br>");  // the items past the bound as lines of the last one
              return;
            }
            if (list < open.size() && open.size() < bounds.Depth) ++open[list].second;
          }
          // A table is kept only with room for a row and a cell, since the view drops any text of a
          // table outside its cells.
          const size_t room = IsNameIn(name, {"TABLE", "THEAD", "TBODY", "TFOOT"}) ? 3 : name == "TR" ? 2 : 1;
          if (open.size() + room > bounds.Depth) {
            ++leftOut[std::string(name)];
          } else if (const bool cell = name == "TD" || name == "TH"; (cell || name == "TR") && !tables.empty()) {
            TTableCells& table = tables.back();
            if (name == "TR") {
              shown.Tag(name, tag, countCells ? table.RowCost() : 1);
              if (countCells && !shown.Full()) table.AddRow();
            } else {
              const TBoundedCell bounded = BoundedCell(tag, bounds);
              shown.Tag(name, bounded.tag, countCells ? table.CellCost(bounded.columns) : 1);
              if (countCells && !shown.Full()) table.AddCell(bounded.columns, bounded.rows);
            }
            if (!shown.Full()) open.emplace_back(name, 0);
          } else {
            const std::string written = cell ? BoundedCell(tag, bounds).tag : std::string(tag);
            shown.Tag(name, written);
            if (!shown.Full()) {
              open.emplace_back(name, 0);
              if (name == "TABLE") tables.emplace_back();
            }
          }
        }
      },
      [&](std::string_view text) {
        if (!rawText.empty())
          shown.RawText(text);
        else
          shown.Text(text);
      });
  if (!shown.Full()) return out;
  // Cut: what stays open ends there, as the page would have ended it, and the note says so.
  if (!rawText.empty()) out += "</" + std::string(rawText) + ">";
  for (size_t i = open.size(); i-- > 0;) out += "</" + open[i].first + ">";
  return out.append(bounds.CutNote);
}

std::string THtmlTextExtractor::Extract(std::string_view html) {
  Output.clear();
  TokenizeHtml(
      html, [this](std::string_view upperTag, std::string_view tag) { FoundTag(upperTag, tag); },
      [this](std::string_view text) { FoundText(text); });
  return std::exchange(Output, {});
}

void THtmlTextExtractor::FoundTag(std::string_view upperTag, std::string_view tag) {
  if (upperTag.starts_with("<HTML") || upperTag == "</SCRIPT>" || upperTag == "</BUTTON>")
    Skipping = false;
  else if (upperTag.starts_with("<SCRIPT") || upperTag.starts_with("<BUTTON") || upperTag == "</HTML>")
    Skipping = true;
  if (Skipping) return;
  for (std::string_view lineEnd : {"<BR>", "<BR />", "<BR/>", "</P>", "</DIV>", "</TR>"})
    if (upperTag == lineEnd) {
      Output += "\r\n";
      return;
    }
}

void THtmlTextExtractor::FoundText(std::string_view text) {
  if (Skipping) return;
  text = TrimControls(text);
  if (text.empty()) return;
  Output += DecodeHtmlEntities(text);
  Output += '|';
}

bool HtmlToLines(std::string_view html, std::vector<std::string>& lines) {
  lines.clear();
  const std::string text = THtmlTextExtractor().Extract(html);
  for (std::string_view line : SplitLines(text)) lines.emplace_back(line);
  return !lines.empty();
}
