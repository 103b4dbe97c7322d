/*
 * Shows the deal's deck as buttons and passes clicks on as CardClicked, without changing the deal,
 * which it holds by const reference and which must outlive it. Whoever changes the model has to
 * call RefreshDeck, as nothing here watches it.
 */
#include "acquisition/dealer_deck.h"

#include <QLabel>

#include "core/seats.h"
#include "core/suit_marks.h"
#include "core/theme_colors.h"
#include "display/color_values.h"
#include "display/command_slot.h"
#include "display/dialog_frame.h"
#include "display/panel_button.h"
#include "display/widget_fields.h"

TDealerDeck::TDealerDeck(QWidget* parent, const TCustomDeal& deal) : QWidget(parent), Deal(deal) {
  setGeometry(0, 0, parent->width(), DesignHeight);  // the buttons take their places from it
  for (int suit = club; suit <= spade; ++suit) {
    for (int rank = 0; rank <= 14; ++rank) {
      auto* button = CardButtons[size_t(suit)][size_t(rank)] = new TCardButton(this, suit, rank);
      button->setFocusPolicy(Qt::NoFocus);  // the dealer's keys reach it wherever the focus is
      // RankLetters is indexed up to 14, so it needs at least 14 characters: substr gives an empty
      // string at the very end and throws beyond it.
      button->SetCaption("!" + StrainLetters[size_t(suit)] + RankLetters.substr(size_t(rank), 1));
      button->setCursor(Qt::PointingHandCursor);
      connect(button, &TPanelButton::Click, this,
              Guarded([this, button] { emit CardClicked(button->Suit, button->Rank); }));
    }
    const TCardButton* voidButton = CardButtons[size_t(suit)][VoidRank];
    QLabel* marker = SuitMarkers[size_t(suit)] = new QLabel(QString::fromStdString(SuitSymbols[size_t(suit)]), this);
    marker->setObjectName(QString::fromStdString("Pan" + StrainLetters[size_t(suit)]));
    QFont font("Arial.ttf");
    font.setPointSize(16);
    marker->setFont(font);
    marker->setAlignment(Qt::AlignCenter);
    // Placed from the void button, 7 pixels below it and of equal size, so the suit's buttons must
    // be made first.
    marker->setGeometry(voidButton->x(), voidButton->y() + voidButton->height() + 7, voidButton->width(),
                        voidButton->height());
    marker->setVisible(suit == spade);
  }
}

// A taken card stays disabled even if the model has it enabled.
void TDealerDeck::RefreshDeck() {
  for (int suit = club; suit <= spade; ++suit)
    for (int rank = 0; rank <= 14; ++rank) {
      TCardButton* button = CardButtons[size_t(suit)][size_t(rank)];
      const TDeckCard& card = Deal.Deck[size_t(suit)][size_t(rank)];
      button->Taken = card.Taken;
      button->DealtTo = card.DealtTo;
      button->setEnabled(card.Enabled && !card.Taken);
    }
}

void TDealerDeck::ShowCurrSuit(int oldSuit, int newSuit, bool shown) {
  // The old marker is hidden first, so that the right one shows when both suits are the same.
  SuitMarkers[size_t(oldSuit)]->hide();
  SuitMarkers[size_t(newSuit)]->setVisible(shown);
}

void TDealerDeck::SetColors(TColor table) {
  FillWithColor(*this, table);
  // the sign keeps its suit's colour: on a ground of its own where the table would take its hue
  for (int suit = club; suit <= spade; ++suit) {
    QLabel& marker = *SuitMarkers[size_t(suit)];
    const TSignInk ink = SignInkOn(table, SuitColor(suit));
    SetTextColor(marker, ToQColor(ink.Ink));
    // Without a ground of its own the marker must stop filling, or the ground from an earlier
    // table colour would remain.
    if (ink.Ground)
      FillWithColor(marker, *ink.Ground);
    else
      marker.setAutoFillBackground(false);
  }
}

void TDealerDeck::HideSuitMarkers() {
  for (QLabel* marker : SuitMarkers) marker->hide();
}
