#include "core/html_references.h"

#include <gumbo.h>
#include <unicode/utf8.h>

#include <array>
#include <cstdint>

#include "core/numbers.h"

namespace {

bool IsAsciiLetterOrDigit(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

// A code point that is a character (none of the surrogates, none past the last) in UTF-8.
std::string Utf8Of(uint32_t code) {
  char bytes[4];
  int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, UChar32(code));
  return std::string(bytes, size_t(length));
}

// The names HTML reads without their ";" too, as pages of its first versions wrote them: the
// Latin-1 characters from the no-break space on, in their order, and the markup's own.
constexpr std::array<std::string_view, 96> Latin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};
struct TOldName {
  std::string_view name;
  uint32_t code;
};
constexpr std::array<TOldName, 10> MarkupNames = {{{"amp", '&'},
                                                   {"AMP", '&'},
                                                   {"lt", '<'},
                                                   {"LT", '<'},
                                                   {"gt", '>'},
                                                   {"GT", '>'},
                                                   {"quot", '"'},
                                                   {"QUOT", '"'},
                                                   {"COPY", 0xA9},
                                                   {"REG", 0xAE}}};
constexpr size_t LongestOldName = 6;

// The character of an old name; 0 for any other name.
uint32_t OldNameCode(std::string_view name) {
  for (size_t i = 0; i < Latin1Names.size(); ++i)
    if (Latin1Names[i] == name) return uint32_t(0xA0 + i);
  for (const TOldName& old : MarkupNames)
    if (old.name == name) return old.code;
  return 0;
}

// Every other name as HTML defines it, read by the HTML parser alone (its error list off); empty
// for a name it does not know. A name it knows only by a shorter one ("&notin;" read as "&not;"
// and "in;") is no such name.
std::string NamedText(std::string_view name) {
  const std::string reference = "&" + std::string(name) + ";";
  GumboOptions options = kGumboDefaultOptions;
  options.max_errors = 0;
  GumboOutput* output = gumbo_parse_with_options(&options, reference.data(), reference.size());
  std::string text;
  const GumboNode* node = output->root;
  // html > head, body > the text
  while (node && node->type == GUMBO_NODE_ELEMENT && node->v.element.children.length > 0) {
    const GumboVector& children = node->v.element.children;
    node = static_cast<const GumboNode*>(children.data[children.length - 1]);
  }
  if (node && node->type == GUMBO_NODE_TEXT) text = node->v.text.text;
  gumbo_destroy_output(&options, output);
  if (text == reference || (text.ends_with(';') && name != "semi")) return "";
  return text;
}

// The characters that numbers 128 to 159 stand for: those of Windows-1252 there, which old pages
// meant; the five it leaves empty stay the controls they are.
constexpr std::array<uint16_t, 32> WindowsCharacters = {
    0x20AC, 0x81,   0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x8D,   0x017D, 0x8F,   0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x9D,   0x017E, 0x0178};

THtmlReference NumericReference(std::string_view text) {
  const bool hex = text.size() > 2 && (text[2] == 'x' || text[2] == 'X');
  size_t at = hex ? 3 : 2;
  const size_t digits = at;
  uint32_t code = 0;
  bool beyond = false;  // past the last code point, however many digits follow
  for (; at < text.size(); ++at) {
    const int value = hex ? HexDigitValue(text[at]) : (text[at] >= '0' && text[at] <= '9' ? text[at] - '0' : -1);
    if (value < 0) break;
    if (!beyond) code = code * (hex ? 16 : 10) + uint32_t(value);
    beyond = beyond || code > 0x10FFFF;
  }
  if (at == digits) return {};  // "&#" or "&#x" without a digit is text
  if (at < text.size() && text[at] == ';') ++at;
  if (beyond || code == 0 || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
  if (code >= 0x80 && code <= 0x9F) code = WindowsCharacters[code - 0x80];
  return {at, Utf8Of(code)};
}

}  // namespace

THtmlReference HtmlReferenceAt(std::string_view text, bool inAttribute) {
  if (text.size() < 2 || text[0] != '&') return {};
  if (text[1] == '#') return NumericReference(text);
  // Names are short (31 letters at most): a far semicolon belongs to other text.
  size_t end = 1;
  while (end < text.size() && end <= 32 && IsAsciiLetterOrDigit(text[end])) ++end;
  const std::string_view name = text.substr(1, end - 1);
  if (name.empty()) return {};
  if (end < text.size() && text[end] == ';') {
    if (const uint32_t code = OldNameCode(name)) return {end + 1, Utf8Of(code)};
    if (std::string named = NamedText(name); !named.empty()) return {end + 1, std::move(named)};
  }
  // Without its ";": the longest old name the letters begin with ("&notit;" is "¬" and "it;").
  for (size_t length = std::min(name.size(), LongestOldName); length >= 2; --length) {
    const uint32_t code = OldNameCode(name.substr(0, length));
    if (code == 0) continue;
    if (inAttribute && (length < name.size() || (end < text.size() && text[end] == '='))) return {};
    return {1 + length, Utf8Of(code)};
  }
  return {};
}

std::string DecodeHtmlEntities(std::string_view text, bool inAttribute) {
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    const THtmlReference reference = text[at] == '&' ? HtmlReferenceAt(text.substr(at), inAttribute) : THtmlReference{};
    if (reference.length == 0) {
      out += text[at++];
      continue;
    }
    const bool namedBlank = reference.text == "\xC2\xA0" && text[at + 1] != '#';
    out += namedBlank ? " " : reference.text;
    at += reference.length;
  }
  return out;
}
