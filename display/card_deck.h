#pragma once
// The card pictures of the whole program for one deck style and language, and the size cards are
// shown at. One deck, CardDeck, made anew when the language or the deck style changes.
#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/graphic_types.h"
#include "core/seats.h"

// A card picture that is missing, cannot be read or has the wrong size; what() is the message
// shown, naming the picture.
struct TArtworkError : std::runtime_error {
  TArtworkError(const std::string& message, std::string name) : std::runtime_error(message), Name(std::move(name)) {}
  std::string Name;
};

// Each of red, green and blue differ by less than the tolerance.
bool ColorsClose(QRgb a, QRgb b, int tolerance);
// $00BBGGRR (or $02BBGGRR) as a pixel colour.
QRgb RgbOfColor(TColor color);
// True for a plain RGB colour; false for a system or default colour.
bool IsRgbColor(TColor color);

class QPainter;
class QPainterPath;

// Text as a filled and outlined path, as big as fits the area and centred in it; stretched up to
// the given factor in height, as card indexes are, when the area is tall. Drawn without
// anti-aliasing, so the pictures keep their few pure colours.
void DrawFittedText(QPainter& p, const QString& text, const QString& family, const QRectF& area, const QColor& color,
                    double outline, double stretch = 1.0);
void FillOutlinedPath(QPainter& p, const QPainterPath& path, const QColor& color, double outline);
// The honour letter at the top left of a large face, in bold Tahoma: the area it fills, its outline
// and its stretch. The artwork draws the English letters so, the deck the other languages'.
inline const QRectF LargeLetterArea{4, 4, 24, 45};
constexpr double LargeLetterOutline = 4, LargeLetterStretch = 1.4;

class TCardDeck {
 public:
  // Throws TArtworkError when a picture cannot be used, RangeError for a language above 24.
  TCardDeck(int deckStyle, int screenPct, TLang language);

  TColor BackColor() const { return backColor; }
  // Recolours the back's field; a colour that is not an RGB colour is ignored.
  void SetBackColor(TColor color);
  // The back, its field in BackColor; decoded at its first use, as the large faces are.
  const QImage& Back() const;
  int ScreenPct() const { return screenPct; }
  // Values below 1 become 0; a new value recomputes the shown size.
  void SetScreenPct(int percent);

  double MarkTopRatio = 0;   // top of the double-dummy mark as a fraction of the card height
  // The column of the corner index (letter and pip) at the top left, as fractions of the card's
  // width and height: what a fanned hand leaves in view of a card. The mark stands in it.
  QRectF IndexBox;
  TLang Language = 0;        // whose honour letters the faces show
  int DeckStyle = 0;         // 0 letters, 1 old cards, 2 new cards, 3 symbols
  int CardWidth = 0, CardHeight = 0;  // shown size, zoom and screen scale applied
  // The face of rank index "vx23456789TJQKA"; the large faces are decoded at their first use.
  const QImage& Face(int suit, int rank) const;
  // The face to show in so many pixels: the strip's faces drawn at twice their density where their
  // own would be enlarged (a dense screen, a zoom), decoded at the first such use.
  const QImage& FaceFor(int suit, int rank, QSize pixels) const;
  int SourceHeight = 0, SourceWidth = 0;
  // The card height as designed: size percentage 0 on a screen of the design density.
  int DesignCardHeight() const { return SizeAt(SourceHeight, 0, 1.0); }
  // IndexBox on a card at the shown size.
  QRect IndexColumn() const;

 private:
  void LoadSeparatePictures();
  using TFaces = std::array<std::array<QImage, 15>, 4>;  // [suit][rank]
  void LoadStrip();
  void CutStrip(const QImage& strip, int density, TFaces& into) const;
  void LocalizeHonour(QImage& face, int rank, TSuit suit) const;
  int ShownSize(int dimension) const;
  int SizeAt(int dimension, int percent, double screenScale) const;

  TColor backColor = 0;
  int screenPct = -1;
  mutable TFaces faces;       // empty until first used
  mutable TFaces denseFaces;  // of the strip at twice its density; empty until first wanted
  mutable bool denseTried = false;
  std::array<std::array<QString, 15>, 4> faceFiles;     // of the large faces
  mutable QImage back;                                  // empty until first used
  QString backFile;
};

// The program's deck; absent until made, and when its pictures could not be loaded.
extern std::unique_ptr<TCardDeck> CardDeck;
// The style of the deck in use: the letters (0) while none is loaded.
int DeckStyleInUse();

// Frees the deck and makes it again (after a language or deck style change); a picture that cannot
// be used is reported through the message service and leaves no deck. True when there is a deck.
bool RemakeCardDeck(int deckStyle, int screenPct, TLang language);
// The same for Options.CardStyle, Options.ZoomMain and LanguageNo.
bool RemakeCardDeck();

// Told when CardDeck is made anew, freed, or its shown size changes.
class TCardDeckWatcher {
 public:
  virtual void CardDeckChanged() = 0;

 protected:
  ~TCardDeckWatcher() = default;
};
void WatchCardDeck(TCardDeckWatcher* watcher);
void UnwatchCardDeck(TCardDeckWatcher* watcher);

// Where the pictures are read from: the compiled-in ":/cards" unless a test points elsewhere.
void SetArtworkFolder(const QString& folder);
// Loads a picture by name without regard to case, as 32-bit ARGB (not premultiplied).
QImage LoadArtwork(const std::string& name);

// No deck, the compiled-in pictures (tests).
void ResetCardDeck();
