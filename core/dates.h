#pragma once
// Date-time values, the program's clock and the date texts of imported formats.
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

// Days since 1899-12-30; the fraction is the time of day. Before that day the whole part
// counts back and the fraction still adds the time of day (-1.25 is 1899-12-29 06:00).
using TDateTime = double;

// A date or time that cannot exist (month 13, day 32, 25 o'clock).
struct DateConversionError : std::invalid_argument {
  explicit DateConversionError(const std::string& what) : std::invalid_argument(what) {}
};

struct TDateParts {
  int Year = 0, Month = 0, Day = 0;
  int Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
};

bool IsValidDate(int year, int month, int day);
// Throw DateConversionError for a date or time of day that does not exist.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeDateTime(const TDateParts& parts);
TDateParts DecodeDateTime(TDateTime value);

// Local date and time of a point in time.
TDateTime LocalDateTimeOf(std::chrono::system_clock::time_point at);

// The current local date and time; tests fix it with SetClock.
TDateTime Now();
// nullptr goes back to the system clock.
void SetClock(std::function<TDateTime()> clock);

// 1 Sunday .. 7 Saturday.
int DayOfWeek(TDateTime value);
// "yyyy.mm.dd", the form of dates in files and the database.
std::string FormatPbnDate(TDateTime value);
// The value in a pattern of yyyy, yy, mm, dd, hh, nn (minutes), ss, and the English names mmm "Dec",
// mmmm "December", ddd "Mon", dddd "Monday"; letters compare without case, other characters stand
// as they are.
std::string FormatDateTime(std::string_view pattern, TDateTime value);
// "Mar 5, 2024" -> "2024.03.05"; empty when there is no comma at the fifth character or later.
std::string PbnDateFromText(std::string_view text);
// The first date written with "-" (yyyy-mm-dd or mm-dd-yy) as "yyyy.mm.dd"; empty when none.
// Throws DateConversionError for a date that cannot exist.
std::string NormalizeDate(std::string_view text);
