/*
 * Prepares the text a grid cell shows, by cutting it in two at a delimiter or converting it by its
 * format kind. Conversion lets short texts through, then branches on the kind. Numbers and dates
 * drop their commas before parsing, and unreadable text is handed back without an error.
 */
#include "core/cell_text.h"

#include "core/format_settings.h"
#include "core/numbers.h"
#include "core/seats.h"
#include "core/text_utils.h"

namespace {

std::string TrimBelow33(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && (unsigned char)text[b] < 33) ++b;
  while (e > b && (unsigned char)text[e - 1] < 33) --e;
  return text.substr(b, e - b);
}

// What an unreadable number reads as; a text holding exactly that value counts as unreadable too.
constexpr double UnreadableNumber = -987654.0;

double NumberOrMark(const std::string& text) { return ReadDecimal(text).value_or(UnreadableNumber); }

}  // namespace

void SplitTwoParts(const std::string& text, std::string& left, std::string& right, const std::string& delimiter) {
  // An empty delimiter would be found at 0, so it counts as absent.
  size_t at = delimiter.empty() ? std::string::npos : text.find(delimiter);
  if (at == std::string::npos) {
    left = text;
    right.clear();
    return;
  }
  // Both halves are copied before left and right are assigned, so text may be the same string as
  // either.
  std::string l = text.substr(0, at), r = text.substr(at + delimiter.size());
  left = TrimBelow33(l);
  right = TrimBelow33(r);
}

std::string ConvertCellText(const std::string& text, int formatKind, int decimals) {
  if (text.size() < 3) return text;
  switch (formatKind) {
    case fkCall: {
      char first = FoldAscii(text[0]);
      if (first == 'p' || first == 'x') return text;
      std::string marked = text;
      // "1NT" becomes "1!NT"; a call that already holds a mark gets no second one.
      if (marked.find('!') == std::string::npos) marked.insert(1, "!");
      return LocalizeSeatLetters(marked);
    }
    case fkNumber: {
      std::string plain = ReplaceAll(text, ",", "");
      double value = NumberOrMark(plain);
      if (plain.empty() || value == UnreadableNumber) return plain;
      return FormatThousands(value, decimals);
    }
    case fkDate: {
      std::string plain = ReplaceAll(text, ",", "");
      auto day = TryStrToInt(plain);
      // Gives back the text with its commas, unlike the number case.
      if (NumberOrMark(plain) == UnreadableNumber || !day || *day == 0) return text;
      return ShortMonthDayYear(double(*day));
    }
  }
  return text;
}
