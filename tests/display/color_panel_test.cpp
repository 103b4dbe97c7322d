// The colour panel: frame colours derived from the base colour, the frame's pixels, repaints.
#include "display/color_panel.h"

#include <gtest/gtest.h>

#include "display/color_values.h"
#include "widget_pixels.h"

namespace {

TEST(ColorPanel, FrameColoursFromTheBaseColour) {
  TColorPanel panel;
  EXPECT_EQ(panel.size(), QSize(140, 140));
  EXPECT_EQ(panel.BevelWidth(), 4);
  EXPECT_EQ(panel.Color(), 0xF0CAA6u);
  struct Case {
    TColor base, highlight, shadow;
  } cases[] = {
      {0xF0CAA6, 0xFFFFF9, 0xCCAB8D},
      {0xB9CFB6, 0xFFFFFF, 0x9DAF9A},
      {0x808262, 0xC0C393, 0x6C6E53},
      {0x000000, 0x000000, 0x000000},
      {0x02646464, 0x969696, 0x555555},  // the flagged grey is its RGB colour
  };
  for (const Case& c : cases) {
    panel.SetBaseColor(c.base);
    EXPECT_EQ(panel.HighlightColor(), c.highlight) << std::hex << c.base;
    EXPECT_EQ(panel.ShadowColor(), c.shadow) << std::hex << c.base;
  }
  panel.SetBaseColor(0xB9CFB6);
  panel.SetBaseColor(clBtnFace);  // a system colour has no channels: ignored
  EXPECT_EQ(panel.BaseColor(), 0xB9CFB6u);
  EXPECT_EQ(panel.HighlightColor(), 0xFFFFFFu);
  EXPECT_EQ(panel.Color(), 0xF0CAA6u);  // the background stays
}

TEST(ColorPanel, PaintsOnlyTheFrameOverItsBackground) {
  TColorPanel panel;
  panel.resize(40, 30);
  panel.SetBaseColor(0x808262);
  const QImage image = RenderWidget(panel);
  const QColor light = Rgb(0xC0C393), dark = Rgb(0x6C6E53), inside = Rgb(0xF0CAA6);
  EXPECT_EQ(image.pixelColor(0, 0), light);
  EXPECT_EQ(image.pixelColor(3, 3), light);    // the fourth ring
  EXPECT_EQ(image.pixelColor(20, 3), light);
  EXPECT_EQ(image.pixelColor(3, 15), light);
  EXPECT_EQ(image.pixelColor(39, 29), dark);
  EXPECT_EQ(image.pixelColor(36, 26), dark);
  EXPECT_EQ(image.pixelColor(39, 0), dark);    // the far corners go to the dark edges
  EXPECT_EQ(image.pixelColor(0, 29), dark);
  EXPECT_EQ(image.pixelColor(4, 4), inside);
  EXPECT_EQ(image.pixelColor(35, 25), inside);
  EXPECT_EQ(CountPixels(image, inside), 32 * 22);
}

TEST(ColorPanel, RepaintsOnlyOnAChange) {
  TColorPanel panel;
  PaintCounter paints(panel);
  panel.SetBaseColor(0xF0CAA6);
  EXPECT_EQ(paints.Paints(), 0);
  panel.SetBaseColor(0xB9CFB6);
  EXPECT_EQ(paints.Paints(), 1);
  panel.SetHighlightColor(0xFFFFFF);  // what the base colour already gave
  EXPECT_EQ(paints.Paints(), 0);
  panel.SetShadowColor(0x000000);
  EXPECT_EQ(paints.Paints(), 1);
}

}  // namespace
