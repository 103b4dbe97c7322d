#pragma once
// Finishing a custom deal: every card the user has not placed goes to a hand at random, keeping his
// named cards, turning his small-card placeholders ("x") into free small cards of their suit and
// leaving the suits he marked void empty. It works on the program's Seats.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/hand_seats.h"

// One letter per card: clubs two to ace "A".."M", diamonds "N".."Z", hearts "a".."m", spades "n".."z".
inline constexpr std::string_view DeckLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
char CardLetter(TSuit suit, int rank);  // RangeError for a suit or a rank outside 2..14
// RangeError for a character that is not in DeckLetters.
void DecodeCardLetter(char letter, TSuit& suit, int& rank);

// Card letters in the order of DeckLetters, with no letter twice: the cards a draw picks from, and
// those a hand holds.
class TCardPool {
 public:
  TCardPool() = default;
  static TCardPool WholeDeck();
  static TCardPool OfSuit(TSuit suit, RankMask ranks);  // these ranks of the suit
  std::string Letters() const;
  int Size() const;
  TCardPool CardAt(int position) const;  // the card there, from 0; RangeError outside the pool
  RankMask SuitRanks(TSuit suit) const;
  void Remove(const TCardPool& cards);  // those of them it has
  // The letters of both; joining the pools of suits in suit order gives their concatenation.
  TCardPool& Join(const TCardPool& other);

 private:
  explicit TCardPool(uint64_t letters) : letters_(letters) {}
  friend TCardPool SuitLettersIn(const TCardPool& source, TSuit suit, int top);
  uint64_t letters_ = 0;  // bit i for DeckLetters[i]
};

// The letters of source of the suit's cards from the two up to rank top (2..14), low to high.
TCardPool SuitLettersIn(const TCardPool& source, TSuit suit, int top);

// Results of FillInCards and FinishDealing.
constexpr int fillDone = 0;
// A card went, or would have to go, into a suit marked void or beyond a suit placed; an attempt that
// sees this coming stops with hands still short. FinishDealing: no deal keeps the hands as placed.
constexpr int fillVoidBroken = 1;
constexpr int fillTooManyCards = 2;  // a hand holds more than 13 cards

// How an attempt draws: at random from its pools, or every completion of the hands as placed
// equally likely (each placeholder a free small card, then the other free cards spread so that
// every deal keeping the void marks and the suits placed is as likely as any other). Either way a
// suit placed in a hand, whichever hand it is, stays as placed there while the hand's other suits
// can fill it and some deal keeps every hand so; when none does, the hands that must take more of
// their placed suits may, and a random attempt that breaks any of this is thrown away.
enum class TFillDraws { AtRandom, Exactly };

// One attempt from the hands as placed: their placeholders become free cards two to nine of their
// suit, then, at random, each hand is filled first from the suits it has no card of yet (or that
// every hand holds some of), then from any card left; or, exactly, the other free cards are spread
// as one of the completions, each as likely as any other. A hand of more than 13 cards shows a
// message and changes nothing. A pattern that can never be dealt (a card in a suit marked void,
// more placeholders than free small cards) gives fillVoidBroken at once and changes nothing either.
int FillInCards(TFillDraws draws = TFillDraws::AtRandom);

constexpr int maxFillAttempts = 50000;
// The hands as placed (cards, placeholders, void marks) become their saved copies, as Finish Dealing
// keeps them before it deals: the custom dealer's reset gives them back.
void SavePattern();
// The command: saves the placed pattern as the hands' saved copies and deals the rest. When no deal
// respects the hands as placed (judged exactly, before any attempt), or a hand holds more than 13
// cards, a message says so and the hands stay as they are. Otherwise random attempts run, and when
// maxFillAttempts of them break the pattern, one exact attempt finishes it: a pattern that can be
// dealt always is, with no seat favoured, or the message says it cannot be and nothing changes.
int FinishDealing();
