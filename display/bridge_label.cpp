/*
 * Paints a caption line by line on a filled background, with suit marks drawn by DrawSuitText. The
 * setters only store state; paintEvent works out the wrapping, colours and position anew from it
 * each time. The suit-colour scheme is a program-wide variable, so a label with its own scheme
 * swaps it in for the paint and puts the old one back afterwards.
 */
#include "display/bridge_label.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

#include "core/suit_marks.h"
#include "core/text_wrap.h"
#include "display/color_values.h"
#include "display/suit_text.h"
#include "display/widget_fields.h"

namespace {

// The label's own scheme for the time of one paint.
class SchemeOverride {
 public:
  explicit SchemeOverride(int code) : saved(SuitColorScheme) {
    if (code != -1) SuitColorScheme = code;
  }
  // Restores the scheme however the paint ends, so other labels do not inherit this one's.
  ~SchemeOverride() { SuitColorScheme = saved; }

 private:
  int saved;
};

}  // namespace

TBridgeLab::TBridgeLab(QWidget* owner) : QWidget(owner), color(clDefault) {
  resize(53, 16);
  QFont face("Tahoma");
  face.setPointSize(12);
  setFont(face);
}

void TBridgeLab::SetCaption(const std::string& text) { UpdateOnChange(*this, caption, text); }
void TBridgeLab::SetColorCode(int value) { UpdateOnChange(*this, colorCode, value); }
void TBridgeLab::SetWordWrap(bool on) { UpdateOnChange(*this, wordWrap, on); }
void TBridgeLab::SetCommaOnly(bool on) { UpdateOnChange(*this, commaOnly, on); }
void TBridgeLab::SetAlignment(TAlignment value) { UpdateOnChange(*this, alignment, value); }
void TBridgeLab::SetLayout(TTextLayout value) { UpdateOnChange(*this, layout, value); }
void TBridgeLab::SetParentColor(bool on) { UpdateOnChange(*this, parentColor, on); }
void TBridgeLab::SetFontColor(TColor value) { UpdateOnChange(*this, fontColor, value); }

void TBridgeLab::SetColor(TColor value) {
  // Without this paintEvent would go on using the parent's background and ignore the new colour.
  parentColor = false;
  color = value;
  update();
}

std::string TBridgeLab::PaintedText() const {
  // Allows nine pixels a character whatever the font: a label 180 wide wraps at column 20. The
  // result therefore changes with the label's width.
  return wordWrap ? WrapAtColumn(caption, width() / 9, commaOnly) : caption;
}

void TBridgeLab::paintEvent(QPaintEvent*) {
  // An empty caption leaves before the background is filled.
  if (caption.empty()) return;
  QPainter canvas(this);
  const QWidget* parent = parentWidget();
  const QColor background = parentColor && parent ? parent->palette().color(parent->backgroundRole()) : ToQColor(color);
  canvas.fillRect(rect(), background);
  canvas.setFont(font());
  // the caption and its suit marks in the nearest colours legible on the label's background
  canvas.setPen(LegibleText(background, ToQColor(fontColor)));
  const int lineHeight = QFontMetrics(font()).height() + 2;
  const std::string text = PaintedText();
  int y = 0;
  if (layout == tlCenter) y = (height() - lineHeight) / 2;
  else if (layout == tlBottom) y = height() - int(std::count(text.begin(), text.end(), LabelLineBreak) + 1) * lineHeight;
  // Has to be a named object: a temporary would restore the program's scheme before any line is
  // drawn.
  const SchemeOverride scheme(colorCode);
  const TLegibleSuitMarks legible(background);
  const QRect client = rect();
  // The test is <= so that a break at the very end still yields its empty last line, matching the
  // count used for bottom layout.
  for (size_t start = 0; start <= text.size(); y += lineHeight) {
    size_t end = text.find(LabelLineBreak, start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    if (alignment == taLeftJustify) {
      DrawSuitText(canvas, client, 0, y, line, true, isEnabled());
    } else {
      // A first pass without drawing gives the line's width. In a client 100 wide, a line of 60
      // then starts at 40 when right-aligned and at 20 when centred.
      const int lineWidth = DrawSuitText(canvas, client, 0, y, line, false, true);
      const int x = alignment == taRightJustify ? client.width() - lineWidth : (client.width() - lineWidth) / 2;
      DrawSuitText(canvas, client, x, y, line, true, true);
    }
    start = end + 1;
  }
}
