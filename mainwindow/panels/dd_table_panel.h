#pragma once
// The deal's stored double-dummy table laid over the middle of the table: the tricks each side
// takes in each strain, under its title. A left click on it is the panel's own.
#include <QFrame>

#include "core/graphic_types.h"

class QLabel;
class TBridgeGrid;
class TFillRecord;
class TFormatOptions;

class TDDTablePanel : public QFrame {
  Q_OBJECT
 public:
  explicit TDDTablePanel(QWidget* table);

  QLabel* Label7;
  TBridgeGrid* DDGrid;

  // The deal's tricks, the panel over the middle of its table at the zoom step, in front.
  void ShowTricks(const TFillRecord& rec, int zoom);
  void FillDDGrid(const TFillRecord& rec, int zoom);
  // The panel and its title in the table's colour, the grid in the theme's.
  void SetColors(TColor table, TColor grid);
  // The captions in the language of the window.
  void ApplyCaptions();
  void DDGridGetCellFormat(TBridgeGrid* Sender, int ACol, int ARow, TFormatOptions& Format);

 signals:
  void Clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void SetDDGridHeaders();
};
