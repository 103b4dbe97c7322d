#include "database/team_results/team_import.h"

#include <utility>

#include "core/program_state.h"

namespace {

std::function<int()> Importer;

void ResetTeamImport() {
  Importer = nullptr;
  MatchEvent.clear();
  MatchDate.clear();
}

}  // namespace

std::string MatchEvent, MatchDate;

int ImportTeamResults() { return Importer ? Importer() : 0; }

void SetTeamImport(std::function<int()> importer) { Importer = std::move(importer); }

[[maybe_unused]] const bool teamImportJoined = JoinProgramReset(ResetTeamImport);
