/*
 * Turns a chosen period into the address that asks for a player's hands. HistoryPeriod reckons in
 * local days and adds the UTC offset to the bounds, and HistoryAddress writes those bounds as Unix
 * seconds. No state is kept: the time and the offset come in as arguments.
 */
#include "database/downloads/history_request.h"

#include <cmath>

#include "core/file_names.h"
#include "core/numbers.h"
#include "core/range_error.h"
#include "core/web_fetch.h"

namespace {

constexpr TDateTime UnixEpoch = 25569;  // 1970-01-01

// The month `back` months before the given one, as (year, month).
void MonthsBack(int& year, int& month, int back) {
  // February 2026 with back 3 gives month -1, which the loop turns into November 2025.
  month -= back;
  while (month < 1) {
    month += 12;
    --year;
  }
}

}  // namespace

double UtcOffsetDays(const TTimeZoneBias& zone) {
  return (zone.Bias + (zone.DaylightNow ? zone.DaylightBias : 0)) / 1440.0;
}

std::vector<std::string> PeriodMonthNames(TDateTime today) {
  const TDateParts p = DecodeDateTime(today);
  std::vector<std::string> names;
  for (int back = 0; back <= hpLastItem - hpFirstMonth; ++back) {
    int year = p.Year, month = p.Month;
    MonthsBack(year, month, back);
    // Day 1 exists in each month, while today's day, such as 31, may not.
    names.push_back(FormatDateTime("mmmm", EncodeDate(year, month, 1)));
  }
  return names;
}

THistoryPeriod HistoryPeriod(int item, TDateTime now, double offsetDays, bool monthName) {
  CheckRange<int>(item, hpToday, hpLastItem, "period item");
  const TDateTime today = std::trunc(now);
  // The UTC moment of the coming local midnight.
  const TDateTime end = today + 1 + offsetDays;
  THistoryPeriod period;
  switch (item) {
    case hpToday:
      period = {end - 1, end, FormatDateTime("yyyy-mm-dd dddd", today)};
      break;
    case hpYesterday:
      period = {end - 2, end - 1, FormatDateTime("yyyy-mm-dd dddd", today - 1)};
      break;
    case hp7Days:
    case hp14Days: {
      // Counted from the coming midnight, 8 days are today and the seven before it: on 14 December
      // 2026 with offset 0, from 7 to 15 December.
      const TDateTime start = end - (item == hp7Days ? 8 : 15);
      period = {start, end, FormatDateTime("yyyy-mm-dd", start) + " to " + FormatDateTime("yyyy-mm-dd", end)};
      break;
    }
    default: {
      const TDateParts p = DecodeDateTime(today);
      int year = p.Year, month = p.Month;
      MonthsBack(year, month, item - hpFirstMonth);
      period.Start = EncodeDate(year, month, 1) + offsetDays;
      // There is no month 13, so December ends at 1 January of the next year.
      period.End = (month == 12 ? EncodeDate(year + 1, 1, 1) : EncodeDate(year, month + 1, 1)) + offsetDays;
      // Without the offset taken off, a zone ahead of UTC would get the label of the month before.
      period.Label = FormatDateTime(monthName ? "yyyy-mm mmmm" : "yyyy-mm", period.Start - offsetDays);
    }
  }
  return period;
}

// Rounded, because a time held as a fraction of a day can fall just short of its whole second.
long long UnixSeconds(TDateTime utc) { return (long long)std::llround((utc - UnixEpoch) * 86400); }

std::string HistoryDownloadName(TDateTime now) { return "BBO " + FormatDateTime("dd mmm yyyy hh-nn-ss", now) + ".ddb"; }

std::string HistoryAddress(const std::string& host, const std::string& player, const THistoryPeriod& period,
                           const std::string& downloadName) {
  return "https://" + host + "/myhands/hands.php?username=" + UrlEncode(player) +
         "&start_time=" + IntToStr(UnixSeconds(period.Start)) + "&end_time=" + IntToStr(UnixSeconds(period.End)) +
         "&download=" + UrlEncode(downloadName);
}

std::string HistoryDatabaseName(const std::string& player, const std::string& label) {
  return SafeFileName(player + " " + label + ".sql");
}
