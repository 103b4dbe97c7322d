// The committed card pictures: drawn again they give the same pixels, and they keep the rules the
// deck's letter repainting, tinting and back recolouring rely on.
#include <gtest/gtest.h>

#include <QImage>
#include <set>
#include <vector>

#include "card_artwork_drawing.h"
#include "card_fixture.h"
#include "display/card_deck.h"

namespace {

const QRgb PaleRed = qRgb(251, 221, 221);  // the tint of a card that is not the double-dummy best
const std::vector<TColor> ThemeTableColors = {0x808262, 0x808040, 0xF2743F, 0x4F7B5E, 0x874660, 0x5A1F10, 0x606060};

struct Picture {
  std::string name;
  QImage image;
};

std::vector<Picture> CommittedFaces() {
  std::vector<Picture> faces;
  for (int s = 0; s < 4; ++s)
    for (int r = 0; r < 15; ++r) {
      std::string name = artwork::LargeFaceName(s, r).toStdString();
      faces.push_back({name, LoadArtwork(name)});
    }
  return faces;
}

bool IsInk(QRgb c) { return qAlpha(c) != 0 && (c & 0xFFFFFF) != 0xFFFFFF; }

// Every ink pixel lies in a 4 × 4 block of ink, or next to one, so a nearest-pixel shrink by up to
// 4 keeps a sample of every stroke. Returns the first pixel that does not, or (-1, -1).
QPoint ThinInk(const QImage& image) {
  const int w = image.width(), h = image.height();
  std::vector<int> sum((w + 1) * (h + 1), 0);  // ink counts of the rectangles from (0, 0)
  auto at = [&](int x, int y) -> int& { return sum[y * (w + 1) + x]; };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) at(x + 1, y + 1) = at(x, y + 1) + at(x + 1, y) - at(x, y) + IsInk(image.pixel(x, y));
  std::vector<char> covered(w * h, 0);
  for (int y = 0; y + 4 <= h; ++y)
    for (int x = 0; x + 4 <= w; ++x)
      if (at(x + 4, y + 4) - at(x, y + 4) - at(x + 4, y) + at(x, y) == 16)
        for (int dy = 0; dy < 4; ++dy)
          for (int dx = 0; dx < 4; ++dx) covered[(y + dy) * w + x + dx] = 1;
  auto near = [&](int x, int y) {  // a one-pixel bump on a thick shape is no stroke
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < w && ny < h && covered[ny * w + nx]) return true;
      }
    return false;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (IsInk(image.pixel(x, y)) && !near(x, y)) return {x, y};
  return {-1, -1};
}

// The letter lies inside the box the deck repaints, with white all round it: the box's own edge
// and two pixels outside it (as far as the face goes) hold no ink.
void ExpectLetterInBox(const QImage& face, const QRect& box, const QRect& faceArea, const std::string& what) {
  SCOPED_TRACE(what);
  EXPECT_GT(InkCount(face, box.adjusted(1, 1, -1, -1)), 0) << "no letter";
  QRect ring = box.adjusted(-2, -2, 2, 2) & faceArea;
  int inkInBox = InkCount(face, box.adjusted(1, 1, -1, -1));
  EXPECT_EQ(InkCount(face, ring), inkInBox) << "ink on the box's edge or just outside it";
}

}  // namespace

TEST(CardArtwork, DrawnAgainGivesTheCommittedPixels) {
  EXPECT_EQ(artwork::DrawCardStrip(), LoadArtwork("Deck4"));
  EXPECT_EQ(artwork::DrawCardStrip(artwork::DenseStripDensity), LoadArtwork("Deck4@2x"));
  EXPECT_EQ(artwork::DrawLargeBack(), LoadArtwork("cBack"));
  EXPECT_EQ(artwork::DrawCheckBoxes().convertToFormat(QImage::Format_ARGB32), LoadArtwork("ChkBox"));
  for (int s = 0; s < 4; ++s)
    for (int r = 0; r < 15; ++r) {
      std::string name = artwork::LargeFaceName(s, r).toStdString();
      EXPECT_EQ(artwork::DrawLargeFace(s, r), LoadArtwork(name)) << name;
    }
}

TEST(CardArtwork, SizesAndTheStripsDividingLines) {
  // names without regard to case; the dense strip's dividing lines are as many pixels wide as its density
  for (const auto& [name, d] : {std::pair<const char*, int>{"deck4", 1}, {"DECK4@2x", 2}}) {
    const QImage strip = LoadArtwork(name);
    ASSERT_EQ(strip.size(), QSize(5325 * d, 95 * d)) << name;
    const int w = 71 * d, h = 95 * d;
    for (int cell = 0; cell < 75; ++cell)
      for (int line = 1; line <= d; ++line) {
        for (int y = 0; y < h; ++y) ASSERT_EQ(strip.pixel(w * cell + w - line, y), qRgb(0, 0, 0)) << name << cell;
        for (int x = 0; x < w; ++x) ASSERT_EQ(strip.pixel(w * cell + x, h - line), qRgb(0, 0, 0)) << name << cell;
      }
    ASSERT_NE(strip.pixel(w - d - 1, 0), qRgb(0, 0, 0)) << name << ": a line thicker than the density";
  }
  EXPECT_EQ(LoadArtwork("CBACK").size(), QSize(200, 306));
  const std::set<std::string> tall = {"c6C", "c6S", "c7D", "cKH"};
  for (const Picture& face : CommittedFaces())
    EXPECT_EQ(face.image.size(), QSize(200, tall.count(face.name) ? 308 : 306)) << face.name;
}

// Pure white ground and no other colour near white or the pale red tint, so tinting a card and
// tinting it white again gives the picture back; a handful of pure colours, nothing blended.
TEST(CardArtwork, FacesHoldFewPureColoursFarFromTheTints) {
  std::vector<Picture> pictures = CommittedFaces();
  QImage strip = LoadArtwork("Deck4");
  pictures.push_back({"Deck4 faces", strip.copy(0, 0, 71 * 60, 95)});
  pictures.push_back({"Deck4@2x faces", LoadArtwork("Deck4@2x").copy(0, 0, 2 * 71 * 60, 2 * 95)});
  for (const Picture& pic : pictures) {
    std::set<QRgb> colours;
    for (int y = 0; y < pic.image.height(); ++y)
      for (int x = 0; x < pic.image.width(); ++x) {
        QRgb c = pic.image.pixel(x, y);
        ASSERT_EQ(qAlpha(c), 255) << pic.name << " at " << x << "," << y;
        colours.insert(c);
        if (c == qRgb(255, 255, 255)) continue;
        ASSERT_FALSE(ColorsClose(c, qRgb(255, 255, 255), 80)) << pic.name << " at " << x << "," << y;
        ASSERT_FALSE(ColorsClose(c, PaleRed, 80)) << pic.name << " at " << x << "," << y;
      }
    EXPECT_LE(colours.size(), 5u) << pic.name;
  }
  // the reds are the ones the letters are repainted in
  auto holds = [](const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) == colour) return true;
    return false;
  };
  EXPECT_TRUE(holds(LoadArtwork("cQH"), qRgb(208, 32, 0)));
  EXPECT_TRUE(holds(strip, qRgb(249, 10, 9)));
}

TEST(CardArtwork, LargeFacesStrokesSurviveTheShrinkToScreenSize) {
  for (const Picture& face : CommittedFaces()) {
    QPoint thin = ThinInk(face.image);
    EXPECT_TRUE(thin.x() < 0) << face.name << ": a stroke thinner than 4 pixels at " << thin.x() << "," << thin.y();
  }
}

// In an overlapping row only the index shows: at the size a hand shows them (the deck's nearest-pixel
// shrink to 100 %), a spade's and a club's corner pip differ in at least a third of their ink.
TEST(CardArtwork, SpadeAndClubCornerPipsDifferAtTheShownSize) {
  const TCardDeck deck(2, 0, 0);
  const QSize shown(deck.CardWidth, deck.CardHeight);
  const double fx = double(shown.width()) / artwork::LargeWidth, fy = double(shown.height()) / artwork::LargeHeight;
  // the corner pip's place on the large face, and a pixel round it at the shown size
  const QRect pip(int(4 * fx) - 1, int(56 * fy) - 1, int(46 * fx) + 3, int(48 * fy) + 3);
  for (int rank = 1; rank < 15; ++rank) {
    const QImage club = deck.Face(0, rank).scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage spade = deck.Face(3, rank).scaled(shown, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    int differing = 0, either = 0;
    for (int y = pip.top(); y <= pip.bottom(); ++y)
      for (int x = pip.left(); x <= pip.right(); ++x) {
        const bool c = IsInk(club.pixel(x, y)), sp = IsInk(spade.pixel(x, y));
        differing += c != sp;
        either += c || sp;
      }
    ASSERT_GT(either, 0);
    EXPECT_GE(3 * differing, either) << "rank " << artwork::RankChars[rank] << ": " << differing << " of " << either;
  }
}

TEST(CardArtwork, HonourLettersLieInsideTheRepaintedBoxes) {
  const QImage strip = LoadArtwork("Deck4");
  for (int s = 0; s < 4; ++s)
    for (int r = 11; r <= 14; ++r) {
      const QImage face = strip.copy(71 * (s * 15 + r), 0, 70, 94);
      const int bw = r == 14 ? 14 : 12, bh = r == 12 ? 18 : 16;
      const std::string what = "strip cell " + std::to_string(s * 15 + r);
      ExpectLetterInBox(face, QRect(1, 1, bw - 1, bh - 1), face.rect(), what + " top left");
      ExpectLetterInBox(face, QRect(71 - bw, 95 - bh, bw - 1, bh - 1), face.rect(), what + " bottom right");

      const std::string name = artwork::LargeFaceName(s, r).toStdString();
      const QImage large = LoadArtwork(name);
      const int W = large.width(), H = large.height();
      ExpectLetterInBox(large, QRect(2, 2, 28, 49), large.rect(), name + " top left");
      ExpectLetterInBox(large, QRect(W - 31, H - 50, 29, 48), large.rect(), name + " bottom right");
    }
}

TEST(CardArtwork, BackFieldRimAndNoColourNearTheFieldColours) {
  const QImage back = LoadArtwork("cBack");
  const QRgb field = qRgb(39, 62, 120);
  ASSERT_EQ(back.pixel(80, 20), field);
  // a white rim on every side, inside the rounded outline
  for (QPoint p : {QPoint(100, 4), QPoint(100, 301), QPoint(4, 153), QPoint(195, 153)})
    EXPECT_EQ(back.pixel(p), qRgb(255, 255, 255)) << p.x() << "," << p.y();
  std::vector<QRgb> near = {field, RgbOfColor(0x800000)};
  for (TColor c : ThemeTableColors) near.push_back(RgbOfColor(c));
  int fieldPixels = 0;
  for (int y = 0; y < back.height(); ++y)
    for (int x = 0; x < back.width(); ++x) {
      QRgb c = back.pixel(x, y);
      if (c == field) {
        ++fieldPixels;
        continue;
      }
      for (QRgb n : near)
        ASSERT_FALSE(ColorsClose(c, n, 10)) << "at " << x << "," << y;
    }
  EXPECT_GT(fieldPixels, 200 * 306 / 4);
}
