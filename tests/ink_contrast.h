#pragma once
// The contrast and the hue of painted text measured from its pixels, as a reader sees them.
#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "core/theme_colors.h"
#include "display/color_values.h"

// The contrast of a caption as painted in the rectangle of the image, against its most frequent
// colour. Its strokes of ink (pixels apart from that colour, joined by their corners) are sorted by
// the colour they are painted in, lighter or darker than the ground and of which hue; each colour
// counts at its strongest pixel, since thin stems never reach their pen's colour, and the weakest
// colour is the caption's. 1 when nothing shows at all.
inline double InkContrast(const QImage& shot, const QRect& area) {
  const QImage image = shot.copy(area);
  std::map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFF];
  if (counts.empty()) return 1;
  const QColor background(std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first);
  const auto contrast = [&](int x, int y) { return ContrastRatio(FromQColor(QColor(image.pixel(x, y))), FromQColor(background)); };
  std::vector<char> seen(size_t(image.width() * image.height()), 0);
  std::map<int, double> colours;  // lighter or darker, and hue: the strongest stroke
  for (int y0 = 0; y0 < image.height(); ++y0)
    for (int x0 = 0; x0 < image.width(); ++x0) {
      if (seen[size_t(y0 * image.width() + x0)] || contrast(x0, y0) < 1.25) continue;
      std::vector<QPoint> stack{{x0, y0}};
      seen[size_t(y0 * image.width() + x0)] = 1;
      int pixels = 0;
      double strongest = 1;
      QColor ink;
      while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        ++pixels;
        if (contrast(p.x(), p.y()) > strongest) {
          strongest = contrast(p.x(), p.y());
          ink = QColor(image.pixel(p));
        }
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int x = p.x() + dx, y = p.y() + dy;
            if (x < 0 || y < 0 || x >= image.width() || y >= image.height() || seen[size_t(y * image.width() + x)]) continue;
            if (contrast(x, y) < 1.25) continue;
            seen[size_t(y * image.width() + x)] = 1;
            stack.emplace_back(x, y);
          }
      }
      if (pixels < 4) continue;  // specks of smoothing
      const bool lighter = ink.lightnessF() > background.lightnessF();
      // a pixel near black shows no hue, whatever tint a few units of it carry
      const int hue = ink.hsvSaturationF() < 0.3 || ink.valueF() < 0.1 ? 6 : ink.hsvHue() / 60;
      double& colour = colours[(lighter ? 10 : 0) + hue];
      colour = std::max(colour, strongest);
    }
  double weakest = colours.empty() ? 1 : 21;
  for (const auto& [key, strongest] : colours) weakest = std::min(weakest, strongest);
  return weakest;
}

// Pixels that read as the hue (0..359): strong and bright enough to show it.
inline int PixelsOfHue(const QImage& image, int hue) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      const int off = std::abs(c.hsvHue() - hue);
      if (c.hsvHue() >= 0 && std::min(off, 360 - off) <= 25 && c.hsvSaturationF() > 0.5 && c.valueF() > 0.35) ++count;
    }
  return count;
}
