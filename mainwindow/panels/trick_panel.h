#pragma once
// "Show DD Tricks": the trick panel over the table, a grid of the recorded play trick by trick in
// which each card whose play changed declarer's double-dummy total is marked and each trick's
// winner underlined.
#include <QFrame>
#include <array>
#include <string>

#include "core/seats.h"

class TBridgeGrid;
class TFillRecord;
class TFormatOptions;

class TTrickPanel : public QFrame {
  Q_OBJECT
 public:
  explicit TTrickPanel(QWidget* parent);

  TBridgeGrid* TrkGrid;
  // The seat of each column, from the opening leader on.
  std::array<THand, 4> TrickColumnSeats{North, East, South, West};

  // The recorded play into the grid; false, with the card named, when a leader does not hold the
  // card recorded for him.
  bool FillTrickGrid(TFillRecord& rec, std::string& badCard);
  // Over the table, a little taller than it, in front.
  void ShowOver(const QWidget* table);
  void TrkGridGetCellFormat(TBridgeGrid* Sender, int ACol, int ARow, TFormatOptions& Format);
};
