// The bridge label: its lines wrapped by columns, placed by layout and alignment, its suits in its
// own scheme, coloured by alignment and state.
#include "display/bridge_label.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPalette>

#include "core/suit_marks.h"
#include "core/text_wrap.h"
#include "core/theme_colors.h"
#include "widget_pixels.h"

namespace {

// Holds a label on white with smoothing off, so that glyph pixels have exact colours that can be
// counted.
class BridgeLabelTest : public ::testing::Test {
 protected:
  BridgeLabelTest() : label(nullptr) {
    QFont font = label.font();
    font.setStyleStrategy(QFont::NoAntialias);
    label.setFont(font);
    label.SetColor(0xFFFFFF);
  }
  // The tests' measure of one painted line: the font's height and 2 pixels more. It has to match
  // the label's own line spacing.
  int LineHeight() const { return QFontMetrics(label.font()).height() + 2; }
  QRect Ink() { return InkBounds(RenderWidget(label), Qt::white); }

  TBridgeLab label;
  // the schemes' red and orange as they read on the label's white
  const QColor red = Rgb(LegibleOn(0xFFFFFF, 0x0000FF)), orange = Rgb(LegibleOn(0xFFFFFF, 0x4080FF));
  // The palette's dark colour, in which a disabled label with left alignment paints its suits too.
  const QColor shadow{QGuiApplication::palette().color(QPalette::Dark).rgb()};
};

TEST_F(BridgeLabelTest, StartsAsTheWindowsPlaceIt) {
  QWidget owner;
  TBridgeLab fresh(&owner);
  EXPECT_EQ(fresh.parentWidget(), &owner);
  EXPECT_EQ(fresh.size(), QSize(53, 16));
  EXPECT_EQ(fresh.ColorCode(), -1);
  EXPECT_EQ(fresh.Caption(), "4!N N");
  EXPECT_TRUE(fresh.ParentColor());
  EXPECT_FALSE(fresh.WordWrap() || fresh.CommaOnly() || fresh.RightAdj);
  EXPECT_EQ(fresh.font().family(), "Tahoma");
  EXPECT_EQ(fresh.font().pointSize(), 12);
}

TEST_F(BridgeLabelTest, WrapsAtNinePixelsACharacter) {
  const std::string sep(1, LabelLineBreak);
  // At nine pixels a character, 90 pixels give 10 columns. A line ends behind the first space that
  // reaches this limit: "one two " has 8 characters, so "three " still joins it and makes 14.
  label.resize(90, 40);
  label.SetCaption("one two three four, five six");
  EXPECT_EQ(label.PaintedText(), label.Caption());  // no wrapping unless asked
  label.SetWordWrap(true);
  EXPECT_EQ(label.PaintedText(), "one two three " + sep + "four, five " + sep + "six");
  // Now only a comma can end a line, so the first one runs to 19 characters. The break comes
  // directly behind the comma and the space starts the next line.
  label.SetCommaOnly(true);
  EXPECT_EQ(label.PaintedText(), "one two three four," + sep + " five six");
}

TEST_F(BridgeLabelTest, LinesPlacedByLayout) {
  const std::string sep(1, LabelLineBreak);
  label.resize(120, 100);
  label.SetCaption("1!S" + sep + "2!H" + sep + "3 Pass");
  const int h = LineHeight();
  QRect ink = Ink();
  EXPECT_GE(ink.top(), 0);
  EXPECT_LT(ink.top(), h);
  // The third line occupies the band from 2h to 3h, so ink ending there shows that all three lines
  // were painted.
  EXPECT_GE(ink.bottom(), 2 * h);
  EXPECT_LT(ink.bottom(), 3 * h);

  label.SetLayout(TBridgeLab::tlBottom);  // three line heights above the bottom edge
  ink = Ink();
  EXPECT_GE(ink.top(), 100 - 3 * h);
  EXPECT_LT(ink.top(), 100 - 2 * h);
  EXPECT_LT(ink.bottom(), 100);

  label.SetCaption("4!S");
  label.SetLayout(TBridgeLab::tlCenter);
  ink = Ink();
  // A single line is centred by its line height: with h = 20 it takes the band from 40 to 60.
  EXPECT_GE(ink.top(), (100 - h) / 2);
  EXPECT_LT(ink.bottom(), (100 - h) / 2 + h);

  label.SetAlignment(TBridgeLab::taRightJustify);
  ink = Ink();
  EXPECT_GE(ink.right(), 120 - 4);
  label.SetAlignment(TBridgeLab::taCenter);
  ink = Ink();
  // Half of 120 is 60. The tolerance covers glyphs that do not fill their advance width evenly.
  EXPECT_NEAR(ink.center().x(), 60, 3);
}

TEST_F(BridgeLabelTest, ItsOwnSchemeWhileTheProgramKeepsItsOwn) {
  label.resize(80, 20);
  label.SetCaption("1!D");
  EXPECT_GT(CountPixels(RenderWidget(label), red), 10);  // the program's two-colour scheme
  // Until now the code was -1, which follows the program's scheme. Code 2 applies to this label
  // only, so the global scheme must still be 0 at the end.
  label.SetColorCode(2);
  const QImage image = RenderWidget(label);
  EXPECT_GT(CountPixels(image, orange), 10);
  EXPECT_EQ(CountPixels(image, red), 0);
  EXPECT_EQ(SuitColorScheme, 0);
}

TEST_F(BridgeLabelTest, DisabledKeepsSuitColoursOnlyWhenNotLeftAligned) {
  label.resize(80, 20);
  label.SetCaption("1!H");
  label.setEnabled(false);
  QImage image = RenderWidget(label);
  EXPECT_EQ(CountPixels(image, red), 0);
  EXPECT_GT(CountPixels(image, shadow), 10);
  // Only the alignment changes here and the label stays disabled, yet the red returns.
  label.SetAlignment(TBridgeLab::taCenter);
  image = RenderWidget(label);
  EXPECT_GT(CountPixels(image, red), 10);
  label.SetAlignment(TBridgeLab::taRightJustify);
  EXPECT_GT(CountPixels(RenderWidget(label), red), 10);
}

TEST_F(BridgeLabelTest, EmptyCaptionLeavesItsAreaUnpainted) {
  label.SetCaption("");
  const QImage image = RenderWidget(label);
  // Magenta is what the picture holds where the label paints nothing, so a full count means not
  // even the background was drawn.
  EXPECT_EQ(CountPixels(image, Qt::magenta), label.width() * label.height());
  // A single space has no ink but is not empty, so the whole background is painted.
  label.SetCaption(" ");
  EXPECT_EQ(CountPixels(RenderWidget(label), Qt::white), label.width() * label.height());
}

}  // namespace
