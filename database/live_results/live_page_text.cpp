#include "database/live_results/live_page_text.h"

#include <array>
#include <cstdint>

#include "core/numbers.h"
#include "core/text_utils.h"

std::string FirstTagText(std::string_view s) {
  const size_t open = s.find('<');
  if (open != std::string_view::npos && s.find('>', open + 1) != std::string_view::npos) s.remove_prefix(open + 1);
  const size_t close = s.find('>');
  if (close == std::string_view::npos) return "";
  s.remove_prefix(close + 1);
  const size_t next = s.find('<');
  return next == std::string_view::npos ? "" : std::string(s.substr(0, next));
}

namespace {

void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += char(code);
  } else if (code < 0x800) {
    out += char(0xC0 | (code >> 6));
    out += char(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += char(0xE0 | (code >> 12));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  } else {
    out += char(0xF0 | (code >> 18));
    out += char(0x80 | ((code >> 12) & 0x3F));
    out += char(0x80 | ((code >> 6) & 0x3F));
    out += char(0x80 | (code & 0x3F));
  }
}

// The character a reference's name ("amp", "#39", "#x2014") stands for; false for any other name.
bool ReferencedText(std::string_view name, std::string& out) {
  struct TNamed {
    std::string_view name, text;
  };
  static constexpr std::array<TNamed, 6> named = {
      {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}}};
  for (const TNamed& n : named)
    if (name == n.name) {
      out += n.text;
      return true;
    }
  if (name.size() < 2 || name[0] != '#') return false;
  const bool hex = name[1] == 'x' || name[1] == 'X';
  const std::string_view digits = name.substr(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 6) return false;
  uint32_t code = 0;
  for (char c : digits) {
    const int value = hex ? HexDigitValue(c) : (c >= '0' && c <= '9' ? c - '0' : -1);
    if (value < 0) return false;
    code = code * (hex ? 16 : 10) + uint32_t(value);
  }
  // No NUL, no surrogate halves, nothing beyond the last code point.
  if (code == 0 || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return false;
  AppendUtf8(out, code);
  return true;
}

}  // namespace

std::string DecodeEntities(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '&') {
      // Names are short: a far semicolon belongs to other text, and is not looked for.
      const size_t semicolon = s.substr(0, i + 11).find(';', i + 1);
      if (semicolon != std::string_view::npos &&
          ReferencedText(s.substr(i + 1, semicolon - i - 1), out)) {
        i = semicolon;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

std::string ContractFromCell(std::string_view cell) {
  const std::string text(TrimControls(cell));
  if (text.find('<') == std::string::npos) {
    // "3NTx": the page writes the doubling in small letters even without tags.
    const size_t doubling = text.find_last_not_of('x') + 1;
    return doubling > 0 ? text.substr(0, doubling) + UpperAscii(text.substr(doubling)) : text;
  }
  std::string strain = "N";
  if (text.find("spade") != std::string::npos) strain = "S";
  else if (text.find("heart") != std::string::npos) strain = "H";
  else if (text.find("diam") != std::string::npos) strain = "D";
  else if (text.find("club") != std::string::npos) strain = "C";
  std::string contract = text.substr(0, text.find('<')) + strain + FirstTagText(text);
  if (text.find("xx") != std::string::npos) contract += "XX";
  else if (text.find('x') != std::string::npos) contract += "X";
  return contract;
}

TPairNames ParsePairNames(std::string_view line) {
  std::string text = DecodeEntities(line);
  const size_t dash = text.find(" - ");
  if (dash == std::string::npos) return {};
  text.erase(0, dash + 3);
  if (text.find(" &") != std::string::npos) text = ReplaceAll(text, "&", "-");
  text.erase(std::min(text.find('<'), text.size()));
  const size_t parting = text.find(" - ");
  if (parting == std::string::npos) return {std::string(TrimControls(text)), ""};
  return {std::string(TrimControls(std::string_view(text).substr(0, parting))),
          std::string(TrimControls(std::string_view(text).substr(parting + 3)))};
}

std::string CaptionOfMarkedTag(std::string_view line, std::string_view mark) {
  const size_t at = line.find(mark);
  if (at == std::string_view::npos) return "";
  const size_t start = line.find('>', at);
  if (start == std::string_view::npos) return "";
  const size_t end = line.find('<', start + 1);
  if (end == std::string_view::npos) return "";
  return std::string(line.substr(start + 1, end - start - 1));
}

TDateTime ReadLiveDate(std::string_view text) {
  const std::string_view date = TrimControls(text.substr(0, 12));
  const DateConversionError unreadable("\"" + std::string(date) + "\" is not a valid date");
  static constexpr std::string_view months = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  const size_t comma = date.find(", ");
  if (date.size() < 4 || date[3] != ' ' || comma == std::string_view::npos) throw unreadable;
  const size_t month = months.find(UpperAscii(std::string(date.substr(0, 3))));
  const auto day = TryStrToInt(date.substr(4, comma - 4));
  const std::string_view yearText = date.substr(comma + 2);
  const auto year = TryStrToInt(yearText);
  if (month == std::string_view::npos || month % 3 != 0 || !day || comma - 4 > 2 || !year || yearText.size() != 4 ||
      !IsValidDate(int(*year), int(month / 3 + 1), int(*day)))
    throw unreadable;
  return EncodeDate(int(*year), int(month / 3 + 1), int(*day));
}
