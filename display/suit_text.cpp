/*
 * Walks a text from left to right in plain runs and two-character marks, drawing or just measuring
 * each and moving on by its width. DrawSuitText shortens the no-trump mark and splits two lines
 * before DrawOneLine does the walk. TLegibleSuitMarks acts on that walk through shared state: it
 * overwrites a suit colour row and MarkGrounds, and its destructor puts both back, so nested
 * objects must end in reverse order.
 */
#include "display/suit_text.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <string_view>

#include "core/seats.h"
#include "core/suit_marks.h"
#include "core/text_utils.h"
#include "core/theme_colors.h"
#include "display/color_values.h"

namespace {

// The ground each strain's sign stands on while a TLegibleSuitMarks lives; none: the cell's own.
TMarkGrounds MarkGrounds;

// The greys of greyed-out text keep their colour for the symbols too.
bool IsGreyedText(const QColor& color) {
  const TColor rgb = FromQColor(color);
  return rgb == 0x646464 || rgb == 0x808080;
}

// A font set in pixels reports a point size of -1, so its pixel size shrinks instead; a size of 1
// or less stays.
void SmallerFont(QPainter& canvas) {
  QFont font = canvas.font();
  if (font.pointSizeF() > 1) font.setPointSizeF(font.pointSizeF() - 1);
  else if (font.pixelSize() > 1) font.setPixelSize(font.pixelSize() - 1);
  canvas.setFont(font);
}

int Advance(const QPainter& canvas, const std::string& run) {
  return QFontMetrics(canvas.font()).horizontalAdvance(QString::fromStdString(run));
}

void Write(QPainter& canvas, int left, int top, const std::string& run) {
  canvas.drawText(QPoint(left, top + QFontMetrics(canvas.font()).ascent()), QString::fromStdString(run));
}

// A view walked along the text: a text of many marks costs its length once, not once a mark.
int DrawOneLine(QPainter& canvas, const QRect& cell, int x, int y, std::string_view text, bool draw, bool coloured) {
  // Neither coordinate goes below 0: a cell at 5 with x -8 starts at 0, and the width returned
  // counts from there.
  const int start = std::max(cell.left() + x, 0);
  const int top = std::max(cell.top() + y, 0);
  const QFont savedFont = canvas.font();
  const QPen savedPen = canvas.pen();
  const long marks = std::count(text.begin(), text.end(), '!');
  int left = start;
  while (!text.empty()) {
    const size_t p = text.find('!');
    size_t plain = 0;  // length of a plain run at the front; 0 for a mark
    // The test for a lone "!" must come before text[1] is read. A "!" without a suit letter after
    // it is a plain run of one character.
    if (p == std::string::npos || text == "!") plain = text.size();
    else if (p > 0) plain = p;
    else if (!IsSuitMarkLetter(text[1])) plain = 1;
    if (plain == 0) {
      const tTrump strain = StrToStrain(std::string(text.substr(1, 1)));
      const std::string word = StrainWord(strain);
      if (strain == NT) {
        SmallerFont(canvas);
        left += 1;
      }
      QColor color = savedPen.color();
      const bool greyed = IsGreyedText(color);
      if (!greyed) color = ToQColor(coloured ? SuitColor(strain) : clBtnShadow);
      const std::optional<TColor> ground = MarkGrounds[size_t(strain)];
      // The box reaches one pixel past the word on both sides without moving what follows; save
      // and restore keep its brush and antialiasing from the text.
      if (draw && ground && coloured && !greyed) {
        const QFontMetrics metrics(canvas.font());
        canvas.save();
        canvas.setRenderHint(QPainter::Antialiasing);
        canvas.setPen(Qt::NoPen);
        canvas.setBrush(ToQColor(*ground));
        canvas.drawRoundedRect(QRectF(left - 1, top, Advance(canvas, word) + 2, metrics.height()), 2, 2);
        canvas.restore();
      }
      canvas.setPen(color);
      if (draw) Write(canvas, left, top, word);
      left += Advance(canvas, word) + 1;
      text.remove_prefix(2);
      canvas.setFont(savedFont);
      canvas.setPen(savedPen);
      continue;
    }
    const std::string run(text.substr(0, plain));
    // Takes back the gap pixel a mark leaves: after a mark 8 wide at 10 the next run starts at 19,
    // one with a leading space at 18.
    if (marks > 1 && run[0] == ' ') left -= 1;
    if (draw) Write(canvas, left, top, run);
    left += Advance(canvas, run);
    text.remove_prefix(plain);
  }
  return left - start;
}

}  // namespace

int DrawSuitText(QPainter& canvas, const QRect& cell, int x, int y, const std::string& text, bool draw, bool coloured) {
  if (text.empty()) return 0;
  // DrawOneLine takes two characters for a mark, so the T of "!NT" would otherwise be painted as
  // plain text.
  const std::string marked = ReplaceAll(text, "!NT", "!N");
  const size_t crlf = marked.find("\r\n");
  if (crlf == std::string::npos) return DrawOneLine(canvas, cell, x, y, marked, draw, coloured);
  const std::string first = marked.substr(0, crlf);
  const int height = QFontMetrics(canvas.font()).height();
  const int firstWidth = DrawSuitText(canvas, cell, x, 1, first, draw, coloured);
  const int secondWidth = DrawSuitText(canvas, cell, x, height + 2, marked.substr(crlf + 2), draw, coloured);
  return std::max(firstWidth, secondWidth);
}

QColor LegibleText(const QColor& background, const QColor& wanted) {
  if (IsGreyedText(wanted) || wanted.rgb() == background.rgb()) return wanted;
  return ToQColor(LegibleOn(FromQColor(background), FromQColor(wanted)));
}

// The row index is kept so that the destructor restores the row changed here even if
// SuitColorScheme changes meanwhile; an index out of range means row 0.
TLegibleSuitMarks::TLegibleSuitMarks(const QColor& background)
    : scheme_(SuitColorScheme >= 0 && SuitColorScheme < int(SuitColors.size()) ? SuitColorScheme : 0),
      saved_(SuitColors[size_t(scheme_)]),
      savedGrounds_(MarkGrounds) {
  TSuitColorRow& colors = SuitColors[size_t(scheme_)];
  for (size_t strain = 0; strain < colors.size(); ++strain) {
    const TColor wanted = FromQColor(ToQColor(colors[strain]));
    // no trump is a word, which tells itself without its colour
    const TSignInk ink = strain == NT ? TSignInk{LegibleOn(FromQColor(background), wanted), std::nullopt}
                                      : SignInkOn(FromQColor(background), wanted);
    colors[strain] = ink.Ink;
    MarkGrounds[strain] = ink.Ground;
  }
}

TLegibleSuitMarks::~TLegibleSuitMarks() {
  SuitColors[size_t(scheme_)] = saved_;
  MarkGrounds = savedGrounds_;
}
