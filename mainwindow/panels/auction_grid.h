#pragma once
// The auction grid: the seats from the viewer's side, the players, the calls with their
// annotations. A click on a call or F2 opens its editor; the window stores an edited auction when
// the deal is left.
#include <array>
#include <string>
#include <vector>

#include "core/seats.h"
#include "display/bridge_grid.h"

class TFillRecord;

class TAuctionGrid : public TBridgeGrid {
  Q_OBJECT
 public:
  explicit TAuctionGrid(QWidget* parent);

  // The seats clockwise from the viewer's left, the players, the calls from the dealer's column
  // on with their annotations' texts; without an auction the contract in the declarer's column.
  void FillAuction(const TFillRecord& rec, THand viewSeat, const std::vector<std::string>& nagTexts,
                   const std::string& contract);
  // Before any deal is shown: the seats from West on.
  void ShowSeatTitles();
  // An open editor's text into its cell, the editor closed.
  void CloseEditor();
  // The calls as the store reads them: rows West, North, East, South, annotations as "$" numbers.
  std::vector<std::array<std::string, 4>> AuctionRows(THand viewSeat, const std::vector<std::string>& nagTexts) const;
  // Each column as wide as its widest text, the grid no wider than the columns.
  void FitColumnsToTexts(int zoom);
  void BidGridGetCellFormat(TBridgeGrid* Sender, int ACol, int ARow, TFormatOptions& FormatOptions);

 signals:
  void EditorOpened();
  void EditorTyped();
};
