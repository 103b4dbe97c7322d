#pragma once
// The alerts window: a tool window beside its owner in which the alerts of the auction being
// entered are typed, one row per alert. What the rows mean is the owner's business.
#include <string>
#include <vector>

#include "database/custom_dealer/dealer_auction.h"
#include "display/dialog_frame.h"

class TBridgeGrid;

class TAlertForm : public TWindowFrame {
  Q_OBJECT
 public:
  // Made hidden; it ends with its owner.
  explicit TAlertForm(QWidget* owner);
  ~TAlertForm() override;

  TBridgeGrid* AlertBox = nullptr;

  // The rows below the titles; a grid keeps at least one row to type into.
  void SetRows(const std::vector<TAlertRow>& rows);
  // Every row below the titles as it stands, with the text being typed.
  std::vector<TAlertRow> Rows();

  void FormShow() override;
  void FormResize() override;

 protected:
  // Esc in the editor keeps the alert being typed.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The text being typed goes into its cell, and the typing goes on where it was.
  void KeepTyping();
};

// The alerts window while its owner is open; cleared when the window ends.
extern TAlertForm* AlertForm;
