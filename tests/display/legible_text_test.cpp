// Captions and suit signs painted legibly on what they stand on: the cell painter on every ground
// the windows and themes give it, a whole grid, bridge labels and panel buttons, measured from the
// pixels as painted.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>

#include "core/suit_marks.h"
#include "core/theme_colors.h"
#include "display/bridge_cell.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "display/color_values.h"
#include "display/panel_button.h"
#include "display/suit_text.h"
#include "ink_contrast.h"
#include "widget_pixels.h"

namespace {

// White, the highlight and the windows' own cell colours (the total score table's grey, the
// auctions' yellow, the hand cells' double-dummy tints), then each theme's four colours.
std::vector<TColor> Grounds() {
  std::vector<TColor> grounds = {0xFFFFFF, 0xF0F0F0, 0xF0CAA6, 0xDCDCDC, 0x00FFFF, 0x4B32FF, 0xA5A5FF, 0xDDDDFB, 0x808040};
  for (int theme = 0; theme <= 6; ++theme)
    for (TColor c : {FormColorOf(theme), PanelColorOf(theme), TableColorOf(theme), GridColorOf(theme)}) grounds.push_back(c);
  return grounds;
}
const TColor Inks[] = {0x000000, 0xFFFFFF};
const std::string Signs = "10!H 9!D 8!C 7!S 6!N ok";

// Every caption and suit sign of a cell reads at 4.5:1 on what it stands on, in both suit schemes:
// on white, on the highlight and the grey of a selected fixed cell, on the windows' own row colours,
// and on each theme's form, panel, table and grid colours as a cell, an alternate row, a header and
// the sorted header both ways; and the red suits stay red.
TEST(LegibleText, CellSignsAndCaptionsOnEveryGround) {
  struct TCellCase {
    const char* name;
    TGridDrawState state;
    int row, sortCol;
    bool ascending;
  };
  const TCellCase cases[] = {
      {"data row", 0, 2, -1, true},          {"selected row", gdSelected, 2, -1, true},
      {"header", gdFixed, 0, -1, true},      {"sorted up", gdFixed, 0, 1, true},
      {"sorted down", gdFixed, 0, 1, false}, {"selected fixed cell", gdFixed | gdSelected, 3, -1, true},
  };
  const QRect cell(4, 2, 150, 22);
  for (int scheme : {0, 3}) {
    SuitColorScheme = scheme;
    for (TColor ground : Grounds())
      for (TColor font : Inks)
        for (const TCellCase& c : cases) {
          SCOPED_TRACE(testing::Message() << c.name << " on " << std::hex << ground << " in " << font << ", scheme " << scheme);
          TFormatOptions f;
          f.CellColor = ground;
          f.FontColor = font;
          f.SortCol = c.sortCol;
          f.Ascending = c.ascending;
          f.Font = QFont("DejaVu Sans", 9);
          QImage image(cell.width() + 8, cell.height() + 4, QImage::Format_RGB32);
          {
            QPainter p(&image);
            DrawBridgeCell(p, 1, c.row, FromQRect(cell), c.state, Signs, f);
          }
          EXPECT_GE(InkContrast(image, cell.adjusted(0, 1, 0, 0)), LegibleContrast);  // below a header's white edge
        }
  }
  // the two red suits on white: a darker red, still red
  SuitColorScheme = 0;
  for (const char* sign : {"!H", "!D"}) {
    TFormatOptions f;
    f.CellColor = 0xFFFFFF;
    f.Font.setPointSize(12);
    f.Font.setStyleStrategy(QFont::NoAntialias);
    QImage image(40, 24, QImage::Format_RGB32);
    {
      QPainter p(&image);
      DrawBridgeCell(p, 1, 2, {4, 2, 36, 22}, 0, sign, f);
    }
    EXPECT_GT(CountPixels(image, Rgb(LegibleOn(0xFFFFFF, 0x0000FF))), 5) << sign;
    EXPECT_EQ(CountPixels(image, Qt::red), 0) << sign;
  }
}

// Suit signs keep their colours on every ground, on a ground of their own where their colour made
// legible on the cell would give its hue up (a red heart on the default blue panel turned near-black):
// red hearts and diamonds, or the four-colour scheme's colours; in a cell and a label alike.
TEST(LegibleText, SuitSignsKeepTheirHueOnEveryGround) {
  EXPECT_TRUE(SignInkOn(PanelColorOf(6), 0x0000FF).Ground) << "red on the blue panel needs a ground of its own";
  EXPECT_FALSE(SignInkOn(0xFFFFFF, 0x0000FF).Ground);
  EXPECT_FALSE(SignInkOn(PanelColorOf(6), 0x000000).Ground) << "black has no hue to give up";
  const char* const signs[] = {"!C", "!D", "!H", "!S"};
  for (int scheme : {0, 3}) {
    SuitColorScheme = scheme;
    for (int strain = 0; strain <= 3; ++strain) {
      const QColor own = ToQColor(SuitColor(strain));
      if (own.hsvSaturationF() < 0.5) continue;  // black signs
      for (TColor ground : Grounds()) {
        SCOPED_TRACE(testing::Message() << signs[strain] << " on " << std::hex << ground << ", scheme " << scheme);
        const TSignInk ink = SignInkOn(ground, SuitColor(strain));
        EXPECT_GE(ContrastRatio(ink.Ink, ink.Ground.value_or(ground)), LegibleContrast);
        if (ink.Ground) {
          EXPECT_GE(ContrastRatio(*ink.Ground, ground), LegibleContrast) << "its ground stands out";
        }
        TFormatOptions f;
        f.CellColor = ground;
        f.Font = QFont("DejaVu Sans", 12);
        QImage cell(40, 24, QImage::Format_RGB32);
        {
          QPainter p(&cell);
          DrawBridgeCell(p, 1, 2, {2, 2, 38, 22}, 0, signs[strain], f);
        }
        EXPECT_GT(PixelsOfHue(cell, own.hsvHue()), 5) << "cell";
        TBridgeLab label(nullptr);
        label.resize(60, 24);
        label.SetColor(ground);
        label.SetCaption(std::string("4") + signs[strain]);
        EXPECT_GT(PixelsOfHue(RenderWidget(label), own.hsvHue()), 5) << "label";
      }
    }
  }
  SuitColorScheme = 0;
}

// Greyed-out text keeps its grey, signs included; a text in its ground's colour stays hidden.
TEST(LegibleText, GreyedOutAndHiddenTextKeepTheirColour) {
  for (TColor grey : {TColor(0x808080), TColor(0x646464)}) {
    EXPECT_EQ(LegibleText(Qt::white, Rgb(grey)), Rgb(grey));
    TFormatOptions f;
    f.CellColor = 0xFFFFFF;
    f.FontColor = grey;
    f.Font.setPointSize(12);
    f.Font.setStyleStrategy(QFont::NoAntialias);
    QImage image(80, 24, QImage::Format_RGB32);
    {
      QPainter p(&image);
      DrawBridgeCell(p, 1, 2, {4, 2, 76, 22}, 0, "1!H x", f);
    }
    const QRect ink = InkBounds(image, Qt::white, QRect(4, 2, 72, 20));
    EXPECT_EQ(CountPixels(image, Qt::white, ink) + CountPixels(image, Rgb(grey), ink), ink.width() * ink.height());
  }
  EXPECT_EQ(LegibleText(Rgb(0xECECEC), Rgb(0xECECEC)), Rgb(0xECECEC));
  EXPECT_EQ(LegibleText(Qt::white, Qt::black), QColor(Qt::black));
}

// A whole grid as a window sets it up: coloured titles, alternate rows, the current row in the
// highlight, a sorted column, calls and leads with suit signs; in each theme's colours.
TEST(LegibleText, EveryCellOfAGrid) {
  for (int theme = 0; theme <= 6; ++theme) {
    SCOPED_TRACE(testing::Message() << "theme " << theme);
    TBridgeGrid grid;
    grid.resize(420, 150);
    grid.SetColCount(4);
    grid.SetRowCount(5);
    grid.Color = FormColorOf(theme);
    grid.AlternateColor = GridColorOf(theme);
    const char* rows[5][4] = {{"Board", "Contract", "Lead", "Score"},
                              {"1", "4H N", "!DA", "620"},
                              {"2", "3D S", "!HK", "-100"},
                              {"3", "2HX E", "!D7", "470"},
                              {"4", "6NT W", "!H2", "1370"}};
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c) grid.SetCells(c, r, rows[r][c]);
    for (int c = 0; c < 4; ++c) {
      TGridColumn column;
      column.Title = {rows[0][c], PanelColorOf(theme), 2, QFont("DejaVu Sans", 9, QFont::Bold), 0xFFFFFF};
      column.Font = QFont("DejaVu Sans", 9);
      grid.Columns.push_back(column);
    }
    grid.ColumnsChanged();
    grid.SetRow(2);
    grid.OnGetCellFormat = [](TBridgeGrid* g, int col, int row, TFormatOptions& f) {
      if (row == g->Row()) f.CellColor = 0xF0CAA6;
      if (col == 1) f.FormatKind = fkCall;
    };
    grid.FormatOptions.SortCol = 3;
    grid.AutoSizeColumns({});
    grid.show();
    const QImage image = grid.viewport()->grab().toImage();
    image.save(QCoreApplication::applicationDirPath() + QString("/legible_grid_theme%1.png").arg(theme));
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 4; ++c) {
        const TCellRect cell = grid.CellRect(c, r);
        // inside the grid lines and a header's edges
        EXPECT_GE(InkContrast(image, ToQRect(cell).adjusted(2, 2, -3, -2)), LegibleContrast)
            << rows[r][c];
      }
  }
}

// Bridge labels and panel buttons show their captions and suit signs legibly on their own colour,
// left-aligned and centred, in both suit schemes.
TEST(LegibleText, LabelsAndButtonsOnEveryGround) {
  for (int scheme : {0, 3}) {
    SuitColorScheme = scheme;
    for (TColor ground : Grounds())
      for (TColor ink : Inks) {
        SCOPED_TRACE(testing::Message() << std::hex << ground << " in " << ink << ", scheme " << scheme);
        for (auto alignment : {TBridgeLab::taLeftJustify, TBridgeLab::taCenter}) {
          TBridgeLab label(nullptr);
          label.resize(200, 22);
          label.SetColor(ground);
          label.SetFontColor(ink);
          label.SetAlignment(alignment);
          label.SetCaption(Signs);
          EXPECT_GE(InkContrast(RenderWidget(label), QRect(0, 0, 200, 22)), LegibleContrast) << "label";
        }
        TPanelButton button(nullptr);
        button.resize(200, 30);
        button.SetColor(ground);
        button.SetFontColor(ink);
        button.SetCaption(Signs);
        const int inside = button.BevelWidth() + 5;  // the face, its bevel aside
        EXPECT_GE(InkContrast(RenderWidget(button), QRect(inside, inside, 200 - 2 * inside, 30 - 2 * inside)), LegibleContrast)
            << "button";
      }
  }
}

}  // namespace
