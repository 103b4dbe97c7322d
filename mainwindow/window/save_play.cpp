// What the main window changes in the stored deal: the play (as played at the table, or double
// dummy from the lead) and the contract (the change-contract dialog).
#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QLabel>
#include <tuple>

#include "core/calls.h"
#include "core/dd_position.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/play_state.h"
#include "core/scoring.h"
#include "database/bridge_file.h"
#include "display/bridge_label.h"
#include "display/command_slot.h"
#include "display/menu_commands.h"
#include "mainwindow/dialogs/new_contract.h"
#include "mainwindow/window/card_play.h"
#include "mainwindow/window/vortanix_window.h"
#include "reports/fixed_player.h"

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
  rec.Result = IntToStr(tricks);
  rec.ResultTricks = tricks;
  rec.AuctionList.clear();  // no recorded auction leads to this contract
  if (answer == TNewContract::mrYes) {
    rec.Declarer = SeatLetter(declarer);
    rec.Contract = ContractToStr(code);
    rec.Doubled = DoublingOf(code);
    rec.ScoreValue = ContractScore(code, declarer, tricks, IsVulnerable(rec.VulCode, declarer));
    rec.Score = IntToStr(rec.ScoreValue);
    for (const auto& [column, value] : {std::pair<const char*, const std::string&>{"Contract", rec.Contract},
                                        {"Declarer", rec.Declarer},
                                        {"Result", rec.Result},
                                        {"Score", rec.Score}})
      BridgeFile->UpdateGameField(rec.ID, column, value);
    BridgeFile->Connection.Commit();
  }
  ProcessDeal(true);  // the new contract is played from the opening lead
}

void TVortanix::CreateSavePlayCommands(QMenu* file) {
  QMenu* plays = NewMenu(file, "SavePlays", "Save play in SQL");
  Caption(plays, "SavePlays", "Save play in SQL");
  for (auto [name, english, kind] : {std::tuple{"DDPlay1", "DD Play", 0}, std::tuple{"NewPlay1", "New Play", 1}}) {
    QAction* item = NewCommand(plays, name, english, {}, this, [this, kind] { SavePlaysClick(kind); });
    Caption(item, name, english);
    SaveCommands.push_back(item);
  }
  // the key opens the two entries to choose from
  auto* key = new QAction(this);
  key->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F6));
  key->setShortcutContext(Qt::WindowShortcut);
  addAction(key);
  connect(key, &QAction::triggered, plays, Guarded([plays] {
    if (plays->isEnabled()) plays->popup(QCursor::pos());
  }));
}

void TVortanix::SavePlaysClick(int Kind) {
  if (!BridgeFile || CardPlay->PlayBusy() || CardPlay->SavingDDPlay()) return;
  const TFillRecord& rec = BridgeFile->DealRec;
  if (!IsUnknownValue(rec.Play) && !AskYesNo(Msg("s_overwriteplays", "Overwrite cards played in .sql file?"))) return;
  SavePlayToDatabase(Kind);
}

void TVortanix::SavePlayToDatabase(int Kind) {
  if (Kind == 1) {
    StorePlay(Kind);
    return;
  }
  if (BridgeFile->DealRec.ContractCode == PassCode) {
    // nothing to play: no solver card exists for a deal passed out
    ShowMessage(Msg("sb_ddplaypassed", "A passed-out deal has no double-dummy play."));
    return;
  }
  const bool cardsOn = Options.DDCardsOn;
  Options.DDCardsOn = false;
  ProcessDeal(true);  // from the opening lead, in the contract played; its first solve starts the run
  CardPlay->StartDDPlayRun(cardsOn);
}

void TVortanix::DDPlayFinished(bool complete) {
  if (!CardPlay->SavingDDPlay()) return;  // cancelled meanwhile
  if (complete) {
    StorePlay(0);
    return;
  }
  CardPlay->EndDDPlayRun();
  ProcessDeal(false);
}

void TVortanix::StorePlay(int Kind) {
  TFillRecord& rec = BridgeFile->DealRec;
  rec.StorePlayedCards();
  std::vector<std::pair<const char*, std::string>> columns = {{"Play", rec.Play},
                                                              {"Declarer", SeatLetter(rec.DeclarerSeat)}};
  // a play not yet at its end has no result: the stored result and score stay as they are
  if (CardsPlayed == 52) {
    rec.Result = IntToStr(DeclarerTricks);
    rec.ResultTricks = DeclarerTricks;
    rec.ScoreValue =
        ContractScore(rec.ContractCode, rec.DeclarerSeat, DeclarerTricks, IsVulnerable(rec.VulCode, rec.DeclarerSeat));
    rec.Score = IntToStr(rec.ScoreValue);
    columns.insert(columns.end(), {{"Result", rec.Result}, {"Score", rec.Score}});
  }
  // compared as codes: "3N" and "3NT" are one contract, whose stored text and auction stay
  if (StrToBid(rec.Contract) != rec.ContractCode) {
    rec.Contract = BidToLongStr(rec.ContractCode, false);
    rec.Auction.clear();
    rec.AuctionList.clear();
    columns.insert(columns.end(), {{"Contract", rec.Contract}, {"Auction", rec.Auction}});
  }
  rec.Declarer = SeatLetter(rec.DeclarerSeat);
  for (const auto& [column, value] : columns) BridgeFile->UpdateGameField(rec.ID, column, value);
  BridgeFile->Connection.Commit();
  AfterPlaySaved();
  if (Kind == 0)
    CardPlay->EndDDPlayRun();
  else
    Options.DDCardsOn = false;  // the marks stay off until the settings come back
  AuctionEditID.clear();
  BidEditing = false;
  PlayMsg->hide();
  ReturnToDeal();  // the deal as stored, from the opening lead
}

void TVortanix::AfterPlaySaved() {
  BridgeFile->CurrentID = BridgeFile->DealRec.ID;  // the pass loads every deal into the record
  TGetFixedPlayer dialog(this);
  dialog.exec();
}
