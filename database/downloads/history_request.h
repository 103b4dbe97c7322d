#pragma once
// The request of a player's hand history from the online bridge service: the period chosen in the
// download dialog as UTC moments, its label for the database's name, and the address the browser
// is sent to.
#include <string>
#include <vector>

#include "core/dates.h"
#include "core/platform.h"

// The items of the dialog's period choice: four fixed ones, then the current month and the five
// before it.
enum : int { hpToday = 0, hpYesterday = 1, hp7Days = 2, hp14Days = 3, hpFirstMonth = 4, hpLastItem = 9 };

// Days to add to local time to get UTC at the moment of the zone's figures.
double UtcOffsetDays(const TTimeZoneBias& zone);

// The names of the month items, newest first ("December", "November", ...), counted back from the
// month of today.
std::vector<std::string> PeriodMonthNames(TDateTime today);

struct THistoryPeriod {
  TDateTime Start = 0, End = 0;  // UTC
  std::string Label;             // "2026-12-14 Monday", "2026-12-06 to 2026-12-15", "2026-05 May"
};
// The period of an item for a request made at local time now, with one offset for all its
// conversions. A month is labelled with its name when monthName.
THistoryPeriod HistoryPeriod(int item, TDateTime now, double offsetDays, bool monthName);

// A UTC moment as whole seconds since 1970-01-01.
long long UnixSeconds(TDateTime utc);

// "BBO 14 Dec 2026 10-30-05.ddb": the name the service gives the download, from local time now.
std::string HistoryDownloadName(TDateTime now);

// "https://" + host + "/myhands/hands.php?..." with the player, the period and the download's
// name, each an encoded query value.
std::string HistoryAddress(const std::string& host, const std::string& player, const THistoryPeriod& period,
                           const std::string& downloadName);

// The database proposed for the request: the player's name, the label and ".sql", safe as the
// name of a file in a folder.
std::string HistoryDatabaseName(const std::string& player, const std::string& label);
