#pragma once
// Values no bridge result has. No deal scores beyond 7,750 either way (thirteen undertricks,
// redoubled and vulnerable, 7,600, and 150 for honours in rubber scoring) and no hand takes more
// than 13 tricks, so a page or file that gives a larger single-deal score or a trick count outside
// 0..13 is wrong there: every reader reads such a value as unknown ("?") and never computes with it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/calls.h"
#include "core/seats.h"

constexpr long long MaxDealScore = 7750;

constexpr bool IsDealScore(long long score) { return score >= -MaxDealScore && score <= MaxDealScore; }
constexpr bool IsTrickCount(long long tricks) { return tricks >= 0 && tricks <= 13; }

// The whole number of a score cell ("620", "-50", " +110 ") when it is a deal's score; none for
// any other text.
std::optional<int32_t> DealScoreOf(std::string_view text);
// The whole number of a Result ("9") when it is a trick count; none for any other text, a signed
// one ("+1") among them.
std::optional<int> TrickCountOf(std::string_view text);
// The declarer's tricks that a Result tag gives: "9", "^9" (a count the players agreed on), or the
// tricks by side, "NS 9 EW 4" or "EW 4" alone; none for any other text.
std::optional<int> DeclarerTricksOf(std::string_view result, THand declarer);
// The tricks of a contract that needs `needed` with `by` tricks over it (over) or under it; none
// when that is no trick count.
std::optional<int> TricksMade(int needed, long long by, bool over);

// Whether a stored value of a score column ("NS 620", "EW -50", "-50", a par score) holds a number
// no bridge result has, or a Result is neither unknown nor tricks as DeclarerTricksOf reads them
// ("+1", "=", "14"); other keys never do.
bool IsImpossibleResultValue(int tagIndex, std::string_view value);
// The tricks a contract by declarer took to score scoreNS (North-South's score); none when no count,
// or more than one, scores that.
std::optional<int> TricksOfScore(ContractCode contract, THand declarer, TVul vulnerable, int32_t scoreNS);
