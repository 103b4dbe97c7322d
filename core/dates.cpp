/*
 * Turns calendar dates, clock time and date texts into day-count values and back. EncodeDateTime
 * and DecodeDateTime carry the arithmetic, resting on DaysFromCivil and CivilFromDays, which count
 * from 1970 and are shifted by DayZero to the 1899 origin. Formatting decodes first and then
 * writes the parts, while the two text readers cut fields by position around a comma or dash and
 * build the result directly. The one shared state is clockOverride, which Now consults before the
 * system clock.
 */
#include "core/dates.h"

#include <cmath>
#include <cstdint>
#include <ctime>

#include "core/numbers.h"
#include "core/program_state.h"
#include "core/text_utils.h"

namespace {

constexpr long long MsPerDay = 86400000;

// Division in C++ truncates toward zero, so negative years are lowered by 399 first: -1 gives -400
// / 400 = -1, not 0.
constexpr long long FloorDiv400(long long y) { return (y >= 0 ? y : y - 399) / 400; }

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
constexpr long long DaysFromCivil(long long y, int m, int d) {
  // January and February count as months 10 and 11 of the year before, which puts the leap day at
  // the end of the counted year, so no later step needs a leap test. For 1970-01-01 the year
  // becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 = 0.
  y -= m <= 2;
  long long era = FloorDiv400(y);
  long long yoe = y - era * 400;
  long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil: day 0 becomes 719468, so era 4 and doe 135080, then yoe 369, doy
// 306 and mp 10, which is January 1. The year started in March, so January and February add one to
// it again: 1969 + 1 = 1970.
void CivilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  long long era = FloorDiv(z, 146097);
  long long doe = z - era * 146097;
  long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  long long mp = (5 * doy + 2) / 153;
  day = (int)(doy - (153 * mp + 2) / 5 + 1);
  month = (int)(mp < 10 ? mp + 3 : mp - 9);
  year = (int)(yoe + era * 400 + (month <= 2));
}

// A constant, so that dates encoded while other files initialise are right too.
constexpr long long DayZero = DaysFromCivil(1899, 12, 30);

// Empty means the system clock.
std::function<TDateTime()> clockOverride;

// Delphi-style Copy with a 1-based start: a start before the text yields only what exists.
std::string_view Copy(std::string_view s, long long start, long long count) {
  // The part before the text uses up count as well: start 0 with count 2 becomes start 1 with
  // count 1. NormalizeDate relies on this for a month of one digit.
  if (start < 1) {
    count += start - 1;
    start = 1;
  }
  if (count <= 0 || start > (long long)s.size()) return {};
  return s.substr(start - 1, count);
}

// Zero stands for "no number" or one too big for int; NormalizeDate then takes a zero month or day
// as no date.
int NumberOrZero(std::string_view s) {
  auto v = TryStrToInt(s);
  return v && *v >= INT32_MIN && *v <= INT32_MAX ? (int)*v : 0;
}

std::string DotDate(long long year, long long month, long long day) {
  return ZeroPad(year, 4) + "." + ZeroPad(month, 2) + "." + ZeroPad(day, 2);
}

}  // namespace

bool IsValidDate(int year, int month, int day) {
  static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= lengths[month - 1] + (month == 2 && leap);
}

TDateTime EncodeDate(int year, int month, int day) { return EncodeDateTime({year, month, day}); }

TDateTime EncodeDateTime(const TDateParts& p) {
  if (!IsValidDate(p.Year, p.Month, p.Day))
    throw DateConversionError("Invalid date: " + DotDate(p.Year, p.Month, p.Day));
  if (p.Hour < 0 || p.Hour > 23 || p.Minute < 0 || p.Minute > 59 || p.Second < 0 || p.Second > 59 ||
      p.Millisecond < 0 || p.Millisecond > 999)
    throw DateConversionError("Invalid time: " + ZeroPad(p.Hour, 2) + ":" + ZeroPad(p.Minute, 2) + ":" +
                              ZeroPad(p.Second, 2));
  // Before day 0 the time is subtracted, so that the size of the fraction is still the time of
  // day: 1899-12-29 06:00 is -1 - 0.25 = -1.25.
  double date = (double)(DaysFromCivil(p.Year, p.Month, p.Day) - DayZero);
  double time = (double)(((p.Hour * 60LL + p.Minute) * 60 + p.Second) * 1000 + p.Millisecond) / MsPerDay;
  return date >= 0 ? date + time : date - time;
}

TDateParts DecodeDateTime(TDateTime value) {
  // Truncating toward zero and taking the absolute fraction undoes the sign rule of
  // EncodeDateTime: -1.25 splits into day -1 and 21600000 ms, which is 06:00.
  double whole = std::trunc(value);
  long long ms = std::llround(std::fabs(value - whole) * MsPerDay);
  long long days = (long long)whole;
  if (ms >= MsPerDay) {  // rounds up to midnight of the next day
    ms -= MsPerDay;
    ++days;
  }
  TDateParts p;
  CivilFromDays(days + DayZero, p.Year, p.Month, p.Day);
  p.Millisecond = (int)(ms % 1000);
  p.Second = (int)(ms / 1000 % 60);
  p.Minute = (int)(ms / 60000 % 60);
  p.Hour = (int)(ms / 3600000);
  return p;
}

TDateTime LocalDateTimeOf(std::chrono::system_clock::time_point at) {
  using namespace std::chrono;
  long long msSinceEpoch = duration_cast<milliseconds>(at.time_since_epoch()).count();
  // Floor division keeps the milliseconds in 0..999 before 1970 too: -1 ms is second -1 with 999
  // ms, where plain division would leave a negative remainder that EncodeDateTime rejects. A leap
  // second, 60, is held at 59 for the same reason.
  std::time_t seconds = (std::time_t)FloorDiv(msSinceEpoch, 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  return EncodeDateTime({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec < 60 ? local.tm_sec : 59, (int)FloorMod(msSinceEpoch, 1000)});
}

TDateTime Now() { return clockOverride ? clockOverride() : LocalDateTimeOf(std::chrono::system_clock::now()); }

void SetClock(std::function<TDateTime()> clock) { clockOverride = std::move(clock); }
// The flag exists only so that its initialiser registers the return to the system clock with the
// program reset.
[[maybe_unused]] const bool clockJoined = JoinProgramReset([] { SetClock(nullptr); });

std::string FormatPbnDate(TDateTime value) {
  TDateParts p = DecodeDateTime(value);
  return DotDate(p.Year, p.Month, p.Day);
}

// The remainder is -6..6 for negative days, so adding 13 keeps the sum positive before the second
// remainder. Day 0 gives 13 % 7 + 1 = 7, Saturday; day -1 gives 12 % 7 + 1 = 6, Friday.
int DayOfWeek(TDateTime value) {
  // 1899-12-30, day 0, was a Saturday.
  return int(((long long)value % 7 + 13) % 7) + 1;
}

std::string FormatDateTime(std::string_view pattern, TDateTime value) {
  static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  const TDateParts p = DecodeDateTime(value);
  const int weekday = DayOfWeek(value) - 1;
  std::string out;
  // Each pass takes one run of the same letter. Run lengths other than those tested fall to the
  // general case of their letter, so a single "d" is also padded to two digits. There is no
  // quoting: a y, m, d, h, n or s inside literal words is replaced too.
  for (size_t i = 0; i < pattern.size();) {
    const char c = FoldAscii(pattern[i]);
    size_t run = 1;
    while (i + run < pattern.size() && FoldAscii(pattern[i + run]) == c) ++run;
    auto two = [](int n) { return ZeroPad(n, 2); };
    if (c == 'y' && run == 2) out += two(p.Year % 100);
    else if (c == 'y') out += ZeroPad(p.Year, 4);
    else if (c == 'm' && run >= 4) out += months[p.Month - 1];
    else if (c == 'm' && run == 3) out += std::string(months[p.Month - 1], 3);
    else if (c == 'm') out += two(p.Month);
    else if (c == 'd' && run >= 4) out += days[weekday];
    else if (c == 'd' && run == 3) out += std::string(days[weekday], 3);
    else if (c == 'd') out += two(p.Day);
    else if (c == 'h') out += two(p.Hour);
    else if (c == 'n') out += two(p.Minute);
    else if (c == 's') out += two(p.Second);
    else out.append(pattern.substr(i, run));
    i += run;
  }
  return out;
}

std::string PbnDateFromText(std::string_view text) {
  size_t comma = text.find(',');
  if (comma == std::string_view::npos || comma + 1 < 5) return "";
  // p is the 1-based place of the comma. In "Mar 5, 2024" it is 6, so the day is read from places
  // 4 and 5 and the year from place 8, after the blank. "MAR" is found at index 6, giving (6 + 1 +
  // 2) / 3 = 3. A part that cannot be read is written as zeros; nothing is thrown.
  long long p = (long long)comma + 1;
  static const std::string_view months = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  size_t at = months.find(UpperAscii(std::string(text.substr(0, 3))));
  int month = at == std::string_view::npos ? 0 : ((int)at + 1 + 2) / 3;
  int day = NumberOrZero(Copy(text, p - 2, 2));
  int year = NumberOrZero(Copy(text, p + 2, 4));
  return DotDate(year, month, day);
}

std::string NormalizeDate(std::string_view text) {
  std::string_view s = text;
  for (;;) {
    size_t dash = s.find('-');
    // A later dash would have even fewer characters after it, so the search can end here.
    if (dash == std::string_view::npos || s.size() - dash - 1 < 5) return "";
    long long p = (long long)dash + 1;
    if (s[dash + 3] == '-') {
      int year = p < 5 ? 0 : NumberOrZero(Copy(s, p - 4, 4));
      int month, day;
      // In "2024-03-05" the four characters before the dash are a year in range, so month and day
      // follow it. In "03-05-24" no year fits before the dash, so the month stands there and the
      // year comes last; 00..50 mean 2000..2050 and 51..99 mean 1951..1999.
      if (year >= 1981 && year <= 2199) {
        month = NumberOrZero(Copy(s, p + 1, 2));
        day = NumberOrZero(Copy(s, p + 4, 2));
      } else {
        month = NumberOrZero(Copy(s, p - 2, 2));
        day = NumberOrZero(Copy(s, p + 1, 2));
        int yy = NumberOrZero(Copy(s, p + 4, 2));
        year = yy < 51 ? 2000 + yy : 1900 + yy;
      }
      if ((long long)month * day <= 0) return "";
      if (!IsValidDate(year, month, day)) throw DateConversionError("Invalid date: " + DotDate(year, month, day));
      return DotDate(year, month, day);
    }
    // This dash starts no date, so the search goes on behind it.
    s = s.substr(dash + 1);
  }
}
