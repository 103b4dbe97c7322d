// Texts with suit marks painted run by run: widths, colours and the two-line form.
#include "display/suit_text.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include "core/seats.h"
#include "core/suit_marks.h"
#include "display/color_values.h"

namespace {

class SuitTextTest : public ::testing::Test {
 protected:
  SuitTextTest() : image(200, 60, QImage::Format_RGB32) {
    image.fill(Qt::white);
    font.setStyleStrategy(QFont::NoAntialias);
    font.setPointSize(14);
  }
  // Paints into the image with a black pen and returns the width.
  int Paint(const std::string& text, bool coloured, QColor pen = Qt::black, int y = 3) {
    QPainter p(&image);
    p.setFont(font);
    p.setPen(pen);
    return DrawSuitText(p, QRect(10, 5, 180, 50), 2, y, text, true, coloured);
  }
  int Measure(const std::string& text) {
    QPainter p(&image);
    p.setFont(font);
    return DrawSuitText(p, QRect(10, 5, 180, 50), 2, 3, text, false, true);
  }
  int Advance(const char* run, int smaller = 0) const {
    QFont f = font;
    f.setPointSize(font.pointSize() - smaller);
    return QFontMetrics(f).horizontalAdvance(QString::fromUtf8(run));
  }
  int Count(QColor color) const {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == color.rgb();
    return n;
  }
  // The first row holding a pixel that is not white.
  int TopInk() const {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (image.pixelColor(x, y) != Qt::white) return y;
    return -1;
  }

  QImage image;
  QFont font{"DejaVu Sans"};
};

TEST_F(SuitTextTest, WidthsOfRunsAndMarks) {
  EXPECT_EQ(Measure(""), 0);
  EXPECT_EQ(Measure("4!SX"), Advance("4") + Advance("\u2660") + 1 + Advance("X"));
  EXPECT_EQ(Measure("a!Xb"), Advance("a") + Advance("!") + Advance("Xb"));
  EXPECT_EQ(Measure("7!"), Advance("7!"));
  // a blank after a mark steps back a pixel when the text holds several marks
  EXPECT_EQ(Measure("1!C 2!D"), Advance("1") + Advance("\u2663") + 1 + Advance(" 2") - 1 + Advance("\u2666") + 1);
  LanguageNo = 3;  // a "sans atout" language, the word one point smaller and a pixel further right
  EXPECT_EQ(Measure("3!NT"), Advance("3") + 1 + Advance("SA", 1) + 1);
  EXPECT_EQ(Measure("3!nt"), Advance("3") + 1 + Advance("SA", 1) + 1 + Advance("t"));
  // measuring paints nothing
  EXPECT_EQ(Count(Qt::white), image.width() * image.height());
}

TEST_F(SuitTextTest, SymbolsInTheColoursOfTheScheme) {
  SuitColorScheme = 3;
  Paint("4!SX", true);
  EXPECT_GT(Count(QColor(0, 0, 255)), 10);  // the four-colour spade
  EXPECT_GT(Count(Qt::black), 10);          // 4 and X in the pen's colour

  image.fill(Qt::white);
  Paint("4!S", false);
  const QColor shadow = QGuiApplication::palette().color(QPalette::Dark);
  EXPECT_EQ(Count(QColor(0, 0, 255)), 0);
  EXPECT_GT(Count(shadow), 10);

  image.fill(Qt::white);
  Paint("!H!D", true, QColor(0x80, 0x80, 0x80));  // greyed-out text greys its symbols too
  EXPECT_EQ(Count(QColor(255, 0, 0)), 0);
  EXPECT_GT(Count(QColor(0x80, 0x80, 0x80)), 10);
}

TEST_F(SuitTextTest, TwoLinesFromTheTopOfTheCell) {
  const int height = QFontMetrics(font).height();
  Paint("1!H", true, Qt::black, 1);
  Paint("2!NT Pass", true, Qt::black, height + 2);
  const QImage apart = image;
  image.fill(Qt::white);
  // the caller's y is not used: the first line goes 1 pixel below the cell's top, the second below it
  const int width = Paint("1!H\r\n2!NT Pass", true, Qt::black, 20);
  EXPECT_TRUE(image == apart);
  EXPECT_EQ(width, std::max(Advance("1") + Advance("\u2665") + 1,
                            Advance("2") + 1 + Advance("NT", 1) + 1 + Advance(" Pass")));
  EXPECT_GE(TopInk(), 6);
}

}  // namespace
