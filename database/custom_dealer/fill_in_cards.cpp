#include "database/custom_dealer/fill_in_cards.h"

#include <array>

#include "core/messages.h"
#include "core/random.h"
#include "core/range_error.h"
#include "core/seats.h"

namespace {

constexpr int suitCards = 13, handCards = 13;

int FirstLetterIndex(TSuit suit) { return CheckRange<int>(suit, club, spade, "suit") * suitCards; }

int LetterIndex(char letter) {
  if (letter >= 'A' && letter <= 'Z') return letter - 'A';
  if (letter >= 'a' && letter <= 'z') return letter - 'a' + 26;
  throw RangeError(std::string("card letter out of range: ") + letter);
}

uint64_t LetterBit(char letter) { return uint64_t(1) << LetterIndex(letter); }

// The pool bits of these ranks of the suit.
uint64_t SuitBits(TSuit suit, RankMask ranks) { return uint64_t((ranks & FullSuitMask) >> 2) << FirstLetterIndex(suit); }

// Counting and finding bits byte by byte: a draw does both, and a portable build has no popcount
// instruction.
constexpr uint64_t everyByte = 0x0101010101010101;

uint64_t BitsPerByte(uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555;
  bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
  return (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
}

// Byte i: the set bits of bytes 0..i; the top byte counts them all.
uint64_t RunningCounts(uint64_t bits) { return BitsPerByte(bits) * everyByte; }

int CountOf(uint64_t bits) { return int(RunningCounts(bits) >> 56); }

// The n-th set bit (from 0) of each byte value.
constexpr auto bitInByte = [] {
  std::array<std::array<uint8_t, 8>, 256> table{};
  for (int value = 0; value < 256; ++value)
    for (int bit = 0, n = 0; bit < 8; ++bit)
      if (value & (1 << bit)) table[value][n++] = uint8_t(bit);
  return table;
}();

// The position of the n-th set bit (from 0) of bits, which has more than n, without a branch: the
// byte that holds it is the number of bytes whose running count stays at or below n.
int NthSetBit(uint64_t bits, uint64_t running, int n) {
  constexpr uint64_t high = 0x8080808080808080;
  const uint64_t atOrBelow = ((uint64_t(n) * everyByte | high) - running) & high;
  const int byte = int(((atOrBelow >> 7) * everyByte) >> 56);
  const int before = int(((running << 8) >> (8 * byte)) & 0xFF);
  return 8 * byte + bitInByte[(bits >> (8 * byte)) & 0xFF][n - before];
}

RankMask Ranks(const TSuitData& suit) { return suit.Holding & FullSuitMask; }

// What is left to deal, counted: enough to tell exactly whether the hands can still be completed.
// Within a suit free cards are alike once each placeholder has taken one of two to ten.
struct TOpenPlaces {
  std::array<int, 4> cardsLeft{};   // free cards of each suit that no placeholder claims
  std::array<int, 4> needs{};       // cards each hand lacks, its placeholders counted as cards
  std::array<unsigned, 4> open{};   // each hand's suits not marked void, bit by suit
  bool contradictory = false;       // a void suit with cards, or placeholders beyond the free small cards
};

TOpenPlaces OpenPlaces() {
  TOpenPlaces places;
  for (int s = club; s <= spade; ++s) {
    RankMask taken = 0;
    int placeholders = 0;
    for (const auto& seat : Seats) {
      taken |= Ranks(seat->Suits[s]);
      placeholders += seat->Suits[s].SmallCount;
    }
    const int freeSmall = CountOf(~taken & FullSuitMask & ((RankMask(1) << 11) - 1));
    places.contradictory |= placeholders > freeSmall;
    places.cardsLeft[s] = suitCards - CountOf(taken) - placeholders;
  }
  for (int h = North; h <= West; ++h) {
    const TSeat& seat = *Seats[h];
    places.needs[h] = handCards - seat.TotalCards();
    for (int s = club; s <= spade; ++s) {
      const TSuitData& suit = seat.Suits[s];
      if (!suit.Void) places.open[h] |= 1u << s;
      else places.contradictory |= Ranks(suit) != 0 || suit.SmallCount > 0;
    }
  }
  return places;
}

// Whether the free cards can all go into the hands' open suits, filling every hand: exactly when the
// cards of every set of suits fit into the room of the hands open to any of them.
bool Completable(const TOpenPlaces& places) {
  if (places.contradictory) return false;
  int cards = 0, needs = 0;
  for (int i = 0; i < 4; ++i) {
    cards += places.cardsLeft[i];
    needs += places.needs[i];
  }
  if (cards != needs) return false;
  for (unsigned suits = 1; suits < 16; ++suits) {
    int supply = 0, room = 0;
    for (int s = club; s <= spade; ++s)
      if (suits & (1u << s)) supply += places.cardsLeft[s];
    for (int h = North; h <= West; ++h)
      if (places.open[h] & suits) room += places.needs[h];
    if (supply > room) return false;
  }
  return true;
}

// For each suit, the room of the hands open to it beyond its free cards, in 16-bit lanes that count
// from 0x8000: a lane below that is a suit whose cards can no longer all be placed. A draw updates it
// in two steps.
class TSuitRoom {
 public:
  explicit TSuitRoom(const TOpenPlaces& places) {
    for (int s = club; s <= spade; ++s) {
      int room = 0;
      for (int h = North; h <= West; ++h)
        if (places.open[h] & (1u << s)) {
          room += places.needs[h];
          handLanes_[h] += Lane(s);
        }
      lanes_ += (0x8000 + uint64_t(room - places.cardsLeft[s])) * Lane(s);
    }
  }
  // A card of the suit to the hand: the hand's room shrinks for each suit open to it, and the suit
  // has one card fewer to place.
  void Drawn(THand hand, TSuit suit) { lanes_ = lanes_ - handLanes_[hand] + Lane(suit); }
  bool ASuitIsShutOut() const { return (lanes_ & allHigh) != allHigh; }

 private:
  static constexpr uint64_t allHigh = 0x8000800080008000;
  static uint64_t Lane(int suit) { return uint64_t(1) << (16 * suit); }
  uint64_t lanes_ = 0;
  std::array<uint64_t, 4> handLanes_{};
};

// The cards of pool the seat may receive: all of them at random; otherwise those of the suits after
// one card of which the deal can still be completed.
TCardPool Drawable(const TCardPool& pool, const TSeat& seat, TFillDraws draws) {
  if (draws == TFillDraws::AtRandom) return pool;
  TCardPool drawable;
  const TOpenPlaces places = OpenPlaces();
  for (int s = club; s <= spade; ++s) {
    TOpenPlaces after = places;
    --after.cardsLeft[s];
    --after.needs[seat.Seat];
    if (!seat.Suits[s].Void && places.cardsLeft[s] > 0 && Completable(after))
      drawable.Join(SuitLettersIn(pool, TSuit(s), 14));
  }
  return drawable;
}

void SavePattern() {
  for (const auto& seat : Seats)
    for (TSuitData& suit : seat->Suits) {
      suit.SavedHolding = suit.Holding;
      suit.SavedSmallCount = suit.SmallCount;
      suit.SavedVoid = suit.Void;
    }
}

void RestorePattern() {
  for (const auto& seat : Seats)
    for (TSuitData& suit : seat->Suits) {
      suit.Holding = suit.SavedHolding;
      suit.SmallCount = suit.SavedSmallCount;
      suit.Void = suit.SavedVoid;
      suit.Length = CountOf(Ranks(suit));
    }
}

}  // namespace

char CardLetter(TSuit suit, int rank) { return DeckLetters[FirstLetterIndex(suit) + CheckRange(rank, 2, 14, "rank") - 2]; }

void DecodeCardLetter(char letter, TSuit& suit, int& rank) {
  const int index = LetterIndex(letter);
  suit = TSuit(index / suitCards);
  rank = index % suitCards + 2;
}

TCardPool TCardPool::WholeDeck() { return TCardPool((uint64_t(1) << DeckLetters.size()) - 1); }

std::string TCardPool::Letters() const {
  std::string letters;
  for (size_t i = 0; i < DeckLetters.size(); ++i)
    if (letters_ & (uint64_t(1) << i)) letters += DeckLetters[i];
  return letters;
}

int TCardPool::Size() const { return CountOf(letters_); }

char TCardPool::LetterAt(int position) const {
  return DeckLetters[NthSetBit(letters_, RunningCounts(letters_), CheckRange(position, 0, Size() - 1, "pool position"))];
}

void TCardPool::RemoveLetter(char letter) { letters_ &= ~LetterBit(letter); }

void TCardPool::RemoveCards(TSuit suit, RankMask ranks) {
  letters_ &= ~SuitBits(suit, ranks);
}

TCardPool& TCardPool::Join(const TCardPool& other) {
  letters_ |= other.letters_;
  return *this;
}

TCardPool SuitLettersIn(const TCardPool& source, TSuit suit, int top) {
  const RankMask upToTop = (RankMask(2) << CheckRange(top, 2, 14, "rank")) - 1;
  return TCardPool(source.letters_ & SuitBits(suit, upToTop));
}

TSuit DrawCard(TCardPool& pool, TSeat& seat, TCardPool& workDeck) {
  const uint64_t running = RunningCounts(pool.letters_);
  const int index = NthSetBit(pool.letters_, running, Random(int(running >> 56)));
  pool.letters_ &= ~(uint64_t(1) << index);
  workDeck.letters_ &= ~(uint64_t(1) << index);
  TSuitData& suit = seat.Suits[index / suitCards];
  suit.Holding |= RankMask(1) << (index % suitCards + 2);
  ++suit.Length;
  return suit.Suit;
}

bool SuitPlacement(TSuit suit, unsigned& hands) {
  hands = 0;
  int cards = 0;
  for (int h = North; h <= West; ++h) {
    const int length = Seats[h]->Suits[suit].Length;
    cards += length;
    if (length > 0) hands |= 1u << h;
  }
  return cards == suitCards;
}

bool VoidsKept() {
  for (const auto& seat : Seats)
    for (const TSuitData& suit : seat->Suits)
      if (suit.Void && Ranks(suit) != 0) return false;
  return true;
}

int FillInCards(TFillDraws draws) {
  TCardPool workDeck = TCardPool::WholeDeck();
  for (int h = North; h <= West; ++h) {
    const TSeat& seat = *Seats[h];
    if (seat.TotalCards() > handCards) {
      ShowMessage(Msg("scd_morethan13", "Error: More than 13 cards dealt to ") + " " + SeatNames[h]);
      return fillTooManyCards;
    }
    for (const TSuitData& suit : seat.Suits) workDeck.RemoveCards(suit.Suit, suit.Holding);
  }

  for (const auto& seat : Seats)
    for (TSuitData& suit : seat->Suits) {
      TCardPool smallCards = SuitLettersIn(workDeck, suit.Suit, 10);
      for (; suit.SmallCount > 0; --suit.SmallCount) DrawCard(smallCards, *seat, workDeck);
      suit.Length = CountOf(Ranks(suit));
    }

  unsigned openSuits = 0;
  for (int s = club; s <= spade; ++s) {
    unsigned hands;
    if (!SuitPlacement(TSuit(s), hands) && hands == 0xF) openSuits |= 1u << s;
  }

  // A random attempt that can no longer keep the void marks stops: it would break them, and the rare
  // patterns run many attempts. After each card a quick look at each suit, after each hand the whole
  // count.
  bool voidMarks = false;
  for (const auto& seat : Seats) voidMarks |= seat->VoidSuits() > 0;
  const bool watch = voidMarks && draws == TFillDraws::AtRandom;
  TOpenPlaces places = watch ? OpenPlaces() : TOpenPlaces();
  TSuitRoom room(places);

  // Each hand first from the suits the user has left open for it.
  for (const auto& seat : Seats) {
    if (seat->TotalCards() >= handCards) continue;
    TCardPool pool;
    for (const TSuitData& suit : seat->Suits)
      if (!suit.Void && (suit.Length == 0 || (openSuits & (1u << suit.Suit))))
        pool.Join(SuitLettersIn(workDeck, suit.Suit, 14));
    for (int lacking = handCards - seat->TotalCards(); lacking > 0 && !(pool = Drawable(pool, *seat, draws)).Empty();
         --lacking) {
      const TSuit suit = DrawCard(pool, *seat, workDeck);
      if (watch) {
        --places.cardsLeft[suit];
        --places.needs[seat->Seat];
        room.Drawn(seat->Seat, suit);
        if (room.ASuitIsShutOut()) return fillVoidBroken;
      }
    }
    if (watch && !Completable(places)) return fillVoidBroken;
  }

  for (const auto& seat : Seats)
    for (int lacking = handCards - seat->TotalCards(); lacking > 0; --lacking) {
      TCardPool pool = Drawable(workDeck, *seat, draws);
      DrawCard(pool, *seat, workDeck);
    }

  return VoidsKept() ? fillDone : fillVoidBroken;
}

int FinishDealing() {
  SavePattern();
  bool overfull = false;
  for (const auto& seat : Seats) overfull |= seat->TotalCards() > handCards;
  // An overfull hand is the attempt's to report.
  if (!overfull && !Completable(OpenPlaces())) {
    ShowMessage(Msg("scd_lessrestrictive", "Use a less restrictive hand pattern"));
    return fillVoidBroken;
  }
  int result = fillVoidBroken;
  for (int attempt = 0; attempt < maxFillAttempts && result == fillVoidBroken; ++attempt) {
    RestorePattern();
    result = FillInCards();
  }
  if (result == fillVoidBroken) {
    RestorePattern();
    result = FillInCards(TFillDraws::KeepingCompletable);
  }
  return result;
}
