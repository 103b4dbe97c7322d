#pragma once
// The team score card: one team match of the open file at a time, a row per board with both rooms'
// contracts and scores and the IMPs won, the match totals and each board's par; two views compare
// one room with par. A click on a board's room closes the card with OK and leaves that deal in
// BridgeFile->CurrentID for the main window.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "database/team_cards/team_card.h"
#include "display/dialog_frame.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class TBridgeGrid;
class TFormatOptions;

class TTeamScoreCard : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TTeamScoreCard(QWidget* parent = nullptr);

  QMenuBar* MainMenu = nullptr;
  QMenu* File1 = nullptr;
  QMenu* SelectMatch = nullptr;
  QMenu* PopupMenu1 = nullptr;
  QAction *NextMatch1 = nullptr, *PriorMatch1 = nullptr, *Print1 = nullptr, *CopytoCSV1 = nullptr,
          *Help1 = nullptr, *ActualClosedRoomResults1 = nullptr, *ParResultsinClosedRoom1 = nullptr,
          *ClosedRoomvsParResults1 = nullptr;
  QWidget* MatchPanel = nullptr;
  QLabel* MatchTitle = nullptr;
  QWidget* PanTop = nullptr;
  QLabel *Team1 = nullptr, *Team2 = nullptr;
  QWidget *PanMid = nullptr, *PanelLeft = nullptr, *PanelMid = nullptr, *PanelRight = nullptr;
  QWidget *PanOR = nullptr, *PanCR = nullptr, *PanelIMP = nullptr, *PanelPar = nullptr;
  QLabel *DealNumLabel = nullptr, *ORPanel = nullptr, *CRPanel = nullptr, *IMPLab = nullptr, *ParLab = nullptr;
  TBridgeGrid *ORNames = nullptr, *CRNames = nullptr;
  TBridgeGrid* TeamGrid = nullptr;
  QTimer* Timer1 = nullptr;
  TBridgeGrid* NameGrids[2] = {};  // by room

  // What the card shows, as the rules made it.
  const TTeamCard& Card() const { return card_; }

  void FormShow() override;
  void FormResize() override;
  void SelectMatches();
  void FillGrid();
  void ParResultBtnClick(TRoom compared);
  void MatchClick(int index);
  void Change(int delta);
  void MinusClick() { Change(-1); }
  void PlusClick() { Change(+1); }
  void MatchTitleClick();
  void Timer1Timer();
  void TeamGridMouseDown(int x, int y);
  void TeamGridClick();
  void Print1Click();
  void Help1Click();
  void CopytoCSV1Click();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void TeamGridGetCellFormat(int col, int row, TFormatOptions& format);
  void NamesGetCellFormat(TBridgeGrid* grid, int col, int row, TFormatOptions& format);
  // The card's cells, names and captions into the controls, then the layout pass.
  void ShowCard();
  // Runs fill, which may fetch the closed room's page, then tells what it met and shows the card.
  void FillCard(const std::function<void(TImportReport&)>& fill);
  void BuildMatchMenus();
  // The File and match menus are there only for a file with matches.
  void EnableMatchMenus();
  void ApplyColors();
  // Room for the widest board or "Totals", and a share of what the grid has to spare.
  int BoardColumnWidth();
  void SetColumnWidths();

  TTeamCard card_;
  int ClickedCol = -1, ClickedRow = -1;  // the cell of the last press that may open a deal; -1 none
  TColor ParColumnColor = 0;
  std::vector<std::pair<QAction*, std::string>> actionCaptions_;  // each command with its English caption
};
