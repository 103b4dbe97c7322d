// The Options command of the main window: the options dialog, and what its OK changes at once.
#include "core/options.h"
#include "core/program_values.h"
#include "database/bridge_file.h"
#include "display/card_deck.h"
#include "display/program_options.h"
#include "mainwindow/dialogs/get_dd_options.h"
#include "mainwindow/window/card_play.h"
#include "mainwindow/window/long_lived_windows.h"
#include "mainwindow/window/vortanix_window.h"

void TVortanix::Options1Click() {
  const std::string fixedBefore = BridgeFile ? FixedPlayerName : std::string();
  if (GetDDOptions->exec() != 1) return;  // anything but OK changes nothing
  if (!CardDeck || CardDeck->DeckStyle != Options.CardStyle) RemakeCardDeck();
  CardPlay->SlidingFromOptions();
  SaveOptions();
  SetColors();
  RezoomPending = true;
  if (BridgeFile && BridgeFile->DealList.Count() > 0) {
    // A new fixed player rebuilt the Player table: the list starts again at its first deal.
    BridgeFile->CountSelection();
    const std::string id = FixedPlayerName != fixedBefore ? BridgeFile->MinID : BridgeFile->DealRec.ID;
    BridgeFile->OpenDeals(BridgeFile->DealList, "ID, Deal", BridgeFile->Filter, BridgeFile->OrderBy);
    if (!BridgeFile->DealList.Locate("ID", id)) BridgeFile->DealList.First();
    if (!BridgeFile->DealList.Eof()) {
      DDChangesDealID.clear();
      AuctionEditID.clear();
      NextDealClick(QString());
    }
  }
  FormResize();
}
