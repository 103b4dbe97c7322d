#include "mainwindow/window/table_hands.h"

#include <QFrame>
#include <QLabel>

#include "core/hand_seats.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/seats.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "display/card_deck.h"
#include "display/fitted_text.h"
#include "display/seat_display.h"
#include "mainwindow/panels/design_places.h"

namespace {

// Face up by suits (in the letters style as text) or as overlapping backs.
void LayOutSeat(TSeatDisplay& display) {
  if (LiveSeat(display.Seat).HandShown)
    display.LayoutCardsFaceUp();
  else
    display.LayoutCardsBack();
  if (display.HandPanel) display.HandPanel->update();
}

// Whether a seat's hand is face up before or during the play.
bool HandFaceUp(const TSeat& seat, const TFillRecord& rec) {
  if (Options.Show4Hands) return true;
  const THand dummy = PartnerOf(rec.DeclarerSeat);
  if (seat.Seat == dummy && CardsPlayed == 0) return false;  // dummy goes down after the lead
  switch (seat.DisplayPos) {
    case 2: return true;
    case 0: return SameSide(seat.Seat, rec.DeclarerSeat);
    default: return seat.Seat == dummy;
  }
}

}  // namespace

TTableHands::TTableHands(const TPanels& panels, const int& zoom) : Panels(panels), Zoom(zoom) {}

void TTableHands::SetUpSeatDisplays() {
  for (int seat = North; seat <= West; ++seat) {
    LiveSeat(seat).DisplayPos = seat;
    HandGrids[seat] = Panels.HandGrids[seat];
    SeatDisplays[seat] = std::make_unique<TSeatDisplay>(THand(seat), Panels.ClientArea, Panels.HandPanels[seat]);
    // The panels lie over the cards, seen through, so that the seat strips stay readable where
    // a side hand's cards reach the panel's bottom.
    Panels.HandPanels[seat]->setAutoFillBackground(false);
    Panels.SeatStrips[seat]->setAutoFillBackground(true);
  }
}

void TTableHands::RaiseHandPanels() {
  const bool cards = DeckStyleInUse() != 0;
  for (int pos = 0; pos < 4; ++pos) {
    QWidget* panel = Panels.HandPanels[pos];
    // the cards beneath take the mouse; the text grids are the panel's own
    panel->setAttribute(Qt::WA_TransparentForMouseEvents, cards);
    panel->raise();
    QLabel* strip = Panels.SeatStrips[pos];
    FitSeatStrip(pos);
    if (pos == 1 || pos == 3) {
      // A side hand's four suit rows end up to 6 pixels below the table's height: its strip stands
      // under them, not over the last row.
      panel->resize(panel->width(), Panels.Table->height() + ZoomMargin(8 + 20, Zoom));
      strip->move(strip->x(), panel->height() - ZoomMargin(20, Zoom));
    }
  }
}

void TTableHands::ArrangeSeats() {
  // From the viewer clockwise: bottom, left, top, right.
  static constexpr int positions[] = {2, 3, 0, 1};
  const TFillRecord& rec = BridgeFile->DealRec;
  for (int i = 0; i < 4; ++i) {
    const THand seat = THand((ViewSeat + i) % 4);
    TSeat& hand = LiveSeat(seat);
    hand.DisplayPos = positions[i];
    SeatDisplay(seat).HandPanel = Panels.HandPanels[hand.DisplayPos];
    SeatDisplay(seat).CalcTrickSpot();
    hand.Trump = rec.Trump;
    hand.EvaluateHand();
  }
  for (QLabel* strip : Panels.SeatStrips) strip->hide();
  StripTexts = {SeatLabel(PartnerOf(ViewSeat)), SeatLabel(PrevSeat(ViewSeat)), SeatLabel(ViewSeat),
                SeatLabel(NextSeat(ViewSeat))};
  for (int pos = 0; pos < 4; ++pos) FitSeatStrip(pos);
}

void TTableHands::FitSeatStrip(int pos) {
  QLabel* strip = Panels.SeatStrips[pos];
  const int room = Panels.HandPanels[pos]->width() - strip->x(), margin = ZoomMargin(8, Zoom);
  if (!StripTexts[pos].Whole().empty()) ShowFitted(*strip, StripTexts[pos], room - margin);
  strip->resize(std::min(room, strip->sizeHint().width() + margin), strip->height());
}

void TTableHands::Show4Hands() {
  if (!BridgeFile || !BridgeFile->DealRec.Valid) return;
  const TFillRecord& rec = BridgeFile->DealRec;
  const bool dealt = HandsAreDealt();
  for (int seat = North; seat <= West; ++seat) {
    TSeatDisplay& display = SeatDisplay(seat);
    TSeat& hand = LiveSeat(seat);
    for (int i = 1; i <= 13; ++i)
      if (display.Cards[i]) display.Cards[i]->setVisible(DeckStyleInUse() != 0 && !display.Cards[i]->Played());
    hand.HandShown = HandFaceUp(hand, rec);
    if (TBridgeGrid* grid = HandGrids[hand.DisplayPos]) grid->setVisible(hand.HandShown && DeckStyleInUse() == 0);
    if (dealt) LayOutSeat(display);
    Panels.SeatStrips[hand.DisplayPos]->show();
  }
  RaiseHandPanels();
  Panels.Window->update();
}

void TTableHands::LayoutSeatCards(THand Seat) { LayOutSeat(SeatDisplay(Seat)); }

void TTableHands::PlaceSeatHand(int displayPos) {
  for (int seat = North; seat <= West; ++seat) {
    if (!SeatDisplays[seat] || LiveSeat(seat).DisplayPos != displayPos) continue;
    SeatDisplays[seat]->CalcTrickSpot();
    if (BridgeFile && BridgeFile->DealRec.Valid && HandsAreDealt()) LayOutSeat(*SeatDisplays[seat]);
  }
  RaiseHandPanels();
}

void TTableHands::RedrawHandBacks() {
  if (!BridgeFile || DeckStyleInUse() == 0) return;
  for (int seat = North; seat <= West; ++seat)
    if (SeatDisplays[seat] && !LiveSeat(seat).HandShown && HandsAreDealt()) SeatDisplays[seat]->LayoutCardsBack();
}

TNamedText TTableHands::SeatLabel(THand seat) const {
  const TFillRecord& rec = BridgeFile->DealRec;
  TNamedText label{SeatNames[seat], "", ""};
  if (const std::string& name = rec.PlayerNames[seat]; name != SeatNameConst[seat]) {
    label.Before += name == "-" ? "   " : " - ";
    label.Name = ShortenName(name);
  }
  if (Options.DisplayHCP) label.After = "  [" + IntToStr(LiveSeat(seat).HCP) + "]";
  return label;
}
