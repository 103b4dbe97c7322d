/*
 * Draws and runs a push button with an optional picture and a caption of one or two lines, and a
 * card button built on it that places itself in a grid by suit and rank. The setters change
 * fields, and paintEvent builds the whole picture from them: background, face, picture, caption,
 * then the owner's OnPaint on top. Press and release switch the outer bevel between lowered and
 * raised, and a left release inside the button emits Click. ButtonZoom is shared by all buttons
 * and read at each paint; changing it repaints nothing by itself.
 */
#include "display/panel_button.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "core/cards.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/screen_scale.h"
#include "core/seats.h"
#include "core/text_wrap.h"
#include "display/color_values.h"
#include "display/frame_3d.h"
#include "display/suit_text.h"
#include "display/widget_fields.h"

int ButtonZoom = 0;
TColor ButtonFrameColor = 0x00FF00;
int ButtonFrameWidth = 5;

// Keep these values equal to the initialisers above, so that a reset gives the state of a fresh
// start.
void ResetPanelButtons() {
  ButtonZoom = 0;
  ButtonFrameColor = 0x00FF00;
  ButtonFrameWidth = 5;
}
// The variable is there for its initialiser, which hands over the reset function while the
// program's statics are set up.
[[maybe_unused]] const bool panelButtonsJoined = JoinProgramReset(ResetPanelButtons);

namespace {

// The result refers to the font metrics and does not copy them, so it must not outlive them; the
// callers below use it within one call.
TTextWidth WidthIn(const QFontMetrics& font) {
  return [&font](std::string_view s) { return font.horizontalAdvance(QString::fromUtf8(s.data(), qsizetype(s.size()))); };
}

// The height of a line of text; an empty line has none.
int TextHeight(const QFontMetrics& font, const std::string& line) { return line.empty() ? 0 : font.height(); }

}  // namespace

std::string WrapToWidth(const QFontMetrics& font, const std::string& text, int maxWidth) {
  return WrapToWidth(text, maxWidth, WidthIn(font));
}

void SplitTextInTwoLines(const QFontMetrics& font, const std::string& text, std::string& line1, std::string& line2) {
  SplitTextInTwoLines(text, WidthIn(font), line1, line2);
}

TPanelButton::TPanelButton(QWidget* owner)
    : QWidget(owner), color(clBtnFace), disableColor(clBtnFace), bevelColor(clDefault), faceColor(clBtnFace) {
  resize(154, 26);
  SetColor(clBtnFace);
  // Comes after resize, because the rounding is capped by the current height: 2 is within 26 / 2 =
  // 13 and stays.
  SetRounding(2);
  bevelWidth = 2;
  QFont face("Tahoma");
  face.setPointSize(10);
  face.setBold(true);
  setFont(face);
}

void TPanelButton::SetCaption(const std::string& text) { UpdateOnChange(*this, caption, text); }
// Does not skip an equal value: the constructor passes the colour the field already holds, and the
// widget's window colour has to be set even then.
void TPanelButton::SetColor(TColor value) {
  SetWindowColor(*this, ToQColor(value));
  color = value;
  update();
}
void TPanelButton::SetDisableColor(TColor value) { UpdateOnChange(*this, disableColor, value); }
void TPanelButton::SetBevelDownColor(TColor value) { UpdateOnChange(*this, bevelDownColor, value); }
void TPanelButton::SetBevelColor(TColor value) { UpdateOnChange(*this, bevelColor, value); }
void TPanelButton::SetFontColor(TColor value) { UpdateOnChange(*this, fontColor, value); }
void TPanelButton::SetBevelOuter(TBevelCut value) { UpdateOnChange(*this, bevelOuter, value); }
void TPanelButton::SetBevelInner(TBevelCut value) { UpdateOnChange(*this, bevelInner, value); }
void TPanelButton::SetBevelWidth(int value) { UpdateOnChange(*this, bevelWidth, value); }
void TPanelButton::SetBorderWidth(int value) { UpdateOnChange(*this, borderWidth, value); }
void TPanelButton::SetBorderStyle(TBorderStyle value) { UpdateOnChange(*this, borderStyle, value); }
void TPanelButton::SetLayout(TButtonLayout value) { UpdateOnChange(*this, layout, value); }
void TPanelButton::SetMargin(int value) { UpdateOnChange(*this, margin, value); }

// The cap is half the height at the time of the call: 20 on a button 26 high becomes 13. A later
// resize does not work it out again.
void TPanelButton::SetRounding(int value) {
  if (value == rounding) return;
  rounding = value;
  if (height() > value) rounding = std::min(rounding, height() / 2);
  update();
}

// The colour of the top left pixel counts as the picture's background, and each pixel exactly
// equal to it turns transparent. The conversion to 32 bits a pixel is what lets the rows be read
// as QRgb.
void TPanelButton::SetGlyph(const QImage& picture) {
  glyph = picture.convertToFormat(QImage::Format_ARGB32);
  if (!glyph.isNull()) {
    // Copied before the loop, which clears this very pixel first.
    const QRgb key = glyph.pixel(0, 0);
    for (int y = 0; y < glyph.height(); ++y) {
      QRgb* row = reinterpret_cast<QRgb*>(glyph.scanLine(y));
      for (int x = 0; x < glyph.width(); ++x)
        if (row[x] == key) row[x] = qRgba(0, 0, 0, 0);
    }
  }
  update();
}

void TPanelButton::mousePressEvent(QMouseEvent* event) {
  // taken here, so that the release comes back to this button and not to its parent
  event->accept();
  // Any mouse button lowers the face; which one it was counts only at the release.
  pressed = true;
  SetBevelOuter(bvLowered);
}

void TPanelButton::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // A click needs a press that began here, the left button, and a release still inside; dragging
  // off before letting go cancels it.
  const bool click = pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
  pressed = false;
  SetBevelOuter(bvRaised);
  // Emitted last, when the button is already raised and no longer pressed, so the handlers find it
  // at rest.
  if (click) emit Click();
}

// A caption with "!N" after its start is measured with one more full stop, "1!N" as "1!N."; a bare
// "!N" is measured as it is. Centring and drawing both use this width, so they agree.
int TPanelButton::CaptionWidth(const std::string& s) const {
  const size_t noTrump = s.find("!N");
  const std::string measured = noTrump != std::string::npos && noTrump > 0 ? s + "." : s;
  return fontMetrics().horizontalAdvance(QString::fromStdString(measured));
}

// The room is the width less picture, margins, bevels and 2 pixels: 154 wide with bevel 2, no
// picture and margin 0 leaves 148. The wrapped text is cut at its first line break; with no break,
// or nothing after it, the whole caption stays on line1 and line2 is empty.
void TPanelButton::MeasureCaption(std::string& line1, std::string& line2) const {
  const int glyphWidth = glyph.isNull() ? 0 : ScalePercent(glyph.width(), ButtonZoom);
  const int room = width() - (glyphWidth + 2 * margin) - 2 * bevelWidth - 2;
  const std::string wrapped = WrapToWidth(fontMetrics(), caption, room);
  const size_t lineBreak = wrapped.find("\r\n");
  if (lineBreak != std::string::npos && lineBreak + 2 < wrapped.size()) {
    line1 = wrapped.substr(0, lineBreak);
    line2 = wrapped.substr(lineBreak + 2);
  } else {
    line1 = caption;
    line2.clear();
  }
}

int TPanelButton::GlyphDrawSize(int value) {
  const long long ppi = ScreenPPI > 0 ? ScreenPPI : DesignPPI;  // before the screen has been measured
  // Scaled to 96 pixels an inch and by the zoom, rounded down: 16 at 96 with zoom 50 gives 24, at
  // 192 with zoom 0 gives 8. The product is taken in long long so that it cannot overflow an int.
  return int(static_cast<long long>(value) * 96 * (100 + ButtonZoom) / (ppi * 100));
}

void TPanelButton::DrawBevel(QPainter& canvas, QRect& rect, TBevelCut cut) const {
  if (cut == bvNone) return;
  QColor light = ToQColor(clBtnHighlight), dark = ToQColor(clBtnShadow);
  // A bevel colour of its own replaces both shades, so raised and lowered bevels then look alike;
  // with clDefault, lowering swaps light and dark.
  if (bevelColor != clDefault) light = dark = ToQColor(bevelColor);
  else if (cut == bvLowered) std::swap(light, dark);
  Frame3D(canvas, rect, light, dark, bevelWidth);
}

void TPanelButton::RoundedCorners(QPainter& canvas) {
  const int z = ButtonZoom, r = rounding, w = width(), h = height();
  const QWidget* parent = parentWidget();
  // The parent's background covers the whole widget first, so that the corners outside the rounded
  // face seem cut away.
  canvas.fillRect(0, 0, w, h, parent ? parent->palette().color(parent->backgroundRole()) : palette().color(QPalette::Window));
  canvas.setRenderHint(QPainter::Antialiasing, false);
  const int corner = ScalePercent(2 * r, z);
  const int t = Lowered() ? ScalePercent(2, z) : 0;
  canvas.setPen(QPen(ToQColor(cl3DLight), borderStyle == bsNone ? 0 : 1));
  canvas.setBrush(ToQColor(faceColor));
  canvas.drawRoundedRect(QRect(0, t, w - 1, h - t - 1), corner / 2.0, corner / 2.0);
  QColor light(Qt::white), dark = ToQColor(clBtnShadow);
  if (bevelOuter != bvRaised) std::swap(light, dark);
  auto line = [&](const QColor& c, int penWidth, int x1, int y1, int x2, int y2) {
    canvas.setPen(QPen(c, penWidth, Qt::SolidLine, Qt::RoundCap));
    canvas.drawLine(x1, y1, x2, y2);
  };
  // Each straight edge stops r short of the corners, where the arcs below take over.
  const int edge = ScalePercent(bevelWidth + 1, z);
  line(light, edge, 0, h - r, 0, r);
  line(light, edge, r, 0, w - r, 0);
  line(dark, edge, w, r, w, h - r);
  line(dark, edge, w - r, h, r, h);
  // quarter circles, counter-clockwise from the first angle in degrees
  auto arc = [&](const QColor& c, int cx, int cy, int from) {
    canvas.setPen(QPen(c, ScalePercent(bevelWidth, z), Qt::SolidLine, Qt::FlatCap));
    canvas.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree from three o'clock, so 90 runs from twelve to
    // nine o'clock, the top left corner.
    canvas.drawArc(QRect(cx - r, cy - r, 2 * r, 2 * r), from * 16, 90 * 16);
  };
  arc(light, r, r, 90);
  arc(light, w - r, r, 0);
  arc(dark, w - r, h - r, 270);
  arc(dark, r, h - r, 180);
}

// On return x is where the caption starts. Picture and text are centred as one: width 154, picture
// 16, text 60 and margin 0 give x = 39. With the picture on the left the caption follows it; on
// the right the picture follows the text and the caption moves a little left.
void TPanelButton::PlaceGlyph(QPainter& canvas, int textWidth, int glyphWidth, int glyphHeight, int& x) {
  const int z = ButtonZoom, d1 = ScalePercent(1, z), d2 = ScalePercent(2, z);
  x = (width() - glyphWidth - textWidth) / 2 + margin;
  int gy = std::max(0, (height() - glyphHeight) / 2) + margin;
  if (Lowered()) {
    x += d2;
    gy += d2;
  }
  const int gx = layout == blGlyphRight ? x + textWidth + d2 : x;
  const int drawWidth = GlyphDrawSize(glyphWidth), drawHeight = GlyphDrawSize(glyphHeight);
  canvas.drawImage(QRect(gx, gy, drawWidth + d1, drawHeight + d1), glyph);
  x = layout == blGlyphRight ? x - ScalePercent(8, z) : x + drawWidth;
}

void TPanelButton::DrawCaption(QPainter& canvas, const QRect& rect, int x, const std::string& line1, const std::string& line2) {
  const QFontMetrics font = fontMetrics();
  canvas.setFont(this->font());
  // the caption and its suit marks in the nearest colours legible on the face
  canvas.setPen(isEnabled() ? LegibleText(ToQColor(faceColor), ToQColor(fontColor)) : ToQColor(clBtnShadow));
  const TLegibleSuitMarks legible(ToQColor(faceColor));
  canvas.setBrush(ToQColor(faceColor));
  const int height1 = TextHeight(font, line1);
  // An empty second line has no height, so a single line is centred alone: height 26, text 16,
  // margin 0 and bevel 2 give (26 - 16 - 4) / 2 - 3 = 0.
  int y = (height() - (height1 + TextHeight(font, line2)) - 2 * margin - 2 * bevelWidth) / 2 - 3;
  if (Lowered()) {
    x += 2;
    y += 2;
  }
  const int width1 = CaptionWidth(line1), width2 = CaptionWidth(line2);
  // The narrower line is centred on the wider: widths 40 and 60 move the first by 10.
  DrawSuitText(canvas, rect, x + (width2 > width1 ? (width2 - width1) / 2 : 0), y, line1, true, isEnabled());
  if (!line2.empty())
    DrawSuitText(canvas, rect, x + (width1 > width2 ? (width1 - width2) / 2 : 0), y + height1 - 1, line2, true, isEnabled());
}

void TPanelButton::paintEvent(QPaintEvent*) {
  QPainter canvas(this);
  canvas.fillRect(rect(), ToQColor(color));  // the panel's own background around the face
  const int z = ButtonZoom, d1 = ScalePercent(1, z), d2 = ScalePercent(2, z), bw = bevelWidth;
  QRect face(QPoint(bw + d1 + d2, bw + d1 + d2), QPoint(width() - bw - 1, height() - bw - 1));
  // Set before any drawing of the face, since RoundedCorners and DrawCaption read it from the
  // field.
  faceColor = isEnabled() ? color : disableColor;
  if (rounding < 1) {
    canvas.fillRect(face, ToQColor(faceColor));
    DrawBevel(canvas, face, bevelOuter);
    face.adjust(borderWidth, borderWidth, -borderWidth, -borderWidth);
    DrawBevel(canvas, face, bevelInner);
  } else {
    RoundedCorners(canvas);
  }
  const int glyphWidth = glyph.isNull() ? 0 : ScalePercent(glyph.width(), z);
  const int glyphHeight = glyph.isNull() ? 0 : ScalePercent(glyph.height(), z);
  std::string line1, line2;
  if (!caption.empty()) MeasureCaption(line1, line2);
  const int textWidth = caption.empty() ? 0 : std::max(CaptionWidth(line1), CaptionWidth(line2));
  int x;
  if (glyph.isNull()) x = (width() - (textWidth + 2 * margin)) / 2 - 2 * d2 - d1 + (Lowered() ? d2 : 0);
  else PlaceGlyph(canvas, textWidth, glyphWidth, glyphHeight, x);
  if (!caption.empty()) DrawCaption(canvas, face, x, line1, line2);
  if (OnPaint) OnPaint(*this, canvas);
}

// Suit and rank are checked in the initialisers, before the body uses them as indexes for the
// name.
TCardButton::TCardButton(QWidget* owner, int suit, int rank)
    : TPanelButton(owner), Suit(CheckRange(suit, 0, 3, "suit")), Rank(CheckRange(rank, 0, 14, "rank index")) {
  SetRounding(1);
  DealtTo = 4;
  resize(41, 26);
  SetBevelWidth(3);
  QFont face("Arial.ttf");
  face.setPointSize(10);
  setFont(face);
  SetFontColor(0);
  SetColor(clHighlightText);
  SetDisableColor(clBtnFace);
  const std::string name = StrainLetters[size_t(suit)] + RankChars[size_t(rank)];
  // The object name is the caption without its "!", so a card's button can be looked up by strain
  // and rank letters.
  setObjectName(QString::fromStdString(name));
  SetCaption("!" + name);
  Tag = 2;
  const QWidget* parent = parentWidget();
  const int parentWidth = parent ? parent->width() : 0, parentHeight = parent ? parent->height() : 0;
  // Four columns leave five gaps: a parent 300 wide gives (300 - 164) / 5 = 27. The button's and
  // the parent's sizes are read here once, so both must be set before this.
  const int gap = (parentWidth - 4 * width()) / 5;
  const int vgap = (parentHeight - 16 * height()) / 17 - 1;
  // Suit 3 is the leftmost column and suit 0 the rightmost; rank 13 sits at y = 63, lower ranks
  // below it and rank 14 one step above.
  move(gap + 2 + (gap + width()) * (3 - suit), 63 + (vgap + height()) * (13 - rank));
}
