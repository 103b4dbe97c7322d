/*
 * Shows the four hands on the board: each TSeatDisplay drives thirteen card controls, with a text
 * grid for the hand when the deck style is 0. DealToPanels binds the controls to cards, ShowHand
 * picks the layout, and AnimatePlayedCard takes a played card to the trick spot, if need be
 * through the one slide this code keeps. BackPlaces, FaceUpPlaces and TrickSpot work out positions
 * from boxes that BoxOf gives in the owner window's coordinates. SeatDisplays must be filled
 * before SeatDisplay is called, which throws for a seat not made.
 */
#include "display/seat_display.h"

#include <QLabel>
#include <QTimer>
#include <algorithm>

#include "core/dd_position.h"
#include "core/hand_text.h"
#include "core/messages.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/program_state.h"
#include "core/range_error.h"
#include "display/bridge_grid.h"
#include "display/card_deck.h"
#include "display/command_slot.h"

std::array<std::unique_ptr<TSeatDisplay>, 4> SeatDisplays;
// Indexed by DisplayPos, the place on the screen, whereas SeatDisplays is indexed by the seat.
std::array<QPointer<TBridgeGrid>, 4> HandGrids;

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor UnmarkedPlayTint = 0xDDDDFB;  // a played card that was not a best card, letters style
// What a text grid's cell keeps beside its text: the grid's padding of 3 on each side, the
// painter's 2 before a left-aligned text, and 3 of air so that a mark stays clear of the next letter.
constexpr int HandTextCellPadding = 3 + 2 + 3 + 3;

TDeckFigures DeckFigures() {
  if (!CardDeck) return {};
  return {CardDeck->CardWidth, CardDeck->CardHeight, CardDeck->DeckStyle, CardDeck->ScreenPct()};
}

// The one slide of a played card that may be running; a new play ends it first.
struct TSlide {
  QPointer<TPanelCard> Card;
  std::array<TPlace, SlideSteps> Places{};
  // Index of the next place to take; SlideSteps means that no slide is running.
  int Done = SlideSteps;
  std::unique_ptr<QTimer> Timer;

  // One timer tick: the card moves to its next place. The slide ends after the last place, or at
  // once when the card has been deleted and the QPointer is null.
  void Step() {
    if (Card) {
      Card->move(Places[Done].Left, Places[Done].Top);
      Card->update();
    }
    if (++Done >= SlideSteps || !Card) Stop();
  }
  void Stop() {
    Done = SlideSteps;
    if (Timer) Timer->stop();
  }
};
TSlide slide;

// The caller ends an earlier slide first, as AnimatePlayedCard does; otherwise that card would
// stay halfway. The timer is made on first use and then kept.
void StartSlide(TPanelCard* card, TPlace spot) {
  slide.Card = card;
  slide.Places = SlidePlaces({card->x(), card->y()}, spot);
  slide.Done = 0;
  if (!slide.Timer) {
    slide.Timer = std::make_unique<QTimer>();
    slide.Timer->setInterval(SlideStepMs);
    QObject::connect(slide.Timer.get(), &QTimer::timeout, Guarded([] { slide.Step(); }));
  }
  slide.Timer->start();
}

}  // namespace

TSeatDisplay::TSeatDisplay(THand seat, QWidget* owner, QWidget* handPanel) : Seat(seat), HandPanel(handPanel) {
  CheckRange(int(seat), 0, 3, "seat");
  if (!owner) throw RangeError("a seat's card controls need a window");
  for (int i = 1; i <= 13; ++i) {
    auto* card = new TPanelCard(owner);
    card->setObjectName(QStringLiteral("Card%1%2").arg(QString::fromStdString(SeatLetterConst[seat])).arg(i));
    // the controls' first state, which HandsAreDealt tells from a dealt card
    card->SetSuit(club);
    card->SetRank(2);
    card->hide();
    Cards[i] = card;
  }
}

TSeat& TSeatDisplay::Hand() const { return LiveSeat(Seat); }

QWidget* TSeatDisplay::Owner() const { return Cards[1] ? Cards[1]->parentWidget() : nullptr; }

// Gives a panel's box in the owner window's coordinates, however deep it is nested. pos() is
// relative to the parent, so the mapping starts there: a panel at (10, 20) in a parent at (100,
// 50) of the owner gives (110, 70).
TBox TSeatDisplay::BoxOf(const QWidget* panel) const {
  if (!panel) return {};
  const QWidget* owner = Owner();
  QPoint at = panel->pos();
  if (panel == owner)
    at = QPoint(0, 0);
  else if (owner && owner->isAncestorOf(panel))
    at = panel->parentWidget()->mapTo(owner, panel->pos());
  return {at.x(), at.y(), panel->width(), panel->height()};
}

// The controls still in the hand, in index order. PlayedControl returns 0 when no card is on the
// table, which matches no index since they run from 1 to 13.
std::vector<TPanelCard*> TSeatDisplay::HeldControls() const {
  const int onTable = PlayedControl();
  std::vector<TPanelCard*> held;
  for (int i = 1; i <= 13; ++i)
    if (Cards[i] && !Cards[i]->Played() && i != onTable) held.push_back(Cards[i]);
  return held;
}

void TSeatDisplay::DealToPanels(tTrump trump) {
  const std::vector<CardCode> cards = DealDisplayOrder(Hand(), trump);
  // With fewer than 13 cards the spare controls are marked as played, so that HeldControls and
  // thus both layouts pass over them. The dealt ones are shown later, by the layouts.
  for (int n = 1; n <= 13; ++n) {
    TPanelCard* c = Cards[n];
    if (!c) continue;
    if (n <= int(cards.size())) {
      const CardCode card = cards[n - 1];
      c->BindMark(CardMarkOf(Seat, card));
      c->SetSuit(SuitOfCard(card));
      c->SetRank(RankOfCard(card));
      c->setProperty("Tag", card);
      c->SetHiliteColor(White);
      c->SetPlayed(false);
      c->setEnabled(false);
    } else {
      c->BindMark(nullptr);
      c->SetPlayed(true);
      c->hide();
    }
  }
}

// In the text style this only shows or hides the grid; its letters are written by ShowHandText.
void TSeatDisplay::ShowHand() {
  const TSeat& seat = Hand();
  if (DeckStyleInUse() != 0) {
    if (seat.HandShown)
      LayoutCardsFaceUp();
    else
      LayoutCardsBack();
  } else if (TBridgeGrid* grid = HandGrids[seat.DisplayPos]) {
    grid->setVisible(seat.HandShown);
  }
  if (HandPanel) HandPanel->update();
}

void TSeatDisplay::LayoutCardsBack() {
  const TSeat& seat = Hand();
  if (TBridgeGrid* grid = HandGrids[seat.DisplayPos]) grid->hide();
  if (!CardDeck) return;
  if (DeckStyleInUse() == 0) {
    if (seat.HandShown) ShowHandText();
    return;
  }
  const TDeckFigures deck = DeckFigures();
  const std::vector<TPanelCard*> held = HeldControls();
  const std::vector<TPlace> places =
      BackPlaces(seat.DisplayPos, seat.TotalCards(), int(held.size()), BoxOf(HandPanel), BoxOf(BoardPanel), deck);
  for (size_t i = 0; i < held.size(); ++i) {
    TPanelCard* c = held[i];
    c->SetShowBack(true);
    c->setGeometry(places[i].Left, places[i].Top, deck.CardWidth, deck.CardHeight);
    c->LoadImage();
    c->raise();
    c->show();
  }
}

void TSeatDisplay::LayoutCardsFaceUp() {
  if (!CardDeck) return;
  if (DeckStyleInUse() == 0) {
    ShowHandText();
    return;
  }
  const TSeat& seat = Hand();
  const TDeckFigures deck = DeckFigures();
  for (int i = 1; i <= 13; ++i)
    if (Cards[i] && Cards[i]->size() != QSize(deck.CardWidth, deck.CardHeight))
      Cards[i]->resize(deck.CardWidth, deck.CardHeight);
  const std::vector<TPanelCard*> held = HeldControls();
  std::vector<TSuit> suits;
  for (const TPanelCard* c : held) suits.push_back(c->Suit());
  const std::vector<TPlace> places = FaceUpPlaces(seat, suits, BoxOf(HandPanel), BoxOf(BoardPanel), deck);
  for (size_t i = 0; i < held.size(); ++i) {
    TPanelCard* c = held[i];
    c->SetShowBack(false);
    c->SetPreselected(false);
    c->LoadTintedImage();
    c->raise();
    c->move(places[i].Left, places[i].Top);
    // shown here as the backs are: a hand laid out face up is a hand to see
    c->show();
    c->update();
  }
}

void TSeatDisplay::ShowHandText() {
  const TSeat& seat = Hand();
  if (!seat.HandShown) return;
  TBridgeGrid* grid = HandGrids[seat.DisplayPos];
  if (!grid) return;
  grid->setProperty("Tag", int(Seat));
  if (grid->ColCount() < 14) grid->SetColCount(14);
  if (grid->RowCount() < 4) grid->SetRowCount(4);
  const int zoom = CardDeck ? CardDeck->ScreenPct() : 0;
  const int handWidth = HandPanel ? HandPanel->width() : 0;
  const int width = HandTextColumnWidth(seat, handWidth, zoom);
  for (int col = 1; col <= 13; ++col) grid->SetColWidths(col, width);
  grid->SetColWidths(0, HandTextFirstColumnWidth(zoom));
  const THandText text = HandTextCells(seat, LanguageNo, [this](CardCode card) -> const TCardMark* {
    const int i = PanelOfCard(card);
    return i < 14 ? &Cards[i]->Mark() : nullptr;
  });
  for (const TCellText& cell : text.Cells) grid->SetCells(cell.Col, cell.Row, cell.Text);
  if (!text.Error.empty()) {
    ShowMessage(text.Error);
    return;
  }
  // a column takes its widest letter whole: a ten with its mark is wider than the rule's share
  grid->MeasureColumns();
  // HandTextCellPadding is 11, so with a width of 20 a letter measured at 14 makes the column 25,
  // while one at 8 needs 19 and keeps 20. The cells must be written before they are measured.
  for (int col = 1; col <= 13; ++col)
    grid->SetColWidths(col, std::max(width, grid->FormatOptions.CellWidths[col] + HandTextCellPadding));
  grid->show();
}

void TSeatDisplay::CalcTrickSpot() {
  TSeat& seat = Hand();
  const TPlace spot = TrickSpot(seat.DisplayPos, BoxOf(BoardPanel), DeckFigures());
  seat.SpotLeft = spot.Left;
  seat.SpotTop = spot.Top;
}

// Takes the played card out of the hand and to the trick spot. The earlier slide is ended first,
// so that its card stands at its goal. Without a played control nothing more happens.
void TSeatDisplay::AnimatePlayedCard(bool redraw) {
  EndCardSlide();
  const int i = PlayedControl();
  if (i == 0) return;
  TSeat& seat = Hand();
  TPanelCard* c = Cards[i];
  c->SetShowBack(false);
  // Stored so that later PlayedControl calls, also those inside ResetCardMarks and ShowHand below,
  // find the control by its card.
  seat.PlayedCard = c->CardCode();
  c->SetPlayed(true);
  c->setEnabled(false);
  c->SetPreselected(false);
  ResetCardMarks();
  CalcTrickSpot();
  const TPlace spot{seat.SpotLeft, seat.SpotTop};
  const int style = DeckStyleInUse();
  if (style == 0) {
    c->move(spot.Left, spot.Top);
    const TColor tint = c->DDBest() ? White : UnmarkedPlayTint;
    c->SetHiliteColor(tint);
    c->LoadTintedImage();
  } else if (seat.HandShown && redraw) {
    ShowHand();
  }
  if (SlidingCards == 0 || style == 0) {
    c->hide();
    c->move(spot.Left, spot.Top);
    c->show();
    c->update();
    return;
  }
  // Raised after ShowHand, whose layout raises the held cards. The card has not been moved yet, as
  // the slide starts from where it stands.
  c->raise();
  c->show();
  StartSlide(c, spot);
}

// A card can be played when the seat leads, when it is of the suit led, or when the seat holds
// none of that suit. Hidden controls and the card on the table stay disabled, and a false allow
// disables them all.
void TSeatDisplay::EnablePlayableCards(bool allow) {
  const TSeat& seat = Hand();
  const int onTable = PlayedControl();
  const bool voidInLed = (seat.Suits[SuitLed].Holding & FullSuitMask) == 0;
  for (int i = 1; i <= 13; ++i) {
    TPanelCard* c = Cards[i];
    if (!c) continue;
    c->setEnabled(allow && !c->isHidden() && i != onTable &&
                  (TrickPosition == 1 || c->Suit() == SuitLed || voidInLed));
  }
}

void TSeatDisplay::ResetCardMarks() {
  const int onTable = PlayedControl();
  for (int i = 1; i <= 13; ++i) {
    TPanelCard* c = Cards[i];
    if (!c) continue;
    c->MarkLabel->hide();
    if (i != onTable) c->SetHiliteColor(White);
    c->SetDDTricks(NoDDMark);
  }
}

void TSeatDisplay::ShowCardMarks() {
  for (int i = 1; i <= 13; ++i)
    if (Cards[i]) Cards[i]->MarkChanged();
}

// A card that is not found gives 1, the same as a find in the first control; PanelOfCard gives 14
// instead.
int TSeatDisplay::FindCardPanel(int rank, TSuit suit) const {
  for (int i = 1; i <= 13; ++i)
    if (Cards[i] && Cards[i]->Rank() == rank && Cards[i]->Suit() == suit) return i;
  return 1;
}

// Compares whole card codes, one bit for the rank joined with the suit number: rank 5 with suit
// number 1 gives 32 | 1 = 33. The result 14, one past the last control, means not found.
int TSeatDisplay::PanelOfCard(CardCode card) const {
  for (int i = 1; i <= 13; ++i)
    if (Cards[i] && ((1 << Cards[i]->Rank()) | Cards[i]->Suit()) == card) return i;
  return 14;
}

bool TSeatDisplay::PanelShowsCard(TSuit suit, int rank, int index) const {
  CheckRange(index, 1, 13, "card control");
  return Cards[index] && Cards[index]->Suit() == suit && Cards[index]->Rank() == rank;
}

// Finds the control of the card on the table, or 0. A stored PlayedCard decides; without one,
// PlayedPanel leads to the card through CardMarks, which counts from 0, so panel 5 reads entry 4.
// The search then goes by card, so the result need not equal PlayedPanel.
int TSeatDisplay::PlayedControl() const {
  const TSeat& seat = Hand();
  if (seat.PlayedPanel == 0) return 0;
  CardCode card = seat.PlayedCard;
  if (card == 0 && seat.PlayedPanel <= 13) card = CardMarks[Seat][seat.PlayedPanel - 1].Card;
  const int i = card ? PanelOfCard(card) : 14;
  return i < 14 ? i : 0;
}

TSeatDisplay& SeatDisplay(int seat) {
  CheckRange(seat, 0, 3, "seat");
  if (!SeatDisplays[seat]) throw RangeError("the seats' card controls are not made");
  return *SeatDisplays[seat];
}

int PanelOfCardToPlay(CardCode card) {
  if (card == 0) return 14;
  const TSeatDisplay& seat = SeatDisplay(SeatToPlay);
  for (int i = 1; i <= 13; ++i)
    if (seat.PanelShowsCard(SuitOfCard(card), RankOfCard(card), i)) return i;
  return 14;
}

void ClearAllCardMarks() {
  for (auto& seat : SeatDisplays)
    if (seat) seat->ResetCardMarks();
}

bool HandsAreDealt() {
  if (!SeatDisplays[North]) return false;
  const TSeatDisplay& north = *SeatDisplays[North];
  // Two controls are tested because a dealt two of clubs looks like the first state, and only one
  // of them can hold that card.
  for (int i : {12, 13}) {
    const TPanelCard* c = north.Cards[i];
    if (c && (c->Suit() != club || c->Rank() != 2)) return true;
  }
  return false;
}

void HideAllHandCards() {
  for (auto& seat : SeatDisplays) {
    if (!seat) continue;
    for (int i = 1; i <= 13; ++i)
      if (seat->Cards[i]) seat->Cards[i]->hide();
    if (seat->HandPanel) seat->HandPanel->update();
  }
}

void ExposeDummy(int declarer) {
  const THand dummy = PartnerOf(declarer);
  // Set before ShowHand, which chooses faces or backs by it, and set even when the seat has no
  // display.
  LiveSeat(dummy).HandShown = true;
  if (SeatDisplays[dummy]) SeatDisplays[dummy]->ShowHand();
}

bool EndCardSlide() {
  // A running slide jumps to its last place; the result tells whether there was one.
  if (slide.Done >= SlideSteps) return false;
  if (slide.Card) {
    slide.Card->move(slide.Places.back().Left, slide.Places.back().Top);
    slide.Card->update();
  }
  slide.Stop();
  return true;
}

bool CardSlideRunning() { return slide.Done < SlideSteps; }

void ResetSeatDisplays() {
  slide.Stop();
  slide.Card = nullptr;
  slide.Timer.reset();
  SeatDisplays = {};
  HandGrids = {};
}
[[maybe_unused]] const bool seatDisplaysJoined = JoinProgramReset(ResetSeatDisplays);
