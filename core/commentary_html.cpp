#include "core/commentary_html.h"

#include <algorithm>
#include <optional>

#include "core/comma_text.h"
#include "core/file_names.h"
#include "core/messages.h"
#include "core/seats.h"
#include "core/text_utils.h"
#include "core/utf8_text.h"

const std::string DefaultCommentaryStyle =
    "<style>p {margin-top: 0; margin-bottom: 0;} "
    "body {font-family: Consolas, monospace; font-size: 10pt; background-color: lightgray;} "
    "p.header {font-weight: bold; color: navy;}</style>";

namespace {

const std::string NonBreakingBlank = "\u00A0";
constexpr int ColumnWidth = 6;
constexpr int MostBlanksAtOnce = 54;

// Every "FONT:" in any case becomes "FONT-FACE:".
std::string RenameFontProperty(const std::string& style) {
  const std::string lowered = LowerAscii(style);
  std::string result;
  size_t from = 0;
  for (size_t at = lowered.find("font:"); at != std::string::npos; at = lowered.find("font:", from)) {
    result += style.substr(from, at - from) + "FONT-FACE:";
    from = at + 5;
  }
  return result + style.substr(from);
}

// A style file is named by its bare name: it is read from the database's own folder only.
bool IsBareFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\\') == std::string::npos;
}

// The joined lines of the style file; nothing when it is not a readable file of that folder.
std::optional<std::string> ReadStyleFile(const std::string& name, const std::string& databaseFile) {
  if (!IsBareFileName(name)) return std::nullopt;
  const std::string folder = ExtractFileDir(databaseFile);
  const std::string path = folder.empty() ? name : folder + PathDelim + name;
  if (!FileExists(path)) return std::nullopt;
  try {
    std::string style;
    for (const std::string& line : LoadTextAsUtf8(path)) style += line;
    return style;
  } catch (const InOutError&) {
    return std::nullopt;
  }
}

// The style text of the deal, with the missing-file notice once per database.
std::string StyleText(const TCommentarySource& source, std::string& cssNoticeFile, TImportReport& report) {
  if (source.CssName.empty()) return "";
  // A style taken from the commentary itself gives nothing usable: the page keeps its default.
  if (LowerAscii(source.CssName) == "comment") return "";
  if (std::optional<std::string> style = ReadStyleFile(source.CssName, source.DatabaseFile)) return *style;
  if (cssNoticeFile != source.DatabaseFile) {
    cssNoticeFile = source.DatabaseFile;
    report.Note(Msg("s_cssnotfound", "This CSS file not found") + "\r\n" + source.DatabaseFile);
  }
  return "";
}

// The commentary's lines; a final CR LF ends the last line and starts none. A commentary read from
// a PBN file's braces after the program's tag is comma text, "{first line","second line",...: its
// lines come whole, between an empty first and last line, which the page leaves out.
std::vector<std::string> CommentaryLines(const std::string& text) {
  std::vector<std::string> lines;
  if (text.find("\r\n") == std::string::npos && (text.starts_with('{') || text.starts_with("\"{"))) {
    lines = SplitCommaText(text);
    if (!lines.empty() && lines.front().starts_with('{')) lines.front().erase(0, 1);
    if (!lines.empty() && lines.back().ends_with('}')) lines.back().pop_back();
    for (std::string& line : lines) line += ' ';  // the page joins its lines: the words stay apart
    lines.insert(lines.begin(), std::string());
    lines.emplace_back();
    return lines;
  }
  size_t from = 0;
  while (from < text.size()) {
    const size_t end = text.find("\r\n", from);
    if (end == std::string::npos) {
      lines.push_back(text.substr(from));
      break;
    }
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

std::string SuitHtml(int suit, const TSuitColorRow& colors) {
  return "<Font face=Consolas color=" + HtmlColorName(colors[size_t(suit)]) + ">" + SuitSymbols[size_t(suit)] +
         "</font>";
}

std::string NoTrumpHtml(const TSuitColorRow& colors) {
  return "<span style=\"vertical-align:super;\"><Font face=Consolas color=" + HtmlColorName(colors[NT]) +
         " size=\"-2\">" + StrainNames[NT] + "</font></span>";
}

}  // namespace

TSuitColorRow CommentaryColors() { return DefaultSuitColorRow(SuitColorScheme); }

std::string HtmlColorName(TColor color) {
  switch (color) {
    case 0x0000FF: return "Red";
    case 0x008000: return "Green";
    case 0x800000: return "Navy";
    case 0xFF0000: return "Blue";
    case 0x024080FF: return "Orange";
    default: return "Black";
  }
}

std::string LineToHtml(const std::string& line, const TSuitColorRow& colors) {
  std::string html;
  size_t from = 0;
  for (bool first = true;; first = false) {
    const size_t at = line.find('\\', from);
    if (at == std::string::npos) break;
    char letter = at + 1 < line.size() ? line[at + 1] : '\0';
    if (first && (letter == 'c' || letter == 'd' || letter == 'h' || letter == 's')) letter = char(letter - 32);
    int suit = -1;
    switch (letter) {
      case 'C': suit = club; break;
      case 'D': suit = diamond; break;
      case 'H': suit = heart; break;
      case 'S': suit = spade; break;
      case 'N': suit = NT; break;
      default: break;
    }
    // An escape of no suit ends the conversion: the rest of the line stands as it is.
    if (suit < 0) break;
    html += line.substr(from, at - from);
    html += suit == NT ? NoTrumpHtml(colors) : SuitHtml(suit, colors);
    // "\N" takes the "T" of "\NT" with it, whatever character that is.
    from = std::min(line.size(), at + (suit == NT ? 3 : 2));
  }
  return html + line.substr(from);
}

void LinCommentColumns(std::vector<std::string>& lines) {
  for (std::string& line : lines) {
    if (line.find('^') == std::string::npos) continue;
    std::string laid;
    size_t column = 0;  // characters in laid so far
    for (size_t i = 0; i < line.size();) {
      if (line[i] == '^' && i + 1 < line.size() && line[i + 1] >= 'a' && line[i + 1] <= 'z') {
        const int target = ColumnWidth * (line[i + 1] - '`');
        const int blanks = std::clamp(target - int(column), 0, MostBlanksAtOnce);
        for (int b = 0; b < blanks; ++b) laid += NonBreakingBlank;
        column += size_t(blanks);
        i += 2;
        continue;
      }
      const size_t size = Utf8CharSize(line, i);
      laid.append(line, i, size);
      ++column;
      i += size;
    }
    line = std::move(laid);
  }
}

void AppendParagraphs(std::string& htmlText, const std::vector<std::string>& lines, const TSuitColorRow& colors) {
  htmlText += "<p>";
  for (size_t i = 1; i + 1 < lines.size(); ++i) htmlText += LineToHtml(lines[i], colors);
  htmlText += "</p><br />";
}

std::string BuildHtmlBody(const std::string& text, bool fromLinFile, const TSuitColorRow& colors) {
  std::vector<std::string> lines = CommentaryLines(SuitMarksToSymbols(text));
  if (fromLinFile && lines.size() >= 2 && !lines[1].empty() && lines[1][0] == '^') LinCommentColumns(lines);
  std::string htmlText;
  AppendParagraphs(htmlText, lines, colors);
  return htmlText;
}

TCommentaryPage NotesToHtml(const TCommentarySource& source, std::string& cssNoticeFile) {
  TCommentaryPage page;
  page.HasOwnCommentary = !source.Commentary.empty();
  if (!page.HasOwnCommentary) return page;
  const std::string styleText = StyleText(source, cssNoticeFile, page.Report);
  page.Caption = Msg("s_comments", "Comments") + " - " + source.Event;
  const std::string style =
      styleText.empty() ? DefaultCommentaryStyle : RenameFontProperty(ReplaceAll(styleText, "\t", " "));
  page.Html = "<HTML><head>" + style + "</head><body>" +
              BuildHtmlBody(source.Commentary, source.FromLinFile, CommentaryColors()) + "</body></HTML>";
  return page;
}
