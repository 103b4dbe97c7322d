#pragma once
// The bidding-sequence editor of the filter window: 24 lines of a pattern, each included or
// excluded. OK saves them in SequenceList; the filter window applies them (MarkBidSequences).
#include <vector>

#include "database/statistics/bid_sequences.h"
#include "display/dialog_frame.h"

class QPushButton;
class TBridgeGrid;

class TAuctions : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TAuctions(QWidget* parent = nullptr);

  enum { IncludeCol = 0, ExcludeCol = 1, TextCol = 2, GridRows = 25 };

  QWidget* MiddlePanel = nullptr;  // the grid between LeftPanel and RightPanel
  QWidget* LeftPanel = nullptr;
  QWidget* RightPanel = nullptr;
  QWidget* BottomPanel = nullptr;  // ClearPageBtn in LeftPanel2, OKBtn in RightPanel2, HelpBtn centred
  QWidget* LeftPanel2 = nullptr;
  QWidget* RightPanel2 = nullptr;
  TBridgeGrid* Grid = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* ClearPageBtn = nullptr;
  QPushButton* HelpBtn = nullptr;

  void FormShow() override;
  void FormResize() override;
  // Rows FromRow.. hold no sequence, neither included nor excluded.
  void ClearGrid(int FromRow);
  void ClearPageBtnClick() { ClearGrid(1); }
  // A click on a check cell: ticks or clears it; include and exclude exclude each other.
  void GridBeforeSelection(int aCol, int aRow);
  bool SeqOK(int Row) const;
  void OKBtnClick();
  void HelpBtnClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<TSequenceRow> Rows() const;
  void ShowRows(const std::vector<TSequenceRow>& rows);
  void MakeCheckPictures();
  void FitColumns();
};
