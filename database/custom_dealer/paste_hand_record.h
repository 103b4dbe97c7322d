#pragma once
// The custom dealer's paste of a hand record: a PBN deal, or the four hands of a hand record written
// with suit symbols or laid out in lines. The window hands over the clipboard's text; the cards go to
// the hands through the dealer's own placement.
#include <functional>
#include <string_view>

#include "core/deal_record.h"
#include "core/seats.h"

// What a paste changes in the dealer.
struct TPasteTarget {
  // The dealer's DealCard(seat, suit, rank) for rank index 2..14; it refuses a card any hand holds
  // and a full hand, without a message or a tone while Quiet is set.
  std::function<void(THand seat, TSuit suit, int rank)> DealCard;
  // The dealer's ResetCustomHands: hands, deck and display rebuilt from the saved holdings.
  std::function<void()> ResetCustomHands;
  // The dealer's Quiet, set while the text readers place cards and cleared when the paste ends;
  // may be null when DealCard is quiet by itself.
  bool* Quiet = nullptr;
};

// The paste command on the clipboard's text: the chosen reader, then the test that all 52 cards are
// placed, each suit once, thirteen to a hand. A deal tag copied from a PBN file is read by its value.
// A PBN deal goes into record (SetDeal) and becomes the saved holdings, and replaces all four hands;
// an invalid one places nothing. One whose unknown hands are "-" places the hands it gives, leaving
// the others empty. The text readers add to what the hands hold. The problems are told
// in one message; the result is their count, and when it is not 0 the caller puts the hands back as
// they were before the paste (the text readers may have placed some cards).
int PasteHandRecord(std::string_view clipboardText, TFillRecord& record, const TPasteTarget& target);
