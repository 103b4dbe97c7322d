#include "display/card_deck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QtEndian>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/screen_scale.h"
#include "core/text_utils.h"
#include "core/zoom_steps.h"
#include "display/font_map.h"

std::unique_ptr<TCardDeck> CardDeck;

int DeckStyleInUse() { return CardDeck ? CardDeck->DeckStyle : 0; }

namespace {

const char RankCharacters[] = "vx23456789TJQKA";
const char SuitLetters[] = "CDHS";
const QString DefaultArtworkFolder = QStringLiteral(":/cards");
QString artworkFolder = DefaultArtworkFolder;
std::vector<TCardDeckWatcher*> watchers;

void TellWatchers() {
  for (TCardDeckWatcher* w : std::vector<TCardDeckWatcher*>(watchers)) w->CardDeckChanged();
}

[[noreturn]] void ArtworkFault(const std::string& id, const std::string& english, const std::string& name,
                               const std::string& detail = {}) {
  throw TArtworkError(ReplaceAll(Msg(id, english), "%s", name) + detail, name);
}

std::string SizeText(QSize size) { return IntToStr(size.width()) + " x " + IntToStr(size.height()); }

[[noreturn]] void WrongSize(const std::string& name, QSize size, QSize wanted) {
  ArtworkFault("sartworksize", "The card picture %s has the wrong size: ", name,
               SizeText(size) + " instead of " + SizeText(wanted) + ".");
}

QImage LoadSized(const std::string& name, int width, int height) {
  QImage image = LoadArtwork(name);
  if (image.size() != QSize(width, height)) WrongSize(name, image.size(), QSize(width, height));
  return image;
}

// Turns the back's field, the colour at (80, 20) and those close to it, into the given colour.
void RecolourField(QImage& back, TColor color) {
  const QRgb field = back.pixel(80, 20);
  const QRgb to = RgbOfColor(color);
  for (int y = 0; y < back.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(back.scanLine(y));
    for (int x = 0; x < back.width(); ++x)
      if (ColorsClose(line[x], field, 10)) line[x] = (to & 0xFFFFFF) | (line[x] & 0xFF000000);
  }
}

// The letters of the knave, queen, king and ace repainted in the strip's styles: which font, which
// red, where.
struct HonourPainter {
  const char* family;
  bool bold;
  int height, knHeight;
  QRgb red;
};

void DrawTextAt(QPainter& p, const QFont& font, const QString& text, int x, int y, bool turned) {
  p.save();
  p.setFont(font);
  const int ascent = TextCell(font).Ascent;
  if (turned) {
    p.translate(x, y);
    p.rotate(180);
    p.drawText(0, ascent, text);
  } else {
    p.drawText(x, y + ascent, text);
  }
  p.restore();
}

const QRgb LargeRed = qRgb(208, 32, 0);

// Repaints the two corner letters of one honour face in the deck's style. The large faces take
// the letter as their artwork draws the English ones, the same size and weight.
void RepaintHonour(QImage& face, int style, int rank, TSuit suit, const QString& letter) {
  static const HonourPainter painters[4] = {
      {}, {"Courier New", true, 18, 12, qRgb(249, 10, 9)}, {}, {"Courier New", true, 16, 16, qRgb(255, 0, 0)}};
  const int W = qRound(face.deviceIndependentSize().width()), H = qRound(face.deviceIndependentSize().height());
  const bool kn = letter == QLatin1String("k") && style != 3;
  const QString text = kn ? QStringLiteral("kn") : letter;
  const bool red = suit == diamond || suit == heart;
  QPainter p(&face);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  auto blank = [&](const QRect& topLeft, const QRect& bottomRight) {
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(topLeft, Qt::white);
    p.fillRect(bottomRight, Qt::white);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  };
  if (style == 2) {  // right and bottom exclusive, as QRect(left, top, width, height)
    blank(QRect(2, 2, 28, 49), QRect(W - 31, H - 50, 29, 48));
    QImage letterPart(face.size(), QImage::Format_ARGB32);
    letterPart.fill(Qt::transparent);
    {
      QPainter q(&letterPart);
      // two letters fill the width at their own height, as one letter is stretched
      DrawFittedText(q, text, QStringLiteral("Tahoma"), LargeLetterArea, QColor(red ? LargeRed : qRgb(0, 0, 0)),
                     LargeLetterOutline, kn ? 1.0 : LargeLetterStretch);
    }
    p.drawImage(0, 0, letterPart);
    p.drawImage(0, 0, letterPart.mirrored(true, true));
    return;
  }
  const HonourPainter& hp = painters[style];
  QFont font = MappedFontOfCellHeight(QString::fromUtf8(hp.family), hp.bold, kn ? hp.knHeight : hp.height, false);
  const int bw = rank == 14 ? 14 : 12, bh = rank == 12 ? 18 : 16;
  int x, y, ax, ay;
  QRect bottomRight;
  if (style == 1) {
    bottomRight = QRect(W - bw, H - bh, bw - 1, bh - 1);
    x = kn ? 1 : rank == 14 ? 3 : 2;
    y = -1;
    ax = W - 2, ay = H - 1;
  } else {
    bottomRight = QRect(71 - bw, 95 - bh, bw - 1, bh - 1);
    x = 2, y = 2;
    ax = 69, ay = 94;
  }
  blank(QRect(1, 1, bw - 1, bh - 1), bottomRight);
  p.setPen(QColor(red ? hp.red : qRgb(0, 0, 0)));
  DrawTextAt(p, font, text, x, y, false);
  DrawTextAt(p, font, text, ax, ay, true);
}

}  // namespace

void FillOutlinedPath(QPainter& p, const QPainterPath& path, const QColor& color, double outline) {
  p.fillPath(path, color);
  if (outline > 0) p.strokePath(path, QPen(color, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void DrawFittedText(QPainter& p, const QString& text, const QString& family, const QRectF& area, const QColor& color,
                    double outline, double stretch) {
  QFont font = MappedFont(family, true);
  font.setPixelSize(200);
  QPainterPath path;
  path.addText(0, 0, font, text);
  const QRectF bb = path.boundingRect();
  const QRectF inner = area.adjusted(outline / 2, outline / 2, -outline / 2, -outline / 2);
  const double s = std::min(inner.width() / bb.width(), inner.height() / bb.height());
  const double sy = std::min(inner.height() / bb.height(), s * stretch);
  QTransform t;
  t.translate(inner.center().x(), inner.center().y());
  t.scale(s, sy);
  t.translate(-bb.center().x(), -bb.center().y());
  p.setRenderHint(QPainter::Antialiasing, false);
  FillOutlinedPath(p, t.map(path), color, outline);
}

bool ColorsClose(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) < tolerance && std::abs(qGreen(a) - qGreen(b)) < tolerance &&
         std::abs(qBlue(a) - qBlue(b)) < tolerance;
}

QRgb RgbOfColor(TColor color) { return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

bool IsRgbColor(TColor color) {
  uint32_t high = color >> 24;
  return high == 0 || high == 2;
}

void SetArtworkFolder(const QString& folder) { artworkFolder = folder; }

namespace {

// The file of a picture, its name found without regard to case. The folder is listed only for a
// name not spelt as the file is.
QString ArtworkFile(const std::string& name) {
  const QDir folder(artworkFolder);
  const std::string wanted = name + ".png";
  const QString exact = folder.filePath(QString::fromStdString(wanted));
  if (QFileInfo(exact).isFile()) return exact;
  for (const QString& entry : folder.entryList(QDir::Files))
    if (SameTextAscii(entry.toStdString(), wanted)) return folder.filePath(entry);
  ArtworkFault("sartworkmissing", "The card picture %s is missing.", name);
}

[[noreturn]] void Unreadable(const std::string& name, const QImageReader& reader) {
  ArtworkFault("sartworkdamaged", "The card picture %s cannot be read: ", name, reader.errorString().toStdString() + ".");
}

QImage ReadArtwork(const QString& file, const std::string& name) {
  QImageReader reader(file, "png");
  QImage image = reader.read();
  if (image.isNull()) Unreadable(name, reader);
  return image.convertToFormat(QImage::Format_ARGB32);
}

// The size in a picture's header, read without decoding the picture: straight from the PNG header
// where it is sound, else by the image reader, whose error names the fault.
QSize HeaderSize(const QString& file, const std::string& name) {
  QFile f(file);
  if (f.open(QIODevice::ReadOnly)) {
    const QByteArray head = f.read(24);
    const auto number = [&](int at) { return qFromBigEndian<qint32>(head.constData() + at); };
    if (head.size() == 24 && head.startsWith("\x89PNG\r\n\x1a\n") && head.mid(12, 4) == "IHDR" && number(16) > 0 &&
        number(20) > 0)
      return QSize(number(16), number(20));
  }
  QImageReader reader(file, "png");
  const QSize size = reader.size();
  if (!size.isValid()) Unreadable(name, reader);
  return size;
}

// A picture whose header was sound when the deck was made: one that cannot be decoded after all is
// shown plain in the given colour, and its fault said once painting is over.
QImage DecodeOrPlain(const QString& file, const std::string& name, QSize size, const QColor& plain) {
  try {
    return ReadArtwork(file, name);
  } catch (const TArtworkError& e) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(plain);
    QTimer::singleShot(0, [message = std::string(e.what())] { ShowMessage(message); });
    return image;
  }
}

// Zoomed out, the cards shrink with the table: at their step-0 size they covered the other hands
// and the play buttons.
int ShownStep(int percent) { return std::clamp(percent, MinZoom, MaxZoom); }

}  // namespace

QImage LoadArtwork(const std::string& name) { return ReadArtwork(ArtworkFile(name), name); }

TCardDeck::TCardDeck(int deckStyle, int screenPctValue, TLang language) {
  CheckRange(language, 0, LanguageCount - 1, "language");
  DeckStyle = deckStyle;
  Language = language >= 10 ? 0 : language;  // their cards show the English letters
  if (DeckStyle == 2)
    LoadSeparatePictures();
  else
    LoadStrip();
  screenPct = ShownStep(screenPctValue);
  CardWidth = ShownSize(SourceWidth);
  CardHeight = ShownSize(SourceHeight);
  // the back is decoded at its first showing: a first window shows none
  backFile = ArtworkFile("cBack");
  const QSize backSize(200, 306);
  if (const QSize size = HeaderSize(backFile, "cBack"); size != backSize) WrongSize("cBack", size, backSize);
  backColor = 0x800000;
}

void TCardDeck::LoadSeparatePictures() {
  SourceWidth = 200;
  SourceHeight = 306;
  // Only the files' headers are read here: the sixty pictures are decoded as they are first shown.
  for (int s = 0; s < 4; ++s)
    for (int r = 0; r < 15; ++r) {
      const std::string name = std::string("c") + RankCharacters[r] + SuitLetters[s];
      const QString file = ArtworkFile(name);
      const QSize size = HeaderSize(file, name);
      // the honour letters are repainted from the bottom right; smaller faces cannot take them
      if (size.width() < 62 || size.height() < 95) WrongSize(name, size, QSize(200, 306));
      faceFiles[s][r] = file;
    }
  MarkTopRatio = 0.36;  // under the corner pip
  IndexBox = QRectF(3.0 / 200, 3.0 / 306, 54.0 / 200, 102.0 / 306);
}

const QImage& TCardDeck::Face(int suit, int rank) const {
  CheckRange(suit, 0, 3, "suit");
  CheckRange(rank, 0, 14, "rank");
  QImage& face = faces[size_t(suit)][size_t(rank)];
  if (!face.isNull() || faceFiles[size_t(suit)][size_t(rank)].isEmpty()) return face;
  const std::string name = std::string("c") + RankCharacters[rank] + SuitLetters[suit];
  face = DecodeOrPlain(faceFiles[size_t(suit)][size_t(rank)], name, QSize(SourceWidth, SourceHeight), Qt::white);
  LocalizeHonour(face, rank, TSuit(suit));
  return face;
}

void TCardDeck::LoadStrip() {
  SourceWidth = 71;
  SourceHeight = 95;
  CutStrip(LoadSized("Deck4", 5325, 95), 1, faces);
  // The mark stands under the index: the symbols style draws its index itself, larger.
  const bool symbols = DeckStyle == 3;
  MarkTopRatio = symbols ? 0.44 : 0.32;
  IndexBox = symbols ? QRectF(3.0 / 71, 1.0 / 95, 20.0 / 71, 40.0 / 95) : QRectF(1.0 / 71, 1.0 / 95, 16.0 / 71, 29.0 / 95);
}

// Each cell of a strip drawn with density pixels to a design pixel, its dividing lines left out,
// the honour letters repainted at that density.
void TCardDeck::CutStrip(const QImage& strip, int density, TFaces& into) const {
  const int w = 71 * density, h = 95 * density, line = density;
  for (int s = 0; s < 4; ++s)
    for (int r = 0; r < 15; ++r) {
      int cell = s * 15 + r;
      QImage face(w, h, QImage::Format_ARGB32);
      face.fill(Qt::transparent);
      for (int y = 0; y < h - line; ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(strip.constScanLine(y)) + w * cell;
        std::copy(from, from + w - line, reinterpret_cast<QRgb*>(face.scanLine(y)));
      }
      face.setDevicePixelRatio(density);  // the letters are painted in design pixels
      if (r >= 11) LocalizeHonour(face, r, TSuit(s));
      face.setDevicePixelRatio(1);
      into[s][r] = face;
    }
}

const QImage& TCardDeck::FaceFor(int suit, int rank, QSize pixels) const {
  const QImage& face = Face(suit, rank);
  if (DeckStyle == 2 || (pixels.width() <= face.width() && pixels.height() <= face.height())) return face;
  if (!denseTried) {
    denseTried = true;
    // without the dense strip the cards are enlarged, as they were before it
    try {
      CutStrip(LoadSized("Deck4@2x", 2 * 5325, 2 * 95), 2, denseFaces);
    } catch (const TArtworkError&) {
    }
  }
  const QImage& dense = denseFaces[size_t(suit)][size_t(rank)];
  return dense.isNull() ? face : dense;
}

void TCardDeck::LocalizeHonour(QImage& face, int rank, TSuit suit) const {
  if (rank < 11 || rank > 14 || Language == 0 || DeckStyle < 1 || DeckStyle > 3) return;
  RepaintHonour(face, DeckStyle, rank, suit, QString(QChar(HonorLetterTable[Language][size_t(rank - 11)])));
}

QRect TCardDeck::IndexColumn() const {
  const auto x = [this](double f) { return (int)RoundHalfEven(f * CardWidth); };
  const auto y = [this](double f) { return (int)RoundHalfEven(f * CardHeight); };
  return QRect(QPoint(x(IndexBox.left()), y(IndexBox.top())), QPoint(x(IndexBox.right()) - 1, y(IndexBox.bottom()) - 1));
}

int TCardDeck::SizeAt(int dimension, int percent, double screenScale) const {
  double v = ScalePercent(dimension, percent);
  if (DeckStyle == 2) v = (double)RoundHalfEven(float(v) * 95.0f / float(SourceHeight));
  return (int)RoundHalfEven(v * screenScale);
}

int TCardDeck::ShownSize(int dimension) const { return SizeAt(dimension, screenPct, ScreenScale); }

void TCardDeck::SetScreenPct(int percent) {
  percent = ShownStep(percent);
  if (percent == screenPct) return;
  screenPct = percent;
  CardWidth = ShownSize(SourceWidth);
  CardHeight = ShownSize(SourceHeight);
  if (this == CardDeck.get()) TellWatchers();
}

void TCardDeck::SetBackColor(TColor color) {
  if (!IsRgbColor(color)) return;
  color &= 0xFFFFFF;
  if (color == backColor) return;
  backColor = color;
  if (!back.isNull()) RecolourField(back, color);
}

const QImage& TCardDeck::Back() const {
  if (back.isNull()) {
    back = DecodeOrPlain(backFile, "cBack", QSize(200, 306), QColor(RgbOfColor(backColor)));
    RecolourField(back, backColor);
  }
  return back;
}

bool RemakeCardDeck(int deckStyle, int screenPct, TLang language) {
  CardDeck.reset();
  try {
    CardDeck = std::make_unique<TCardDeck>(deckStyle, screenPct, language);
  } catch (const TArtworkError& e) {
    ShowMessage(e.what());
  }
  TellWatchers();
  return CardDeck != nullptr;
}

bool RemakeCardDeck() { return RemakeCardDeck(Options.CardStyle, Options.ZoomMain, LanguageNo); }

void WatchCardDeck(TCardDeckWatcher* watcher) { watchers.push_back(watcher); }

void UnwatchCardDeck(TCardDeckWatcher* watcher) { std::erase(watchers, watcher); }

void ResetCardDeck() {
  CardDeck.reset();
  artworkFolder = DefaultArtworkFolder;
}
[[maybe_unused]] const bool cardDeckJoined = JoinProgramReset(ResetCardDeck);
