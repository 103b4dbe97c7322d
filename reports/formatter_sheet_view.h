#pragma once
// The formatter's sheet on screen: column letters and row numbers as headers, the cells painted
// as the printer paints them, scrolled smoothly.
#include <QAbstractScrollArea>

#include "core/graphic_types.h"
#include "database/formatter/sheet.h"

class TSheetView : public QAbstractScrollArea {
  Q_OBJECT
 public:
  static constexpr int RowHeight = 22, HeaderWidth = 57;

  TSheetView(const TSheet& sheet, QWidget* parent);
  // After the sheet changed: scroll range and painting.
  void SheetChanged();
  void SetFixedColor(TColor color);
  // Scrolls so that the row is the first one shown.
  void ShowRow(int row);
  // The view's width that shows the sheet's whole width beside the vertical scroll bar.
  int WidthForSheet() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int SheetWidth() const;
  const TSheet& sheet_;
  TColor fixedColor_ = 0xF0F0F0;
};
