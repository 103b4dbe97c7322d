#pragma once
// The look for a newer program version on the maker's download page.
#include <string>
#include <vector>

#include "core/dates.h"

// The version the download page named at the last check.
extern std::string NewVersionText;

// Longest time the page may take: the check runs while the main window is first shown.
constexpr long NewVersionTimeoutMs = 3000;

// The page is read again only when at least three whole days lie between the last check and now.
bool VersionCheckDue(TDateTime now, TDateTime lastCheck);
// The text after "Version " up to the first "<" of the first line from index 90 on holding
// "Version "; empty when no such line exists.
std::string AdvertisedVersion(const std::vector<std::string>& lines);
// True when advertised, read as a decimal number, is greater than current ("14.3" is newer than
// "14.22", "9.0" older). A text that does not begin with a number is never newer.
bool IsNewerVersion(const std::string& advertised, const std::string& current);
// Reads the page at pageUrl and tells whether it names a version newer than ProgramVersion,
// setting NewVersionText. No address, no request: false. A page that cannot be read within the
// time-out counts as naming no newer version.
bool CheckForNewVersion(const std::string& pageUrl);

void ResetNewVersionCheck();
