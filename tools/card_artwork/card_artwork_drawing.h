#pragma once
// Draws the artwork the program ships: the strip of small faces and backs, the sixty large faces,
// the large back and the grids' check boxes. Everything is drawn without anti-aliasing in a few pure colours, so
// the program's tinting and recolouring find exactly the pixels they mean.
#include <QColor>
#include <QImage>
#include <QString>
#include <vector>

namespace artwork {

// The colours the artwork uses.
inline const QColor White{255, 255, 255};
inline const QColor Black{0, 0, 0};
inline const QColor StripRed{249, 10, 9};  // the red the small faces' letters are repainted in
inline const QColor LargeRed{208, 32, 0};  // the red of the large faces' letters
inline const QColor Gold{226, 160, 16};
inline const QColor CourtBlue{36, 72, 176};
inline const QColor BackField{39, 62, 120};  // the field of the large back that takes the table colour
// Field colours of the strip's other backs.
std::vector<QColor> StripBackColors();

constexpr int StripCellWidth = 71, StripCellHeight = 95, StripCells = 75;
constexpr int LargeWidth = 200, LargeHeight = 306;

// "vx23456789TJQKA" and "CDHS".
extern const char RankChars[16];
extern const char SuitChars[5];

// 5325 × 95: cell suit × 15 + rank for the faces, then fifteen backs; each cell's last column and
// last row are a black dividing line. At a density of 2, the same strip drawn with two pixels to
// each of those (10650 × 190), for dense screens.
QImage DrawCardStrip(int density = 1);
constexpr int DenseStripDensity = 2;
// One large face, 200 × 306 (six of clubs and spades, seven of diamonds, king of hearts 200 × 308).
QImage DrawLargeFace(int suit, int rank);
QSize LargeFaceSize(int suit, int rank);
// 200 × 306: a white rim round a field of BackField with a white and gold picture; the pixel at
// (80, 20) lies in the field; outside the rounded outline transparent.
QImage DrawLargeBack();

// 26 × 13: the check box not ticked in the 12 × 12 square at (0, 0), the ticked one from x = 13;
// column 12, column 25 and row 12 are white, so a 13 × 13 copy from x = 0 or 13 holds one box.
QImage DrawCheckBoxes();

// Resource file names without ".png": "Deck4", "cBack", "c" + rank + suit letter.
QString LargeFaceName(int suit, int rank);
inline const QString StripName = QStringLiteral("Deck4");
inline const QString DenseStripName = QStringLiteral("Deck4@2x");
inline const QString BackName = QStringLiteral("cBack");
inline const QString CheckBoxesName = QStringLiteral("ChkBox");

}  // namespace artwork
