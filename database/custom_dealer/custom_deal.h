#pragma once
// The custom dealer's deal state apart from drawing: the deck, the current hand and suit, the
// take-back log, and every way a card, a small-card placeholder ("x") or a void mark moves between
// the deck and the hands. The hands themselves are the program's Seats. The window is a view: it
// paints the deck from Deck and the hands from Seats, and learns of changes through the hooks.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "core/hand_seats.h"
#include "core/seats.h"

constexpr int NoHolder = 4;    // a deck card that no hand holds
constexpr int VoidRank = 0;    // rank index of the void mark
constexpr int SmallRank = 1;   // rank index of the small-card placeholder
constexpr int HandSlots = 16;  // card slots of a hand: its cards, placeholders and void marks
constexpr int UndoLogSize = 52;
constexpr int SmallCardsPerSuit = 8;  // two to nine

// One button of the deck, by suit and rank index 0..14.
struct TDeckCard {
  bool Taken = false;       // out of the deck
  int DealtTo = NoHolder;   // the hand that holds it, or the hand that last took it
  bool Enabled = true;
};

// What the window shows of a change. Unset hooks do nothing.
struct TCustomDealView {
  std::function<void(int hand)> DrawHand;
  std::function<void(int hand)> LabelHand;  // the card count
  std::function<void(int oldHand, int newHand)> ShowCurrHand;
  std::function<void(int oldSuit, int newSuit)> ShowCurrSuit;
  std::function<void(bool allComplete)> ShowSaveAble;  // Save Deal and Add Bidding; hides the bidding panel
  std::function<void(bool enabled)> EnablePaste;
};

// One slot of a hand as drawn: a card (rank 2..14), a placeholder (1) or a void mark (0).
struct TCardSlot {
  TSuit Suit;
  int Rank;
  friend bool operator==(const TCardSlot&, const TCardSlot&) = default;
};

// A released key as the dealer sees it. The window fills it from its key event: Char is the
// character the key gives (CharOfKey; letters in the case typed, digits and signs as they are), but
// for the digit row, the full stop and the "=" key, which give their mark on every layout; Keypad
// tells the number pad apart, ZoomKey is Ctrl held while zooming is on, Ctrl is Ctrl held.
enum class TDealerKey {
  None, Char, Escape, PrintScreen, Backspace, Tab, Delete, Insert, End, Home, PageUp, PageDown,
  Up, Down, Left, Right, Clear, NumLock, Space, F2, F3, F5, Other
};
struct TDealerKeyPress {
  TDealerKey Key = TDealerKey::None;
  char Char = 0;
  bool Keypad = false;
  bool ZoomKey = false;
  bool Ctrl = false;
  friend bool operator==(const TDealerKeyPress&, const TDealerKeyPress&) = default;
};

enum class TDealerAction {
  None,
  TenFinished,  // the second key of a ten typed as two keys: nothing, and the pair is forgotten
  Close,        // modal result 11
  TakeBackCall,
  Paste,
  Clear,
  FinishDealing,
  Help,
  Undo,
  NextHand,
  NextSuit,
  PlaceCard  // Rank is the rank index
};
struct TDealerKeyAction {
  TDealerAction Action = TDealerAction::None;
  int Rank = -1;
  friend bool operator==(const TDealerKeyAction&, const TDealerKeyAction&) = default;
};

// What a released key means, given the key released before it, the interface language and whether
// the auction is being entered.
TDealerKeyAction DealerKeyAction(const TDealerKeyPress& key, const TDealerKeyPress& previous, TLang lang,
                                 bool bidding);

// The rectangles a dropped card is judged by: the Left or Top of the panels named.
struct TDropAreas {
  int MiddleLeft = 0;  // PanelMiddle
  int BottomTop = 0;   // PanelBottom
  int RightLeft = 0;   // PanelRight
  int WestTop = 0;     // HandWest
  int SouthTop = 0;    // HandSouth
  int EastLeft = 0;    // HandEast, within PanelMiddle
};
// The hand a card control whose top left corner lies at (left, top) is dropped on; NoHolder
// outside the table.
int DropTargetHand(int left, int top, const TDropAreas& areas);

class TCustomDeal {
 public:
  struct TSnapshot;
  std::array<std::array<TDeckCard, 15>, 4> Deck;  // [suit][rank index]
  int CurrHand = North;
  int CurrSuit = spade;
  // One entry per placement, rank index * 4 + suit; UndoLog[0..UndoCount-1] hold them oldest
  // first. When full the oldest entry gives way. UndoCount may fall below zero when cards that
  // were never logged are returned; the next placement sets it to 1 again. A change of the hands
  // as a whole (a paste, the random fill, a void mark that returns cards) is one entry,
  // ReplacedEntry, whose place in Replaced holds the deal as it was before.
  static constexpr int ReplacedEntry = -1;
  std::array<int, UndoLogSize> UndoLog{};
  std::array<std::shared_ptr<const TSnapshot>, UndoLogSize> Replaced{};
  int UndoCount = 0;
  bool ShowVoidMarks = true;
  bool Quiet = false;  // placements show no message and sound no tone
  TDealerKeyPress LastKey;  // the key released last; a change of suit forgets it
  bool PasteOffered = true;  // the Paste Deal button
  TCustomDealView View;

  // Places a card, placeholder or void mark in the hand; false (with its message unless Quiet)
  // when refused, and then nothing changes.
  bool DealCard(int hand, int suit, int rank);
  void UnDealCard(int hand, int suit, int rank);
  // A dragged card changes hands; false when the target is full.
  bool MoveCard(int from, int to, int suit, int rank);
  void AddCard(int hand, int suit, int rank);
  void RemoveCard(int hand, int suit, int rank);
  void ReturnAllCards(int hand, int suit);
  void InDeck(int suit, int rank);
  void InHand(int suit, int rank);
  // A card control released over target (NoHolder outside the table); quick when it was let go
  // within 500 ms of the press.
  void DropCard(int hand, int suit, int rank, int target, bool quick);
  void SetCurrHand(int hand);
  void NewSuitActive(int suit);

  int SmallCardsPlaced(int suit) const;
  void SetEnable();
  void Undo();
  // The hands from their saved holdings, no placeholders or void marks; the deck to match.
  void ResetCustomHands();
  void OfferPaste(bool on);
  void ButtonsUp();  // every deck button back in the deck
  void Clear();      // the state part of Clear: empty hands, North and spades current
  // After a completed random deal: every card's holder from the hands, only the void buttons left.
  void DealFinished();
  // Exchanges the named cards of two hands suit by suit; placeholders and void marks stay with
  // their seats. False (message 1) when a hand would need more than its slots.
  bool SwapHands(int from, int to);
  bool AllHandsComplete() const;  // each hand holds 13, placeholders counting
  void SaveAble();
  // The slots of a hand in display order: suits as SuitAtPosition gives them, each from the
  // highest card down, then its placeholders; a void-marked suit as one void slot.
  std::vector<TCardSlot> HandSlotsOf(int hand, int trump) const;

  // The rules behind a released key; returns the action for the window to carry out when it is
  // none of Undo, NextHand, NextSuit and PlaceCard, which are done here. The deck's keys (a card, the
  // take-back) act only while the deck is shown, as its buttons do.
  TDealerKeyAction KeyUp(const TDealerKeyPress& key, TLang lang, bool bidding, bool deckShown);

  // The deck, the hands of the seats and the rest of the state, to go back to when a paste fails
  // or a change of the hands as a whole is taken back.
  struct TSnapshot {
    std::array<std::array<TDeckCard, 15>, 4> Deck;
    int CurrHand, CurrSuit, UndoCount;
    std::array<int, UndoLogSize> UndoLog;
    std::array<std::shared_ptr<const TSnapshot>, UndoLogSize> Replaced;
    bool ShowVoidMarks, PasteOffered;
    TDealerKeyPress LastKey;
    std::vector<std::array<TSuitData, 4>> Hands;
  };
  TSnapshot Snapshot() const;
  void Restore(const TSnapshot& snapshot);  // and the view shows it
  // The hands changed as a whole since before: the take-back log as it was then, and one entry
  // more that gives before back.
  void HandsReplaced(const TSnapshot& before);

  void ShowError(int code) const;

 private:
  bool HandFull(int hand) const;
  bool HeldByAnyHand(int suit, int rank) const;
  bool ReturnsCards(int hand, int suit, int rank) const;
  void RefreshSmallCards(int suit);
  void AfterChange(int hand);
  void LogPlacement(int entry);
};
