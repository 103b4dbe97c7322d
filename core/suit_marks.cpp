/*
 * Holds the suit colours in use and turns suit marks and hexadecimal colours from text into
 * displayable values. SuitColor reads the mutable table through SuitColorScheme, while
 * DefaultSuitColorRow reads the constant one, so a caller can get the starting colours back after
 * changes.
 */
#include "core/suit_marks.h"

#include "core/numbers.h"
#include "core/program_state.h"
#include "core/range_error.h"
#include "core/seats.h"
#include "core/text_utils.h"

namespace {
// Red is the lowest byte, as HtmlColorToColor builds it: 0x0000FF is red and 0xFF0000 blue.
constexpr std::array<TSuitColorRow, 4> DefaultSuitColors = {{
    {0x000000, 0x0000FF, 0x0000FF, 0x000000, 0x800000},
    {0x008000, 0xFF0000, 0x0000FF, 0x000000, 0x800000},
    {0x008000, 0x024080FF, 0x0000FF, 0x000000, 0x800000},
    {0x008000, 0x024080FF, 0x0000FF, 0xFF0000, 0x800000},
}};
constexpr TColor White = 0xFFFFFF;
}  // namespace

std::array<TSuitColorRow, 4> SuitColors = DefaultSuitColors;
int SuitColorScheme = 0;
const TSuitColorRow FourColorSuitColors = {0x008000, 0xFF0000, 0x221CA9, 0x000000, 0x800000};
const TSuitColorRow TwoColorSuitColors = {0x000000, 0x221CA9, 0x221CA9, 0x000000, 0x800000};
[[maybe_unused]] const bool suitColorsJoined = JoinProgramReset(SetDefaultSuitColors);

void SetDefaultSuitColors() {
  SuitColors = DefaultSuitColors;
  SuitColorScheme = 0;
}

TColor SuitColor(int strain) {
  CheckRange(strain, 0, 4, "strain");
  // A negative scheme also falls back to 0, which keeps the index inside the table.
  const int scheme = SuitColorScheme >= 0 && SuitColorScheme < 4 ? SuitColorScheme : 0;
  return SuitColors[scheme][strain];
}

TSuitColorRow DefaultSuitColorRow(int scheme) { return DefaultSuitColors[scheme >= 0 && scheme < 4 ? scheme : 0]; }

bool IsSuitMarkLetter(char c) {
  switch (c) {
    case 'C': case 'D': case 'H': case 'S': case 'N':
    case 'c': case 'd': case 'h': case 's': case 'n':
      return true;
    default:
      return false;
  }
}

std::string SuitMarksToSymbols(const std::string& text) {
  if (text.empty()) return text;
  static const char upper[] = "CDHS", lower[] = "cdhs";
  std::string result = text;
  for (const char* prefix : {"@", "!"}) {
    if (result.find(prefix) == std::string::npos) continue;
    for (int suit = club; suit <= spade; ++suit) {
      result = ReplaceAll(result, std::string(prefix) + upper[suit], SuitSymbols[suit]);
      result = ReplaceAll(result, std::string(prefix) + lower[suit], SuitSymbols[suit]);
    }
  }
  // "!NT" is shortened first; replacing "!N" directly would turn it into "NTT".
  result = ReplaceAll(ReplaceAll(result, "!NT", "!N"), "!N", "NT");
  return ReplaceAll(ReplaceAll(result, "\\nt ", "\\NT "), "\\n ", "\\NT ");
}

TColor HtmlColorToColor(const std::string& text) {
  if (text.size() < 4) return White;
  TColor color = 0;
  for (int pair = 0; pair < 3; ++pair) {
    const size_t at = size_t(pair) * 2;
    // Four characters leave the third pair empty and give white; with five, the last pair is a
    // single digit. Characters after the sixth are ignored.
    const std::string digits = at < text.size() ? text.substr(at, 2) : "";
    // a short blue pair, or a digit that is not hexadecimal, has no colour
    if (digits.empty()) return White;
    int value = 0;
    for (char c : digits) {
      const int d = HexDigitValue(c);
      if (d < 0) return White;
      value = value * 16 + d;
    }
    // The first pair goes to the lowest byte, so "FF8000" becomes 0x0080FF.
    color |= TColor(value) << (8 * pair);
  }
  return color;
}
