// The cell painter: rectangles, placement, and the pixels of backgrounds, hatching, borders and
// the sorted header, each kept inside its cell.
#include "display/bridge_cell.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "core/theme_colors.h"
#include "display/color_values.h"
#include "display/suit_text.h"
#include "widget_pixels.h"

namespace {

TEST(BridgeCell, RectangleConversion) {
  const TCellRect r{10, 20, 50, 36};
  const QRect q = ToQRect(r);
  EXPECT_EQ(q.left(), 10);
  EXPECT_EQ(q.right(), 49);  // Qt's right edge is inside
  EXPECT_EQ(q.bottom(), 35);
  EXPECT_EQ(q.width(), 40);
  EXPECT_EQ(FromQRect(q), r);
  EXPECT_EQ(FromQRect(QRect(QPoint(3, 4), QPoint(3, 4))), (TCellRect{3, 4, 4, 5}));
}

TEST(BridgeCell, PlacementTable) {
  TFormatOptions f;
  f.FixedRows = 1;
  f.CellWidths[2] = 30;
  struct Case {
    int hAlign, row, col, w, tw, x;
  };
  // block width: the text's for placement 0 and the title row, the cell's in fixed rows, else the
  // column's widest text; less half the margin
  const std::vector<Case> cases = {
      {0, 3, 2, 100, 20, 2},   {1, 3, 2, 100, 20, 80},  {2, 3, 2, 100, 20, 40}, {2, 3, 2, 100, 21, 39},
      {3, 3, 2, 100, 20, 41},  {4, 3, 2, 100, 20, 37},  {3, 0, 2, 100, 20, 76}, {4, 0, 2, 100, 20, 2},
      {3, 3, 60, 100, 20, 36}, {2, 3, 2, 10, 21, -5},
      // the column's widest text in a cell narrower than its block: at the left edge, not over it
      {3, 3, 2, 24, 29, 0},    {4, 3, 2, 20, 29, 0},
  };
  for (const Case& c : cases) {
    f.HAlign = c.hAlign;
    const int aw = CellBlockWidth(c.row, c.col, c.tw, c.w, f);
    EXPECT_EQ(CellTextLeft(c.hAlign, c.w, c.tw, aw), c.x) << c.hAlign << " row " << c.row << " col " << c.col;
  }
  f.TitleRow = 3;
  EXPECT_EQ(CellBlockWidth(3, 2, 20, 100, f), 19);
  // numbers of one column end at one x when the block holds the widest
  f.TitleRow = -1;
  f.HAlign = 3;
  f.CellWidths[2] = 27;
  for (int tw : {9, 18, 27}) EXPECT_EQ(CellTextLeft(3, 80, tw, CellBlockWidth(5, 2, tw, 80, f)) + tw, 50);
}

TEST(BridgeCell, Selection) {
  TFormatOptions f;
  f.ToggleSelectedRangeText("7", "4");
  EXPECT_TRUE(f.IsSelected(4));
  EXPECT_TRUE(f.IsSelected(7));
  EXPECT_FALSE(f.IsSelected(8));
  f.ToggleSelected(5);
  EXPECT_FALSE(f.HasSelectedText("5"));
  f.ToggleSelectedRangeText("x", "y");  // 0 and 1
  EXPECT_TRUE(f.IsSelected(0));
  EXPECT_TRUE(f.IsSelected(1));
  f.ClearSelection();
  EXPECT_FALSE(f.IsSelected(4));
}

TEST(BridgeCell, ResetKeepsTheMeasuredAndSortedState) {
  TFormatOptions f;
  f.Boxed = f.Raised = f.HideData = f.AddPercent = true;
  f.TopLine = f.BottomLine = f.Decimals = f.FormatKind = f.BorderMode = 2;
  f.BorderColor = 0xFF;
  f.BorderSides = 1;
  f.SortCol = 3;
  f.CellWidths[4] = 9;
  f.HatchColor = 0xFF;
  f.Reset();
  EXPECT_FALSE(f.Boxed || f.Raised || f.HideData || f.AddPercent);
  EXPECT_EQ(f.TopLine + f.BottomLine + f.Decimals + f.FormatKind + f.BorderMode, 0);
  EXPECT_EQ(f.BorderColor, 0u);
  EXPECT_EQ(f.BorderSides, 15u);
  EXPECT_EQ(f.SortCol, 3);
  EXPECT_EQ(f.CellWidths[4], 9);
  EXPECT_EQ(f.HatchColor, 0xFFu);
}

// Three cells side by side on a sheet of a colour no cell uses; the middle one is painted.
class CellPixels : public ::testing::Test {
 protected:
  static constexpr QRgb Sheet = 0xFF123456;
  CellPixels() : image(120, 60, QImage::Format_RGB32) {
    image.fill(Sheet);
    format.CellColor = 0xFFFFFF;
    format.Font.setPointSize(10);
    format.Font.setStyleStrategy(QFont::NoAntialias);
  }
  // The middle cell is (40, 20)-(80, 40); the string grid hands it in less its padding of 3.
  void Paint(const std::string& text, TGridDrawState state = 0, int row = 2) {
    QPainter p(&image);
    DrawBridgeCell(p, 1, row, {43, 20, 77, 40}, state, text, format);
  }
  QRgb At(int x, int y) const { return image.pixel(x, y) | 0xFF000000; }
  bool OutsideUntouched() const {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((x < 40 || x >= 80 || y < 20 || y >= 40) && image.pixel(x, y) != Sheet) return false;
    return true;
  }
  int Count(QRgb color, int x0 = 40, int y0 = 20, int x1 = 80, int y1 = 40) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) n += At(x, y) == color;
    return n;
  }
  QImage image;
  TFormatOptions format;
};

TEST_F(CellPixels, EmptyTextAndOneBlank) {
  Paint("");
  EXPECT_EQ(Count(Sheet), 40 * 20) << "an empty text paints nothing";
  format.BorderMode = 1;
  format.BorderWidth = 2;
  format.BorderColor = 0x0000FF;
  Paint("");
  EXPECT_EQ(At(60, 30), 0xFFFFFFFF) << "the background";
  EXPECT_EQ(At(60, 20), 0xFFFF0000) << "the top border";
  EXPECT_TRUE(OutsideUntouched());

  image.fill(Sheet);
  format.HatchColor = 0x00FF00;
  format.TopLine = 1;
  format.SortCol = 1;
  format.Boxed = true;
  Paint(" ", gdFixed, 0);
  // background, edges, hatch and top line; no text, no arrow, no border, no frame
  EXPECT_EQ(Count(Sheet), 0);
  EXPECT_EQ(At(60, 20), 0xFF000000) << "the top line";
  EXPECT_EQ(At(40, 30), 0xFFFFFFFF) << "the white left edge";
  EXPECT_EQ(At(78, 30), 0xFF808080) << "the grey right edge";
  EXPECT_GT(Count(0xFF00FF00), 50) << "the hatching";
  EXPECT_EQ(Count(0xFF0000FF) + Count(0xFFFF0000) + Count(0xFF00FFFF), 0);
  EXPECT_TRUE(OutsideUntouched());
}

TEST_F(CellPixels, TextPlacedAndClippedToTheCell) {
  format.HAlign = 1;
  format.FontColor = 0x000000;
  Paint("WWWWWWWWWWWWWWWWWWWWWW");  // wider than the cell
  EXPECT_GT(Count(0xFF000000), 20);
  EXPECT_TRUE(OutsideUntouched());
  image.fill(Sheet);
  format.HAlign = 0;
  Paint("1!S");
  EXPECT_GT(Count(ToQColor(0x000000).rgb() | 0xFF000000), 0);
  // the spade symbol in its suit colour, a little right of the cell's text edge
  int first = 200;
  for (int x = 40; x < 80; ++x)
    for (int y = 20; y < 40; ++y)
      if (At(x, y) == 0xFF000000) first = std::min(first, x);
  EXPECT_GE(first, 45);
  EXPECT_TRUE(OutsideUntouched());
}

// Lime up, red down, the arrow yellow: each in its nearest colour legible on the header.
TEST_F(CellPixels, SortedHeaderColoursAndArrow) {
  const QRgb lime = Rgb(LegibleOn(0xFFFFFF, 0x00FF00)).rgb(), red = Rgb(LegibleOn(0xFFFFFF, 0x0000FF)).rgb(),
             yellow = Rgb(LegibleOn(0xFFFFFF, 0x00FFFF)).rgb();
  EXPECT_EQ(QColor(lime).hue(), 120);
  EXPECT_EQ(QColor(red).hue(), 0);
  EXPECT_EQ(QColor(yellow).hue(), 60);
  format.SortCol = 1;
  format.Font.setPointSize(8);
  Paint("Board", gdFixed, 0);
  EXPECT_GT(Count(lime), 5) << "a green title";
  EXPECT_GT(Count(yellow, 66, 20, 80, 40), 3) << "a yellow arrow at the right";
  EXPECT_TRUE(OutsideUntouched());
  format.Ascending = false;
  image.fill(Sheet);
  Paint("Board", gdFixed, 0);
  EXPECT_GT(Count(red), 5) << "a red title";
  EXPECT_EQ(Count(lime), 0);
  // a data row of the sorted column is no header
  image.fill(Sheet);
  Paint("Board", 0, 1);
  EXPECT_EQ(Count(red) + Count(yellow), 0);
}

TEST_F(CellPixels, BordersRaisedAndSelection) {
  format.BorderMode = 2;
  format.BorderWidth = 2;
  format.BorderSides = 2 | 8;  // bottom and right
  format.BorderColor = 0xFF0000;  // blue
  Paint("x");
  EXPECT_EQ(At(60, 37), 0xFF0000FF) << "the bottom line inset by the width";
  EXPECT_EQ(At(74, 30), 0xFF0000FF) << "the right line inset by the width";
  EXPECT_EQ(At(60, 21), 0xFFFFFFFF) << "no top line";
  EXPECT_EQ(At(44, 30), 0xFFFFFFFF) << "no left line";
  EXPECT_TRUE(OutsideUntouched());

  image.fill(Sheet);
  format.BorderMode = 0;
  format.Raised = true;
  Paint("x");
  EXPECT_EQ(At(60, 20), 0xFFFFFFFF);
  EXPECT_EQ(At(40, 30), 0xFFFFFFFF);
  EXPECT_EQ(At(79, 30), 0xFF808080);
  EXPECT_TRUE(OutsideUntouched());

  image.fill(Sheet);
  format.Raised = false;
  format.CellColor = 0xF0CAA6;
  Paint("x", gdSelected);
  EXPECT_EQ(At(41, 25), ToQColor(0xF0CAA6).rgb() | 0xFF000000);
  format.CellColor = 0xFFFFFF;
  Paint("x", gdSelected | gdFixed);
  EXPECT_EQ(At(75, 38), 0xFF808080) << "a selected fixed cell keeps the grey brush";
  EXPECT_TRUE(OutsideUntouched());
}

TEST_F(CellPixels, TwoLinesCentredAndPictures) {
  format.HAlign = 1;
  Paint("A\r\nB");
  // both lines centred whatever the placement
  int minX = 200, maxX = 0;
  for (int y = 20; y < 40; ++y)
    for (int x = 40; x < 80; ++x)
      if (At(x, y) == 0xFF000000) minX = std::min(minX, x), maxX = std::max(maxX, x);
  EXPECT_LT(std::abs((minX + maxX) / 2 - 60), 5);
  EXPECT_TRUE(OutsideUntouched());

  image.fill(Sheet);
  format.FormatKind = fkPicture;
  format.HAlign = 2;
  format.ZeroImage = QImage(10, 10, QImage::Format_RGB32);
  format.ZeroImage.fill(Qt::green);
  format.OtherImage = QImage(10, 10, QImage::Format_RGB32);
  format.OtherImage.fill(Qt::blue);
  Paint("0");
  EXPECT_EQ(Count(0xFF00FF00), 100);
  EXPECT_EQ(At(43 + 12, 20 + 5), 0xFF00FF00);  // x (34 - 10) / 2, y (20 - 10) / 2
  Paint("1");
  EXPECT_EQ(Count(0xFF0000FF), 100);
}

}  // namespace
