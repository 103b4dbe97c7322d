#pragma once
// The custom dealer's board data below the table: the board picture (number with its up-down,
// dealer, vulnerability), the dealer, vulnerability and scoring choices, and the hands a swap
// exchanges. The board data are the open deal's: a choice writes them there and tells the window
// when the auction no longer stands.
#include <QWidget>
#include <string>

#include "core/graphic_types.h"
#include "database/custom_dealer/custom_deal_file.h"

class QLabel;
class QPushButton;
class QToolButton;
class TRadioGroup;
class TShape;

class TDealerBoardData : public QWidget {
  Q_OBJECT
 public:
  explicit TDealerBoardData(QWidget* parent);

  QWidget* BoardPanel = nullptr;
  QLabel* TheBoardNo = nullptr;
  QToolButton *BoardUp = nullptr, *BoardDown = nullptr;  // the board number's up-down
  QLabel *TheDealer = nullptr, *TheVul = nullptr;
  TShape *VulNorth = nullptr, *VulEast = nullptr, *VulSouth = nullptr, *VulWest = nullptr;
  TRadioGroup *DealerGroup = nullptr, *VulGroup = nullptr, *ScoringGroup = nullptr;
  TRadioGroup *FromHand = nullptr, *ToHand = nullptr;
  QPushButton* SwapBtn = nullptr;
  int BoardNo = 1;
  // The auction being entered has calls, as the window last showed it: a new board, dealer or
  // vulnerability asks before it clears them, and No keeps the board as it was.
  bool CallsEntered = false;
  // Whether a change that leaves the calls entered without their ground may clear them: there are
  // none, or the player answers Yes to the question (by default the board's).
  bool MayClearAuction(const std::string& question = {}) const;

  // The captions in the language of the window, at each showing.
  void ApplyCaptions();
  // The lists of seats and vulnerabilities in the language of the window, South to West to swap at
  // first.
  void TranslateLists();
  void SetColors(TColor table, TColor board);
  // The next or the previous board number, with its dealer and vulnerability; the dealer counts as
  // chosen anew.
  void SetHandNoClick(bool up);
  // The board number's dealer and vulnerability, into the open deal and the choices.
  void AdjustBoard();
  // The board picture as the open deal has it, once the showing has set the board.
  void DupBoard();
  // The board as chosen: number, dealer, vulnerability, scoring (the seats' names are the table's).
  TCustomBoard ChosenBoard() const;

 signals:
  // The dealer or the vulnerability was chosen anew, and the auction no longer stands: the calls
  // would belong to other seats, or were made at other colours.
  void DealerChanged();
  void VulChanged();

 private:
  void DealerGroupClick();
  void VulGroupClick();
  void ScoringGroupClick();
};
