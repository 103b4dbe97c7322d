#pragma once
// The choice of the fixed (bottom) player: one of the file's players, a seat or each deal's
// declarer; and the renaming of a player throughout the open file. After a choice the dialog hides
// and the player-table window stores it in the file and builds the statistics.
#include "display/dialog_frame.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TBridgeGrid;
class TRadioGroup;

class TGetFixedPlayer : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TGetFixedPlayer(QWidget* parent = nullptr);

  // The items of BSeat: the four seats, then these two when the file names players.
  enum { BottomPlayerItem = 4, DeclarerItem = 5 };

  QWidget* FixedPanel = nullptr;  // the body
  QWidget* BotPan = nullptr;      // the button strip
  QLabel* Label1 = nullptr;       // its caption is the dialog's
  QLabel* Label3 = nullptr;
  TBridgeGrid* NameGrid = nullptr;  // name and hands played, the most frequent first
  TRadioGroup* BSeat = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLineEdit* CurrentName = nullptr;
  QLineEdit* NewName = nullptr;
  QPushButton* ChangeNameBtn = nullptr;
  QPushButton* SelectPlayerBtn = nullptr;
  QPushButton* CancelBtn1 = nullptr;
  QTimer* Timer2 = nullptr;

  void FormShow() override;
  void FormResize() override;
  void Timer2Timer();
  void SetupNameGrid();
  void SelectPlayerBtnClick();
  void CancelBtnClick();
  void ChangeNameBtnClick();
  // A left click on a name puts it into CurrentName, a right click into NewName.
  void NameGridMouseUp(Qt::MouseButton Button, int X, int Y);
  void NameGridSelection(int aCol, int aRow) { SelectedRow = aRow; }
  // The grid's order: by hands, equal hands by name the other way round, other columns by their
  // text ignoring case; all reversed while the grid sorts descending (most hands first, ties A to Z).
  void NameGridCompareCells(int ACol, int ARow, int BCol, int BRow, int& Result) const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EnterPressed();
  void FitNameGrid();
  int SelectedRow = 1;
};
