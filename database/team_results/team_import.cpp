#include "database/team_results/team_import.h"

#include <utility>

#include "core/messages.h"
#include "core/options.h"
#include "core/program_state.h"
#include "core/program_values.h"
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

// The stored link is only ever a path on the results host: one that names another host ("//",
// "@") or is a whole address would send the request elsewhere.
bool IsPagePath(const std::string& link) {
  return link.starts_with('/') && link.find("//") == std::string::npos && link.find('@') == std::string::npos;
}

}  // namespace

int ImportTeamResults() {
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
  if (Options.TeamResultsHost.empty() || !IsPagePath(link)) return 4;
  try {
    TeamPage = GetUrlText("https://" + Options.TeamResultsHost + link, 5, true, 5);
  } catch (const WebError& e) {
    ShowMessage(e.what());
    TeamPage.clear();
  }
  if (TeamPage.empty()) return 4;
  const int code = ReadTeamResultsPage(file);
  file.SetDataValue("0", "Version", ProgramVersion);
  file.Connection.Commit();
  if (code == 0 && ResultsRead) ResultsRead();
  return code;
}

void SetTeamResultsRead(std::function<void()> hook) { ResultsRead = std::move(hook); }

[[maybe_unused]] const bool teamImportJoined = JoinProgramReset(ResetTeamImport);
