#include "database/team_cards/team_matches.h"

#include "core/numbers.h"
#include "core/program_state.h"
#include "database/deal_database.h"

namespace {

const std::string MatchSeparator = "   -   ";

void ResetTeamMatches() { TeamMatchList.clear(); }

}  // namespace

std::vector<std::string> TeamMatchList;

std::string TeamMatchLine(const std::string& date, const std::string& event) { return date + MatchSeparator + event; }

bool SplitTeamMatchLine(const std::string& line, std::string& date, std::string& event) {
  const size_t at = line.find(MatchSeparator);
  if (at == std::string::npos) return false;
  date = line.substr(0, at);
  event = line.substr(at + MatchSeparator.size());
  return true;
}

void ListTeamMatches(TBDB& file) {
  TeamMatchList.clear();
  // Joined with Data: a closed-room deal without any Data row names no match. The teams of the
  // PBN standard (HomeTeam, VisitTeam) mark a match as the program's own team names do.
  file.DealQuery.Open("SELECT Date, Event FROM Game INNER JOIN Data ON Game.ID = Data.ID WHERE Scoring = ? AND "
                      "(Data.Key IN (?, ?, ?, ?) OR Room = ?) GROUP BY Date, Event "
                      "ORDER BY Date DESC, Event ASC LIMIT " + IntToStr(MaxTeamMatches),
                      {std::string("IMP"), std::string("TeamNS"), std::string("TeamLink"), std::string("HomeTeam"),
                       std::string("VisitTeam"), std::string("Closed")});
  for (file.DealQuery.First(); !file.DealQuery.Eof(); file.DealQuery.Next()) {
    std::string line = TeamMatchLine(file.DealQuery.Field("Date"), file.DealQuery.Field("Event"));
    if (TeamMatchList.empty() || TeamMatchList.back() != line) TeamMatchList.push_back(std::move(line));
  }
}

[[maybe_unused]] const bool teamMatchesJoined = JoinProgramReset(ResetTeamMatches);
