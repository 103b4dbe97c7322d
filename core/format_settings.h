#pragma once
// The process's number and date settings: the separators and the short date pattern that grid
// cells are read and shown with. The main window sets them at start-up.
#include <optional>
#include <string>
#include <string_view>

#include "core/dates.h"

struct TFormatSettings {
  char DecimalSeparator = '.';
  char ThousandSeparator = ',';
  char DateSeparator = '.';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "yyyy.mm.dd";  // the order of y, m and d is what reading takes from it
};

extern TFormatSettings FormatSettings;
// Back to the start values (tests).
void ResetFormatSettings();

// A decimal number written with the settings' decimal separator (no thousands separators).
std::optional<double> ReadDecimal(std::string_view text, const TFormatSettings& settings = FormatSettings);
// value with the given decimals and thousands separators, as "%.<decimals>n" writes it.
std::string FormatThousands(double value, int decimals, const TFormatSettings& settings = FormatSettings);
// A date in the order of the short date pattern, parts joined by the date separator; a year of one
// or two digits is taken in 1950..2049.
std::optional<TDateTime> ReadDate(std::string_view text, const TFormatSettings& settings = FormatSettings);
// A date, a time of day (h:n or h:n:s), or a date and a time separated by blanks.
std::optional<TDateTime> ReadDateTime(std::string_view text, const TFormatSettings& settings = FormatSettings);
// A day number as "m/d/y" (no leading zeros, two-digit year) joined by the date separator.
std::string ShortMonthDayYear(TDateTime day, const TFormatSettings& settings = FormatSettings);
