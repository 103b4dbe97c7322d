/*
 * Zooms a dialog together with its buttons, and the card deck when there is one.
 */
#include "mainwindow/dialog_zoom.h"

#include "display/bc_button.h"
#include "display/card_deck.h"
#include "display/window_zoom.h"

void ApplyDialogZoom(QWidget* form, int& applied, int zoom) {
  ZoomForm(form, applied, zoom);
  ZoomButtons(form, applied);
}

void SetDeckZoom(int zoom) {
  if (CardDeck) CardDeck->SetScreenPct(zoom);
}
