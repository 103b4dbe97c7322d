/*
 * Works on cards and suit holdings as bit sets, and turns them and whole deals into text and back.
 * The rank lookups search for a set bit and differ in their answer when there is no rank: some
 * throw, others give 0 or 14. A deal is written hand by hand, spades first. It is read by
 * splitting at blanks, then dots, with duplicates checked first within a hand and then between
 * hands.
 */
#include "core/cards.h"

#include <bit>
#include <stdexcept>
#include <vector>

#include "core/numbers.h"
#include "core/range_error.h"
#include "core/text_utils.h"

namespace {

// The lowest rank r >= 2 set in value; 0 when none of bits 2..14 is.
int LowestRankBit(uint32_t value) {
  uint32_t ranks = value & FullSuitMask;
  // countr_zero of 0 would give 32, the width of the type, so the empty case is answered apart.
  return ranks ? std::countr_zero(ranks) : 0;
}

bool IsTextBlank(char c) { return (unsigned char)c < 33; }

std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  // Empty parts are kept, so a void suit still holds its place: "AK..QJ.2" gives four parts, the
  // second empty.
  for (size_t start = 0;;) {
    size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// One hand "spades.hearts.diamonds.clubs"; ranks in any order and either case.
bool ReadHand(std::string_view text, std::array<RankMask, 4>& hand) {
  hand = {};
  if (text == "-") return true;  // a hand that is not known
  std::vector<std::string_view> suits = SplitAt(text, '.');
  if (suits.size() != 4) return false;
  int count = 0;
  for (int i = 0; i < 4; ++i) {
    RankMask& mask = hand[spade - i];
    for (char c : UpperAscii(std::string(suits[i]))) {
      size_t at = std::string_view("23456789TJQKA").find(c);
      if (at == std::string_view::npos) return false;
      RankMask bit = RankMask(1) << (at + 2);
      if (mask & bit) return false;
      mask |= bit;
      ++count;
    }
  }
  return count <= 13;
}

}  // namespace

TSuit SuitOfCard(CardCode card) { return TSuit(card & 3); }

int RankOfCard(CardCode card) {
  int rank = LowestRankBit((uint32_t)card);
  if (rank == 0) throw RangeError("card without a rank: " + IntToStr(card));
  return rank;
}

int LowestRank(uint32_t value) {
  // Values 2 and 3 pass this test but have none of bits 2..14, so they throw below.
  if (value < 2) return 0;
  int rank = LowestRankBit(value);
  if (rank == 0) throw RangeError("value without a rank: " + IntToStr(value));
  return rank;
}

int LowestRankOrAce(CardCode card) {
  // Bit 14 is left out, so an ace alone and a value without a rank both give 14; an ace beside a
  // lower rank gives the lower one.
  uint32_t below = (uint32_t)card & 0x3FFC;  // bits 2..13
  return below ? std::countr_zero(below) : 14;
}

int CardRankOrAce(CardCode card) {
  uint32_t ranks = (uint32_t)card & ~3u;
  if (ranks == 0) return 14;
  // A value with several rank bits matches no turn of the loop and gives 0.
  for (int rank = 14; rank >= 2; --rank)
    if ((ranks & ~(1u << rank)) == 0) return rank;
  return 0;
}

RankMask TopRankBit(RankMask mask) {
  CheckRange<RankMask>(mask, 0, 0x7FFF, "rank mask");
  if (mask < 3) return 1;
  return std::bit_floor(mask);
}

CardCode StrToCard(const std::string& text) {
  if (text.size() < 2) return 0;
  tAllTrump suit = StrToStrain(text);
  if (suit >= NT) return 0;
  // The '1' fills place 0 so that place + 1 is the rank: 'T' at 9 gives 10. A '1' itself gives
  // rank 1 and is refused below.
  size_t at = std::string_view("123456789TJQKA").find(text[1]);
  int rank = at == std::string_view::npos ? 0 : int(at) + 1;
  if (rank < 2) return 0;
  return MakeCard(TSuit(suit), rank);
}

std::string CardToStr(CardCode card) {
  if (card < 2) return "";
  return std::string(1, RankChars[LowestRank((uint32_t)card)]) + StrainLetters[SuitOfCard(card)];
}

std::string CardToSuitFirstStr(CardCode card) {
  std::string text = CardToStr(card);
  if (text.size() != 2) throw RangeError("no card: " + IntToStr(card));
  return {text[1], text[0]};
}

RankMask RankBitOfText(const std::string& text) {
  // a deal's spot cards, 32 of its 52, without a number's parse
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') return RankMask(1) << (text[0] - '0');
  if (text == "-") return VoidBit;
  // This is text order, not number order: "10" sorts before "9" and goes on to the number parse,
  // which gives bit 10.
  if (text > "9") {
    size_t at = std::string_view("TJQKA").find(text);
    return RankMask(1) << (at == std::string_view::npos ? 9 : 10 + at);
  }
  std::optional<long long> n = TryStrToInt(text);
  if (!n) throw std::invalid_argument("\"" + text + "\" is not a valid integer value");
  return RankMask(1) << CheckRange<long long>(*n, 0, 14, "rank");
}

std::string SuitHoldingToStr(RankMask mask) {
  std::string text;
  for (int rank = 14; rank >= 2; --rank)
    if (mask & (RankMask(1) << rank)) text += RankChars[rank];
  return text;
}

std::string DealToPbn(THand first, const DealHoldings& deal) {
  std::string text = SeatLetter(first) + ":";
  for (int i = 0; i < 4; ++i) {
    const auto& hand = deal[(first + i) % 4];
    text += SuitHoldingToStr(hand[spade]) + "." + SuitHoldingToStr(hand[heart]) + "." +
            SuitHoldingToStr(hand[diamond]) + "." + SuitHoldingToStr(hand[club]) + " ";
  }
  // A full deal takes 2 + 4 * 16 + 3 = 69 characters, 16 being 13 cards and 3 dots, so the cut
  // drops the blank after the fourth hand.
  return text.substr(0, 69);
}

bool PbnToDeal(std::string_view text, THand& first, DealHoldings& deal) {
  first = North;
  deal = {};
  text = TrimControls(text);
  if (text.size() < 2 || text[1] != ':') return false;
  size_t seat = std::string_view("NESW").find(UpperAscii(std::string(text.substr(0, 1)))[0]);
  if (seat == std::string_view::npos) return false;

  std::vector<std::string_view> hands;
  for (size_t at = 2; at < text.size();) {
    size_t end = at;
    while (end < text.size() && !IsTextBlank(text[end])) ++end;
    hands.push_back(text.substr(at, end - at));
    while (end < text.size() && IsTextBlank(text[end])) ++end;
    at = end;
  }
  if (hands.size() != 4) return false;

  // Hands are read into a local, so a failure at a later hand leaves the caller's deal cleared,
  // not half filled.
  DealHoldings read{};
  RankMask seen[4] = {};
  for (size_t i = 0; i < 4; ++i) {
    // With West first, seat is 3 and the second hand goes to (3 + 1) % 4 = 0, North.
    auto& hand = read[(seat + i) % 4];
    if (!ReadHand(hands[i], hand)) return false;
    for (int suit = club; suit <= spade; ++suit) {
      if (seen[suit] & hand[suit]) return false;  // a card dealt twice
      seen[suit] |= hand[suit];
    }
  }
  first = THand(seat);
  deal = read;
  return true;
}
