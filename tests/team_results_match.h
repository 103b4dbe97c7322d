#pragma once
// A team match of which only the user's own table is stored, and the results page the service
// shows for it (tests/data/team_results/team_match.html). The open room holds five boards of the
// real tourney records in lin/bbo-tourney/skyclub_2196, mlang South and GREGARI_ West; the page
// links the other table's records of the same tourney.
#include <filesystem>
#include <memory>
#include <string>

#include "core/numbers.h"
#include "core/seats.h"
#include "database/bridge_file.h"
#include "database/lin_record.h"
#include "file_contents.h"

inline const std::string TeamMatchEvent = "Skyclub Teams", TeamMatchDate = "2013.08.10";
inline const std::string TeamMatchLink = "/team/results.php?match=7";

inline std::filesystem::path TeamMatchRecords() {
  return std::filesystem::path(VORTANIX_TESTDATA) / "lin/bbo-tourney/skyclub_2196";
}

inline std::string TeamResultsPage() {
  return FileContents(std::string(VORTANIX_TESTFIXTURES) + "/team_results/team_match.html");
}

// One open-room board: its tourney record and the result the user's table had.
struct TOpenBoard {
  std::string board, record, contract, declarer, result, score, imps;
};
inline const TOpenBoard OpenBoards[] = {
    {"4", "20784120", "4H", "S", "12", "680", "2"},      {"6", "20784131", "4S", "W", "10", "-620", "0"},
    {"9", "20784140", "4H", "S", "11", "450", "1"},      {"10", "20784144", "3NT", "S", "11", "660", "12"},
    {"11", "20784148", "4H", "E", "10", "-420", "-3.5"},
};

// The open room as a new collection at fileName, IDs 1 to 5, the first with the page's link; it
// becomes the program's bridge file.
inline void OpenTeamMatch(const std::string& fileName) {
  BridgeFile = std::make_unique<TBridgeINI>(fileName);
  TBridgeINI& file = *BridgeFile;
  TFillRecord& rec = file.DealRec;
  int id = 0;
  for (const TOpenBoard& b : OpenBoards) {
    const std::string deal = IntToStr(++id);
    for (const auto& [key, value] : {std::pair{"Event", TeamMatchEvent},
                                     {"Site", "BBO"},
                                     {"Date", TeamMatchDate},
                                     {"Scoring", "IMP"},
                                     {"Room", "Open"},
                                     {"Contract", b.contract},
                                     {"Declarer", b.declarer},
                                     {"Result", b.result},
                                     {"Score", b.score},
                                     {"ScoreIMP", b.imps}})
      file.StoreTag(deal, key, value);
    rec.DeclarerSeat = StrToSeat(b.declarer);
    rec.Result = b.result;
    rec.ScoreValue = int32_t(StrToIntDef(b.score, 0));
    TImportReport report;
    ParseLinRecord(deal, FileContents((TeamMatchRecords() / (b.record + ".lin")).string()), report);
    file.FlushGameRow(deal, rec, true);
  }
  file.PendingID.clear();
  file.SetDataValue("1", "TeamLink", TeamMatchLink);
  file.Connection.Commit();
}
