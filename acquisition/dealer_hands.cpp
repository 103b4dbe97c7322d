/*
 * Lays out the four hands on the table and turns mouse actions on panels and cards into signals
 * for the window. PrintCustomHand is the centre: it takes a hand's cells from the deal, works out
 * a place for each, and dresses the ready-made card widgets, hiding the spare ones. It also reads
 * the shared Seats, PlayMode and options, so a hand must be printed again after any of these
 * change. The deal is held by reference and must outlive the widget.
 */
#include "acquisition/dealer_hands.h"

#include <QEvent>
#include <QLabel>

#include "acquisition/dealer_controls.h"
#include "core/hand_seats.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/screen_scale.h"
#include "core/table_layout.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "display/card_deck.h"
#include "display/command_slot.h"
#include "display/dialog_frame.h"
#include "display/widget_fields.h"
#include "display/window_captions.h"

namespace {

constexpr int Margin = 8;
constexpr int HandTitleHeight = 26;  // the seat's name above its cards
// Sizes before zooming; PrintCustomHand passes them through Scale.
constexpr int CardStep = 18, SuitGap = 17, SuitRowStep = 36;
constexpr TColor LeaderYellow = 0x00FFFF;

}  // namespace

// The zoom is a function, asked at each scaling, so that a later change of zoom is seen without
// telling this widget.
TDealerHands::TDealerHands(QWidget* window, const TCustomDeal& deal, std::function<int()> zoom)
    : QWidget(window), Deal(deal), Zoom(std::move(zoom)) {
  // In seat order: North across the top, East in the right half, South across the bottom, West in
  // the left half.
  const std::array<QRect, 4> places{QRect(0, 0, DesignWidth, NorthHeight),
                                    QRect(DesignWidth / 2, NorthHeight, DesignWidth / 2, SideHeight),
                                    QRect(0, NorthHeight + SideHeight, DesignWidth, NorthHeight),
                                    QRect(0, NorthHeight, DesignWidth / 2, SideHeight)};
  for (int hand = North; hand <= West; ++hand) {
    auto* panel = DealHandPanels[size_t(hand)] = new QLabel(this);
    panel->setObjectName(QString::fromStdString("Hand" + SeatNameConst[size_t(hand)]));
    panel->setGeometry(places[size_t(hand)]);
    panel->setAutoFillBackground(true);
    panel->setLineWidth(2);
    // A QLabel has no click signal, so the mouse release is caught in eventFilter.
    panel->installEventFilter(this);
    QLabel* name = HandLabels[size_t(hand)] = new QLabel(panel);
    name->setObjectName(QString("Label%1").arg(hand + 1));
    SetFontSize(*name, 11, true);
    name->move(Margin, 4);
    QLabel* count = CountLabels[size_t(hand)] = new QLabel(panel);
    count->setObjectName(QString("Num%1").arg(hand + 1));
    SetFontSize(*count, 10);
    for (int slot = 0; slot < HandSlots; ++slot) {
      // The cards are children of the window, not of the panel, so they can be dragged beyond it;
      // their positions are therefore in the window's coordinates.
      TCustCard* card = CustCards[size_t(hand)][size_t(slot)] = new TCustCard(window, hand, slot);
      connect(card, &TCustCard::PutBack, this, Guarded([this, hand] { PrintCustomHand(hand); }));
      connect(card, &TCustCard::Dropped, this,
              Guarded([this, card](QPoint pointer, bool quick) { emit CardDropped(card, pointer, quick); }));
      connect(card, &TCustCard::Led, this, Guarded([this, card] { emit CardLed(card); }));
    }
  }
}

// Reports a release on a hand only while dealing. The event then goes on to the base class, so the
// panel still receives it.
bool TDealerHands::eventFilter(QObject* watched, QEvent* event) {
  return GuardedAnswer(true, [&] {
    if (event->type() == QEvent::MouseButtonRelease && PlayMode == DealingMode)
      for (int hand = North; hand <= West; ++hand)
        if (watched == DealHandPanels[size_t(hand)]) emit HandClicked(hand);
    return QWidget::eventFilter(watched, event);
  });
}

// The leader's yellow wins while the lead is chosen. Otherwise the grid colour marks a hand with
// too many cards, or the current hand while it is short; a current hand of exactly 13 looks like
// the others.
TColor TDealerHands::HandColor(int hand) const {
  const int theme = Options.BackgroundColor, cards = Seats[size_t(hand)]->TotalCards();
  if (PlayMode == LeadMode && hand == LeadSeat) return LeaderYellow;
  return cards > 13 || (hand == Deal.CurrHand && cards < 13) ? GridColorOf(theme) : FormColorOf(theme);
}

int TDealerHands::Scale(int value) const { return ScalePercent(value, Zoom()); }

void TDealerHands::PrintCustomHand(int hand) {
  TSeat& seat = *Seats[size_t(hand)];
  // The shape is counted afresh, then suits marked void are set to no cards, so that the mark does
  // not count as one. This must precede TotalCards below.
  seat.CalcShape();
  for (TSuitData& suit : seat.Suits)
    if (suit.Void) suit.Length = suit.SmallCount = 0;
  QLabel* panel = DealHandPanels[size_t(hand)];
  FillWithColor(*panel, HandColor(hand));
  const int cards = seat.TotalCards();
  // The frame shows the count: 12 cards look sunken, 13 flat and 14 raised.
  panel->setFrameStyle(QFrame::Panel | (cards < 13 ? QFrame::Sunken : cards == 13 ? QFrame::Plain : QFrame::Raised));
  const std::vector<TCardSlot> cells = Deal.HandSlotsOf(hand, BridgeFile ? BridgeFile->DealRec.Trump : spade);
  // The panel's geometry is relative to this widget; adding pos() gives the window's coordinates,
  // in which the cards are moved.
  const QRect box = panel->geometry().translated(pos());
  const int cardWidth = CardDeck ? CardDeck->CardWidth : Scale(62), step = Scale(CardStep);
  const int top = box.top() + Scale(HandTitleHeight);
  std::vector<QPoint> places;
  if (hand == North || hand == South) {
    // a void mark stands apart from the cards on either side: it covers no card's face, and the
    // next suit's cards do not cover its word
    const auto advance = [&](size_t i) {
      // With a card width of 62 and no zoom, the next card of a suit is 18 further, the first of
      // another suit 18 + 17 = 35, and a void mark beside another suit 62 + 17 = 79.
      const bool voidMark = cells[i - 1].Rank == VoidRank || cells[i].Rank == VoidRank;
      return (voidMark ? cardWidth : step) + (cells[i].Suit != cells[i - 1].Suit ? Scale(SuitGap) : 0);
    };
    int width = 0;
    for (size_t i = 1; i < cells.size(); ++i) width += advance(i);
    // Centres the row. The width runs from the first left edge to the last, so one card is added:
    // 13 cards in four suits take 12 * 18 + 3 * 17 + 62 = 329.
    int x = box.left() + (box.width() - (cells.empty() ? 0 : width + cardWidth)) / 2;
    for (size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) x += advance(i);
      places.emplace_back(x, top);
    }
  } else {
    places.resize(cells.size());
    // rows by suit position, so that a suit keeps its row as cards come and go; the void marks
    // share the last row side by side, where no row below covers their word
    const int trump = BridgeFile ? BridgeFile->DealRec.Trump : spade;
    int row = 0, voids = 0;
    for (int position = 0; position < 4; ++position) {
      // Passes DealingMode whatever PlayMode is, so that the rows keep their order when bidding
      // starts.
      const TSuit suit = SuitAtPosition(hand, position, DealingMode, trump);
      // A void suit uses up no row, while a suit that is merely empty so far keeps its own.
      if (seat.Suits[size_t(suit)].Void) continue;
      std::vector<size_t> inSuit;
      for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i].Suit == suit) inSuit.push_back(i);
      const int room = box.width() - 2 * Margin - cardWidth, n = int(inSuit.size());
      // A long suit is squeezed to fit: with room for 180, 13 cards step by 180 / 12 = 15 instead
      // of 18. A single card skips the division, which would be by zero.
      const int rowStep = n > 1 ? std::min(step, room / (n - 1)) : step;
      for (int k = 0; k < n; ++k)
        places[inSuit[size_t(k)]] = QPoint(box.left() + Scale(Margin) + k * rowStep, top + row * Scale(SuitRowStep));
      ++row;
    }
    // Here row is the number of suits not void, so with two voids both marks stand in the third
    // row.
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i].Rank == VoidRank)
        places[i] = QPoint(box.left() + Scale(Margin) + voids++ * (cardWidth + Scale(CardStep)), top + row * Scale(SuitRowStep));
  }
  // Cell and slot share an index, so HandSlotsOf must give no more than HandSlots cells.
  for (int slot = 0; slot < HandSlots; ++slot) {
    TCustCard* card = CustCards[size_t(hand)][size_t(slot)];
    if (size_t(slot) >= cells.size()) {
      card->hide();
      continue;
    }
    card->SetSuit(cells[size_t(slot)].Suit);
    card->SetRank(cells[size_t(slot)].Rank);
    card->LoadImage();
    card->move(places[size_t(slot)]);
    // Raised in slot order, so that each card overlaps the one before and leaves its left edge in
    // sight.
    card->raise();
    card->setVisible(cells[size_t(slot)].Rank != VoidRank || Deal.ShowVoidMarks);
    card->update();
  }
  // the void marks over the cards of the rows above them
  for (size_t slot = 0; slot < cells.size(); ++slot)
    if (cells[slot].Rank == VoidRank) CustCards[size_t(hand)][slot]->raise();
  LabelHand(hand);
}

void TDealerHands::LabelHand(int hand) {
  QLabel* count = CountLabels[size_t(hand)];
  count->setText(QString::fromStdString(CardLabel(Seats[size_t(hand)]->TotalCards())));
  count->adjustSize();
}

// Two to four cards have a text of their own, for languages with a separate plural for small
// numbers; 1 gives "1 Card" and 3 "3 Cards" in English.
std::string TDealerHands::CardLabel(int count) const {
  const std::string word = count == 0   ? CaptionText(DealerTexts, "Card0", "Cards")
                           : count == 1 ? CaptionText(DealerTexts, "Card1", "Card")
                           : count <= 4 ? CaptionText(DealerTexts, "CardFew", "Cards")
                                        : CaptionText(DealerTexts, "CardsMany", "Cards");
  return IntToStr(count) + " " + word;
}

void TDealerHands::ShowSeatNames() {
  for (int hand = North; hand <= West; ++hand) {
    QLabel* name = HandLabels[size_t(hand)];
    name->setText(QString::fromStdString(SeatNames[size_t(hand)]));
    // The label must take its new size first, since the count is placed 25 pixels beyond its right
    // edge.
    name->adjustSize();
    CountLabels[size_t(hand)]->move(name->x() + name->width() + 25, name->y() + 2);
    LabelHand(hand);
  }
}

void TDealerHands::ShowCurrHand(int oldHand, int newHand) {
  // The old hand is painted first, so that a hand given as both ends in the current colour.
  FillWithColor(*DealHandPanels[size_t(oldHand)], FormColorOf(Options.BackgroundColor));
  FillWithColor(*DealHandPanels[size_t(newHand)], GridColorOf(Options.BackgroundColor));
}

void TDealerHands::EnableOneHand(int hand, bool on) {
  for (TCustCard* card : CustCards[size_t(hand)]) card->setEnabled(on);
}

// The edges are read from the present geometry at each call, so they follow a move or a change of
// zoom.
TDropAreas TDealerHands::DropAreas() const {
  const QPoint table = pos();
  return {.MiddleLeft = table.x(),
          .BottomTop = table.y() + height(),
          .RightLeft = table.x() + width(),
          .WestTop = table.y() + DealHandPanels[West]->y(),
          .SouthTop = table.y() + DealHandPanels[South]->y(),
          .EastLeft = DealHandPanels[East]->x()};
}
