/*
 * Turns the font families asked for into their installed substitutes and sizes them by cell
 * height. MappedFont loads the font files and maps the name; MappedFontOfCellHeight builds on it
 * and shrinks the result until TextCell reports a cell that fits.
 */
#include "display/font_map.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>
#include <cmath>

namespace {

// Debian's fonts-wine ships metric twins of Tahoma under the same family name.
const char* const TahomaFiles[] = {"/usr/share/wine/fonts/tahoma.ttf", "/usr/share/wine/fonts/tahomabd.ttf"};

struct FamilyPair {
  const char* named;
  const char* installed;
};
const FamilyPair FamilyMap[] = {
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Calibri", "Carlito"},
    {"Tahoma", "Tahoma"},
    {"Times New Roman", "Liberation Serif"},
    {"Segoe UI Emoji", "DejaVu Sans"},
};

}  // namespace

bool LoadProgramFonts() {
  static const bool loaded = [] {
    // Each file is tried even after one has failed, because the load stands before the && all. The
    // result of this single run is kept for later calls.
    bool all = true;
    for (const char* file : TahomaFiles)
      all = QFontDatabase::addApplicationFont(QString::fromUtf8(file)) >= 0 && all;
    return all;
  }();
  return loaded;
}

QString MappedFontFamily(const QString& family) {
  for (const FamilyPair& pair : FamilyMap)
    if (family.compare(QLatin1String(pair.named), Qt::CaseInsensitive) == 0) return QString::fromUtf8(pair.installed);
  return family;
}

QFont MappedFont(const QString& family, bool bold, bool antialias) {
  LoadProgramFonts();
  QFont font(MappedFontFamily(family));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  if (!antialias) font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

QFont BoldTextFont(QFont font) {
  if (font.family().compare(QLatin1String("Tahoma"), Qt::CaseInsensitive) == 0)
    font.setFamily(QStringLiteral("Liberation Sans"));
  font.setBold(true);
  return font;
}

TTextCell TextCell(const QFont& font) {
  const QRawFont raw = QRawFont::fromFont(font);
  const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
  // The OS/2 table holds the Windows ascent at byte 74 and the descent at byte 76, two bytes each,
  // so 78 bytes are needed; otherwise Qt's own metrics serve.
  if (os2.size() < 78 || raw.unitsPerEm() <= 0) {
    QFontMetrics fm(font);
    return {fm.ascent(), fm.height()};
  }
  const double scale = raw.pixelSize() / raw.unitsPerEm();
  const int ascent = (int)std::lround(qFromBigEndian<quint16>(os2.constData() + 74) * scale);
  const int descent = (int)std::lround(qFromBigEndian<quint16>(os2.constData() + 76) * scale);
  return {ascent, ascent + descent};
}

QFont MappedFontOfCellHeight(const QString& family, bool bold, int cellHeight, bool antialias) {
  QFont font = MappedFont(family, bold, antialias);
  // The size starts at the cell height and steps down, stopping at 1 pixel at the least. With an
  // ascent of 1.0 and a descent of 0.2 per pixel, a height of 20 rejects 18 (18 + 4 = 22) and
  // settles at 17 (17 + 3 = 20).
  int size = cellHeight;
  font.setPixelSize(size);
  while (size > 1 && TextCell(font).Height > cellHeight) font.setPixelSize(--size);
  return font;
}
