#include "database/custom_dealer/custom_deal_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include <SQLiteCpp/Database.h>

#include "core/cards.h"
#include "core/comma_text.h"
#include "core/dates.h"
#include "core/file_dialog.h"
#include "core/file_names.h"
#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/pbn_keys.h"
#include "core/program_values.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"

namespace {

// The file the deals go to when the user names none.
std::string DefaultCustomFile() {
  const bool separated = !InitDir.empty() && (InitDir.back() == '/' || InitDir.back() == '\\');
  return InitDir + (separated || InitDir.empty() ? "" : "/") + "Custom Deals.sql";
}

// The record's play goes with the deal only when its leader holds the opening lead in the hands
// saved and, after an auction, is declarer's left-hand opponent: a change of the hands after the
// lead was chosen leaves none behind, and a deal passed out has none.
void DropLeadNotHeld(TFillRecord& rec, bool afterAuction, bool passedOut) {
  std::string play = rec.Play;
  std::erase(play, '=');  // note marks
  const std::vector<std::string> items = SplitCommaText(play);
  bool held = false;
  if (items.size() >= 2 && !items[0].empty() && std::string_view("NESW").find(items[0][0]) != std::string_view::npos) {
    const THand leader = StrToSeat(items[0]);
    const CardCode lead = StrToCard(items[1].substr(0, 2));
    held = !passedOut && lead != 0 && (rec.CardMasks[leader][SuitOfCard(lead)] & (RankMask(1) << RankOfCard(lead))) != 0 &&
           (!afterAuction || leader == NextSeat(rec.DeclarerSeat));
  }
  if (!held) rec.Play.clear();
}

// What a file of the chosen name holds, read without changing it: its deals, or why it cannot be
// used. Only an empty file and a deal database the user can read are ever replaced.
struct TFoundFile {
  int Deals = 0;
  std::string Unusable;
};

TFoundFile InspectFile(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return {0, Msg("sc_unreadable", "You may not read this file.") + " (" + std::strerror(errno) + ")"};
  constexpr std::string_view SqliteHeader("SQLite format 3\0", 16);
  std::string header(SqliteHeader.size(), '\0');
  in.read(header.data(), std::streamsize(header.size()));
  header.resize(size_t(in.gcount()));
  if (header.empty()) return {};
  const std::string damaged = Msg("sc_nodealfile", "This file is damaged, or is no deal database.");
  if (header != SqliteHeader) return {0, damaged};
  try {
    SQLite::Database db(name, SQLite::OPEN_READONLY);
    if (!db.tableExists("Game")) return {0, damaged};
    return {db.execAndGet("SELECT COUNT(*) FROM Game").getInt(), ""};
  } catch (const std::exception& e) {
    return {0, damaged + " (" + e.what() + ")"};
  }
}

}  // namespace

TCustomFile ChooseCustomFile(TFileDialog& dialog) {
  if (BridgeFile && BridgeFile->IsOpen() &&
      AskYesNo(Msg("sc_stackon", "Add custom deals to") + "\r\n" + BridgeFile->FileName)) {
    BridgeFile->DealRec.ID = IntToStr(StrToIntDef(BridgeFile->DealRec.ID, -1) + 1);
    return TCustomFile::Open;
  }
  const std::string open = BridgeFile ? BridgeFile->FileName : std::string();
  // the folder may not have been made yet on a new installation
  std::error_code error;
  std::filesystem::create_directories(InitDir.empty() ? "." : InitDir, error);
  std::string name;
  for (;;) {
    dialog.InitialDir = InitDir;
    dialog.DefaultExt = "sql";
    dialog.Filter = "SQL Bridge File|*.sql";
    dialog.FileName = UniqueDatedFileName(InitDir, "DD ", ".sql");
    if (!dialog.Execute()) {
      // Cancel takes the default file only while there is none: one already there is the user's
      name = DefaultCustomFile();
      if (FileExists(name)) return TCustomFile::None;
      break;
    }
    // the database the deals go to, whatever extension was typed
    name = DatabaseNameOf(dialog.FileName);
    if (!FileExists(name)) break;
    // a file that cannot be read, one holding deals, and the open one are never offered for deletion
    const TFoundFile found = InspectFile(name);
    if (!found.Unusable.empty()) {
      ShowMessage(Msg("sc_fileunusable", "The custom deals cannot go into this file:") + "\r\n" + name + "\r\n\r\n" +
                  found.Unusable + "\r\n\r\n" + Msg("sc_anothername", "Please choose another name."));
      continue;
    }
    if (found.Deals > 0 || (!open.empty() && SameFile(name, open))) {
      std::string kept = Msg("sc_filekept", "The custom deals need a file of their own: this one is kept as it is.") +
                         "\r\n" + name;
      if (found.Deals > 0) kept += "\r\n" + Msg("sc_dealsinfile", "Deals saved in it:") + " " + IntToStr(found.Deals);
      ShowMessage(kept);
      continue;
    }
    if (AskYesNo(Msg("sdeletefile", "Delete this file") + "\r\n" + name)) break;
  }
  // Made beside its name and put in its place once whole: a disk too full for it keeps the file
  // of that name as it was and leaves nothing new.
  TScratchFile building(name);
  {
    TBDB made(building);
    if (!made.IsOpen()) {
      ShowMessage(made.Refusal);
      return TCustomFile::None;
    }
    made.CreatePlayerTable();
    made.Connection.Commit();
    made.Connection.Close();
  }
  if (const std::string refusal = OpenBuiltDatabase(building); !refusal.empty()) {
    ShowMessage(refusal);
    return TCustomFile::None;
  }
  BridgeFile->DealRec.Board.clear();
  BridgeFile->DealRec.ID = "1";
  return TCustomFile::Made;
}

int StepBoardNo(int boardNo, bool up) { return std::clamp(boardNo + (up ? 1 : -1), 1, HighestBoardNo); }

void StoreSeatHands(TFillRecord& rec, THand dealer) {
  for (int seat = North; seat <= West; ++seat)
    for (int suit = club; suit <= spade; ++suit)
      rec.CardMasks[size_t(seat)][size_t(suit)] = Seats[size_t(seat)]->Suits[size_t(suit)].Holding;
  rec.DealerSeat = dealer;
  rec.Deal = DealToPbn(dealer, rec.CardMasks);
}

bool AllDealt(TBridgeINI& file, THand dealer) {
  TFillRecord& rec = file.DealRec;
  bool whole = true;
  for (const auto& hand : Seats) {
    whole = whole && hand->TotalCards() == 13;
    for (const TSuitData& suit : hand->Suits) whole = whole && suit.SmallCount == 0;
  }
  StoreSeatHands(rec, dealer);
  if (whole && rec.DealIsValid()) return true;
  ShowMessage(Msg("sc_invalidcards", "Invalid deal - file not saved."));
  return false;
}

bool SaveCustomDeal(TBridgeINI& file, const TCustomBoard& board, const std::vector<std::string>& bids,
                    const std::vector<TAlertRow>& alerts) {
  if (!AllDealt(file, board.Dealer)) return false;
  TFillRecord& rec = file.DealRec;
  const std::string id = IntToStr(StrToIntDef(file.LastID(), 0) + 1);
  rec.ID = id;
  rec.Event = "Custom Deal";
  rec.Site = "Vortanix Custom Hand Dealer";
  rec.Room = "Open";
  rec.Date = FormatPbnDate(Now());
  rec.Board = IntToStr(board.BoardNo);
  rec.Dealer = SeatLetter(board.Dealer);
  rec.VulCode = board.Vul;
  rec.Vulnerable = VulNameConst.at(size_t(board.Vul));
  rec.Scoring = board.Scoring;
  if (rec.North.empty()) {
    rec.North = board.SeatNames[North];
    rec.East = board.SeatNames[East];
    rec.South = board.SeatNames[South];
    rec.West = board.SeatNames[West];
  }
  bool passedOut = false;
  if (bids.empty()) {
    rec.Declarer = rec.Contract = "?";
    rec.Auction.clear();
  } else {
    const std::vector<std::string> calls = StoredAuctionCalls(bids);
    const TDealerAuctionState state = ProcessBids(calls, board.Dealer);
    passedOut = state.LastBid == PassCode;
    rec.DeclarerSeat = state.Declarer;
    rec.Declarer = passedOut ? "" : SeatLetter(state.Declarer);
    rec.Auction = rec.Dealer + "," + CommaText(calls);
    rec.Contract = BidToWord(state.LastBid, state.Doubled, false);
  }
  if (!rec.Play.empty()) DropLeadNotHeld(rec, !bids.empty(), passedOut);
  rec.Score.clear();
  rec.FieldsToTags();
  for (int key : {tpScore, tpScoreIMP, tpScoreMP, tpScorePct, tpInc, tpOptResult, tpOptScore, tpOptTable, tpDDLead})
    rec.Tags[size_t(key)].clear();
  file.Dirty = true;
  file.FlushGameRow(id, rec, true);
  // the notes of this auction's alerts only: a call taken back or cleared left its note behind
  const std::string auction = CommaText(bids);
  for (const TAlertRow& row : alerts)
    if (row.Call.size() > 2 && auction.find(row.Call) != std::string::npos)
      file.SetDataValue(id, "Note" + row.Call.substr(1, row.Call.size() - 2), row.Alert);
  rec.ID = IntToStr(StrToIntDef(id, 0) + 1);
  rec.AuctionList.clear();
  rec.Play.clear();
  if (file.TableExists("Player")) file.DropTable("Player");
  file.SetFixedPlayer("South", false);
  file.Connection.Commit();
  return true;
}
