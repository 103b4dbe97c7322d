#pragma once
// The small window in which everything the statistics need is computed over the open collection,
// after the fixed player has been chosen: the choice stored in the file, the double-dummy tables
// and par, the opening leads, the team boards and the Player table.
#include "display/long_lived.h"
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
  // The pass, then the window closes: OK when the Player table was built, cancel when Esc or too
  // many invalid deals stopped it (the file has no Player table then).
  void Timer1Timer();
  // The whole pass; true when the Player table was built.
  bool SetupScoreboard();

  // What the pass needs of the main window, given by it: the refresh of every deal's double-dummy
  // table and par on a gauge (false when it was stopped), and the wait until no solve of the card
  // play runs, before the pass calls the solver library itself.
  std::function<bool(TColorProgress* gauge, TColor color)> RefreshOptimumResults;
  std::function<void()> WaitForIdleSolver;

 protected:
  // The pass's own keys go through its input guard; Esc does not close the window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowStep(const std::string& text);
};

extern TLongLived<TPlayerTableForm> PlayerTableForm;
