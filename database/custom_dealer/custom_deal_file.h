#pragma once
// The database the custom dealer writes its deals into, and the writing of one deal.
#include <array>
#include <string>
#include <vector>

#include "core/seats.h"
#include "database/custom_dealer/dealer_auction.h"

class TFileDialog;
class TBridgeINI;
class TFillRecord;

// Opens the database for the deals: the open bridge file when the user adds them to it, else a new
// database named in the save dialog (InitDir is made first when missing). A cancelled dialog takes
// "Custom Deals.sql" in InitDir when there is none, and chooses nothing when there is one. A file of
// the chosen name is replaced only after Yes to "Delete this file"; one that holds deals, and the
// open file, are kept as they are, saying so, and the dialog comes again.
enum class TCustomFile { None, Open, Made };
TCustomFile ChooseCustomFile(TFileDialog& dialog);

// What the window's controls say of the deal to save.
struct TCustomBoard {
  int BoardNo = 1;
  THand Dealer = North;
  TVul Vul = TVul::None;
  std::string Scoring = "IMP";
  std::array<std::string, 4> SeatNames;  // for deals without players' names
};

// The board number one step up or down, within 1 .. HighestBoardNo. A long set goes on past 96,
// each board with the dealer and vulnerability of its number.
constexpr int HighestBoardNo = 999;
int StepBoardNo(int boardNo, bool up);

// The record's card masks and Deal text from the seats' hands, the deal written from the dealer.
void StoreSeatHands(TFillRecord& rec, THand dealer);

// The four hands of the seats hold 13 cards each, no placeholder among them, as a valid deal;
// otherwise "Invalid deal - file not saved." is shown.
bool AllDealt(TBridgeINI& file, THand dealer);

// Writes the seats' deal with its auction, the opening lead the record holds (when its leader holds
// it; a deal passed out has no declarer and no lead) and the notes of the auction's alerts as the next Game row of the file; the Player table goes,
// so that the statistics are built anew, and the file's fixed player becomes "South". False, with the message of AllDealt, when the hands are no whole deal: nothing is
// written then.
bool SaveCustomDeal(TBridgeINI& file, const TCustomBoard& board, const std::vector<std::string>& bids,
                    const std::vector<TAlertRow>& alerts);
