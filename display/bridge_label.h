#pragma once
// A label showing its caption in bridge notation: suit marks as symbols and the no-trump word in
// the suit colours, optionally wrapped, aligned left, right or centred, at the top, middle or bottom.
#include <QWidget>
#include <string>

#include "core/graphic_types.h"

class TBridgeLab : public QWidget {
  Q_OBJECT
 public:
  enum TAlignment { taLeftJustify, taRightJustify, taCenter };
  enum TTextLayout { tlTop, tlCenter, tlBottom };

  // The owner is also the parent.
  explicit TBridgeLab(QWidget* owner);

  const std::string& Caption() const { return caption; }
  void SetCaption(const std::string& text);
  // The suit-colour scheme 0..3 of this label; -1 paints in the program's scheme.
  int ColorCode() const { return colorCode; }
  void SetColorCode(int value);
  bool WordWrap() const { return wordWrap; }
  void SetWordWrap(bool on);
  // With word wrap, lines break only after commas.
  bool CommaOnly() const { return commaOnly; }
  void SetCommaOnly(bool on);
  bool RightAdj = false;  // kept for the layouts; drawing follows the alignment
  TAlignment Alignment() const { return alignment; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return layout; }
  void SetLayout(TTextLayout value);
  TColor Color() const { return color; }
  // A colour of its own also ends taking the parent's.
  void SetColor(TColor value);
  bool ParentColor() const { return parentColor; }
  void SetParentColor(bool on);
  TColor FontColor() const { return fontColor; }
  void SetFontColor(TColor value);
  // The caption as painted: wrapped when word wrap is on, lines separated by code 22.
  std::string PaintedText() const;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:

  std::string caption = "4!N N";
  int colorCode = -1;
  bool wordWrap = false;
  bool commaOnly = false;
  TAlignment alignment = taLeftJustify;
  TTextLayout layout = tlTop;
  TColor color;
  bool parentColor = true;
  TColor fontColor = 0;
};
