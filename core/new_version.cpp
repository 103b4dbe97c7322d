/*
 * Decides when to look for a newer program version, reads the download page and compares the
 * version it names with the running one. CheckForNewVersion fetches the lines under a short
 * time-out, AdvertisedVersion picks the text out of them, and IsNewerVersion compares the two as
 * numbers.
 */
#include "core/new_version.h"

#include <cctype>
#include <cmath>
#include <optional>

#include "core/numbers.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/web_fetch.h"

std::string NewVersionText;

namespace {

// The leading decimal number of a version text: digits, then "." and digits.
std::optional<double> VersionNumber(const std::string& text) {
  // Text after the number is ignored: "14.3.2 beta" gives 14.3, and "14." gives 14 because a point
  // counts only with a digit behind it.
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return std::nullopt;
  size_t end = start;
  while (end < text.size() && std::isdigit((unsigned char)text[end])) ++end;
  if (end == start) return std::nullopt;
  if (end + 1 < text.size() && text[end] == '.' && std::isdigit((unsigned char)text[end + 1])) {
    ++end;
    while (end < text.size() && std::isdigit((unsigned char)text[end])) ++end;
  }
  return TryStrToFloat(std::string_view(text).substr(start, end - start));
}

// Sets the web time-out for one fetch and puts the old one back.
class ScopedWebTimeout {
 public:
  explicit ScopedWebTimeout(long ms) : saved_(WebTimeoutMs) { WebTimeoutMs = ms; }
  // Being a destructor, this restores the time-out even when the fetch throws.
  ~ScopedWebTimeout() { WebTimeoutMs = saved_; }

 private:
  long saved_;
};

}  // namespace

bool VersionCheckDue(TDateTime now, TDateTime lastCheck) {
  constexpr double halfMillisecond = 0.5 / 86400000.0;
  // The half millisecond keeps an exact three days from falling to 2 through floating-point
  // rounding. The absolute difference makes a last check dated three days ahead due as well.
  return std::floor(std::fabs(now - lastCheck) + halfMillisecond) >= 3;
}

std::string AdvertisedVersion(const std::vector<std::string>& lines) {
  const std::string mark = "Version ";
  for (size_t i = 90; i < lines.size(); ++i) {
    size_t at = lines[i].find(mark);
    if (at == std::string::npos) continue;
    std::string rest = lines[i].substr(at + mark.size());
    // Without a "<" the find gives npos, and the whole rest of the line is taken.
    return rest.substr(0, rest.find('<'));
  }
  return "";
}

bool IsNewerVersion(const std::string& advertised, const std::string& current) {
  std::optional<double> offered = VersionNumber(advertised), running = VersionNumber(current);
  return offered && running && *offered > *running;
}

bool CheckForNewVersion(const std::string& pageUrl) {
  if (pageUrl.empty()) return false;
  std::vector<std::string> lines;
  try {
    ScopedWebTimeout timeout(NewVersionTimeoutMs);
    HttpGetLines(pageUrl, lines);
  } catch (const WebError&) {
    return false;
  }
  std::string advertised = AdvertisedVersion(lines);
  if (advertised.empty()) return false;
  // Set even when the version is not newer; a failed fetch or a page without a version leaves the
  // earlier text.
  NewVersionText = advertised;
  return IsNewerVersion(advertised, ProgramVersion);
}

void ResetNewVersionCheck() { NewVersionText.clear(); }
[[maybe_unused]] const bool newVersionCheckJoined = JoinProgramReset(ResetNewVersionCheck);
