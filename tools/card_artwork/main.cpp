// Writes the program's artwork as PNG files into a folder: card_artwork <folder>.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>

#include "card_artwork_drawing.h"

// Returns 2 for a wrong argument count, 1 when the folder or an image can't be written, otherwise
// 0.
int main(int argc, char** argv) {
  // Must come before the QGuiApplication is constructed, which picks its platform plugin then;
  // "offscreen" needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: card_artwork <output folder>\n");
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  // Creates the folder itself with any missing parents, and succeeds if it already exists.
  if (!folder.mkpath(QStringLiteral("."))) {
    std::fprintf(stderr, "card_artwork: cannot create %s\n", argv[1]);
    return 1;
  }
  auto save = [&](const QImage& image, const QString& name) {
    QString path = folder.filePath(name + QStringLiteral(".png"));
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "card_artwork: cannot write %s\n", qPrintable(path));
    return false;
  };
  // The first failed save skips the rest; files already written stay.
  bool ok = save(artwork::DrawCardStrip(), artwork::StripName) &&
            save(artwork::DrawCardStrip(artwork::DenseStripDensity), artwork::DenseStripName) &&
            save(artwork::DrawLargeBack(), artwork::BackName) &&
            save(artwork::DrawCheckBoxes(), artwork::CheckBoxesName);
  // 4 × 15 = 60 faces; testing ok in both loops ends both after a failure.
  for (int suit = 0; suit < 4 && ok; ++suit)
    for (int rank = 0; rank < 15 && ok; ++rank)
      ok = save(artwork::DrawLargeFace(suit, rank), artwork::LargeFaceName(suit, rank));
  return ok ? 0 : 1;
}
