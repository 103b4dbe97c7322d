#include "card_artwork_drawing.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

#include "display/card_deck.h"
#include "display/font_map.h"

namespace artwork {

const char RankChars[16] = "vx23456789TJQKA";
const char SuitChars[5] = "CDHS";

std::vector<QColor> StripBackColors() {
  return {{36, 72, 176},  {176, 24, 24}, {24, 112, 48},  {96, 40, 136}, {0, 112, 128},
          {144, 64, 0},   {64, 64, 64},  {176, 24, 96},  {24, 48, 96},  {112, 112, 0},
          {160, 96, 32},  {0, 96, 176},  {120, 0, 40},   {48, 96, 96},  {0, 0, 0}};
}

namespace {

enum { Jack = 11, Queen = 12, King = 13, Ace = 14, Ten = 10 };

// Where the parts of a face go; the strip cell and the large face differ only in these figures.
struct Layout {
  bool large;
  QColor red;
  double stroke;           // outline added to pips and large letters, so no part is thinner
  QRectF cornerPip;        // the small pip under the corner index
  double pipW, pipH;       // the pips of the number cards
  std::array<double, 3> cols;
  double rowTop, rowBottom;  // pip centres of the top and bottom rows, from the top and the bottom
  QRectF courtFrame;         // from the top left; mirrored below
  double courtStroke;
};

const Layout StripLayout{false, StripRed, 0, QRectF(2, 20, 9, 9), 11, 12, {22.5, 35.5, 48.5}, 15.5, 15.5,
                         QRectF(15, 6, 41, 83), 1};
// The large faces keep their left 52 pixels, what a fanned hand shows, for the index: the letter and
// a pip large enough to tell the suits apart on screen; pips and figures stand to the right of it.
const Layout LargeLayout{true, LargeRed, 5, QRectF(4, 56, 46, 48), 30, 33, {72, 100, 128}, 48, 48,
                         QRectF(54, 30, 92, 246), 6};

QColor SuitColor(const Layout& l, int suit) { return suit == 1 || suit == 2 ? l.red : Black; }

// The area the corner letter fills: inside the box the letters are repainted in, with a margin.
QRectF LetterArea(const Layout& l, int rank) {
  if (l.large) return rank == Ten ? QRectF(4, 4, 28, 45) : LargeLetterArea;
  int bw = rank == Ace ? 14 : 12, bh = rank == Queen ? 18 : 16;
  if (rank == Ten) bw = 15;
  return QRectF(2, 2, bw - 3, bh - 3);
}

QPainter& Plain(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  return p;
}

// A suit's pip in the unit square.
QPainterPath UnitPip(int suit) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  switch (suit) {
    case 0:  // club: three round lobes well apart on a bar, its outline far from the spade's
      path.addEllipse(QPointF(0.5, 0.2), 0.2, 0.2);
      path.addEllipse(QPointF(0.18, 0.7), 0.18, 0.18);
      path.addEllipse(QPointF(0.82, 0.7), 0.18, 0.18);
      path.addRect(QRectF(0.18, 0.65, 0.64, 0.1));
      path.addPolygon(QPolygonF({{0.5, 0.3}, {0.36, 1.0}, {0.64, 1.0}, {0.5, 0.3}}));
      break;
    case 1:  // diamond
      path.addPolygon(QPolygonF({{0.5, 0.0}, {0.9, 0.5}, {0.5, 1.0}, {0.1, 0.5}, {0.5, 0.0}}));
      break;
    case 2:  // heart
      path.addEllipse(QPointF(0.27, 0.29), 0.26, 0.26);
      path.addEllipse(QPointF(0.73, 0.29), 0.26, 0.26);
      path.addPolygon(QPolygonF({{0.025, 0.36}, {0.975, 0.36}, {0.5, 1.0}, {0.025, 0.36}}));
      break;
    default:  // spade: a solid point over two lobes close together
      path.addEllipse(QPointF(0.31, 0.5), 0.2, 0.2);
      path.addEllipse(QPointF(0.69, 0.5), 0.2, 0.2);
      path.addPolygon(QPolygonF({{0.115, 0.47}, {0.5, 0.0}, {0.885, 0.47}, {0.115, 0.47}}));
      path.addPolygon(QPolygonF({{0.5, 0.55}, {0.34, 1.0}, {0.66, 1.0}, {0.5, 0.55}}));
      break;
  }
  return path.simplified();
}

void DrawPip(QPainter& p, int suit, const QRectF& box, const QColor& color, double outline, bool turned = false) {
  double inset = outline / 2;
  QRectF inner = box.adjusted(inset, inset, -inset, -inset);
  QTransform t;
  if (turned) {
    t.translate(inner.center().x(), inner.center().y());
    t.rotate(180);
    t.translate(-inner.center().x(), -inner.center().y());
  }
  t.translate(inner.left(), inner.top());
  t.scale(inner.width(), inner.height());
  FillOutlinedPath(p, t.map(UnitPip(suit)), color, outline);
}

QRect InkBounds(const QImage& image) {
  int left = image.width(), top = image.height(), right = -1, bottom = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != White.rgb()) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Small text in hinted glyphs of the largest pixel size whose ink fits the area, centred in it.
void DrawGlyphs(QPainter& p, const QString& text, const QString& family, const QRect& area, const QColor& color) {
  for (int size = 60; size >= 4; --size) {
    QFont font = MappedFont(family, true, false);
    font.setPixelSize(size);
    QImage probe(4 * size * std::max<int>(1, text.size()), 3 * size, QImage::Format_ARGB32);
    probe.fill(White);
    QPoint origin(size, size + QFontMetrics(font).ascent());
    {
      QPainter q(&probe);
      Plain(q).setFont(font);
      q.setPen(Black);
      q.drawText(origin, text);
    }
    QRect ink = InkBounds(probe);
    if (ink.isNull() || ink.width() > area.width() || ink.height() > area.height()) continue;
    QPoint shift(area.left() + (area.width() - ink.width()) / 2 - ink.left(),
                 area.top() + (area.height() - ink.height()) / 2 - ink.top());
    p.setFont(font);
    p.setPen(color);
    p.drawText(origin + shift, text);
    return;
  }
}

void DrawLetters(QPainter& p, const Layout& l, const QString& text, const QString& family, const QRectF& area,
                 const QColor& color) {
  if (l.large)
    DrawFittedText(p, text, family, area, color, LargeLetterOutline, LargeLetterStretch);
  else
    DrawGlyphs(p, text, family, area.toRect(), color);
}

// One half of a court figure in a box of 128 × 123 design units, the card's centre line at the
// bottom: headgear, head and shoulders; the king crowned and bearded, the queen with a tiara and
// long hair, the knave in a feathered cap.
void DrawCourtHalf(QPainter& p, const Layout& l, int suit, int rank, const QRectF& half) {
  p.save();
  p.translate(half.topLeft());
  p.scale(half.width() / 128.0, half.height() / 123.0);
  const QColor robe = suit == 1 || suit == 2 ? l.red : CourtBlue;
  const double w = l.large ? 6 : 5;  // outline in design units: on a large face 4 pixels and more across
  auto shape = [&](const QPainterPath& path, const QColor& fill) {
    p.fillPath(path, fill);
    p.strokePath(path, QPen(Black, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  };
  auto poly = [](std::initializer_list<QPointF> points) {
    QPainterPath path;
    path.addPolygon(QPolygonF(points));
    path.closeSubpath();
    return path;
  };

  // shoulders and robe down to the centre line, a gold collar and the suit on the chest
  shape(poly({{18, 126}, {30, 86}, {98, 86}, {110, 126}}), robe);
  shape(poly({{42, 86}, {86, 86}, {64, 106}}), Gold);
  if (rank == Queen) {  // long hair on both sides
    QPainterPath hair;
    hair.addRoundedRect(QRectF(34, 36, 60, 52), 14, 14);
    shape(hair, robe);
  }
  QPainterPath head;
  head.addEllipse(QPointF(64, 54), 21, 23);
  shape(head, White);
  p.fillRect(QRectF(53, 47, 6, 6), Black);  // eyes
  p.fillRect(QRectF(69, 47, 6, 6), Black);
  if (rank == King) {
    shape(poly({{50, 64}, {78, 64}, {74, 80}, {64, 86}, {54, 80}}), Black);  // beard
    shape(poly({{42, 36}, {42, 8}, {53, 22}, {64, 4}, {75, 22}, {86, 8}, {86, 36}}), Gold);
  } else if (rank == Queen) {
    p.fillRect(QRectF(58, 63, 12, 5), l.red);  // lips
    QPainterPath tiara = poly({{44, 36}, {46, 22}, {82, 22}, {84, 36}});
    tiara.addEllipse(QPointF(52, 18), 6, 6);
    tiara.addEllipse(QPointF(64, 13), 7, 7);
    tiara.addEllipse(QPointF(76, 18), 6, 6);
    shape(tiara.simplified(), Gold);
  } else {
    p.fillRect(QRectF(57, 64, 14, 5), Black);  // mouth
    QPainterPath feather;
    feather.moveTo(82, 26);
    feather.cubicTo(92, 8, 104, 4, 116, 6);
    p.strokePath(feather, QPen(Gold, 9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    shape(poly({{38, 40}, {40, 24}, {56, 12}, {80, 12}, {92, 26}, {92, 40}}), robe);
    p.fillRect(QRectF(40, 34, 52, 7), Gold);  // brim
  }
  p.restore();
  // the chest pip, centred under the collar
  QRectF chest(half.left() + half.width() * 0.42, half.top() + half.height() * 0.87, half.width() * 0.16,
               half.height() * 0.11);
  DrawPip(p, suit, chest, White, l.large ? 3 : 0);
}

struct PipPlace {
  int col;
  double f;  // 0 the top row, 1 the bottom row
};

std::vector<PipPlace> PipPlaces(int rank) {
  const double third = 1.0 / 3;
  std::vector<PipPlace> six{{0, 0}, {2, 0}, {0, 0.5}, {2, 0.5}, {0, 1}, {2, 1}};
  std::vector<PipPlace> eight{{0, 0}, {2, 0}, {0, third}, {2, third}, {0, 2 * third}, {2, 2 * third}, {0, 1}, {2, 1}};
  switch (rank) {
    case 2: return {{1, 0}, {1, 1}};
    case 3: return {{1, 0}, {1, 0.5}, {1, 1}};
    case 4: return {{0, 0}, {2, 0}, {0, 1}, {2, 1}};
    case 5: return {{0, 0}, {2, 0}, {1, 0.5}, {0, 1}, {2, 1}};
    case 6: return six;
    case 7: six.push_back({1, 0.25}); return six;
    case 8: six.push_back({1, 0.25}); six.push_back({1, 0.75}); return six;
    case 9: eight.push_back({1, 0.5}); return eight;
    case 10: eight.push_back({1, 1.0 / 6}); eight.push_back({1, 5.0 / 6}); return eight;
    default: return {};
  }
}

// The corner index (rank and pip) and, for the courts, the upper half figure: what the face shows
// once upright at the top left and once turned at the bottom right.
QImage MirroredPart(const Layout& l, int suit, int rank, int w, int h, int density) {
  QImage part(w * density, h * density, QImage::Format_ARGB32);
  part.setDevicePixelRatio(density);
  part.fill(Qt::transparent);
  QPainter p(&part);
  Plain(p);
  const QColor color = SuitColor(l, suit);
  if (rank >= 2) {
    QString text = rank == Ten ? QStringLiteral("10") : QString(QChar(RankChars[rank]));
    DrawLetters(p, l, text, l.large ? QStringLiteral("Tahoma") : QStringLiteral("Courier New"), LetterArea(l, rank),
                color);
  }
  if (rank >= 1) DrawPip(p, suit, l.cornerPip, color, l.large ? 3 : 0);
  if (rank >= Jack && rank <= King) {
    QRectF frame = l.courtFrame;
    frame.setHeight(h / 2.0 - frame.top());
    DrawCourtHalf(p, l, suit, rank, frame);
  }
  return part;
}

// A face of w × h design pixels, drawn with density pixels to each of them.
QImage DrawFace(const Layout& l, int suit, int rank, int w, int h, int density = 1) {
  QImage face(w * density, h * density, QImage::Format_ARGB32);
  face.setDevicePixelRatio(density);
  face.fill(White);
  QImage part = MirroredPart(l, suit, rank, w, h, density);
  QPainter p(&face);
  Plain(p);
  p.drawImage(0, 0, part);
  p.drawImage(0, 0, part.mirrored(true, true));
  const QColor color = SuitColor(l, suit);
  const double cx = w / 2.0, cy = h / 2.0;
  if (rank >= Jack && rank <= King) {
    QRectF frame(l.courtFrame.left(), l.courtFrame.top(), w - 2 * l.courtFrame.left(), h - 2 * l.courtFrame.top());
    double half = l.courtStroke / 2;
    p.setPen(QPen(Black, l.courtStroke, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame.adjusted(half, half, -half, -half));
  } else if (rank == Ace) {
    double pw = l.large ? 84 : 30, ph = l.large ? 92 : 33;
    DrawPip(p, suit, QRectF(cx - pw / 2, cy - ph / 2, pw, ph), color, l.stroke);
  } else if (rank >= 2) {
    double top = l.rowTop, bottom = h - l.rowBottom;
    for (const PipPlace& place : PipPlaces(rank)) {
      double x = l.cols[place.col], y = top + place.f * (bottom - top);
      if (place.col == 2) x = w - l.cols[0];
      if (place.col == 1) x = cx;
      DrawPip(p, suit, QRectF(x - l.pipW / 2, y - l.pipH / 2, l.pipW, l.pipH), color, l.stroke, place.f > 0.5);
    }
  } else if (rank == 1) {  // a small card: a large X
    double dx = l.large ? 46 : 15, dy = l.large ? 62 : 20;
    p.setPen(QPen(color, l.large ? 20 : 5, Qt::SolidLine, l.large ? Qt::RoundCap : Qt::FlatCap));
    p.drawLine(QPointF(cx - dx, cy - dy), QPointF(cx + dx, cy + dy));
    p.drawLine(QPointF(cx + dx, cy - dy), QPointF(cx - dx, cy + dy));
  } else {  // a void: the word and the suit's pip
    if (l.large) {
      DrawFittedText(p, QStringLiteral("Void"), QStringLiteral("Tahoma"), QRectF(34, 96, 132, 52), color, 3);
      DrawPip(p, suit, QRectF(70, 168, 60, 66), color, l.stroke);
    } else {
      DrawGlyphs(p, QStringLiteral("Void"), QStringLiteral("Tahoma"), QRect(10, 28, 51, 16), color);
      DrawPip(p, suit, QRectF(24, 52, 23, 25), color, 0);
    }
  }
  return face;
}

// A small back for the strip's unused cells: a white rim, a coloured field, a white lattice.
// White diagonal lines both ways, step apart, over a square of side span reaching past the clip.
void DrawLattice(QPainter& p, const QRectF& clip, int penWidth, int step, int span) {
  p.save();
  p.setClipRect(clip);
  p.setPen(QPen(White, penWidth));
  for (int k = -span; k < 2 * span; k += step) {
    p.drawLine(QPointF(k, 0), QPointF(k + span, span));
    p.drawLine(QPointF(k, span), QPointF(k + span, 0));
  }
  p.restore();
}

void DrawStripBack(QPainter& p, const QColor& field) {
  p.fillRect(QRect(3, 3, 64, 88), field);
  DrawLattice(p, QRectF(6, 6, 58, 82), 1, 8, 100);
  p.setPen(QPen(Gold, 2));
  p.setBrush(field);
  p.drawEllipse(QRectF(23, 35, 24, 24));
}

}  // namespace

QString LargeFaceName(int suit, int rank) {
  return QStringLiteral("c") + QChar(RankChars[rank]) + QChar(SuitChars[suit]);
}

QSize LargeFaceSize(int suit, int rank) {
  bool tall = (rank == 6 && (suit == 0 || suit == 3)) || (rank == 7 && suit == 1) || (rank == King && suit == 2);
  return QSize(LargeWidth, tall ? LargeHeight + 2 : LargeHeight);
}

QImage DrawLargeFace(int suit, int rank) {
  QSize size = LargeFaceSize(suit, rank);
  return DrawFace(LargeLayout, suit, rank, size.width(), size.height());
}

QImage DrawCardStrip(int density) {
  QImage strip(StripCellWidth * StripCells * density, StripCellHeight * density, QImage::Format_ARGB32);
  strip.setDevicePixelRatio(density);
  strip.fill(White);
  QPainter p(&strip);
  Plain(p);
  const std::vector<QColor> backs = StripBackColors();
  for (int cell = 0; cell < StripCells; ++cell) {
    int left = cell * StripCellWidth;
    if (cell < 60) {
      p.drawImage(left, 0, DrawFace(StripLayout, cell / 15, cell % 15, StripCellWidth, StripCellHeight, density));
    } else {
      p.save();
      p.translate(left, 0);
      DrawStripBack(p, backs[cell - 60]);
      p.restore();
    }
    p.fillRect(QRect(left + StripCellWidth - 1, 0, 1, StripCellHeight), Black);
    p.fillRect(QRect(left, StripCellHeight - 1, StripCellWidth, 1), Black);
  }
  p.end();
  strip.setDevicePixelRatio(1);  // a picture file knows its pixels only
  return strip;
}

QImage DrawLargeBack() {
  QImage back(LargeWidth, LargeHeight, QImage::Format_ARGB32);
  back.fill(Qt::transparent);
  QPainter p(&back);
  Plain(p);
  p.setPen(Qt::NoPen);
  p.setBrush(White);
  p.drawRoundedRect(QRectF(0, 0, LargeWidth, LargeHeight), 14, 14);
  p.setBrush(BackField);
  p.drawRoundedRect(QRectF(10, 10, LargeWidth - 20, LargeHeight - 20), 6, 6);
  // a white lattice inside a white band
  const QRectF band(26, 26, LargeWidth - 52, LargeHeight - 52);
  DrawLattice(p, band, 4, 28, 400);
  p.setPen(QPen(White, 4));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(band, 6, 6);
  // the emblem: a gold medallion on a field-coloured ground, the four suits in the field's colour
  p.setPen(Qt::NoPen);
  p.setBrush(BackField);
  p.drawEllipse(QPointF(100, 153), 50, 62);
  p.setPen(QPen(White, 6));
  p.setBrush(Gold);
  p.drawEllipse(QPointF(100, 153), 40, 52);
  DrawPip(p, 3, QRectF(88, 108, 24, 26), BackField, 0);
  DrawPip(p, 2, QRectF(112, 140, 24, 26), BackField, 0);
  DrawPip(p, 1, QRectF(88, 172, 24, 26), BackField, 0);
  DrawPip(p, 0, QRectF(64, 140, 24, 26), BackField, 0);
  return back;
}

QImage DrawCheckBoxes() {
  QImage image(26, 13, QImage::Format_ARGB32);
  image.fill(White);
  const QColor edge(64, 64, 64);
  for (int box = 0; box < 2; ++box) {
    const int left = 13 * box;
    for (int i = 0; i < 12; ++i) {
      image.setPixelColor(left + i, 0, edge);
      image.setPixelColor(left + i, 11, edge);
      image.setPixelColor(left, i, edge);
      image.setPixelColor(left + 11, i, edge);
    }
  }
  // The tick, two pixels thick: down from (3, 5) to (5, 7), then up to (9, 3).
  auto ink = [&](int x, int y) {
    image.setPixelColor(13 + x, y, Black);
    image.setPixelColor(13 + x, y + 1, Black);
  };
  for (int i = 0; i <= 2; ++i) ink(3 + i, 5 + i);
  for (int i = 1; i <= 4; ++i) ink(5 + i, 7 - i);
  return image;
}

}  // namespace artwork
