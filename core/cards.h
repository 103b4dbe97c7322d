#pragma once
// Cards, suit holdings and deals as bit sets, and their texts.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/seats.h"

// (1 << rank) | suit, rank 2..14 (ace 14), suit in the two low bits. Within a suit a larger code is a higher card.
using CardCode = int;
// The ranks of one suit held by one hand: bit r for rank r (2..14). In texts bit 0 stands for a void
// and bit 1 for an unspecified small card.
using RankMask = uint32_t;
// A RankMask for each seat and suit: [seat][suit].
using DealHoldings = std::array<std::array<RankMask, 4>, 4>;

constexpr RankMask VoidBit = 1;
constexpr RankMask SmallCardBit = 2;
constexpr RankMask FullSuitMask = 0x7FFC;

// Rank characters by TRank as files write them: void placeholder, small card, 2..9, T, J, Q, K, A.
inline constexpr std::string_view RankChars = "vx23456789TJQKA";

constexpr CardCode MakeCard(TSuit suit, int rank) { return (1 << rank) | suit; }

TSuit SuitOfCard(CardCode card);
int RankOfCard(CardCode card);
int LowestRank(uint32_t value);  // of a CardCode or a RankMask; 0 below 2
int LowestRankOrAce(CardCode card);
int CardRankOrAce(CardCode card);
RankMask TopRankBit(RankMask mask);

CardCode StrToCard(const std::string& text);  // suit first (SA); 0 when the text is no card
std::string CardToStr(CardCode card);          // rank first (AS)
std::string CardToSuitFirstStr(CardCode card); // suit first (SA)
RankMask RankBitOfText(const std::string& text);
std::string SuitHoldingToStr(RankMask mask);

// The PBN deal string: first seat's letter, ":", the four hands clockwise, spades.hearts.diamonds.clubs.
std::string DealToPbn(THand first, const DealHoldings& deal);
// Reads a PBN deal string back. A hand written "-" is unknown and stays empty; suits may be short
// of cards, but no card may appear twice and no hand may hold more than 13. On failure first is
// North, every mask is cleared and the result is false.
bool PbnToDeal(std::string_view text, THand& first, DealHoldings& deal);
