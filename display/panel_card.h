#pragma once
// One playing card on screen: its picture from the card deck (or, in the symbols style, its face
// as text), its double-dummy mark, and the click or drag that chooses it for play.
#include <QEvent>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "core/cards.h"
#include "core/dd_position.h"
#include "core/graphic_types.h"
#include "core/seats.h"
#include "display/card_deck.h"

class QLabel;

// Posted to a card's parent when the user chooses the card; SelectedCard then holds it.
constexpr QEvent::Type CardPlayedEventType = QEvent::Type(QEvent::User + 100);
class TCardPlayedEvent : public QEvent {
 public:
  TCardPlayedEvent() : QEvent(CardPlayedEventType) {}
  const int WParam = 1;
  const int LParam = 0;
};

// Program-wide values the card controls read; the main window sets them.
extern TColor CardHiliteColor;  // the preselected card's frame
extern int CardFrameWidth;
extern int CardHiliteWidth;
extern bool MainFormShown;     // cards made from then on paint at once
extern QWidget* BoardPanel;    // the table's centre panel a card is dropped on; may be absent
// Back to the start values, the real clock included (tests).
void ResetCardControlValues();

// Milliseconds of a steady clock; the cards time a press with it. nullptr restores the real one.
using TCardClock = std::function<int64_t()>;
void SetCardClock(TCardClock clock);
int64_t CardClockNow();

class TPanelCard : public QWidget, public TCardDeckWatcher {
  Q_OBJECT
 public:
  // The owner also becomes the card's parent.
  explicit TPanelCard(QWidget* owner);
  ~TPanelCard() override;

  // The double-dummy mark, the best-card flag, the preselection and the played flag are the
  // card's mark; a seat binds its card marks so the card paints from them (nullptr: its own).
  void BindMark(TCardMark* mark);
  const TCardMark& Mark() const { return *mark; }
  // The mark was changed where it is kept: the mark label and the painting follow.
  void MarkChanged();

  int DDTricks() const { return mark->DDTricks; }
  void SetDDTricks(int tricks);
  bool DDBest() const { return mark->DDBest; }
  void SetDDBest(bool best) { mark->DDBest = best; }
  bool Preselected() const { return mark->Preselected; }
  void SetPreselected(bool on);
  bool Played() const { return mark->Played; }
  void SetPlayed(bool on) { mark->Played = on; }
  TColor HiliteColor() const { return hiliteColor; }
  // Tints the picture; RGB colours only.
  void SetHiliteColor(TColor color);
  TRank Rank() const { return rank; }
  void SetRank(TRank r) { rank = r; }
  TSuit Suit() const { return suit; }
  void SetSuit(TSuit s) { suit = s; }
  bool ShowBack() const { return showBack; }
  // A new value reloads the picture and repaints; the same value does nothing.
  void SetShowBack(bool back);

  ::CardCode CardCode() const { return MakeCard(suit, rank); }
  // The face or the back from CardDeck at the shown size.
  void LoadImage();
  // LoadImage, in the card's tint.
  void LoadTintedImage();
  // The card's and the panel's rectangles overlap (in their parents' coordinates); false without one.
  bool OverlapsBoard(const QWidget* panel) const;

  QLabel* MarkLabel = nullptr;
  QImage Image;
  int HomeIndex = 0;
  int64_t DownTime = 0;
  int DownX = -1, DownY = 0;
  int HomeLeft = 0, HomeTop = 0;

 protected:
  void paintEvent(QPaintEvent*) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void CardDeckChanged() override;
  // Pixels close to HiliteColor or to the white paper (within 80 in each of red, green, blue)
  // take HiliteColor.
  void ApplyHiliteColor();
  void ApplyDeckSize();
  void ApplyMask();
  void UpdateMark();
  void PlaceMark();
  void GoHome();
  void PaintTextFace(class QPainter& p);
  const QImage& PaintedImage();
  // An area of the card in the picture's pixels.
  QRectF InPixels(const QRect& area) const;

  TCardMark ownMark;
  TCardMark* mark = &ownMark;
  TColor hiliteColor = 0xFFFFFF;
  QImage loaded;  // the picture last scaled, untinted, and the key of its source
  qint64 loadedKey = 0;
  QImage painted;  // Image as painted, and the key of the Image it was made from
  qint64 paintedKey = 0;
  TRank rank = 13;
  TSuit suit = heart;
  bool showBack = false;
  int labelTricks = NoDDMark;  // the mark, card size and style the label was made for
  QSize labelCardSize;
  int labelStyle = -1;
  bool paintedPreselected = false;
};
