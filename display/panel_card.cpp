#include "display/panel_card.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "core/numbers.h"
#include "core/play_state.h"
#include "core/program_state.h"
#include "core/screen_scale.h"
#include "display/font_map.h"
#include "display/suit_text.h"
#include "display/widget_fields.h"
#include "display/window_placement.h"
#include "display/window_zoom.h"

TColor CardHiliteColor = 6;
int CardFrameWidth = 1;
int CardHiliteWidth = 0;
bool MainFormShown = false;
QWidget* BoardPanel = nullptr;

void ResetCardControlValues() {
  CardHiliteColor = 6;
  CardFrameWidth = 1;
  CardHiliteWidth = 0;
  MainFormShown = false;
  BoardPanel = nullptr;
  SetCardClock(nullptr);
}
[[maybe_unused]] const bool cardControlValuesJoined = JoinProgramReset(ResetCardControlValues);

namespace {

TCardClock cardClock;

}  // namespace

int64_t CardClockNow() {
  if (cardClock) return cardClock();
  static QElapsedTimer steady = [] {
    QElapsedTimer t;
    t.start();
    return t;
  }();
  return steady.elapsed();
}

namespace {

int DeckZoom() { return CardDeck ? CardDeck->ScreenPct() : 0; }

int RoundF(float value) { return (int)RoundHalfEven(value); }
int RoundD(double value) { return (int)RoundHalfEven(value); }

QRgb MarkBackground(int tricks) {
  if (tricks >= -13 && tricks <= -3) return qRgb(165, 0, 0);
  if (tricks == -2) return qRgb(200, 50, 50);
  if (tricks == -1) return qRgb(255, 130, 130);
  if (tricks == 1) return qRgb(0, 220, 0);
  if (tricks == 2) return qRgb(0, 180, 0);
  if (tricks >= 3 && tricks <= 13) return qRgb(0, 140, 0);
  return qRgb(100, 120, 255);
}

std::string MarkCaption(int tricks) {
  if (tricks >= -13 && tricks <= -1) return IntToStr(tricks);
  if (tricks >= 1 && tricks <= 13) return IntToStr(tricks) + " ";
  return "= ";
}

// The card's paper: a tint colours it whatever the tint, so that a light tint far from white shows.
constexpr QRgb PaperWhite = 0xFFFFFFFF;
// The mark's digits at the design card height: 10 pixels of ink and more, read at a glance.
constexpr int MarkFontPixels = 15;
// Condensed, so that two characters fit the index column a fanned hand leaves in view.
constexpr int MarkStretch = 80, NarrowestMarkStretch = 40;

// The ink of the characters a mark is written with, from its baseline.
QRect MarkInk(const QFontMetrics& fm) { return fm.tightBoundingRect(QStringLiteral("0123456789=-")); }

// The mark: its caption in a bold mono font on the mark's colour, as tall as the digits' ink and a
// margin, centred (a number's blank only keeps every two-character mark one width).
class TMarkLabel : public QLabel {
 public:
  explicit TMarkLabel(QWidget* parent) : QLabel(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
  int Margin = 1;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setFont(font());
    // white where it reads on the mark's colour, else the nearest colour that does
    p.setPen(LegibleText(palette().color(QPalette::Window), palette().color(QPalette::WindowText)));
    const QFontMetrics fm(font());
    const QString shown = text().trimmed();
    p.drawText((width() - fm.horizontalAdvance(shown)) / 2, Margin - MarkInk(fm).top(), shown);
  }
};

// A rectangle whose corners are ellipses r across. The 52 cards share one size, so the last shape
// made serves them all.
QRegion RoundedShape(QSize size, int r) {
  static QSize lastSize;
  static int lastR = -1;
  static QRegion last;
  if (size == lastSize && r == lastR) return last;
  const int w2 = size.width(), h2 = size.height(), half = r / 2;
  QRegion shape = QRegion(half, 0, w2 - 2 * half, h2) | QRegion(0, half, w2, h2 - 2 * half);
  for (QPoint corner : {QPoint(0, 0), QPoint(w2 - r, 0), QPoint(0, h2 - r), QPoint(w2 - r, h2 - r)})
    shape |= QRegion(QRect(corner, QSize(r, r)), QRegion::Ellipse);
  lastSize = size, lastR = r, last = shape;
  return shape;
}

}  // namespace

void SetCardClock(TCardClock clock) { cardClock = std::move(clock); }

TPanelCard::TPanelCard(QWidget* owner) : QWidget(owner) {
  setProperty(KeepsDeckSizeProperty, true);  // a window's zoom leaves the deck's size alone
  const int z = DeckZoom();
  MarkLabel = new TMarkLabel(this);
  MarkLabel->setObjectName(QStringLiteral("MarkLabel"));
  SetTextColor(*MarkLabel, Qt::white);
  MarkLabel->move(ScalePercent(2, z), ScalePercent(29, z));
  // presses on the mark are presses on the card
  MarkLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  MarkLabel->hide();

  setAttribute(Qt::WA_OpaquePaintEvent);
  raise();
  resize(ScalePercent(71, z), ScalePercent(95, z));
  WatchCardDeck(this);
  ApplyDeckSize();
  show();
  if (MainFormShown) update();
}

TPanelCard::~TPanelCard() { UnwatchCardDeck(this); }

void TPanelCard::BindMark(TCardMark* m) {
  mark = m ? m : &ownMark;
  UpdateMark();
  update();
}

void TPanelCard::MarkChanged() {
  UpdateMark();
  // the picture shows only the preselection frame of the mark
  if (mark->Preselected != paintedPreselected) update();
}

void TPanelCard::SetDDTricks(int tricks) {
  if (tricks == mark->DDTricks) return;
  mark->DDTricks = tricks;
  UpdateMark();  // the label shows the mark; the picture does not
}

void TPanelCard::SetPreselected(bool on) {
  if (on == mark->Preselected) return;
  mark->Preselected = on;
  update();
}

void TPanelCard::SetHiliteColor(TColor color) {
  if (!IsRgbColor(color)) return;
  color &= 0xFFFFFF;
  if (color == hiliteColor) return;
  hiliteColor = color;
  ApplyHiliteColor();
  update();
}

void TPanelCard::SetShowBack(bool back) {
  if (back == showBack) return;
  showBack = back;
  LoadImage();
  UpdateMark();
  update();
}

void TPanelCard::ApplyHiliteColor() {
  const QRgb tint = RgbOfColor(hiliteColor);
  for (int y = 0; y < Image.height(); ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(Image.scanLine(y));
    for (int x = 0; x < Image.width(); ++x)
      if (ColorsClose(line[x], tint, 80) || ColorsClose(line[x], PaperWhite, 80))
        line[x] = (tint & 0xFFFFFF) | (line[x] & 0xFF000000);
  }
}

void TPanelCard::LoadImage() {
  if (!CardDeck) {
    Image = QImage();
    return;
  }
  // the picture has the pixels of the screen, which on a dense one are more than the card's size
  const qreal ratio = devicePixelRatioF();
  const QSize pixels = (QSizeF(CardDeck->CardWidth, CardDeck->CardHeight) * ratio).toSize();
  const QImage& source = showBack ? CardDeck->Back() : CardDeck->FaceFor(suit, rank, pixels);
  // the hands are laid out after every card: a picture already scaled is taken again
  if (source.cacheKey() != loadedKey || loaded.size() != pixels) {
    loaded = source.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(QImage::Format_ARGB32);
    loaded.setDevicePixelRatio(ratio);
    loadedKey = source.cacheKey();
  }
  Image = loaded;  // a tint works on a copy of its own
}

void TPanelCard::LoadTintedImage() {
  LoadImage();
  if (hiliteColor != 0xFFFFFF) ApplyHiliteColor();  // white tints nothing
}

bool TPanelCard::OverlapsBoard(const QWidget* panel) const {
  if (!panel) return false;
  const QRect c = geometry(), b = panel->geometry();
  return c.x() + c.width() > b.x() && b.x() + b.width() > c.x() && c.y() + c.height() > b.y() &&
         b.y() + b.height() > c.y();
}

void TPanelCard::CardDeckChanged() {
  ApplyDeckSize();
  // its picture at the deck's new size: a card on the table is not laid out again
  LoadTintedImage();
  UpdateMark();
  update();
}

void TPanelCard::ApplyDeckSize() {
  if (!CardDeck) return;
  const QSize shown(CardDeck->CardWidth, CardDeck->CardHeight);
  resize(shown);
  ApplyMask();  // a hidden card gets its resize event only when shown
}

void TPanelCard::resizeEvent(QResizeEvent*) { ApplyMask(); }

void TPanelCard::ApplyMask() {
  const bool newCards = CardDeck && CardDeck->DeckStyle == 2;
  const int w = CardDeck ? CardDeck->CardWidth : width();
  setMask(RoundedShape(size(), RoundD(w * (newCards ? 0.16 : 0.10))));
}

void TPanelCard::UpdateMark() {
  if (showBack || !CardDeck) {
    if (showBack) MarkLabel->hide();
    return;
  }
  if (CardDeck->DeckStyle == 0) return;
  const int tricks = mark->DDTricks;
  if (tricks == NoDDMark) {
    MarkLabel->hide();
    return;
  }
  // the marks are shown again after every card, mostly unchanged
  const QSize shown(CardDeck->CardWidth, CardDeck->CardHeight);
  if (tricks != labelTricks || shown != labelCardSize || CardDeck->DeckStyle != labelStyle) {
    labelTricks = tricks;
    labelCardSize = shown;
    labelStyle = CardDeck->DeckStyle;
    MarkLabel->setText(QString::fromStdString(MarkCaption(tricks)));
    SetWindowColor(*MarkLabel, QColor(MarkBackground(tricks)));
    PlaceMark();
  }
  MarkLabel->show();
}

void TPanelCard::PlaceMark() {
  // sizes follow the card's own: zoom and screen scale alike
  const double k = double(CardDeck->CardHeight) / CardDeck->DesignCardHeight();
  auto* label = static_cast<TMarkLabel*>(MarkLabel);
  label->Margin = std::max(1, RoundD(k));
  const QRect column = CardDeck->IndexColumn();
  const QString caption = MarkLabel->text();
  QFont font = MappedFont(QStringLiteral("Courier"), true, false);
  font.setPixelSize(std::max(1, RoundD(MarkFontPixels * k)));
  font.setStretch(MarkStretch);
  // a three-character mark is condensed further rather than run under the next card
  const int room = column.width() - 2 * label->Margin;
  for (int stretch = MarkStretch; stretch > NarrowestMarkStretch && QFontMetrics(font).horizontalAdvance(caption) > room;)
    font.setStretch(stretch -= 5);
  MarkLabel->setFont(font);
  const QFontMetrics fm(font);
  MarkLabel->setGeometry(column.left(), RoundD(CardDeck->CardHeight * CardDeck->MarkTopRatio),
                         fm.horizontalAdvance(caption) + 2 * label->Margin,
                         MarkInk(fm).height() + 2 * label->Margin);
}

void TPanelCard::changeEvent(QEvent* e) {
  // enabled or not, a card looks the same: the table's cards are enabled and disabled after every card
  if (e->type() == QEvent::EnabledChange) return;
  QWidget::changeEvent(e);
}

void TPanelCard::paintEvent(QPaintEvent*) {
  paintedPreselected = mark->Preselected;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.fillRect(rect(), Qt::black);
  if (!CardDeck) return;
  const int cw = CardDeck->CardWidth, ch = CardDeck->CardHeight, style = CardDeck->DeckStyle;
  const bool faceUp = !showBack;
  if (style == 3)
    PaintTextFace(p);
  else
    p.drawImage(QRect(0, 0, cw - 1, ch - 1), PaintedImage(), InPixels(QRect(0, 0, cw - 1, ch - 1)));

  QPen pen;
  pen.setJoinStyle(Qt::MiterJoin);
  if (!mark->Preselected || !faceUp) {
    pen.setWidth(CardFrameWidth);
    const bool red = faceUp && (suit == diamond || suit == heart) && (style == 2 || style == 3);
    pen.setColor(red ? QColor(199, 63, 76) : QColor(100, 100, 100));
  } else {
    pen.setWidth(CardHiliteWidth);
    pen.setColor(QColor(RgbOfColor(CardHiliteColor)));
  }
  const int r = RoundD(cw * (style == 2 ? 0.16 : 0.10));
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  if (pen.width() > 0) p.drawRoundedRect(QRectF(0.5, 0.5, cw - 2, ch - 2), r / 2.0, r / 2.0);
  if (mark->Preselected && faceUp && pen.width() > 1) {
    // the thick frame leaves the index to read: a fanned hand shows little else of the card
    const QRect index = CardDeck->IndexColumn();
    p.setClipRect(index);
    if (style == 3)
      PaintTextFace(p);
    else
      p.drawImage(index, PaintedImage(), InPixels(index));
  }
}

const QImage& TPanelCard::PaintedImage() {
  // The picture as it shows on the card's black ground, made again only when Image changes: an
  // opaque picture is copied, not blended, and the hands are painted again after every card.
  if (Image.cacheKey() != paintedKey) {
    painted = QImage();
    if (!Image.isNull()) {
      painted = QImage(Image.size(), QImage::Format_RGB32);
      painted.setDevicePixelRatio(Image.devicePixelRatio());
      painted.fill(Qt::black);
      QPainter(&painted).drawImage(0, 0, Image);
    }
    paintedKey = Image.cacheKey();
  }
  return painted;
}

QRectF TPanelCard::InPixels(const QRect& area) const {
  const qreal ratio = Image.devicePixelRatio();
  return QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio);
}

void TPanelCard::PaintTextFace(QPainter& p) {
  const int cw = CardDeck->CardWidth, ch = CardDeck->CardHeight;
  if (showBack) {
    p.drawImage(QRect(0, 0, cw - 1, ch - 1), CardDeck->Back());
    return;
  }
  const int W2 = width() - 2, H2 = height() - 2, z = CardDeck->ScreenPct();
  const QColor suitColor = suit == diamond || suit == heart ? QColor(169, 28, 34) : QColor(Qt::black);
  const int corner = ScalePercent(8, z);
  p.setBrush(QColor(RgbOfColor(hiliteColor)));
  p.setPen(QPen(suitColor, 2));
  p.drawRoundedRect(QRectF(1, 1, W2 - 1, H2 - 1), corner / 2.0, corner / 2.0);
  p.setPen(suitColor);

  QString rankText(QChar("vx23456789TJQKA"[rank]));
  const TLang lang = CardDeck->Language;
  if (rank >= 11 && lang >= 1 && lang <= 9) rankText = QChar(HonorLetterTable[lang][rank - 11]);
  const QString suitText = QString::fromStdString(SuitSymbols[suit]);

  QFont rankFont = MappedFont(QStringLiteral("Calibri"), true);
  rankFont.setPointSize(24);
  QFont suitFont = MappedFont(QStringLiteral("Tahoma"), false);
  suitFont.setPointSize(20);
  const QFontMetrics rm(rankFont, this), sm(suitFont, this);
  const TTextCell rankCell = TextCell(rankFont), suitCell = TextCell(suitFont);
  const int KH = RoundD(rankCell.Height * 0.56);
  const int QW = RoundD(rm.horizontalAdvance(QStringLiteral("Q")) * 0.65);
  const int TW = rm.horizontalAdvance(rankText);
  const int x0 = rank == 12 ? 7 : 5, y0 = -7;
  auto text = [&](const QFont& font, const TTextCell& cell, int x, int y, const QString& s) {
    p.setFont(font);
    p.drawText(x, y + cell.Ascent, s);
  };
  const int SW = sm.horizontalAdvance(suitText);
  const int half = RoundF((SW - TW) * 0.5f);
  text(suitFont, suitCell, x0, KH + y0, suitText);

  // the ten and the Norwegian and Swedish knave are two letters set close
  const bool pair = rankText == QLatin1String("T") || rankText == QLatin1String("k");
  const QString first = rankText == QLatin1String("T") ? QStringLiteral("1") : rankText;
  const QString second = rankText == QLatin1String("T") ? QStringLiteral("0") : QStringLiteral("n");
  const int w1 = RoundF(rm.horizontalAdvance(first) * 0.75f);
  // a pair of letters starts at its own offset; a single letter at the suit's x
  const auto rankAt = [&](int x, double pairOffset, int y) {
    if (pair) {
      const int d = RoundD(W2 * pairOffset);
      text(rankFont, rankCell, half + d, y, first);
      text(rankFont, rankCell, half + d + w1, y, second);
    } else {
      text(rankFont, rankCell, half + x, y, rankText);
    }
  };
  rankAt(x0, 0.018, y0);
  const int bx = RoundF(W2 - QW * 1.5f), by = RoundF(H2 - KH * 2.5f);
  text(suitFont, suitCell, bx, KH + by, suitText);
  rankAt(bx, 0.59, by);
}

void TPanelCard::mousePressEvent(QMouseEvent* e) {
  QWidget::mousePressEvent(e);
  e->accept();
  DownX = e->position().toPoint().x();
  DownY = e->position().toPoint().y();
  HomeLeft = x();
  HomeTop = y();
  HomeIndex = ControlIndex(this);
  raise();
  DownTime = CardClockNow();
}

void TPanelCard::mouseMoveEvent(QMouseEvent* e) {
  QWidget::mouseMoveEvent(e);
  e->accept();
  if (DownX < 0) return;
  const QPoint at = e->position().toPoint();
  move(x() + at.x() - DownX, y() + at.y() - DownY);
}

void TPanelCard::mouseReleaseEvent(QMouseEvent* e) {
  DownX = -1;
  if (e->button() == Qt::LeftButton) {
    const int64_t elapsed = CardClockNow() - DownTime;
    if (elapsed < 500 || OverlapsBoard(BoardPanel)) {
      SelectedCard = CardCode();
      MarkLabel->hide();
      if (parentWidget()) QCoreApplication::postEvent(parentWidget(), new TCardPlayedEvent);
    } else {
      GoHome();
    }
  } else {
    GoHome();  // a drag with another button puts the card back too
  }
  QWidget::mouseReleaseEvent(e);
  e->accept();
}

void TPanelCard::GoHome() {
  move(HomeLeft, HomeTop);
  SetControlIndex(this, HomeIndex);
  MarkLabel->hide();
  UpdateMark();  // the mark shows again on the card at home
}
