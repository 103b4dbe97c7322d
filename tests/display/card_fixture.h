#pragma once
// Card tests: a screen scale of 1 (the program-wide reset after each test brings back the rest).
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include "core/program_values.h"
#include "display/card_deck.h"
#include "display/panel_card.h"

class CardTest : public ::testing::Test {
 protected:
  void SetUp() override { ScreenScale = 1.0; }
};

// The pixels of an image inside a rectangle that are not pure white (and not transparent).
inline int InkCount(const QImage& image, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      QRgb c = image.pixel(x, y);
      if (qAlpha(c) != 0 && (c & 0xFFFFFF) != 0xFFFFFF) ++n;
    }
  return n;
}
