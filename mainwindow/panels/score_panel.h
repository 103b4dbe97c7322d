#pragma once
// The score and contract panel below the auction: the contract as played, its recorded result and
// the other table's, the score of the viewer's side, the double-dummy tricks button, the par
// contract with its score and bidding verdict, the double-dummy table button and the donate button.
#include <QFrame>

#include "core/graphic_types.h"
#include "core/seats.h"

class QLabel;
class TBCButton;
class TBridgeLab;
class TColorPanel;
class TFillRecord;

class TScorePanel : public QFrame {
  Q_OBJECT
 public:
  explicit TScorePanel(QWidget* parent);

  TColorPanel* VortanixScorePanel;
  TBridgeLab *ThisContract, *ActualContrk, *OtherContractLab;
  QFrame* Line;
  QLabel *Label3, *IMPLab, *ActScore, *ActMade, *ScoringLab;
  TBCButton *ShowTrksBut, *HideTrkBtn;
  QFrame* ParPanel;
  TBridgeLab* ParContract;
  QLabel *ParNSScore, *DDBidding;
  TBCButton *ShowDDTableBut, *DonateButton;

  // At the zoom step: the score panel at its design place, the line under the contracts at its
  // middle half, the contracts right-aligned.
  void LayOut(int zoom);
  // Right-aligns a contract label at the width of its caption.
  void Place(TBridgeLab* label);
  // The contract played, the recorded one with its result, and the other table's when there is one.
  void ShowContracts(const TFillRecord& rec, bool otherTable);
  void ClearContracts();
  // The score, the tricks and the IMPs or match points of the fixed player's side of the table
  // (FixedResultSide; seatElsewhere his seat at the deal's twin table, -1 none).
  void ShowActualContract(const TFillRecord& rec, int seatElsewhere);
  // The par contract, its side and score, and the deal's bidding verdict (-1: none).
  void ShowPar(const TFillRecord& rec, int verdict);
  // The double-dummy table button says what a click does next.
  void ShowDDTableShown(bool shown);
  // Which of the two double-dummy tricks buttons shows.
  void ShowDDTricksShown(bool shown);
  void SetColors(TColor panel, TColor table);
  // The captions in the language of the window.
  void ApplyCaptions();
};
