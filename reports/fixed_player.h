#pragma once
// The choice of the fixed (bottom) player: one of the file's players or a seat. Until the
// statistics are built, taking the choice stores it in the file and writes one plain Player row
// per deal: the players at the table and whether the fixed player sat there.
#include <string>
#include <vector>

#include "display/dialog_frame.h"

class QListWidget;
class QPushButton;
class QTimer;
class TRadioGroup;
class TBridgeINI;

class TGetFixedPlayer : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TGetFixedPlayer(QWidget* parent = nullptr);

  QListWidget* NameGrid = nullptr;  // "name (hands)" rows, the most frequent first
  TRadioGroup* BSeat = nullptr;     // North, East, South, West, then Bottom Player and Declarer
  QPushButton* SelectPlayerBtn = nullptr;
  QPushButton* CancelBtn1 = nullptr;
  QTimer* Timer2 = nullptr;

  void FormShow() override;
  void SetupNameGrid();
  void SelectPlayerBtnClick();
  void CancelBtnClick();

  // The file's players with the number of deals each sat in, most first, ties by name.
  struct TNameCount {
    std::string Name;
    int Hands = 0;
  };
  static std::vector<TNameCount> PlayerCounts(TBridgeINI& file);
  // Stores FixedPlayerName as the file's fixed player and writes the Player table anew.
  static void BuildPlayerTable(TBridgeINI& file);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::vector<TNameCount> names_;
};
