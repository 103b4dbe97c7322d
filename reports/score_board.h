#pragma once
// The score board: every deal of the browsing list seen from the fixed player, with the totals
// below and the commands on the board and its highlighted deals. A plain click on a row closes it
// at that deal; NextForm says which window the main window's switch shows next.
#include <functional>
#include <string>

#include "display/bridge_grid_db.h"
#include "display/dialog_frame.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TBridgeGrid;
class TColorProgress;
class TFileDialog;

// The deal table: its cells painted from the score board's rules, its clicks told with the
// modifiers of the press.
class TScoreBoardGrid : public TBridgeGridDB {
  Q_OBJECT
 public:
  using TBridgeGridDB::TBridgeGridDB;
  using TBridgeGridDB::MeasuringCanvas;
  std::function<void(int col, int row, Qt::KeyboardModifiers keys)> OnCellClick;
  // The text a cell shows and its format, prepared.
  std::function<std::string(int col, int row)> OnCellText;
  // The hand cursor over these cells.
  std::function<bool(int col, int row)> IsLinkCell;

 protected:
  void DrawCell(QPainter& painter, int col, int row, const TCellRect& rect, TGridDrawState state) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

class TScoreBoard : public TDialogFrame {
  Q_OBJECT
 public:
  TScoreBoard();

  QMenuBar* SBMenu = nullptr;
  QMenu* FileMenu = nullptr;
  QMenu* HighLight = nullptr;
  QAction *JumpMenu = nullptr, *CopyCSV = nullptr, *PDFCopy = nullptr, *ZoomMenu = nullptr, *Help = nullptr,
          *FilterDeals = nullptr, *RemoveFilters = nullptr, *DeleteDeals = nullptr, *SaveDeals = nullptr,
          *RemoveHiLites = nullptr;
  TScoreBoardGrid* Grid = nullptr;
  QWidget* Panel1 = nullptr;
  TBridgeGrid* ColTots = nullptr;
  TColorProgress* PBar = nullptr;

  void FormShow() override;
  void FormResize() override;
  // The totals again and the grid on the list, its current row on CurrentID.
  void ShowGrid();
  void BindGrid();
  void SetupColTots();
  void GetMaxColWidths();
  // Without a saved rectangle: wide enough for every column where the work area allows, centred in it.
  void PlaceToShowEveryColumn();
  void GridTitleClick(int column);
  void GridCellClick(int column, int row, Qt::KeyboardModifiers keys);

  // The commands.
  void HelpClick();
  void JumpMenuClick();
  void CopyCSVClick();
  // False when not written, with the message in failure.
  bool SaveGridtoCSV(const std::string& fileName, std::string& failure);
  void PrintPage();
  void FilterMenuClick();
  void RemoveFiltersClick();
  void RemoveHiLitesClick();
  void DeleteClick();
  void SaveDealsClick();
  void ZoomMenuClick();

  // The jump dialog, which the main window owns: true when it left a deal in CurrentID.
  std::function<bool(QWidget* owner)> RunJumpDialog;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::string CellTextOf(int col, int row);
  void GridGetCellFormat(int col, int row, TFormatOptions& format);
  void ColTotsGetCellFormat(int col, TFormatOptions& format);
  void ApplyMenuCaptions();
  void FollowDateLink(const std::string& id);
  // The row's date cell leads to a results page (the same rule as a click on it).
  bool IsDateLink(int row) const;
  void PlaceGauge(bool overStrip);
  // The highlighted IDs as the file's deal functions take them.
  std::vector<std::string> Highlighted() const;
  // LabDelete or LabSave with its "xxx" replaced by the count.
  std::string PhraseOf(const char* name, const char* english) const;

  int LastSortColumn = -1;
  std::string AnchorID;      // the first row of a Shift range; empty when none is open
  bool WhiteForPrint = false;  // the board on paper: white cells, grey headers
};
