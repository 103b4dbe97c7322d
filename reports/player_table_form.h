#pragma once
// The small window in which everything the statistics need is computed over the open collection,
// after the fixed player has been chosen: the choice stored in the file, the double-dummy tables
// and par, the opening leads, the team boards and the Player table.
#include <functional>

#include "core/graphic_types.h"
#include "display/dialog_frame.h"

class QLabel;
class QTimer;
class TColorProgress;

class TPlayerTableForm : public TDialogFrame {
  Q_OBJECT
 public:
  TPlayerTableForm();

  QLabel* Label2 = nullptr;
  TColorProgress* PBar = nullptr;
  QTimer* Timer1 = nullptr;

  void FormShow() override;
  // The whole pass; stopped by Esc or by the Player table's third invalid deal.
  void SetupScoreboard();

  // What the pass needs of the main window, given by it: the refresh of every deal's double-dummy
  // table and par on a gauge (false when it was stopped), and the wait until no solve of the card
  // play runs, before the pass calls the solver library itself.
  std::function<bool(TColorProgress* gauge, TColor color)> RefreshOptimumResults;
  std::function<void()> WaitForIdleSolver;
};

extern TPlayerTableForm* PlayerTableForm;
