#pragma once
// The event's total score table beside the main window: a tool window with a sortable grid, the
// fixed player's row in white. The main window's total-scores command shows and hides it.
#include "database/score_board/total_score_table.h"
#include "display/dialog_frame.h"

class TBridgeGrid;
class TColorPanel;
struct TFormatOptions;

class TTotScoreTableForm : public TWindowFrame {
  Q_OBJECT
 public:
  // Beside its owner, which it stays above.
  explicit TTotScoreTableForm(QWidget* owner = nullptr);

  TColorPanel* ColorPanel1 = nullptr;
  TBridgeGrid* Grid = nullptr;

  void FormShow() override;
  void FormResize() override;
  void DisplayTotalScoreTable();
  void GridGetCellFormat(int col, int row, TFormatOptions& format);
  void GridHeaderClick(int col);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  TTotalScoreTable Table;
  int SortedCol = -1;
  bool Placed = false;  // shown and given its rectangle
};
