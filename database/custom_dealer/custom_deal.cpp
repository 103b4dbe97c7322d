/*
 * Runs the dealing of cards by hand: it moves cards between a deck of buttons and the four hands
 * in Seats and keeps a log for taking placements back. A key goes through KeyUp to DealCard, which
 * tests the card, lets AddCard change the hand and then brings deck and log into line. Hands and
 * deck overlap in what they record, so the hand changes first and RefreshSmallCards, which counts
 * from the hands, runs after it. Undo finds a card through the holder noted in its deck entry. The
 * screen hears of changes through the View hooks, which may be unset.
 */
#include "database/custom_dealer/custom_deal.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <optional>
#include <utility>

#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/platform.h"
#include "core/range_error.h"
#include "core/table_layout.h"

namespace {

constexpr TLang Danish = 1, Norwegian = 2, Swedish = 4;
constexpr int HandCards = 13;

TSuitData& SuitOf(int hand, int suit) { return Seats[hand]->Suits[suit]; }

int CountOf(RankMask mask) { return std::popcount(mask & FullSuitMask); }

void CheckPlace(int hand, int suit, int rank) {
  CheckRange(hand, 0, 3, "hand");
  CheckRange(suit, 0, 3, "suit");
  CheckRange(rank, 0, 14, "rank index");
}

template <typename Hook, typename... Args>
void Call(const Hook& hook, Args... args) {
  if (hook) hook(args...);
}

// The rank a letter names: the honour letters the deck shows in the language (a lower-case "k" is
// the Norwegian and Swedish knave, K their king), then the English ones where the Scandinavian
// letters do not stand instead; -1 for none.
int LetterRank(char c, TLang lang) {
  const std::string& honours = HonorLetterTable[lang < 10 ? lang : 0];
  // The knave is tested first, so where the table has a lower-case "k" that key gives 11 before
  // the king's K can match it.
  for (int i = 0; i < 4; ++i) {
    const char h = honours[size_t(i)];
    if (h == 'k' ? c == 'k' : std::toupper((unsigned char)c) == h) return 11 + i;
  }
  const bool scandinavian = lang == Danish || lang == Norwegian || lang == Swedish;
  switch (std::toupper((unsigned char)c)) {
    case 'T': return 10;
    case 'X': return SmallRank;
    case 'K': return 13;
    case 'J': return scandinavian ? -1 : 11;
    case 'Q': return scandinavian ? -1 : 12;
    case 'A': return scandinavian ? -1 : 14;
    default: return -1;
  }
}

// The rank index a key names, -1 for none.
int KeyRank(const TDealerKeyPress& key, TLang lang) {
  // With NumLock off the number pad sends these keys in place of its digits: Insert for 0, Down
  // for 2, up to PageUp for 9. End, the pad's 1, begins a ten and so gives 10.
  switch (key.Key) {
    case TDealerKey::Insert: return VoidRank;
    case TDealerKey::Down: return 2;
    case TDealerKey::PageDown: return 3;
    case TDealerKey::Left: return 4;
    case TDealerKey::Clear: return 5;
    case TDealerKey::Right: return 6;
    case TDealerKey::Home: return 7;
    case TDealerKey::Up: return 8;
    case TDealerKey::PageUp: return 9;
    case TDealerKey::End: return 10;
    case TDealerKey::NumLock: return 11;
    case TDealerKey::Char: break;
    default: return -1;
  }
  const char c = key.Char;
  if (c >= '2' && c <= '9') return c - '0';
  if (c == '0') return VoidRank;
  // The "=" key gives "+" with Shift, and the number pad's "+" is a ten as well.
  if (c == '1' || c == '=' || c == '+') return 10;
  if (key.Keypad) {
    // Together with NumLock as 11 these keys give the four honours; away from the number pad the
    // same characters go on to LetterRank.
    if (c == '/') return 12;
    if (c == '*') return 13;
    if (c == '-') return 14;
  }
  return LetterRank(c, lang);
}

bool IsChar(const TDealerKeyPress& key, char c) { return key.Key == TDealerKey::Char && key.Char == c; }

}  // namespace

// The order of the tests matters: Escape closes even during the bidding, and the bidding then
// stops every key but Backspace before it can reach the deck.
TDealerKeyAction DealerKeyAction(const TDealerKeyPress& key, const TDealerKeyPress& previous, TLang lang,
                                 bool bidding) {
  using A = TDealerAction;
  if (key.Key == TDealerKey::Escape) return {A::Close};
  if (key.Key == TDealerKey::PrintScreen || key.ZoomKey) return {};
  if (bidding) return key.Key == TDealerKey::Backspace ? TDealerKeyAction{A::TakeBackCall} : TDealerKeyAction{};
  // V pastes unless the deck shows it on a card (the French knave, the Dutch queen); Ctrl+V always
  if (key.Key == TDealerKey::Char && std::toupper((unsigned char)key.Char) == 'V' &&
      (key.Ctrl || LetterRank('V', lang) < 0))
    return {A::Paste};
  // A ten typed as two keys, "1" "0" or, with NumLock off, End Insert: the second key is not a void.
  if ((key.Key == TDealerKey::Insert && previous.Key == TDealerKey::End) || (IsChar(key, '0') && IsChar(previous, '1')))
    return {A::TenFinished};
  switch (key.Key) {
    case TDealerKey::F2: return {A::Clear};
    case TDealerKey::F3: return {A::FinishDealing};
    case TDealerKey::F5: return {A::Help};
    case TDealerKey::Backspace: return {A::Undo};
    case TDealerKey::Tab:
    case TDealerKey::Delete: return {A::NextHand};
    case TDealerKey::Space: return {A::NextSuit};
    default: break;
  }
  // The number pad's decimal key gives "," in some layouts.
  if (IsChar(key, '.') || (key.Keypad && IsChar(key, ','))) return {A::NextHand};
  if (IsChar(key, ' ')) return {A::NextSuit};
  const int rank = KeyRank(key, lang);
  if (rank >= 0) return {A::PlaceCard, rank};
  return {};
}

// EastLeft is measured from MiddleLeft, not from the window: with 200 and 150 the middle row
// divides at 350, so 349 is West and 350 is East.
int DropTargetHand(int left, int top, const TDropAreas& areas) {
  if (left < areas.MiddleLeft || top > areas.BottomTop || left > areas.RightLeft) return NoHolder;
  if (top < areas.WestTop) return North;
  if (top > areas.SouthTop) return South;
  if (left < areas.MiddleLeft + areas.EastLeft) return West;
  return East;
}

bool TCustomDeal::HandFull(int hand) const {
  const int cards = Seats[hand]->TotalCards(), voids = Seats[hand]->VoidSuits();
  return cards - voids == HandCards + 1 || cards + voids >= HandSlots;
}

// Asks the hands and not the deck, because RefreshSmallCards also marks twos to nines as taken
// that no hand holds.
bool TCustomDeal::HeldByAnyHand(int suit, int rank) const {
  return std::any_of(Seats.begin(), Seats.end(), [&](const auto& seat) { return seat->Suits[suit].HasCard(rank); });
}

int TCustomDeal::SmallCardsPlaced(int suit) const {
  int placed = 0;
  for (const auto& seat : Seats) placed += seat->Suits[suit].SmallCardCount();
  return placed;
}

// The fresh entry also forgets the holder, while InHand leaves DealtTo as it is.
void TCustomDeal::InDeck(int suit, int rank) { Deck[suit][rank] = TDeckCard{}; }

void TCustomDeal::InHand(int suit, int rank) {
  Deck[suit][rank].Taken = true;
  Deck[suit][rank].Enabled = false;
}

// Once all eight small cards of the suit are accounted for, neither "x" nor a free two to nine can
// be placed; below eight they all can. The "x" button keeps its holder, so that a placeholder can
// be taken back.
void TCustomDeal::RefreshSmallCards(int suit) {
  // Three named small cards and five placeholders make eight; the "x" and the five small cards
  // that no hand names then leave the deck until one is taken back.
  const bool full = SmallCardsPlaced(suit) >= SmallCardsPerSuit;
  if (full) {
    InHand(suit, SmallRank);
  } else {
    Deck[suit][SmallRank].Taken = false;
    Deck[suit][SmallRank].Enabled = true;
  }
  for (int rank = 2; rank <= 9; ++rank) {
    if (HeldByAnyHand(suit, rank)) continue;
    if (full)
      InHand(suit, rank);
    else
      InDeck(suit, rank);
  }
}

void TCustomDeal::SetEnable() {
  for (int suit = club; suit <= spade; ++suit) {
    TDeckCard& x = Deck[suit][SmallRank];
    x.Enabled = SmallCardsPlaced(suit) < SmallCardsPerSuit;
    if (x.Enabled) x.Taken = false;
  }
}

void TCustomDeal::AfterChange(int hand) {
  Call(View.DrawHand, hand);
  OfferPaste(false);
  SetEnable();
}

void TCustomDeal::OfferPaste(bool on) {
  PasteOffered = on;
  Call(View.EnablePaste, on);
}

void TCustomDeal::LogPlacement(int entry) {
  // UnDealCard can carry the count below zero, so the log starts again from 1: a count of -3 gives
  // max(-2, 1) = 1.
  UndoCount = std::max(UndoCount + 1, 1);
  if (UndoCount > UndoLogSize) {
    // A full log loses its oldest entry: the rotation brings it to the last slot, where the new
    // one overwrites it. Replaced moves in step, since a snapshot belongs to the log entry of the
    // same index.
    std::rotate(UndoLog.begin(), UndoLog.begin() + 1, UndoLog.end());
    std::rotate(Replaced.begin(), Replaced.begin() + 1, Replaced.end());
    UndoCount = UndoLogSize;
  }
  UndoLog[UndoCount - 1] = entry;
  Replaced[UndoCount - 1].reset();
}

// Puts back the log from before the change, which the returned cards have counted down, and adds
// one entry for the whole change. The snapshot is stored after LogPlacement, because that empties
// the slot.
void TCustomDeal::HandsReplaced(const TSnapshot& before) {
  UndoLog = before.UndoLog;
  Replaced = before.Replaced;
  UndoCount = before.UndoCount;
  LogPlacement(ReplacedEntry);
  Replaced[UndoCount - 1] = std::make_shared<const TSnapshot>(before);
}

// A void mark on a suit the hand holds cards or placeholders of returns them: the change of the
// hand is taken back as a whole.
bool TCustomDeal::ReturnsCards(int hand, int suit, int rank) const {
  const TSuitData& data = SuitOf(hand, suit);
  return rank == VoidRank && (data.Holding != 0 || data.SmallCount > 0);
}

void TCustomDeal::ShowError(int code) const {
  switch (code) {
    case 1: ShowMessage(Msg("scd_handfull", "You must delete some cards from this hand before adding another")); break;
    case 2: ShowMessage(Msg("scd_dealproblem", "Dealing problem!")); break;
    case 3: ShowMessage(Msg("scd_alreadydealt", "This card has already been dealt!")); break;
    default: ShowMessage(IntToStr(code));
  }
}

bool TCustomDeal::DealCard(int hand, int suit, int rank) {
  CheckPlace(hand, suit, rank);
  ShowVoidMarks = true;
  int refusal = 0;
  if (HandFull(hand)) {
    refusal = 1;
  } else if (rank == VoidRank && Seats[hand]->VoidSuits() >= 2) {
    refusal = 2;
    InDeck(suit, VoidRank);
  } else if (rank != VoidRank && (Deck[suit][rank].Taken || (rank >= 2 && HeldByAnyHand(suit, rank)))) {
    // Out of the deck also covers the free twos to nines once eight small cards are accounted for.
    refusal = 3;
  }
  if (refusal) {
    if (!Quiet) ShowError(refusal);
    return false;
  }
  // Has to be taken before AddCard, which gives the suit's cards back at once.
  const std::optional<TSnapshot> before = ReturnsCards(hand, suit, rank) ? std::optional(Snapshot()) : std::nullopt;
  AddCard(hand, suit, rank);
  Deck[suit][rank].DealtTo = hand;
  // Rank and suit are packed into one number: the ace of spades is 14 * 4 + 3 = 59, from which
  // Undo gets 59 & 3 = 3 and 59 >> 2 = 14. It is logged after AddCard, since returned cards lower
  // UndoCount.
  LogPlacement(rank * 4 + suit);
  if (rank == VoidRank) {
    // Void buttons are always available; whatever the hand had of the suit is back in the deck.
    for (int r = VoidRank; r <= 14; ++r)
      if (r == VoidRank || Deck[suit][r].DealtTo == hand) InDeck(suit, r);
  } else if (rank >= 2) {
    // A placeholder does not come here: its button stays free for the next one until
    // RefreshSmallCards closes it at eight.
    InHand(suit, rank);
  }
  RefreshSmallCards(suit);
  if (Seats[hand]->TotalCards() == HandCards) {
    SetCurrHand(NextSeat(hand));
    NewSuitActive(spade);
    if (!Quiet) PlayTone(275, 120);
  }
  if (before) HandsReplaced(*before);
  Call(View.LabelHand, hand);
  SaveAble();
  return true;
}

// Changes the hand and leaves deck and log to the caller, except that a void mark gives the suit's
// named cards back through ReturnAllCards.
void TCustomDeal::AddCard(int hand, int suit, int rank) {
  CheckPlace(hand, suit, rank);
  TSuitData& data = SuitOf(hand, suit);
  if (rank == VoidRank) {
    ReturnAllCards(hand, suit);
  } else {
    if (rank == SmallRank)
      ++data.SmallCount;
    else
      data.Holding |= RankMask(1) << rank;
    data.Void = false;
  }
  // Length covers the named cards only; placeholders are counted apart in SmallCount.
  data.Length = CountOf(data.Holding);
  AfterChange(hand);
  if (suit != CurrSuit) NewSuitActive(suit);
}

void TCustomDeal::RemoveCard(int hand, int suit, int rank) {
  CheckPlace(hand, suit, rank);
  TSuitData& data = SuitOf(hand, suit);
  if (rank == VoidRank)
    data.Void = false;
  else if (rank == SmallRank)
    data.SmallCount = std::max(data.SmallCount - 1, 0);
  else
    data.Holding &= ~(RankMask(1) << rank);
  data.Length = CountOf(data.Holding);
  AfterChange(hand);
}

// Named cards go back one by one through UnDealCard, each lowering UndoCount, which is why the
// callers put the old log back with HandsReplaced. Placeholders are just dropped, so
// RefreshSmallCards has to run afterwards, as it does in DealCard and MoveCard.
void TCustomDeal::ReturnAllCards(int hand, int suit) {
  for (int rank = 2; rank <= 14; ++rank)
    if (SuitOf(hand, suit).HasCard(rank)) UnDealCard(hand, suit, rank);
  SuitOf(hand, suit).SmallCount = 0;
  SuitOf(hand, suit).Void = true;
}

void TCustomDeal::UnDealCard(int hand, int suit, int rank) {
  // The hand has to lose the card before RefreshSmallCards counts: going from eight small cards to
  // seven opens the "x" and the free twos to nines again.
  RemoveCard(hand, suit, rank);
  --UndoCount;
  InDeck(suit, rank);
  // the "x" keeps its holder, so that the hand's other placeholders can be taken back too
  if (rank == SmallRank) Deck[suit][rank].DealtTo = hand;
  RefreshSmallCards(suit);
  Call(View.LabelHand, hand);
  SaveAble();
}

// Unless a void mark returns cards, a move makes no log entry. The entry from the dealing names
// only suit and rank, and Undo looks up DealtTo, so a moved card is taken back from its new
// holder.
bool TCustomDeal::MoveCard(int from, int to, int suit, int rank) {
  CheckPlace(from, suit, rank);
  CheckRange(to, 0, 3, "hand");
  int refusal = 0;
  if (from == to)  // dropped back on its own hand: it stays where it was
    refusal = -1;
  else if (HandFull(to))
    refusal = 1;
  else if (rank == VoidRank && Seats[to]->VoidSuits() >= 2 && !SuitOf(to, suit).Void)
    refusal = 2;
  if (refusal) {
    if (refusal > 0 && !Quiet) ShowError(refusal);
    // Drawing the hand again puts a dragged card back in its place. A drop on its own hand still
    // counts as success; a real refusal gives false.
    Call(View.DrawHand, from);
    return refusal < 0;
  }
  const std::optional<TSnapshot> before = ReturnsCards(to, suit, rank) ? std::optional(Snapshot()) : std::nullopt;
  RemoveCard(from, suit, rank);
  AddCard(to, suit, rank);
  Deck[suit][rank].DealtTo = to;
  RefreshSmallCards(suit);  // a void mark may have returned the target's small cards
  if (before) HandsReplaced(*before);
  return true;
}

// A quick drop on its own hand returns the card to the deck, while an ordinary one leaves it in
// the hand. MoveCard does not call SaveAble, so it is called here.
void TCustomDeal::DropCard(int hand, int suit, int rank, int target, bool quick) {
  if (target == NoHolder || (quick && target == hand))
    UnDealCard(hand, suit, rank);
  else
    MoveCard(hand, target, suit, rank);
  SaveAble();
}

void TCustomDeal::SetCurrHand(int hand) {
  const int old = CheckRange(CurrHand, 0, 3, "hand");
  CurrHand = CheckRange(hand, 0, 3, "hand");
  Call(View.ShowCurrHand, old, hand);
}

void TCustomDeal::NewSuitActive(int suit) {
  // A "1" typed before the change of suit must not make a "0" typed after it the end of a ten.
  LastKey = {};
  const int old = CurrSuit;
  CurrSuit = CheckRange(suit, 0, 3, "suit");
  Call(View.ShowCurrSuit, old, suit);
}

void TCustomDeal::Undo() {
  if (UndoCount < 1) {
    WarningBeep();
    return;
  }
  const int entry = UndoLog[UndoCount - 1];
  if (entry == ReplacedEntry) {
    // This copy of the pointer keeps the snapshot alive while Restore overwrites Replaced, which
    // may hold the only other one. Restore also brings back the count, so nothing is subtracted
    // here.
    const std::shared_ptr<const TSnapshot> before = Replaced[UndoCount - 1];
    Restore(*before);
    return;
  }
  const int suit = entry & 3, rank = entry >> 2;
  const int holder = Deck[suit][rank].DealtTo;
  // a void mark, a card no longer where it was placed, or a placeholder its holder has given back
  if (holder == NoHolder || (rank == SmallRank && SuitOf(holder, suit).SmallCount == 0)) {
    UndoCount = 0;
    WarningBeep();
    return;
  }
  UnDealCard(holder, suit, rank);
}

void TCustomDeal::ButtonsUp() {
  for (auto& suit : Deck) suit.fill(TDeckCard{});
}

void TCustomDeal::ResetCustomHands() {
  ButtonsUp();
  UndoCount = 0;  // the log names placements of the hands just replaced
  bool anySaved = false;
  for (int hand = North; hand <= West; ++hand) {
    for (int suit = club; suit <= spade; ++suit) {
      TSuitData& data = SuitOf(hand, suit);
      data.Holding = data.SavedHolding & FullSuitMask;
      data.SmallCount = 0;
      data.Void = false;
      data.Length = CountOf(data.Holding);
      anySaved = anySaved || data.Holding != 0;
      for (int rank = 2; rank <= 14; ++rank) {
        if (!data.HasCard(rank)) continue;
        InHand(suit, rank);
        Deck[suit][rank].DealtTo = hand;
      }
    }
  }
  // Waits until all four hands are loaded, because it counts the small cards across them.
  for (int suit = club; suit <= spade; ++suit) RefreshSmallCards(suit);
  if (anySaved) OfferPaste(false);
  for (int hand = North; hand <= West; ++hand) Call(View.DrawHand, hand);
  SetEnable();
}

void TCustomDeal::Clear() {
  // Clearing cannot be taken back: with the log empty, Undo only beeps until the next placement.
  UndoCount = 0;
  ShowVoidMarks = true;
  for (int hand = North; hand <= West; ++hand) {
    Seats[hand]->ClearHand();
    Call(View.DrawHand, hand);
  }
  OfferPaste(true);
  SetCurrHand(North);
  NewSuitActive(spade);
  ButtonsUp();
  SetEnable();
  SaveAble();
}

// Closes the deck: the "x" and every named card go out of it, held or not, and only the void marks
// stay available. The holders are then read from the hands, so that Undo can still find a dealt
// card.
void TCustomDeal::DealFinished() {
  SetEnable();
  ShowVoidMarks = false;
  for (int suit = club; suit <= spade; ++suit) {
    InDeck(suit, VoidRank);
    for (int rank = SmallRank; rank <= 14; ++rank) InHand(suit, rank);
    for (int hand = North; hand <= West; ++hand)
      for (int rank = 2; rank <= 14; ++rank)
        if (SuitOf(hand, suit).HasCard(rank)) Deck[suit][rank].DealtTo = hand;
  }
  OfferPaste(false);
  for (int hand = North; hand <= West; ++hand) Call(View.DrawHand, hand);
}

// Only named cards change hands; placeholders stay where they are. The small cards of a suit keep
// their total, so they need no refresh, and the new holders in the deck let Undo follow the cards.
bool TCustomDeal::SwapHands(int from, int to) {
  CheckRange(from, 0, 3, "hand");
  CheckRange(to, 0, 3, "hand");
  if (from == to) return true;
  // The slots a hand needs once it holds the other's named cards.
  auto slotsAfter = [](int keeper, int giver) {
    int slots = 0;
    for (int suit = club; suit <= spade; ++suit) {
      const TSuitData& kept = SuitOf(keeper, suit);
      const int arriving = CountOf(SuitOf(giver, suit).Holding);
      // A void mark costs a slot only while no card arrives to replace it: five cards coming into
      // a void suit need 5 slots, not 6.
      slots += arriving + kept.SmallCount + (kept.Void && arriving == 0 ? 1 : 0);
    }
    return slots;
  };
  // Both hands are tested before either changes, so a refused swap leaves them as they were.
  if (slotsAfter(from, to) > HandSlots || slotsAfter(to, from) > HandSlots) {
    if (!Quiet) ShowError(1);
    return false;
  }
  for (int suit = club; suit <= spade; ++suit) {
    TSuitData& a = SuitOf(from, suit);
    TSuitData& b = SuitOf(to, suit);
    std::swap(a.Holding, b.Holding);
    for (TSuitData* data : {&a, &b}) {
      if (data->Holding != 0) data->Void = false;
      data->Length = CountOf(data->Holding);
    }
    for (int rank = 2; rank <= 14; ++rank) {
      if (a.HasCard(rank)) Deck[suit][rank].DealtTo = from;
      if (b.HasCard(rank)) Deck[suit][rank].DealtTo = to;
    }
  }
  AfterChange(from);
  AfterChange(to);
  SaveAble();
  return true;
}

bool TCustomDeal::AllHandsComplete() const {
  return std::all_of(Seats.begin(), Seats.end(), [](const auto& seat) { return seat->TotalCards() == HandCards; });
}

void TCustomDeal::SaveAble() { Call(View.ShowSaveAble, AllHandsComplete()); }

std::vector<TCardSlot> TCustomDeal::HandSlotsOf(int hand, int trump) const {
  CheckRange(hand, 0, 3, "hand");
  std::vector<TCardSlot> slots;
  for (int position = 0; position < 4; ++position) {
    const TSuit suit = SuitAtPosition(hand, position, 6, trump);
    const TSuitData& data = SuitOf(hand, suit);
    if (data.Void) {
      slots.push_back({suit, VoidRank});
      continue;
    }
    for (int rank = 14; rank >= 2; --rank)
      if (data.HasCard(rank)) slots.push_back({suit, rank});
    // Placeholders follow the named cards, which run from the ace down: an ace, a five and two
    // small cards give A, 5, x, x. A void suit has its single slot from above.
    slots.insert(slots.end(), data.SmallCount, TCardSlot{suit, SmallRank});
  }
  return slots;
}

// The keys 1, 0, 0 show what LastKey does: the first places a ten, the second is swallowed and
// empties LastKey, and the third is a void mark. Actions without a case here, such as Paste or
// Clear, are only returned to the caller.
TDealerKeyAction TCustomDeal::KeyUp(const TDealerKeyPress& key, TLang lang, bool bidding, bool deckShown) {
  const TDealerKeyAction action = DealerKeyAction(key, LastKey, lang, bidding);
  switch (action.Action) {
    case TDealerAction::Undo:
      if (deckShown)
        Undo();
      else
        WarningBeep();
      break;
    case TDealerAction::NextHand: SetCurrHand(NextSeat(CurrHand)); break;
    // Steps down one suit and wraps round: spades go from 3 to 2, and clubs from 0 to (0 + 3) % 4
    // = 3.
    case TDealerAction::NextSuit: NewSuitActive((CurrSuit + 3) % 4); break;
    case TDealerAction::PlaceCard: {
      const TDeckCard& card = Deck[CurrSuit][action.Rank];
      if (deckShown && card.Enabled && !card.Taken)
        DealCard(CurrHand, CurrSuit, action.Rank);
      else
        PlayTone(475, 160);
      break;
    }
    default: break;
  }
  // Set after the action, whose change of suit forgets the key before: a ten typed as "1" "0" that
  // completes a hand still swallows its "0".
  LastKey = action.Action == TDealerAction::TenFinished ? TDealerKeyPress{} : key;
  return action;
}

TCustomDeal::TSnapshot TCustomDeal::Snapshot() const {
  // Replaced is copied as shared pointers, so a snapshot keeps the earlier ones alive and repeated
  // undo can work back through them.
  TSnapshot snapshot{Deck, CurrHand, CurrSuit, UndoCount, UndoLog, Replaced, ShowVoidMarks, PasteOffered, LastKey, {}};
  for (const auto& seat : Seats) snapshot.Hands.push_back(seat->Suits);
  return snapshot;
}

void TCustomDeal::Restore(const TSnapshot& snapshot) {
  Deck = snapshot.Deck;
  UndoCount = snapshot.UndoCount;
  UndoLog = snapshot.UndoLog;
  Replaced = snapshot.Replaced;
  ShowVoidMarks = snapshot.ShowVoidMarks;
  for (int hand = North; hand <= West; ++hand) Seats[hand]->Suits = snapshot.Hands.at(size_t(hand));
  // The setters tell the view both the old and the new choice. LastKey has to follow
  // NewSuitActive, which empties it.
  SetCurrHand(snapshot.CurrHand);
  NewSuitActive(snapshot.CurrSuit);
  LastKey = snapshot.LastKey;
  for (int hand = North; hand <= West; ++hand) {
    Call(View.DrawHand, hand);
    Call(View.LabelHand, hand);
  }
  OfferPaste(snapshot.PasteOffered);
  SaveAble();
}
