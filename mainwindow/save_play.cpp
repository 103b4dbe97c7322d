// What the main window changes in the stored deal: its contract (the change-contract dialog).
#include <QAction>

#include "core/calls.h"
#include "core/numbers.h"
#include "core/scoring.h"
#include "database/bridge_file.h"
#include "mainwindow/new_contract.h"
#include "mainwindow/vortanix_window.h"

// Takes the contract chosen in the dialog into the deal record. Both accepting answers change the
// record in memory; mrYes also stores four fields in the file and commits them. Another answer
// returns before anything is touched.
void TVortanix::ChangeContractClick() {
  if (!BridgeFile) return;
  TFillRecord& rec = BridgeFile->DealRec;
  TNewContract dialog(rec, this);
  const int answer = dialog.exec();
  if (answer != TNewContract::mrOK && answer != TNewContract::mrYes) return;
  const ContractCode code = dialog.ChosenContract();
  const THand declarer = dialog.ChosenDeclarer();
  const int tricks = dialog.ChosenTricks();
  rec.DeclarerSeat = declarer;
  rec.Trump = ContractStrain(code);
  rec.Level = uint8_t(ContractLevel(code));
  rec.ContractCode = code;
  // Set for both answers as text and number, which must agree; the text is what mrYes stores
  // below.
  rec.Result = IntToStr(tricks);
  rec.ResultTricks = tricks;
  rec.AuctionList.clear();  // no recorded auction leads to this contract
  if (answer == TNewContract::mrYes) {
    // After mrOK these text fields and the score keep their earlier values.
    rec.Declarer = SeatLetter(declarer);
    rec.Contract = ContractToStr(code);
    rec.Doubled = DoublingOf(code);
    rec.ScoreValue = ContractScore(code, declarer, tricks, IsVulnerable(rec.VulCode, declarer));
    rec.Score = IntToStr(rec.ScoreValue);
    // The pairs refer to the record's own strings, so all four must be set before this loop.
    for (const auto& [column, value] : {std::pair<const char*, const std::string&>{"Contract", rec.Contract},
                                        {"Declarer", rec.Declarer},
                                        {"Result", rec.Result},
                                        {"Score", rec.Score}})
      BridgeFile->UpdateGameField(rec.ID, column, value);
    BridgeFile->Connection.Commit();
  }
  ProcessDeal(true);  // the new contract is played from the opening lead
}
