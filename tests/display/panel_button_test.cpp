// The panel button and the card button: defaults, bevels and faces in pixels, the caption's lines
// and place, the glyph's transparency, pressing, and the card buttons' names and places.
#include "display/panel_button.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>

#include "core/range_error.h"
#include "core/suit_marks.h"
#include "core/theme_colors.h"
#include "display/color_values.h"
#include "widget_pixels.h"

namespace {

// Fixture for the pixel tests of both button kinds. It reads the bevel colours from the
// application palette when each test is set up, so the expected edges follow the platform's
// palette instead of fixed numbers.
class PanelButtonTest : public ::testing::Test {
 protected:
  // Without smoothing, glyph pixels have the exact text colour and the rest the exact ground.
  // Counting by colour or finding ink bounds needs this, as blended shades would match neither.
  static void NoAntialias(QWidget& widget) {
    QFont font = widget.font();
    font.setStyleStrategy(QFont::NoAntialias);
    widget.setFont(font);
  }
  // Sends the event straight to the widget and returns after it was handled, so a test can check
  // the state on the next line. A press lists its button among those held down and a release lists
  // none, as Qt reports them.
  static void Mouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button) {
    const QPointF at(10, 10);
    QMouseEvent event(type, at, widget.mapToGlobal(at), button, type == QEvent::MouseButtonPress ? button : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
  }
  // Going through rgb() gives a plain opaque RGB colour, which compares equal to what pixelColor()
  // returns from an image.
  static QColor System(QPalette::ColorRole role) { return QColor(QGuiApplication::palette().color(role).rgb()); }
  const QColor light = System(QPalette::Light), dark = System(QPalette::Dark), midlight = System(QPalette::Midlight);
  // A TColor holds red in its low byte: this is red 0x20, green 0xA0, blue 0x40. The three differ,
  // so a swapped channel would show in the pixel checks.
  const TColor face = 0x40A020;
};

TEST_F(PanelButtonTest, StartsAsTheDialogsPlaceIt) {
  QWidget owner;
  // The owner is declared before its button, here and below, so the button is destroyed first and
  // leaves its parent; in the other order the owner would delete an object on the stack.
  TPanelButton button(&owner);
  EXPECT_EQ(button.parentWidget(), &owner);
  // The tests that never resize rely on this size: the caption's centre at (77, 13) and the
  // glyph's box at (69, 5) come from it.
  EXPECT_EQ(button.size(), QSize(154, 26));
  EXPECT_EQ(button.Rounding(), 2);
  EXPECT_EQ(button.BevelWidth(), 2);
  EXPECT_EQ(button.Margin(), 0);
  EXPECT_EQ(button.BevelDownColor(), 0x02404040u);
  EXPECT_EQ(button.Color(), clBtnFace);
  EXPECT_EQ(button.DisableColor(), clBtnFace);
  EXPECT_EQ(button.font().family(), "Tahoma");
  EXPECT_EQ(button.font().pointSize(), 10);
  EXPECT_TRUE(button.font().bold());
  // The zoom and the frame settings are globals shared by every button, so a test that changes one
  // must put it back.
  EXPECT_EQ(ButtonZoom, 0);
  EXPECT_EQ(ButtonFrameColor, 0x00FF00u);
  EXPECT_EQ(ButtonFrameWidth, 5);
}

TEST_F(PanelButtonTest, RoundingIsKeptToHalfTheHeight) {
  struct Case {
    int height, value, stored;
  } cases[] = {{26, 20, 13}, {10, 20, 20}, {26, 13, 13}, {26, 0, 0}, {27, 26, 13}};
  for (const Case& c : cases) {
    TPanelButton button(nullptr);
    // The height is set before the rounding because the stored value depends on it: 20 becomes 13
    // on a height of 26 but stays 20 on a height of 10. Half of an odd height is rounded down, 27
    // giving 13.
    button.resize(100, c.height);
    button.SetRounding(c.value);
    EXPECT_EQ(button.Rounding(), c.stored) << c.height << " high, " << c.value;
  }
}

TEST_F(PanelButtonTest, SquareBevelsRaisedLoweredAndDisabled) {
  TPanelButton button(nullptr);
  button.resize(60, 26);
  button.SetRounding(0);
  button.SetColor(face);
  button.SetDisableColor(0xC0C0C0);
  QImage image = RenderWidget(button);
  // the face and its frame sit 5 pixels in at the top left, 2 at the bottom right
  EXPECT_EQ(image.pixelColor(1, 1), Rgb(face));
  EXPECT_EQ(image.pixelColor(58, 24), Rgb(face));
  // The bevel is 2 pixels wide: columns 5 and 6 on the left, 56 and 57 on the right, rows 5 and 6
  // at the top, 22 and 23 at the bottom. The face proper fills what lies between, from (7, 7) to
  // (55, 21).
  EXPECT_EQ(image.pixelColor(5, 5), light);
  EXPECT_EQ(image.pixelColor(6, 20), light);
  EXPECT_EQ(image.pixelColor(30, 6), light);
  // At the two corners where light and dark edges meet, (57, 5) and (5, 23), the dark one wins.
  EXPECT_EQ(image.pixelColor(57, 5), dark);
  EXPECT_EQ(image.pixelColor(56, 20), dark);
  EXPECT_EQ(image.pixelColor(30, 23), dark);
  EXPECT_EQ(image.pixelColor(5, 23), dark);
  EXPECT_EQ(image.pixelColor(7, 7), Rgb(face));
  EXPECT_EQ(image.pixelColor(55, 21), Rgb(face));
  EXPECT_EQ(button.FaceColor(), face);
  ButtonZoom = 50;  // the offsets grow with the zoom step: 1 + 3 pixels besides the bevel
  image = RenderWidget(button);
  // With the bevel's 2 pixels the frame now starts at 4 + 2 = 6, so pixel 5 belongs to the
  // surrounding panel, while the bottom right corner stays at (57, 23).
  EXPECT_EQ(image.pixelColor(5, 5), Rgb(face));
  EXPECT_EQ(image.pixelColor(6, 6), light);
  EXPECT_EQ(image.pixelColor(57, 23), dark);
  ButtonZoom = 0;

  button.SetBevelOuter(TPanelButton::bvLowered);
  image = RenderWidget(button);
  EXPECT_EQ(image.pixelColor(5, 5), dark);
  EXPECT_EQ(image.pixelColor(57, 20), light);

  // Raised again first, so that equal colours on opposite sides can come only from the bevel
  // colour.
  button.SetBevelOuter(TPanelButton::bvRaised);
  button.SetBevelColor(0x0000FF);  // one colour on every side
  button.setEnabled(false);
  image = RenderWidget(button);
  EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(57, 20), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(30, 13), Rgb(0xC0C0C0));  // the disabled face
  EXPECT_EQ(image.pixelColor(1, 1), Rgb(face));        // the panel around it keeps its colour
  EXPECT_EQ(button.FaceColor(), 0xC0C0C0u);
}

TEST_F(PanelButtonTest, RoundedEdgesInWhiteAndTheShadowColour) {
  QWidget owner;
  // A child inherits its parent's palette, so a blue one here shows that the dark edge is taken
  // from the application's palette and not from the widget's own.
  owner.setPalette(QPalette(QColor(0, 0, 255)));
  TPanelButton button(&owner);
  // The default rounding of 2 is kept, which selects the rounded edges; the square bevels above
  // needed a rounding of 0.
  button.resize(60, 26);
  button.SetColor(face);
  QImage image = RenderWidget(button);
  EXPECT_EQ(image.pixelColor(1, 13), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(30, 1), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(59, 13), dark);
  EXPECT_EQ(image.pixelColor(30, 25), dark);
  EXPECT_EQ(image.pixelColor(30, 13), Rgb(face));
  EXPECT_EQ(image.pixelColor(3, 3), Rgb(face));
  EXPECT_EQ(image.pixelColor(30, 2), Rgb(face));

  button.SetBevelOuter(TPanelButton::bvLowered);
  image = RenderWidget(button);
  EXPECT_EQ(image.pixelColor(1, 13), dark);
  EXPECT_EQ(image.pixelColor(59, 13), QColor(Qt::white));
  // a lowered face starts two pixels down, outlined in the 3D-light colour
  EXPECT_EQ(image.pixelColor(30, 2), midlight);
  EXPECT_EQ(image.pixelColor(30, 13), Rgb(face));
}

TEST_F(PanelButtonTest, CaptionLinesAndTheirWidths) {
  TPanelButton button(nullptr);
  const QFontMetrics font(button.font());
  std::string line1, line2;
  button.SetCaption("Pass");
  button.MeasureCaption(line1, line2);
  EXPECT_EQ(line1, "Pass");
  EXPECT_EQ(line2, "");

  button.SetCaption("Show double dummy table");
  const int twoThirds = font.horizontalAdvance(QString::fromStdString(button.Caption())) * 2 / 3;
  // The checks below hold the lines to the button's width less 6, so this leaves two thirds of the
  // caption's length for each line and forces a break.
  button.resize(twoThirds + 6, 26);
  button.MeasureCaption(line1, line2);
  EXPECT_FALSE(line2.empty());
  EXPECT_EQ(line1 + " " + line2, button.Caption());
  EXPECT_LE(font.horizontalAdvance(QString::fromStdString(line1)), twoThirds);
  // The first line must also be as full as it can be: with the next word added it would no longer
  // fit. If the second line is a single word, find() gives npos and substr() takes all of it.
  EXPECT_GT(font.horizontalAdvance(QString::fromStdString(line1 + " " + line2.substr(0, line2.find(' ')))), twoThirds);

  button.resize(twoThirds / 2, 26);  // three lines or more: everything after the first break is the second line
  button.MeasureCaption(line1, line2);
  EXPECT_NE(line2.find("\r\n"), std::string::npos);

  // the no-trump word is wider than its mark: measured with a point added, unless the caption starts with it
  EXPECT_EQ(button.CaptionWidth("3!N"), font.horizontalAdvance("3!N."));
  EXPECT_EQ(button.CaptionWidth("!N"), font.horizontalAdvance("!N"));
  EXPECT_EQ(button.CaptionWidth("3!S"), font.horizontalAdvance("3!S"));
}

TEST_F(PanelButtonTest, CaptionCentredOnOneOrTwoLines) {
  TPanelButton button(nullptr);
  NoAntialias(button);
  button.SetColor(face);
  button.SetCaption("Pass");
  QImage image = RenderWidget(button);
  // Leaves out the button's edges, which would otherwise count as ink.
  const QRect inside(4, 3, 146, 20);
  QRect ink = InkBounds(image, Rgb(face), inside);
  ASSERT_FALSE(ink.isNull());
  EXPECT_NEAR(ink.center().x(), 77, 3);
  EXPECT_NEAR(ink.center().y(), 13, 3);

  button.SetCaption("Show double dummy table");
  const int width = button.fontMetrics().horizontalAdvance(QString::fromStdString(button.Caption())) * 2 / 3 + 6;
  button.resize(width, 40);
  image = RenderWidget(button);
  const QRect face2(4, 3, width - 8, 34);
  ink = InkBounds(image, Rgb(face), face2);
  // two bands of ink, the shorter line centred on the longer
  int gap = -1;
  // The first row without ink below the top of the text is the space between the two lines.
  for (int y = ink.top(); y <= ink.bottom() && gap < 0; ++y)
    if (InkBounds(image, Rgb(face), QRect(4, y, face2.width(), 1)).isNull()) gap = y;
  ASSERT_GT(gap, 0) << "one line only";
  const QRect first = InkBounds(image, Rgb(face), QRect(4, ink.top(), face2.width(), gap - ink.top()));
  // QRect's bottom() is the last row inside, hence the 1 added to include it.
  const QRect second = InkBounds(image, Rgb(face), QRect(4, gap, face2.width(), ink.bottom() - gap + 1));
  // Lines of equal width would share a centre even if they were left-aligned, so the next check
  // means something only when the widths differ.
  EXPECT_NE(first.width(), second.width());
  EXPECT_NEAR(first.center().x(), second.center().x(), 3);
  EXPECT_NEAR(ink.center().x(), width / 2, 4);
}

TEST_F(PanelButtonTest, SuitColoursOnlyWhenEnabled) {
  TPanelButton button(nullptr);
  NoAntialias(button);
  button.SetColor(0xFFFFFF);
  button.SetDisableColor(0xC0C0C0);
  button.SetCaption("4!H");
  QImage image = RenderWidget(button);
  const QColor red = Rgb(LegibleOn(0xFFFFFF, 0x0000FF));  // the heart's red as it reads on white
  EXPECT_GT(CountPixels(image, red), 10);
  EXPECT_GT(CountPixels(image, Qt::black), 10);

  button.setEnabled(false);
  image = RenderWidget(button);
  EXPECT_EQ(CountPixels(image, red), 0);
  EXPECT_EQ(CountPixels(image, Qt::black), 0);
  // The disabled caption is drawn in the bevel's dark colour, so only the inside is counted and
  // the edges cannot pass for text.
  EXPECT_GT(CountPixels(image, dark, QRect(4, 3, 146, 20)), 20);
  EXPECT_EQ(image.pixelColor(8, 13), Rgb(0xC0C0C0));
}

TEST_F(PanelButtonTest, GlyphTransparentInItsCornerColour) {
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::magenta);
  picture.setPixelColor(15, 15, Qt::magenta);
  // Rows and columns 4 to 11 make 8 x 8 = 64 blue pixels, which is why more than 60 are expected
  // in the painted button.
  for (int y = 4; y < 12; ++y)
    for (int x = 4; x < 12; ++x) picture.setPixelColor(x, y, Qt::blue);
  TPanelButton button(nullptr);
  button.SetRounding(0);
  button.SetColor(face);
  button.SetGlyph(picture);
  // The picture given had no alpha channel, so an alpha of 0 shows that it was converted.
  EXPECT_EQ(button.Glyph().pixelColor(15, 15).alpha(), 0);
  const QImage image = RenderWidget(button);
  EXPECT_EQ(CountPixels(image, Qt::magenta), 0);
  // centred without a caption: the glyph's box starts at ((154 - 16) / 2, (26 - 16) / 2)
  EXPECT_EQ(image.pixelColor(69 + 8, 5 + 8), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(69 + 1, 5 + 3), Rgb(face));
  EXPECT_GT(CountPixels(image, Qt::blue), 60);
}

// Counts the mouse presses that reach a widget.
class PressCounter : public QObject {
 public:
  int presses = 0;

 protected:
  // Returning false lets the event go on to the widget, so counting changes nothing.
  bool eventFilter(QObject*, QEvent* event) override {
    presses += event->type() == QEvent::MouseButtonPress;
    return false;
  }
};

TEST_F(PanelButtonTest, PressingRepaintsOnceAndReleasingClicks) {
  QWidget owner;
  PressCounter ownerPresses;
  // Qt passes a mouse press that a child ignores on to its parent, where this filter would count
  // it.
  owner.installEventFilter(&ownerPresses);
  TPanelButton button(&owner);
  int clicks = 0;
  QObject::connect(&button, &TPanelButton::Click, [&] { ++clicks; });
  PaintCounter paints(button);
  Mouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
  EXPECT_EQ(button.BevelOuter(), TPanelButton::bvLowered);
  EXPECT_EQ(ownerPresses.presses, 0);  // the button keeps the press, and with it the release
  EXPECT_EQ(paints.Paints(), 1);
  Mouse(button, QEvent::MouseButtonRelease, Qt::LeftButton);
  EXPECT_EQ(button.BevelOuter(), TPanelButton::bvRaised);
  EXPECT_EQ(paints.Paints(), 1);
  EXPECT_EQ(clicks, 1);
  // any button sinks the face; only the left one clicks
  Mouse(button, QEvent::MouseButtonPress, Qt::RightButton);
  EXPECT_EQ(button.BevelOuter(), TPanelButton::bvLowered);
  Mouse(button, QEvent::MouseButtonRelease, Qt::RightButton);
  EXPECT_EQ(button.BevelOuter(), TPanelButton::bvRaised);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PanelButtonTest, CardButtonsNamedAndPlacedBySuitAndRank) {
  QWidget deck;
  deck.resize(400, 600);  // gap (400 - 164) / 5 = 47, row gap (600 - 416) / 17 - 1 = 9
  // Columns are 41 + 47 = 88 pixels apart and rows 26 + 9 = 35. A card stands at x = 49 + 88 * (3
  // - suit) and y = 63 + 35 * (13 - rank): the heart ace at 49 + 88 = 137 and 63 - 35 = 28.
  struct Case {
    int suit, rank;
    const char* name;
    QPoint at;
  } cases[] = {
      {2, 14, "HA", {137, 28}},  // second column, one row above the king
      {2, 13, "HK", {137, 63}},
      {3, 2, "S2", {49, 63 + 35 * 11}},
      {0, 0, "Cv", {313, 63 + 35 * 13}},  // clubs last, the void card's row at the bottom
      {1, 1, "Dx", {225, 63 + 35 * 12}},
  };
  for (const Case& c : cases) {
    TCardButton card(&deck, c.suit, c.rank);
    EXPECT_EQ(card.objectName().toStdString(), c.name);
    EXPECT_EQ(card.Caption(), std::string("!") + c.name);
    EXPECT_EQ(card.pos(), c.at) << c.name;
    EXPECT_EQ(card.Suit, c.suit);
    EXPECT_EQ(card.Rank, c.rank);
  }
  TCardButton ace(&deck, 2, 14);
  EXPECT_EQ(ace.size(), QSize(41, 26));
  EXPECT_EQ(ace.Rounding(), 1);
  EXPECT_EQ(ace.BevelWidth(), 3);
  EXPECT_EQ(ace.Tag, 2);
  EXPECT_FALSE(ace.Taken);
  EXPECT_EQ(ace.DealtTo, 4);
  EXPECT_EQ(ace.Color(), clHighlightText);
  EXPECT_EQ(ace.DisableColor(), clBtnFace);
  EXPECT_EQ(ace.font().family(), "Arial.ttf");
  // Suits run from 0 to 3 and ranks from 0 to 14, so these are the first values past each end. The
  // exception leaves the constructor, and the part already built is undone, so the deck keeps no
  // half-made child.
  EXPECT_THROW(TCardButton(&deck, 4, 2), RangeError);
  EXPECT_THROW(TCardButton(&deck, 0, 15), RangeError);
}

}  // namespace
