#include "database/custom_dealer/fill_in_cards.h"

#include <gtest/gtest.h>

#include <bit>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/range_error.h"
#include "hand_pattern.h"
#include "message_recorder.h"
#include "program_state_test.h"

namespace {

constexpr RankMask TwoToNine = 0x03FC;

void ExpectPattern(const TPattern& expected, const TPattern& actual) {
  EXPECT_EQ(expected.holding, actual.holding);
  EXPECT_EQ(expected.small, actual.small);
  EXPECT_EQ(expected.voided, actual.voided);
}

// A finished deal: 13 distinct cards a hand, the placed cards kept, each placeholder a card
// two to nine of its suit that nobody had, void suits empty, void marks and the saved copies as
// placed.
void ExpectDealtAsPlaced(const TPattern& pattern) {
  for (int s = club; s <= spade; ++s) {
    RankMask all = 0, placed = 0;
    int cards = 0;
    for (int h = North; h <= West; ++h) {
      all |= Seats[h]->Suits[s].Holding;
      placed |= pattern.holding[h][s];
      cards += Seats[h]->Suits[s].CardCount();
    }
    EXPECT_EQ(all, FullSuitMask) << "suit " << s;
    EXPECT_EQ(cards, 13) << "suit " << s;
    for (int h = North; h <= West; ++h) {
      const TSuitData& suit = Seats[h]->Suits[s];
      SCOPED_TRACE("seat " + std::to_string(h) + " suit " + std::to_string(s));
      EXPECT_EQ(suit.Holding & pattern.holding[h][s], pattern.holding[h][s]);
      EXPECT_GE(std::popcount(suit.Holding & ~placed & TwoToNine), pattern.small[h][s]);
      if (pattern.voided[h][s]) { EXPECT_EQ(suit.Holding, 0u); }
      EXPECT_EQ(suit.Length, suit.CardCount());
      EXPECT_EQ(suit.SmallCount, 0);
      EXPECT_EQ(suit.Void, pattern.voided[h][s]);
      EXPECT_EQ(suit.SavedHolding, pattern.holding[h][s]);
      EXPECT_EQ(suit.SavedSmallCount, pattern.small[h][s]);
      EXPECT_EQ(suit.SavedVoid, pattern.voided[h][s]);
    }
  }
  for (int h = North; h <= West; ++h) EXPECT_EQ(Seats[h]->TotalCards(), 13) << "seat " << h;
}

struct TPatternCase {
  const char* name;
  THands hands;
  int seeds;  // the rare ones run every attempt before they finish
};
void PrintTo(const TPatternCase& c, std::ostream* os) { *os << c.name; }

const TPatternCase dealablePatterns[] = {
    {"nothing placed", {"", "", "", ""}, 200},
    {"top spades", {"AKQ...", "", "", ""}, 200},
    {"the last heart avoids the void", {".AKQJ..", ".T987..", ".v..", ".6543.."}, 100},
    {"placeholders", {"..xx.", "", "", ""}, 200},
    {"placeholders take the last small cards", {"..xx.", "..765432.", "", ""}, 100},
    {"placeholders, cards and voids",
     {"AKx.v.xx.Q2", ".AKQJT9.v.", "v.x.AK.xxx", "QJ.v.."}, 100},
    {"two voids a hand", {"v.v..", "..v.v", "v..v.", ".v..v"}, 50},
    {"all 52 placed",
     {"AKQJ.AKQ.AKQ.AKQ", "T987.JT9.JT9.JT9", "65.8765.8765.876", "432.432.432.5432"}, 5},
    {"South and West void in spades", {"", "", "v...", "v..."}, 10},
    {"East, South and West void in spades", {"", "v...", "v...", "v..."}, 10},
    {"the full hand beside three voids", {"", "v.v..", "v...", "v..."}, 10},
    {"each major in one hand", {"v.v..", "v.v..", "v...", ""}, 10},
};

class FinishDealingPatterns : public ProgramStateTest, public ::testing::WithParamInterface<TPatternCase> {};

// Every pattern that can be dealt is, over many seeds, as placed.
TEST_P(FinishDealingPatterns, AlwaysCompleteAsPlaced) {
  MessageRecorder messages;
  const TPattern pattern = Parse(GetParam().hands);
  for (int seed = 1; seed <= GetParam().seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    SeedRandom(seed);
    PlacePattern(GetParam().hands);
    ASSERT_EQ(FinishDealing(), fillDone);
    ExpectDealtAsPlaced(pattern);
    if (HasFailure()) return;
  }
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Dealable, FinishDealingPatterns, ::testing::ValuesIn(dealablePatterns),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c)
                             if (std::isalnum((unsigned char)*c)) name += *c;
                           return name;
                         });

struct TRefusedCase {
  THands hands;
  std::string message;
};

// Patterns that cannot be dealt leave the hands as they were, saved copies aside, with one message.
TEST_F(ProgramStateTest, RefusedPatternsLeaveTheHandsUnchanged) {
  const std::string lessRestrictive = "Use a less restrictive hand pattern";
  const TRefusedCase cases[] = {
      {{"AKQJT98765432.A..", "", "", ""}, "Error: More than 13 cards dealt to  North"},
      {{"", "", "", "AKQJT98765432.x.."}, "Error: More than 13 cards dealt to  West"},
      {{"", "xxxxxxx.xxxxxxx..", "", "AKQJT98765432.A.."}, "Error: More than 13 cards dealt to  East"},
      {{".AKQJT98765432..", "v...", "v...", "v..."}, lessRestrictive},
      {{"v.v..", "v.v..", "v...", "v..."}, lessRestrictive},  // the spades have nowhere to go
      {{"...98765432", "...xx", "", ""}, lessRestrictive},    // no small club is free
      {{"...8765432", "...xx", "", ""}, lessRestrictive},     // the nine is the one small club free
      {{"v.AKQJT98765.v.v", ".4..", "", ""}, lessRestrictive},  // North lacks three hearts, two are left
      {{"Av...", "", "", ""}, lessRestrictive},                // a card in a suit marked void
  };
  for (const TRefusedCase& c : cases) {
    SCOPED_TRACE(c.hands[0] + " | " + c.hands[1] + " | " + c.hands[2] + " | " + c.hands[3]);
    MessageRecorder messages;
    SeedRandom(5);
    PlacePattern(c.hands);
    const TPattern before = Current();
    EXPECT_NE(FinishDealing(), fillDone);
    ExpectPattern(before, Current());
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
  }
}

TEST_F(ProgramStateTest, TheSeatNameOfTheOverfullHandIsTranslated) {
  MessageRecorder messages;
  SeatNames[South] = "Sud";
  PlacePattern({"", "", "AKQJT98765432.x..", ""});
  EXPECT_EQ(FinishDealing(), fillTooManyCards);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Error: More than 13 cards dealt to  Sud"});
}

// The random attempts alone cannot deal a pattern this rare: the last fill is what finishes it. An
// attempt on a pattern that can never be dealt changes nothing.
TEST_F(ProgramStateTest, AnAttemptBreaksARareVoidThatFinishingKeeps) {
  MessageRecorder messages;
  const THands hands = {"", "v...", "v...", "v..."};
  SeedRandom(11);
  PlacePattern(hands);
  EXPECT_EQ(FillInCards(), fillVoidBroken);
  PlacePattern(hands);
  EXPECT_EQ(FinishDealing(), fillDone);
  EXPECT_EQ(Seats[North]->Suits[spade].Holding, FullSuitMask);
  for (const THands& never : {THands{"", "Av...", "", ""}, THands{"...98765432", "...xx", "", ""}}) {
    PlacePattern(never);
    const TPattern before = Current();
    EXPECT_EQ(FillInCards(), fillVoidBroken);
    ExpectPattern(before, Current());
  }
  // The other hands full, West's last card is the club two, and West is void in clubs: the one card
  // the attempt draws is West's, and breaks the void.
  PlacePattern({"AKQJT98765432...", ".AKQJT98765432..", "..A.AKQJT9876543", "..KQJT98765432.v"});
  EXPECT_EQ(FillInCards(), fillVoidBroken);
  EXPECT_TRUE(messages.shown.empty());
}

// Placed cards and placeholders of each hand and suit.
std::array<std::array<int, 4>, 4> PlacedLengths(const TPattern& pattern) {
  std::array<std::array<int, 4>, 4> placed{};  // [seat][suit]
  for (int h = North; h <= West; ++h)
    for (int s = club; s <= spade; ++s) placed[h][s] = std::popcount(pattern.holding[h][s]) + pattern.small[h][s];
  return placed;
}

// The suits, bit by suit, each hand gets no more cards of than placed: those with cards or
// placeholders placed, while the hand's other suits (those it has no card of and has not marked
// void, and those every hand has some of) hold the cards it lacks.
std::array<unsigned, 4> SuitsKeptAsPlaced(const TPattern& pattern) {
  const auto placed = PlacedLengths(pattern);
  std::array<int, 4> left{};  // cards of each suit no hand has yet
  std::array<bool, 4> shared{};
  for (int s = club; s <= spade; ++s) {
    left[s] = 13, shared[s] = true;
    for (int h = North; h <= West; ++h) {
      left[s] -= placed[h][s];
      shared[s] = shared[s] && placed[h][s] > 0;
    }
    shared[s] = shared[s] && left[s] > 0;
  }
  std::array<unsigned, 4> kept{};
  for (int h = North; h <= West; ++h) {
    int lacking = 13, otherCards = 0;
    for (int s = club; s <= spade; ++s) {
      lacking -= placed[h][s];
      if (!pattern.voided[h][s] && (placed[h][s] == 0 || shared[s])) otherCards += left[s];
    }
    if (otherCards < lacking) continue;
    for (int s = club; s <= spade; ++s)
      if (placed[h][s] > 0 && !shared[s]) kept[h] |= 1u << s;
  }
  return kept;
}

void ExpectPlacedSuitsKept(const TPattern& pattern) {
  const auto placed = PlacedLengths(pattern);
  const auto kept = SuitsKeptAsPlaced(pattern);
  for (int h = North; h <= West; ++h)
    for (int s = club; s <= spade; ++s)
      if (kept[h] & (1u << s)) { EXPECT_EQ(Seats[h]->Suits[s].CardCount(), placed[h][s]) << "seat " << h << " suit " << s; }
}

// One attempt drawn from texts of card letters, each draw deleting the letter at a random position
// from its pool and from the deck; the hands of the pattern receive the cards. It breaks when a void
// mark or a suit kept as placed gets a card, for patterns some deal keeps so.
int LetterPoolAttempt(TPattern& hands) {
  const auto placed = PlacedLengths(hands);
  const auto kept = SuitsKeptAsPlaced(hands);
  std::string workDeck(DeckLetters);
  const auto take = [&](std::string& pool, int hand) {
    const int at = Random(int(pool.size()));
    const char letter = pool[at];
    pool.erase(at, 1);
    if (const auto inDeck = workDeck.find(letter); inDeck != std::string::npos) workDeck.erase(inDeck, 1);
    TSuit suit;
    int rank;
    DecodeCardLetter(letter, suit, rank);
    hands.holding[hand][suit] |= RankMask(1) << rank;
  };
  const auto lettersUpTo = [&](int suit, int top) {
    std::string letters;
    for (int rank = 2; rank <= top; ++rank)
      if (workDeck.find(CardLetter(TSuit(suit), rank)) != std::string::npos) letters += CardLetter(TSuit(suit), rank);
    return letters;
  };
  const auto length = [&](int hand, int suit) { return std::popcount(hands.holding[hand][suit]) + hands.small[hand][suit]; };
  const auto cards = [&](int hand) { return length(hand, club) + length(hand, diamond) + length(hand, heart) + length(hand, spade); };

  for (int h = North; h <= West; ++h)
    for (int s = club; s <= spade; ++s)
      for (int rank = 2; rank <= 14; ++rank)
        if (hands.holding[h][s] & (RankMask(1) << rank)) workDeck.erase(workDeck.find(CardLetter(TSuit(s), rank)), 1);
  for (int h = North; h <= West; ++h)
    for (int s = club; s <= spade; ++s) {
      std::string pool = lettersUpTo(s, 9);
      for (; hands.small[h][s] > 0; --hands.small[h][s]) take(pool, h);
    }
  std::array<bool, 4> open{};
  for (int s = club; s <= spade; ++s) {
    open[s] = length(North, s) + length(East, s) + length(South, s) + length(West, s) != 13;
    for (int h = North; h <= West; ++h) open[s] = open[s] && length(h, s) > 0;
  }
  for (int h = North; h <= West; ++h) {
    std::string pool;
    for (int s = club; s <= spade; ++s)
      if (!hands.voided[h][s] && (length(h, s) == 0 || open[s])) pool += lettersUpTo(s, 14);
    while (cards(h) < 13 && !pool.empty()) take(pool, h);
  }
  for (int h = North; h <= West; ++h)
    while (cards(h) < 13) take(workDeck, h);
  for (int h = North; h <= West; ++h)
    for (int s = club; s <= spade; ++s)
      if ((hands.voided[h][s] && hands.holding[h][s] != 0) ||
          ((kept[h] & (1u << s)) && std::popcount(hands.holding[h][s]) > placed[h][s]))
        return fillVoidBroken;
  return fillDone;
}

// From the same seed an attempt gives the cards the letter pools give, and breaks a void mark when
// they do, however early it stops.
TEST_F(ProgramStateTest, AnAttemptDealsAsDrawingFromLetterPools) {
  MessageRecorder messages;
  const THands patterns[] = {
      {"", "", "", ""},
      {"AKx.v.xx.Q2", ".AKQJT9.v.", "v.x.AK.xxx", "QJ.v.."},
      {"", "", "", "AKQ..."},
      {"", "", "KQ.KQ.AKQJT9.AKQ", ".AJT9x.."},
      {"..xx.", "..765432.", "", ""},
      {"KQ.x.A.x", "v.2.v.", "", "x...v"},
      {"", "v...", "", "v..."},
  };
  std::array<int, 2> outcomes{};
  for (const THands& hands : patterns)
    for (int seed = 1; seed <= 300; ++seed) {
      SCOPED_TRACE(hands[0] + " | " + hands[1] + " | " + hands[2] + " | " + hands[3] + ", seed " + std::to_string(seed));
      TPattern expected = Parse(hands);
      SeedRandom(seed);
      const int result = LetterPoolAttempt(expected);
      SeedRandom(seed);
      PlacePattern(hands);
      ASSERT_EQ(FillInCards(), result);
      if (result == fillDone) { ASSERT_EQ(Current().holding, expected.holding); }
      ++outcomes[result];
    }
  EXPECT_GT(outcomes[fillDone], 300);
  EXPECT_GT(outcomes[fillVoidBroken], 100);
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ProgramStateTest, PlacedSuitsGetNoMoreCardsWhileOtherSuitsCanFillTheHand) {
  MessageRecorder messages;
  for (int seed = 1; seed <= 50; ++seed) {
    SeedRandom(seed);
    PlacePattern({"AKQ...", "", "", ""});
    ASSERT_EQ(FinishDealing(), fillDone);
    EXPECT_EQ(Seats[North]->Suits[spade].Holding, Parse({"AKQ..."}).holding[North][spade]);

    PlacePattern({"..xx.", "..AKQJT9..", "", ""});
    ASSERT_EQ(FinishDealing(), fillDone);
    const RankMask northDiamonds = Seats[North]->Suits[diamond].Holding;
    EXPECT_EQ(std::popcount(northDiamonds), 2);
    EXPECT_EQ(northDiamonds & ~RankMask(0x01FC), 0u) << "only the two to eight were free and small";
  }
}

// With nothing placed every card goes to every seat about equally often.
TEST_F(ProgramStateTest, UnplacedCardsFallToEachSeatAlike) {
  constexpr int deals = 4000;
  std::array<std::array<int, 4>, 52> counts{};
  SeedRandom(20261216);
  for (int d = 0; d < deals; ++d) {
    PlacePattern({"", "", "", ""});
    ASSERT_EQ(FinishDealing(), fillDone);
    for (int h = North; h <= West; ++h)
      for (int s = club; s <= spade; ++s)
        for (int rank = 2; rank <= 14; ++rank)
          if (Seats[h]->Suits[s].HasCard(rank)) ++counts[s * 13 + rank - 2][h];
  }
  double chiSquared = 0;
  const double expected = deals / 4.0;
  for (const auto& card : counts)
    for (int n : card) chiSquared += (n - expected) * (n - expected) / expected;
  // 156 degrees of freedom; 216 is exceeded by chance once in a thousand runs
  EXPECT_LT(chiSquared, 216.0);
}

double Choose(int n, int k) { return k < 0 || k > n ? 0 : std::tgamma(n + 1.0) / (std::tgamma(k + 1.0) * std::tgamma(n - k + 1.0)); }

// The chi-square of counts against the shares of a law, cells expected fewer than five times
// pooled into one, below the value exceeded by chance once in a thousand runs.
void ExpectFollows(const std::map<int, int>& seen, const std::map<int, double>& law, int draws) {
  double total = 0;
  for (const auto& [cell, weight] : law) total += weight;
  double chiSquared = 0, pooledSeen = 0, pooledExpected = 0;
  int cells = 0;
  for (const auto& [cell, weight] : law) {
    const double expected = draws * weight / total;
    const double n = seen.contains(cell) ? seen.at(cell) : 0;
    if (expected < 5) {
      pooledSeen += n, pooledExpected += expected;
    } else {
      chiSquared += (n - expected) * (n - expected) / expected;
      ++cells;
    }
  }
  if (pooledExpected > 0) {
    chiSquared += (pooledSeen - pooledExpected) * (pooledSeen - pooledExpected) / pooledExpected;
    ++cells;
  }
  for (const auto& [cell, n] : seen) EXPECT_TRUE(law.contains(cell)) << "cell " << cell << " has no completion";
  // Wilson and Hilferty's approximation of the 0.999 quantile
  const double df = cells - 1, h = 2 / (9 * df);
  EXPECT_LT(chiSquared, df * std::pow(1 - h + 3.09 * std::sqrt(h), 3)) << cells << " cells";
}

// The exact fill and the random attempts keep the same rules: on every deal either gives, the placed
// cards, the placeholders as small cards, the void marks and the suits placed hold, whichever hand
// they are in. The random deals are each the first attempt from a seed that keeps them all.
TEST_F(ProgramStateTest, TheExactFillKeepsWhatTheRandomAttemptsKeep) {
  MessageRecorder messages;
  const struct {
    THands hands;
    bool rare;  // the random attempts deal it once in hundreds of tries or fewer: too slow to try here
  } patterns[] = {
      {{"A...", "", "v...", "v..."}, true},  // the other twelve spades all go to East
      {{"AKQ...", "", "", ""}, false},
      {{"", "AKQ...", "", ""}, false},
      {{"", "", "AKQ...", ""}, false},
      {{"", "", "", "AKQ..."}, false},
      {{"", "", "", "..xx."}, false},
      {{"", "", "KQ.KQ.AKQJT9.AKQ", ".AJT9x.."}, false},  // the last hand beside a full one
      {{"K.Q..", ".v..", "v...", ""}, false},
      {{"", "v.v..", "v...", "v..."}, true},
      {{"AKx.v.xx.Q2", ".AKQJT9.v.", "v.x.AK.xxx", "QJ.v.."}, true},
      {{"A.A.A.A", "v...", "", ""}, false},  // North has no other suit: it fills from the placed ones
      {{"x.x.x.x", ".v..", "..v.", "...v"}, false},
      // North and West share their open suits, and North fills first from them
      {{"v.v..", "..v.v", "..v.v", "v.v.."}, false},
      {{"v.v.AK.", "..v.v", "..v.v", "v.v..AK"}, false},  // each takes the minor the other holds
      {{"AKQJ.AKQJ.v.", "", "", "T987.T987.v."}, true},  // three clubs at most for East and South
      {{"v.v.AK.AK", "", "", "v.v.QJ.QJ"}, true},        // the majors all go to East and South
      // West's open suit holds exactly the three cards it lacks: none for North, nor more majors for West
      {{"", "...AKQJT", "...98765", "AKQJT.AKQJT.v."}, false},
  };
  for (const auto& [hands, rare] : patterns) {
    const TPattern pattern = Parse(hands);
    for (const TFillDraws draws : {TFillDraws::Exactly, TFillDraws::AtRandom}) {
      if (draws == TFillDraws::AtRandom && rare) continue;
      int done = 0;
      for (int seed = 1; done < 300 && seed <= 300 * maxFillAttempts; ++seed) {
        SCOPED_TRACE(hands[0] + " | " + hands[1] + " | " + hands[2] + " | " + hands[3] + ", seed " + std::to_string(seed));
        SeedRandom(seed);
        PlacePattern(hands);
        SavePattern();
        const int result = FillInCards(draws);
        if (draws == TFillDraws::Exactly) { ASSERT_EQ(result, fillDone); }
        if (result != fillDone) continue;
        ++done;
        ExpectDealtAsPlaced(pattern);
        ExpectPlacedSuitsKept(pattern);
        if (HasFailure()) return;
      }
      EXPECT_EQ(done, 300) << hands[0] + " | " + hands[1] + " | " + hands[2] + " | " + hands[3];
    }
  }
  // The single spade ace stays North's only spade once the attempts give up.
  SeedRandom(3);
  PlacePattern({"A...", "", "v...", "v..."});
  ASSERT_EQ(FinishDealing(), fillDone);
  EXPECT_EQ(Seats[North]->Suits[spade].Holding, Parse({"A..."}).holding[North][spade]);
  EXPECT_EQ(Seats[East]->Suits[spade].CardCount(), 12);
  EXPECT_TRUE(messages.shown.empty());
}

// When no deal keeps every placed suit as placed, the hands that must take more of theirs may, each
// as well as the other, by either road; a pattern that keeps its void marks is never refused, and
// the other hands keep their placed suits.
TEST_F(ProgramStateTest, APatternKeptOnlyByMoreOfAPlacedSuitIsDealt) {
  MessageRecorder messages;
  const THands hands = {"A...", "K...", "v...", "v.AKQ.."};
  const TPattern pattern = Parse(hands);
  std::array<std::array<int, 4>, 2> longer{};  // [exactly][seat]: deals with more than one spade there
  for (int seed = 1; seed <= 300; ++seed)
    for (const bool exactly : {false, true}) {
      if (!exactly && seed > 30) continue;  // Finish Dealing runs every attempt first
      SCOPED_TRACE("seed " + std::to_string(seed) + (exactly ? ", exactly" : ""));
      SeedRandom(seed);
      PlacePattern(hands);
      ASSERT_EQ(exactly ? (SavePattern(), FillInCards(TFillDraws::Exactly)) : FinishDealing(), fillDone);
      ExpectDealtAsPlaced(pattern);
      EXPECT_EQ(Seats[North]->Suits[spade].CardCount() + Seats[East]->Suits[spade].CardCount(), 13);
      EXPECT_EQ(Seats[West]->Suits[heart].CardCount(), 3);
      for (int h : {North, East}) longer[exactly][h] += Seats[h]->Suits[spade].CardCount() > 1;
      if (HasFailure()) return;
    }
  for (const bool exactly : {false, true})
    for (int h : {North, East}) EXPECT_GT(longer[exactly][h], exactly ? 30 : 3) << "seat " << h;
  EXPECT_TRUE(messages.shown.empty());
}

// The exact fill deals every completion of the hands as placed alike: the length of a suit in a hand
// follows the count of the completions that give it, worked out here from binomials.
TEST_F(ProgramStateTest, TheExactFillFollowsTheCountOfCompletions) {
  MessageRecorder messages;
  constexpr int draws = 6000;
  const auto drawn = [](const THands& hands, auto cellOf) {
    std::map<int, int> seen;
    for (int seed = 1; seed <= draws; ++seed) {
      SeedRandom(seed);
      PlacePattern(hands);
      SavePattern();
      EXPECT_EQ(FillInCards(TFillDraws::Exactly), fillDone);
      ExpectDealtAsPlaced(Parse(hands));
      if (::testing::Test::HasFailure()) break;
      ++seen[cellOf()];
    }
    return seen;
  };
  const auto length = [](int hand, int suit) { return Seats[hand]->Suits[suit].CardCount(); };

  // South and West void in spades: North takes k spades and 13 - k others, East the other spades and
  // k of the 26 others left.
  std::map<int, double> northSpades;
  for (int k = 0; k <= 13; ++k) northSpades[k] = Choose(13, k) * Choose(39, 13 - k) * Choose(26 + k, k);
  ExpectFollows(drawn({"", "", "v...", "v..."}, [&] { return length(North, spade); }), northSpades, draws);

  // North holds the spade ace and king, East is void in spades and hearts and South in hearts: the
  // eleven spades go to South and West, North's other suits filling North, the hearts to North and
  // West, the minors fill up.
  std::map<int, double> northMajors;  // cell: North's spades * 16 + hearts
  for (int ns = 0; ns <= 0; ++ns)
    for (int ss = 0; ns + ss <= 11; ++ss)
      for (int nh = 0; nh <= 13; ++nh) {
        const int ws = 11 - ns - ss, wh = 13 - nh;
        const std::array<int, 4> needs = {11 - ns - nh, 13, 13 - ss, 13 - ws - wh};
        if (std::ranges::any_of(needs, [](int n) { return n < 0; })) continue;
        const double minors = Choose(26, needs[0]) * Choose(26 - needs[0], needs[1]) *
                              Choose(26 - needs[0] - needs[1], needs[2]);
        northMajors[(ns + 2) * 16 + nh] += Choose(11, ns) * Choose(11 - ns, ss) * Choose(13, nh) * minors;
      }
  ExpectFollows(drawn({"AK...", "v.v..", ".v..", ""}, [&] { return length(North, spade) * 16 + length(North, heart); }),
                northMajors, draws);
  EXPECT_TRUE(messages.shown.empty());
}

TEST(CardLetters, NameEachCardOnceInDeckOrder) {
  EXPECT_EQ(CardLetter(club, 2), 'A');
  EXPECT_EQ(CardLetter(club, 14), 'M');
  EXPECT_EQ(CardLetter(diamond, 2), 'N');
  EXPECT_EQ(CardLetter(heart, 2), 'a');
  EXPECT_EQ(CardLetter(spade, 14), 'z');
  for (char letter : DeckLetters) {
    TSuit suit;
    int rank;
    DecodeCardLetter(letter, suit, rank);
    EXPECT_EQ(CardLetter(suit, rank), letter);
  }
  TSuit suit;
  int rank;
  for (char bad : {'@', '[', '`', '{', '1'}) EXPECT_THROW(DecodeCardLetter(bad, suit, rank), RangeError) << bad;
  EXPECT_THROW(CardLetter(club, 1), RangeError);
  EXPECT_THROW(CardLetter(TSuit(4), 2), RangeError);
}

TEST(CardPool, SuitLettersAreTheSuitsCardsUpToTheTopPresentInTheSource) {
  TCardPool source = TCardPool::WholeDeck();
  source.Remove(TCardPool::OfSuit(diamond, Parse({"..458."}).holding[North][diamond]));  // "PQT"
  source.Remove(TCardPool::OfSuit(spade, Parse({"A..."}).holding[North][spade]));        // "z"
  EXPECT_EQ(SuitLettersIn(source, diamond, 10).Letters(), "NORSUV");  // the ten included
  EXPECT_EQ(SuitLettersIn(source, spade, 14).Letters(), "nopqrstuvwxy");
  EXPECT_EQ(SuitLettersIn(source, club, 2).Letters(), "A");
  TCardPool joined = SuitLettersIn(source, heart, 3);
  EXPECT_EQ(joined.Join(SuitLettersIn(source, club, 3)).Letters(), "ABab");
  EXPECT_EQ(joined.CardAt(2).Letters(), "a");
  EXPECT_THROW(joined.CardAt(4), RangeError);
}

}  // namespace
