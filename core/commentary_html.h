#pragma once
// The page of a deal's own commentary: its lines as one HTML paragraph, suit escapes as coloured
// symbols and, for a commentary read from a LIN file, its column marks laid out.
#include <string>
#include <vector>

#include "core/graphic_types.h"
#include "core/import_report.h"
#include "core/suit_marks.h"

// What the page is made of: the deal's values and the open file's.
struct TCommentarySource {
  std::string Commentary;    // the deal's "_Vortanix" value, lines separated by CR LF
  std::string CssName;       // the deal's "CSS" value: a style file beside the database, or empty
  std::string DatabaseFile;  // the open database's full name
  bool FromLinFile = false;  // the open file was read from a LIN file
  std::string Event;         // the deal's Event tag, for the caption
};

struct TCommentaryPage {
  bool HasOwnCommentary = false;  // without it nothing else is filled
  std::string Caption;
  std::string Html;  // the whole page, UTF-8
  TImportReport Report;  // a style file named but not found, once per database
};

// The style of a page whose deal names no usable style file.
extern const std::string DefaultCommentaryStyle;

// The page of the commentary. cssNoticeFile is the database for which the missing-style notice
// was given last (in the page's Report): the caller keeps it, so that the notice comes once per
// database.
TCommentaryPage NotesToHtml(const TCommentarySource& source, std::string& cssNoticeFile);
// The page's body: the commentary's lines without its first and last.
std::string BuildHtmlBody(const std::string& text, bool fromLinFile, const TSuitColorRow& colors);
// Each "^" + a letter a..z moves the text after it to column 6, 12, ... of its line; the padding
// is of non-breaking blanks, which the page does not fold together.
void LinCommentColumns(std::vector<std::string>& lines);
// "<p>", every line but the first and the last, "</p><br />".
void AppendParagraphs(std::string& htmlText, const std::vector<std::string>& lines, const TSuitColorRow& colors);
// The line with its suit escapes ("\S", "\NT", ...) as coloured symbols.
std::string LineToHtml(const std::string& line, const TSuitColorRow& colors);

// The colours the page paints strains in: the defaults of the scheme in use, so that a page never
// depends on, or changes, the colours the user set.
TSuitColorRow CommentaryColors();
// The HTML name of a suit colour; "Black" for a colour that has none.
std::string HtmlColorName(TColor color);
