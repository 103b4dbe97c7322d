/*
 * Reads numbers, dates and times out of cell texts and writes numbers and dates back, with the
 * separators of one settings value: FormatSettings unless the caller passes another. A reader
 * gives nothing for a text that does not fit. ReadDateTime cuts its text at the first blank and
 * adds what ReadDate and ReadTime give, a day number and a fraction of a day; both split their
 * parts with NumberParts.
 */
#include "core/format_settings.h"

#include <cmath>
#include <vector>

#include "core/numbers.h"
#include "core/program_state.h"
#include "core/text_utils.h"

TFormatSettings FormatSettings;

void ResetFormatSettings() { FormatSettings = TFormatSettings(); }
// The constant exists for its initialiser, which hands ResetFormatSettings to the program's reset
// during static initialisation.
[[maybe_unused]] const bool formatSettingsJoined = JoinProgramReset(ResetFormatSettings);

std::optional<double> ReadDecimal(std::string_view text, const TFormatSettings& settings) {
  std::string s(text);
  if (settings.DecimalSeparator != '.') {
    // "." is no separator of these settings, so a text holding one is no number here
    if (s.find('.') != std::string::npos) return std::nullopt;
    for (char& c : s)
      if (c == settings.DecimalSeparator) c = '.';
  }
  // TryStrToFloat gets "." as the decimal sign whatever the settings hold: "3,5" under a comma
  // setting arrives as "3.5".
  return TryStrToFloat(s);
}

std::string FormatThousands(double value, int decimals, const TFormatSettings& settings) {
  std::string fixed = FloatToFixed(value, decimals < 0 ? 0 : decimals);
  // A minus sign stays out of the grouping, so -123456 gives "-123,456" and not "-,123,456".
  size_t start = fixed[0] == '-' ? 1 : 0;
  size_t point = fixed.find('.');
  size_t intEnd = point == std::string::npos ? fixed.size() : point;
  std::string out = fixed.substr(0, start);
  for (size_t i = start; i < intEnd; ++i) {
    // A separator goes in where the digits left before the point are a multiple of three:
    // "1234567" gets one with 6 and one with 3 left, giving "1,234,567".
    if (i > start && (intEnd - i) % 3 == 0) out += settings.ThousandSeparator;
    out += fixed[i];
  }
  if (point != std::string::npos) out += settings.DecimalSeparator + fixed.substr(point + 1);
  return out;
}

namespace {

// The whole numbers of a text split at sep; nothing when a part is no unsigned whole number.
std::optional<std::vector<int>> NumberParts(std::string_view text, char sep) {
  std::vector<int> parts;
  for (const std::string& part : SplitToList(sep, text)) {
    // Four digits at most keep the sums on the parts far from overflow, and the digit test also
    // refuses signs.
    if (part.empty() || part.size() > 4 || part.find_first_not_of("0123456789") != std::string::npos)
      return std::nullopt;
    parts.push_back(int(StrToIntDef(part, 0)));
  }
  return parts;
}

std::optional<TDateTime> ReadTime(std::string_view text, const TFormatSettings& settings) {
  auto parts = NumberParts(TrimControls(text), settings.TimeSeparator);
  if (!parts || parts->size() < 2 || parts->size() > 3) return std::nullopt;
  int h = (*parts)[0], n = (*parts)[1], s = parts->size() > 2 ? (*parts)[2] : 0;
  if (h > 23 || n > 59 || s > 59) return std::nullopt;
  // Seconds since midnight over the seconds of a day: 6:00 gives 21600 / 86400 = 0.25.
  return (h * 3600 + n * 60 + s) / 86400.0;
}

}  // namespace

std::optional<TDateTime> ReadDate(std::string_view text, const TFormatSettings& settings) {
  auto parts = NumberParts(TrimControls(text), settings.DateSeparator);
  if (!parts || parts->size() != 3) return std::nullopt;
  // the order of the pattern's first y, m and d
  std::string pattern = LowerAscii(settings.ShortDateFormat);
  size_t y = pattern.find('y'), m = pattern.find('m'), d = pattern.find('d');
  if (y == std::string::npos || m == std::string::npos || d == std::string::npos) return std::nullopt;
  // Each index counts how many of the other two letters stand earlier in the pattern. For
  // "m/d/yyyy" m is at 0, d at 2 and y at 4, so mi = 0, di = 1 and yi = 2.
  int yi = int(y > m) + int(y > d), mi = int(m > y) + int(m > d), di = int(d > y) + int(d > m);
  int year = (*parts)[yi], month = (*parts)[mi], day = (*parts)[di];
  if (year < 100) year += year < 50 ? 2000 : 1900;
  if (!IsValidDate(year, month, day)) return std::nullopt;
  return EncodeDate(year, month, day);
}

std::optional<TDateTime> ReadDateTime(std::string_view text, const TFormatSettings& settings) {
  std::string_view s = TrimControls(text);
  size_t blank = s.find(' ');
  if (blank == std::string_view::npos) {
    // With equal date and time separators a lone part cannot be told apart, and it is read as a
    // date.
    if (s.find(settings.TimeSeparator) != std::string_view::npos && settings.TimeSeparator != settings.DateSeparator)
      return ReadTime(s, settings);
    return ReadDate(s, settings);
  }
  auto date = ReadDate(s.substr(0, blank), settings);
  auto time = ReadTime(s.substr(blank + 1), settings);
  if (!date || !time) return std::nullopt;
  return *date + *time;
}

std::string ShortMonthDayYear(TDateTime day, const TFormatSettings& settings) {
  // Rounding down drops the time of day. The order month, day, year is fixed here and does not
  // follow ShortDateFormat.
  TDateParts p = DecodeDateTime(std::floor(day));
  return IntToStr(p.Month) + settings.DateSeparator + IntToStr(p.Day) + settings.DateSeparator +
         ZeroPad(p.Year % 100, 2);
}
