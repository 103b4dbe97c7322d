/*
 * Checks the zoom, theme colours and painting of styled buttons, all on one small window that the
 * fixture builds anew for each test. ZoomButtons and ColorFormButtons get that window and must
 * reach its buttons, also those nested in a panel, but not the button of a dialog that is merely
 * its child. The first tests read the fields of the button states; the last renders the buttons
 * into images and counts pixels, so it fills in its own colours first.
 */
#include "display/bc_button.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>

#include "core/program_values.h"
#include "core/theme_colors.h"

namespace {

class StyledButtons : public ::testing::Test {
 protected:
  // The form owns everything made here through Qt parents, so the raw pointers stay valid until
  // the form goes and nothing is deleted by hand.
  StyledButtons() {
    enabled = new TBCButton("OK", &form);
    auto* panel = new QWidget(&form);
    disabled = new TBCButton("Cancel", panel);  // on a panel of the window: still the window's
    disabled->setEnabled(false);
    plain = new QPushButton("Plain", &form);
    auto* dialog = new QWidget(&form, Qt::Dialog);  // a window of its own, zoomed by itself
    other = new TBCButton("Other", dialog);
  }
  static std::vector<const TBCButtonState*> States(const TBCButton* b) {
    return {&b->StateClicked, &b->StateHover, &b->StateNormal};
  }
  QWidget form;
  TBCButton *enabled, *disabled, *other;
  QPushButton* plain;
};

TEST_F(StyledButtons, ZoomGivesEveryStateItsFontHeightAndPadding) {
  struct Case {
    double scale;
    int zoom, height, padding;
  };
  // Base height 12 and padding 2 are multiplied by the scale and by 1 + zoom / 100, then rounded:
  // 12 * 1.5 * 1.2 = 21.6 gives 22, and 2 * 0.6 = 1.2 gives 1. The same buttons pass through all
  // cases, so a zoom that built on the previous one would fail at the second.
  for (const Case& c : {Case{1.0, -40, 7, 1}, Case{1.0, 0, 12, 2}, Case{1.0, 100, 24, 4}, Case{1.5, 20, 22, 4}}) {
    ScreenScale = c.scale;
    ZoomButtons(&form, c.zoom);
    for (TBCButton* b : {enabled, disabled})
      for (const TBCButtonState* s : States(b)) {
        EXPECT_TRUE(s->FontEx.WordBreak);
        EXPECT_EQ(s->FontEx.Height, c.height) << c.zoom;
        EXPECT_EQ(s->FontEx.PaddingLeft, c.padding) << c.zoom;
        EXPECT_EQ(s->FontEx.PaddingRight, c.padding) << c.zoom;
      }
  }
  EXPECT_EQ(other->StateNormal.FontEx.Height, 0);
}

TEST_F(StyledButtons, ThemeColoursHoverWhitePressedGridAndTheCaption) {
  GridColor = GridColorOf(6);
  // Two odd colours, neither black, so that the enabled caption turning black and the disabled one
  // staying as it was can both be seen.
  disabled->StateNormal.FontEx.Color = 0x123456;
  enabled->StateNormal.FontEx.Color = 0x654321;
  ColorFormButtons(&form);
  for (TBCButton* b : {enabled, disabled}) {
    EXPECT_EQ(b->StateHover.Background.Gradient1.StartColor, 0xFFFFFFu);
    EXPECT_EQ(b->StateHover.Background.Gradient1.EndColor, 0xFFFFFFu);
    EXPECT_EQ(b->StateClicked.Background.Gradient1.StartColor, 0xD3BCACu);
    EXPECT_EQ(b->StateClicked.Background.Gradient1.EndColor, 0xD3BCACu);
    EXPECT_TRUE(b->ShowCaption());
  }
  EXPECT_EQ(enabled->StateNormal.FontEx.Color, 0u);
  EXPECT_EQ(disabled->StateNormal.FontEx.Color, 0x123456u);  // a disabled button changes only its grey
  EXPECT_EQ(disabled->StateNormal.FontEx.DisabledColor, 0xC0C0C0u);
  EXPECT_NE(other->StateHover.Background.Gradient1.StartColor, 0xFFFFFFu);
}

// The normal state paints its gradient and its caption in the enabled or the disabled colour.
TEST_F(StyledButtons, PaintsTheStateItIsIn) {
  auto paint = [](TBCButton& b) {
    b.resize(120, 40);
    QImage image(b.size(), QImage::Format_RGB32);
    b.render(&image);
    return image;
  };
  auto count = [](const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
    return n;
  };
  for (TBCButton* b : {enabled, disabled}) {
    // Colour values hold red in the low byte, so 0x0000FF here is qRgb(255, 0, 0) in the image.
    b->StateNormal.Background.Gradient1 = {0x0000FF, 0x0000FF};  // red
    b->StateNormal.FontEx.Color = 0x00FF00;                       // green
    b->StateNormal.FontEx.DisabledColor = 0xFF0000;               // blue
    b->StateNormal.FontEx.Height = 24;
    b->setText("WWW");
  }
  const QImage on = paint(*enabled), off = paint(*disabled);
  EXPECT_EQ(on.pixel(1, 1), qRgb(255, 0, 0));
  EXPECT_EQ(on.pixel(118, 38), qRgb(255, 0, 0));
  // Smoothed glyph edges mix with the background, so only pure caption pixels count and a low
  // bound is enough.
  EXPECT_GT(count(on, qRgb(0, 255, 0)), 20);
  EXPECT_EQ(count(on, qRgb(0, 0, 255)), 0);
  EXPECT_GT(count(off, qRgb(0, 0, 255)), 20);
  EXPECT_EQ(count(off, qRgb(0, 255, 0)), 0);

  enabled->SetShowCaption(false);
  EXPECT_EQ(count(paint(*enabled), qRgb(0, 255, 0)), 0);
}

}  // namespace
