// The card deck: shown sizes, the strip's cells, the back's recolouring, the honour letters of
// each style and language, and pictures that cannot be used.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <set>

#include "card_fixture.h"
#include "core/range_error.h"
#include "display/card_deck.h"
#include "message_recorder.h"

namespace {

const std::vector<TColor> DeckThemeColors = {0x808262, 0x808040, 0xF2743F, 0x4F7B5E, 0x874660, 0x5A1F10, 0x606060};

struct SizeCase {
  int style, zoom;
  double scale;
  int width, height;
};

// The bounding box of the ink (not white, not transparent) in an area, empty when none.
QRect InkBox(const QImage& image, const QRect& area) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      QRgb c = image.pixel(x, y);
      if (qAlpha(c) != 0 && (c & 0xFFFFFF) != 0xFFFFFF) box |= QRect(x, y, 1, 1);
    }
  return box;
}

// The colours of the ink in an area.
std::set<QRgb> InkColours(const QImage& image, const QRect& area) {
  std::set<QRgb> colours;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      QRgb c = image.pixel(x, y);
      if (qAlpha(c) != 0 && (c & 0xFFFFFF) != 0xFFFFFF) colours.insert(c);
    }
  return colours;
}

// The image with the two rectangles blanked, for comparing what lies outside them.
QImage Outside(QImage image, const QRect& a, const QRect& b) {
  for (const QRect& r : {a, b})
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) image.setPixel(x, y, qRgba(1, 2, 3, 4));
  return image;
}

// The two letter boxes of an honour face in a style, as QRect (left, top, width, height).
std::pair<QRect, QRect> LetterBoxes(int style, int rank, const QImage& face) {
  const int W = face.width(), H = face.height();
  if (style == 2) return {QRect(2, 2, 28, 49), QRect(W - 31, H - 50, 29, 48)};
  const int bw = rank == 14 ? 14 : 12, bh = rank == 12 ? 18 : 16;
  return {QRect(1, 1, bw - 1, bh - 1), QRect(71 - bw, 95 - bh, bw - 1, bh - 1)};
}

}  // namespace

using CardDeckTest = CardTest;

TEST_F(CardDeckTest, ShownSizeByStyleZoomAndScreenScale) {
  const SizeCase cases[] = {
      {1, 0, 1.0, 71, 95},    {1, 0, 1.5, 106, 142},  {1, 20, 1.0, 85, 114}, {1, -20, 1.0, 56, 76},
      {0, 0, 1.0, 71, 95},    {3, 0, 1.25, 89, 119},  {2, 0, 1.0, 62, 95},   {2, 20, 1.0, 75, 114},
      {2, 100, 1.25, 155, 238}, {2, -40, 1.0, 37, 57},
  };
  for (const SizeCase& c : cases) {
    ScreenScale = c.scale;
    TCardDeck deck(c.style, c.zoom, 0);
    EXPECT_EQ(QSize(deck.CardWidth, deck.CardHeight), QSize(c.width, c.height))
        << "style " << c.style << " zoom " << c.zoom << " scale " << c.scale;
    EXPECT_EQ(deck.ScreenPct(), c.zoom);
    EXPECT_DOUBLE_EQ(deck.MarkTopRatio, c.style == 2 ? 0.36 : c.style == 3 ? 0.44 : 0.32);
  }
}

TEST_F(CardDeckTest, ScreenPctRecomputesOnlyForANewValue) {
  TCardDeck deck(1, 0, 0);
  ScreenScale = 1.5;
  deck.SetScreenPct(0);  // the value it has
  EXPECT_EQ(QSize(deck.CardWidth, deck.CardHeight), QSize(71, 95));
  deck.SetScreenPct(20);
  EXPECT_EQ(deck.ScreenPct(), 20);
  EXPECT_EQ(QSize(deck.CardWidth, deck.CardHeight), QSize(128, 171));  // 85.2 and 114 at 1.5
}

TEST_F(CardDeckTest, StripCellsBecomeFacesWithoutTheirDividingLines) {
  const QImage strip = LoadArtwork("Deck4");
  TCardDeck deck(0, 0, 0);
  for (int s = 0; s < 4; ++s)
    for (int r = 0; r < 15; ++r) {
      const QImage& face = deck.Face(s, r);
      ASSERT_EQ(face.size(), QSize(71, 95));
      ASSERT_EQ(face.format(), QImage::Format_ARGB32);
      ASSERT_EQ(face.copy(0, 0, 70, 94), strip.copy(71 * (s * 15 + r), 0, 70, 94)) << s << "," << r;
      for (int y = 0; y < 95; ++y) ASSERT_EQ(face.pixel(70, y), 0u);
      for (int x = 0; x < 71; ++x) ASSERT_EQ(face.pixel(x, 94), 0u);
    }
  EXPECT_EQ(deck.SourceWidth, 71);
  EXPECT_EQ(deck.SourceHeight, 95);
}

TEST_F(CardDeckTest, NewCardsKeepEachPicturesOwnSize) {
  TCardDeck deck(2, 0, 0);
  EXPECT_EQ(deck.Face(heart, 13).size(), QSize(200, 308));
  EXPECT_EQ(deck.Face(spade, 6).size(), QSize(200, 308));
  EXPECT_EQ(deck.Face(heart, 12).size(), QSize(200, 306));
  EXPECT_EQ(deck.Face(club, 2), LoadArtwork("c2C"));
}

// The field turns navy at creation, then each theme colour in turn, whether the back was first
// shown before the colour came or after; the rim, the picture and the transparent corners keep
// their colours.
TEST_F(CardDeckTest, BackFieldTakesNavyThenEachThemeColour) {
  const QImage art = LoadArtwork("cBack");
  const QRgb field = art.pixel(80, 20);
  auto expected = [&](TColor colour) {
    QImage e = art;
    for (int y = 0; y < e.height(); ++y)
      for (int x = 0; x < e.width(); ++x)
        if (art.pixel(x, y) == field) e.setPixel(x, y, RgbOfColor(colour));
    return e;
  };
  TCardDeck deck(1, 0, 0);
  EXPECT_EQ(deck.BackColor(), 0x800000u);
  EXPECT_EQ(deck.Back().pixel(80, 20), qRgb(0, 0, 128));
  EXPECT_EQ(deck.Back(), expected(0x800000));
  for (TColor theme : DeckThemeColors) {
    deck.SetBackColor(theme);
    ASSERT_EQ(deck.Back(), expected(theme)) << std::hex << theme;
    TCardDeck unshown(2, 0, 0);
    unshown.SetBackColor(theme);
    ASSERT_EQ(unshown.Back(), expected(theme)) << std::hex << theme;
  }
  EXPECT_EQ(qAlpha(deck.Back().pixel(0, 0)), 0);
  EXPECT_EQ(deck.Back().pixel(100, 4), qRgb(255, 255, 255));

  // the same colour again leaves the back alone; a system colour is no colour to take
  const qint64 painted = deck.Back().cacheKey();
  deck.SetBackColor(DeckThemeColors.back());
  deck.SetBackColor(0x8000000F);
  EXPECT_EQ(deck.Back().cacheKey(), painted);
  EXPECT_EQ(deck.BackColor(), DeckThemeColors.back());
  deck.SetBackColor(0x02C8C891);  // the palette-relative form is the RGB colour
  EXPECT_EQ(deck.Back().pixel(80, 20), RgbOfColor(0xC8C891));
}

// French honour letters in the styles that repaint them: only the two boxes change, and they
// hold the style's red on hearts and black on spades; style 0 keeps the English letters.
TEST_F(CardDeckTest, FrenchLettersRepaintOnlyTheBoxesInTheStylesRed) {
  const TLang french = 3;
  const QRgb reds[4] = {0, qRgb(249, 10, 9), qRgb(208, 32, 0), qRgb(255, 0, 0)};
  for (int style = 0; style <= 3; ++style) {
    TCardDeck english(style, 0, 0), local(style, 0, french);
    EXPECT_EQ(local.Language, french);
    for (int r = 11; r <= 14; ++r)
      for (TSuit s : {heart, spade}) {
        SCOPED_TRACE("style " + std::to_string(style) + " rank " + std::to_string(r) + " suit " + std::to_string(s));
        const QImage& a = english.Face(s, r);
        const QImage& b = local.Face(s, r);
        if (style == 0) {
          EXPECT_EQ(a, b);
          continue;
        }
        auto [topLeft, bottomRight] = LetterBoxes(style, r, b);
        EXPECT_EQ(Outside(a, topLeft, bottomRight), Outside(b, topLeft, bottomRight));
        if (r != 14) {  // the French ace is an "A" too
          EXPECT_NE(a.copy(topLeft), b.copy(topLeft));
          EXPECT_NE(a.copy(bottomRight), b.copy(bottomRight));
        }
        const std::set<QRgb> ink = {s == heart ? reds[style] : qRgb(0, 0, 0)};
        EXPECT_EQ(InkColours(b, topLeft), ink);
        EXPECT_EQ(InkColours(b, bottomRight), ink);
        // the turned letter is the upright one turned: same ink size
        EXPECT_EQ(InkBox(b, topLeft).size(), InkBox(b, bottomRight).size());
      }
  }
}

TEST_F(CardDeckTest, NorwegianKnaveIsKnExceptInTheSymbolsStyle) {
  const TLang norwegian = 2;
  for (int style : {1, 2, 3}) {
    TCardDeck deck(style, 0, norwegian);
    const QImage& knave = deck.Face(club, 11);
    const QRect box = LetterBoxes(style, 11, knave).first;
    const QRect ink = InkBox(knave, box);
    // two letters side by side are wider than they are high; one "k" is not
    if (style == 3)
      EXPECT_LT(ink.width(), ink.height()) << "style " << style;
    else
      EXPECT_GT(ink.width(), ink.height()) << "style " << style;
    // the queen is "D"
    TCardDeck english(style, 0, 0);
    EXPECT_NE(deck.Face(club, 12), english.Face(club, 12));
  }
}

TEST_F(CardDeckTest, TurkishAndOtherLanguagesFromTenUpShowTheEnglishLetters) {
  for (int style : {1, 2, 3}) {
    TCardDeck english(style, 0, 0), turkish(style, 0, 12);
    EXPECT_EQ(turkish.Language, 0);
    for (int s = 0; s < 4; ++s)
      for (int r = 11; r <= 14; ++r) ASSERT_EQ(english.Face(s, r), turkish.Face(s, r));
  }
  EXPECT_THROW(TCardDeck(1, 0, 25), RangeError);
}

TEST_F(CardDeckTest, TallFaceTakesItsBottomLetterFromItsOwnHeight) {
  TCardDeck english(2, 0, 0), french(2, 0, 3);
  const QImage& king = french.Face(heart, 13);
  ASSERT_EQ(king.height(), 308);
  auto [topLeft, bottomRight] = LetterBoxes(2, 13, king);
  EXPECT_EQ(bottomRight.bottom(), 305);
  EXPECT_EQ(Outside(english.Face(heart, 13), topLeft, bottomRight), Outside(king, topLeft, bottomRight));
  EXPECT_GT(InkCount(king, bottomRight), 0);
}

// A picture that is missing, cannot be read or has the wrong size leaves no deck and one message
// naming it; names are found without regard to case.
TEST_F(CardDeckTest, UnusablePictureLeavesNoDeckAndNamesIt) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto write = [&](const QString& name, const QImage& image) { ASSERT_TRUE(image.save(dir.filePath(name), "PNG")); };
  auto remove = [&](const QString& name) { QFile::remove(dir.filePath(name)); };
  const QImage strip = LoadArtwork("Deck4"), back = LoadArtwork("cBack");
  SetArtworkFolder(dir.path());
  MessageRecorder messages;

  write("DECK4.PNG", strip);
  write("cback.png", back);
  ASSERT_TRUE(RemakeCardDeck(1, 0, 0));
  EXPECT_TRUE(messages.shown.empty());

  struct Case {
    std::function<void()> arrange;
    int style;
    std::string message;
  };
  const Case cases[] = {
      {[&] { remove("DECK4.PNG"); }, 1, "The card picture Deck4 is missing."},
      {[&] {
         QFile f(dir.filePath("Deck4.png"));
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write("\x89PNG\r\n\x1a\n damaged");
       },
       0, "The card picture Deck4 cannot be read: "},
      {[&] {
         remove("Deck4.png");
         write("Deck4.png", strip.copy(0, 0, 5324, 95));
       },
       3, "The card picture Deck4 has the wrong size: 5324 x 95 instead of 5325 x 95."},
      {[&] {
         write("Deck4.png", strip);
         remove("cback.png");
         write("cBack.png", back.copy(0, 0, 100, 100));
       },
       1, "The card picture cBack has the wrong size: 100 x 100 instead of 200 x 306."},
      {[&] {}, 2, "The card picture cvC is missing."},
  };
  for (const Case& c : cases) {
    c.arrange();
    messages.shown.clear();
    EXPECT_FALSE(RemakeCardDeck(c.style, 0, 0));
    EXPECT_EQ(CardDeck, nullptr);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].substr(0, c.message.size()), c.message);
  }
}

// A large face or the back whose header is sound but whose picture is damaged: the deck is made,
// the picture shows plain (a face white, the back in its colour), and the fault is said once
// painting is over.
TEST_F(CardDeckTest, PictureDamagedPastItsHeaderShowsPlainAndIsSaidAfter) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  for (const QString& entry : QDir(":/cards").entryList(QDir::Files))
    ASSERT_TRUE(QFile::copy(":/cards/" + entry, dir.filePath(entry)));
  for (const char* name : {"c2C.png", "cBack.png"}) {
    QFile f(dir.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray head = f.read(100);  // the signature and the whole header
    f.close();
    ASSERT_TRUE(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(head);
  }
  SetArtworkFolder(dir.path());
  MessageRecorder messages;
  ASSERT_TRUE(RemakeCardDeck(2, 0, 0));
  CardDeck->SetBackColor(0x4F7B5E);

  struct Case {
    std::function<const QImage&()> picture;
    QSize size;
    QRgb plain;
    std::string message;
  };
  const Case cases[] = {
      {[]() -> const QImage& { return CardDeck->Face(club, 2); }, QSize(200, 306), qRgb(255, 255, 255),
       "The card picture c2C cannot be read: "},
      {[]() -> const QImage& { return CardDeck->Back(); }, QSize(200, 306), RgbOfColor(0x4F7B5E),
       "The card picture cBack cannot be read: "},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    const QImage& picture = c.picture();
    EXPECT_EQ(picture.size(), c.size);
    EXPECT_EQ(picture.pixel(80, 20), c.plain);
    EXPECT_EQ(picture.pixel(199, 305), c.plain);
    EXPECT_TRUE(messages.shown.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].substr(0, c.message.size()), c.message);
    c.picture();  // decoded once: the fault is said once
    QCoreApplication::processEvents();
    EXPECT_EQ(messages.shown.size(), 1u);
  }
  EXPECT_EQ(CardDeck->Face(club, 3), LoadArtwork("c3C"));
}
