/*
 * Judges recorded opening leads with the double-dummy solver and stores the outcome in the Game
 * table. CalcDDLeads picks the deals not judged yet, loads them one by one into the file's shared
 * record and writes what CheckOpeningLead returns. The check works through global state, the seat
 * to play and the solver's deal.
 */
#include "database/statistics/dd_leads.h"

#include "core/dd_library.h"
#include "core/dd_records.h"
#include "core/deal_record.h"
#include "core/numbers.h"
#include "core/play_state.h"
#include "core/progress.h"
#include "core/seats.h"
#include "database/bridge_file.h"

std::string CheckOpeningLead(TFillRecord& rec) {
  if (rec.PlayList.size() < 2 || rec.PlayList[1].size() != 2) return "0";
  SeatToPlay = NextSeat(rec.DeclarerSeat);
  if (!rec.BuildLeadDeal(rec.Trump)) return "0";
  // Target -1 asks for the most tricks the side to play can take.
  const TDDSolve solve = SolveBoardQuiet(DDLib.SolveBoard, DDLibDeal, -1, 1, 1);
  if (solve.Threw || solve.Result < 1) return "0";
  // the side to play next is declarer's
  return solve.Future.score[0] == rec.DDTable[rec.DeclarerSeat][rec.Trump] ? "1" : "2";
}

void CalcDDLeads(TBridgeINI& file, ProgressSink& progress) {
  // The text "-1" sorts before "0", so invalid deals are tried again on each pass.
  TRowSet deals = file.Connection.Select("SELECT ID FROM Game WHERE Lead < '0' OR Lead > '2' ORDER BY ID");
  progress.SetRange(0, deals.Count());
  progress.SetPosition(0);
  if (deals.Count() > 0) progress.Show();
  const bool players = file.TableExists("Player");
  TFillRecord& rec = file.DealRec;
  for (int done = 1; !deals.Eof(); deals.Next(), ++done) {
    progress.SetPosition(done);
    progress.ProcessEvents();
    // Results are stored deal by deal, so a later pass resumes where this one stopped.
    if (EscPressed) return;
    const std::string id = deals.Field("ID");
    file.LoadDeal(id, rec, true);
    if (players && rec.Modified) file.UpdateGameField(id, "Score", IntToStr(rec.ScoreValue));
    file.UpdateGameField(id, "Lead", rec.Valid ? CheckOpeningLead(rec) : "-1");
  }
}
