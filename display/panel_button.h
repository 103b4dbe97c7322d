#pragma once
// A push button drawn by the program on a panel: square or rounded bevels, an optional glyph and a
// caption of one or two lines with suit marks; and the card button of the custom dealer's deck.
#include <QImage>
#include <QWidget>
#include <functional>
#include <string>

#include "core/graphic_types.h"

class QFontMetrics;
class QPainter;

// Zoom step in percent of the buttons' bevels, offsets and glyphs; a dialog may set it while open.
extern int ButtonZoom;
// The focus frame of the panel buttons, for the windows that draw it.
extern TColor ButtonFrameColor;
extern int ButtonFrameWidth;
// Back to the start values.
void ResetPanelButtons();

// The line-breaking routines measured in a font.
std::string WrapToWidth(const QFontMetrics& font, const std::string& text, int maxWidth);
void SplitTextInTwoLines(const QFontMetrics& font, const std::string& text, std::string& line1, std::string& line2);

class TPanelButton : public QWidget {
  Q_OBJECT
 public:
  enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
  enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
  enum TBorderStyle { bsNone, bsSingle };

  // The owner is also the parent.
  explicit TPanelButton(QWidget* owner);

  const std::string& Caption() const { return caption; }
  void SetCaption(const std::string& text);
  TColor Color() const { return color; }
  void SetColor(TColor value);
  TColor DisableColor() const { return disableColor; }
  void SetDisableColor(TColor value);
  TColor BevelDownColor() const { return bevelDownColor; }
  void SetBevelDownColor(TColor value);
  TColor BevelColor() const { return bevelColor; }
  void SetBevelColor(TColor value);
  TColor FontColor() const { return fontColor; }
  void SetFontColor(TColor value);
  TBevelCut BevelOuter() const { return bevelOuter; }
  void SetBevelOuter(TBevelCut value);
  TBevelCut BevelInner() const { return bevelInner; }
  void SetBevelInner(TBevelCut value);
  int BevelWidth() const { return bevelWidth; }
  void SetBevelWidth(int value);
  int BorderWidth() const { return borderWidth; }
  void SetBorderWidth(int value);
  TBorderStyle BorderStyle() const { return borderStyle; }
  void SetBorderStyle(TBorderStyle value);
  TButtonLayout Layout() const { return layout; }
  void SetLayout(TButtonLayout value);
  int Margin() const { return margin; }
  void SetMargin(int value);
  int Rounding() const { return rounding; }
  // Kept to half the height at most when the button is taller than the value.
  void SetRounding(int value);
  // The picture as shown: its top-left pixel's colour is transparent everywhere.
  const QImage& Glyph() const { return glyph; }
  void SetGlyph(const QImage& picture);
  int ModalResult = 0;
  int Tag = 0;
  // Runs after the button has painted itself.
  std::function<void(TPanelButton&, QPainter&)> OnPaint;

  // The face colour of the last paint: Color when enabled, DisableColor otherwise.
  TColor FaceColor() const { return faceColor; }
  // The caption's two lines as painted at the button's present width.
  void MeasureCaption(std::string& line1, std::string& line2) const;
  // The text width of s, measured with "." appended when a no-trump mark follows its first character.
  int CaptionWidth(const std::string& s) const;
  // The rounded background with its edges in the bevel's light and dark colours.
  void RoundedCorners(QPainter& canvas);

 signals:
  void Click();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent*) override;

 private:
  void DrawBevel(QPainter& canvas, QRect& rect, TBevelCut cut) const;
  void PlaceGlyph(QPainter& canvas, int textWidth, int glyphWidth, int glyphHeight, int& x);
  void DrawCaption(QPainter& canvas, const QRect& rect, int x, const std::string& line1, const std::string& line2);
  static int GlyphDrawSize(int value);
  bool Lowered() const { return bevelOuter == bvLowered; }

  std::string caption;
  TColor color;
  TColor disableColor;
  TColor bevelDownColor = 0x02404040;
  TColor bevelColor;
  TColor fontColor = 0;
  TColor faceColor;
  TBevelCut bevelOuter = bvRaised;
  TBevelCut bevelInner = bvNone;
  int bevelWidth = 1;
  int borderWidth = 0;
  TBorderStyle borderStyle = bsNone;
  TButtonLayout layout = blGlyphLeft;
  int margin = 0;
  int rounding = 0;
  QImage glyph;
  bool pressed = false;
};

// One card of the custom dealer's deck: the suit symbol and rank as its caption, placed in the
// parent by suit (spades in the first column) and rank (the ace at the top, the void card last).
class TCardButton : public TPanelButton {
  Q_OBJECT
 public:
  TCardButton(QWidget* owner, int suit, int rank);

  int Suit;
  int Rank;            // index into "vx23456789TJQKA"
  bool Taken = false;  // given to a hand; the dealer disables the button then
  int DealtTo = 4;     // the seat holding the card, 4 = none
};
