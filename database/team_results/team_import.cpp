#include "database/team_results/team_import.h"

#include <utility>

#include "core/messages.h"
#include "core/options.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/web_address.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/team_results/team_results_page.h"

std::string MatchEvent, MatchDate, TeamPage;

namespace {

std::function<void()> ResultsRead;

void ResetTeamImport() {
  ResultsRead = nullptr;
  MatchEvent.clear();
  MatchDate.clear();
  TeamPage.clear();
}

}  // namespace

int ImportTeamResults(TImportReport& report) {
  if (!BridgeFile) return 0;
  TBridgeINI& file = *BridgeFile;
  TFillRecord& rec = file.DealRec;
  const std::string match = "SELECT ID FROM Game WHERE Event = ? AND Date = ?";
  file.DealQuery.Open(match + " ORDER BY ID", {MatchEvent, MatchDate});
  rec.ID = file.DealQuery.Eof() ? std::string() : file.DealQuery.Field("ID");
  const std::string link = file.GetDataValue(rec.ID, "TeamLink", "");
  if (link.empty()) return 0;
  file.DealQuery.Open(match + " AND Room = 'Closed' ORDER BY ID", {MatchEvent, MatchDate});
  if (!file.DealQuery.Eof()) return 0;  // imported before
  // The stored link is only ever a path on the results host, read as the fetch reads it: one that
  // would make the address name another host, port or user is not fetched.
  if (Options.TeamResultsHost.empty()) {
    report.UnsetHost = "TeamResultsHost";
    return 4;
  }
  const std::string address = "https://" + Options.TeamResultsHost + link;
  report.Source = address;
  if (!IsAddressOnHost(address, Options.TeamResultsHost)) {
    report.Note(Msg("sb_teamlinkoff", "The match's link does not lead to the team results host ") +
                Options.TeamResultsHost + ":\n\n" + link);
    return 4;
  }
  TeamPage.clear();
  try {
    // Five seconds for the answer to begin, as for any page a window waits for; painting and Esc as
    // on the other roads.
    TFetchLimits limits = WindowFetch();
    limits.TotalSeconds = 5;
    TWebPage page = FetchPage(address, limits);
    if (page.End != TFetchEnd::Fetched) {
      report.FetchFailed(page.Failure, page.TryLater);
      return 4;
    }
    TeamPage = std::move(page.Body);
    if (TeamPage.empty()) {
      report.Note(Msg("sb_emptypage", "The page came empty: ") + address);
      return 4;
    }
  } catch (const WebError& e) {
    report.FetchFailed(e.what(), e.TryLater);
    return 4;
  }
  const int code = ReadTeamResultsPage(file, report);
  file.SetDataValue("0", "Version", ProgramVersion);
  file.Connection.Commit();
  if (code == 0 && ResultsRead) ResultsRead();
  return code;
}

void SetTeamResultsRead(std::function<void()> hook) { ResultsRead = std::move(hook); }

[[maybe_unused]] const bool teamImportJoined = JoinProgramReset(ResetTeamImport);
