#include "core/result_range.h"

#include <algorithm>
#include <cmath>

#include "core/numbers.h"
#include "core/calls.h"
#include "core/pbn_keys.h"
#include "core/scoring.h"
#include "core/text_utils.h"

std::optional<int32_t> DealScoreOf(std::string_view text) {
  const std::optional<long long> score = TryStrToInt(text);
  if (!score || !IsDealScore(*score)) return std::nullopt;
  return int32_t(*score);
}

std::optional<int> TrickCountOf(std::string_view text) {
  // a signed number ("+1", "-2") is a result against the contract, no count of tricks
  const std::string_view trimmed = TrimControls(text);
  if (trimmed.empty() || trimmed.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const std::optional<long long> tricks = TryStrToInt(trimmed);
  if (!tricks || !IsTrickCount(*tricks)) return std::nullopt;
  return int(*tricks);
}

std::optional<int> DeclarerTricksOf(std::string_view result, THand declarer) {
  if (result.starts_with('^')) result.remove_prefix(1);
  if (const std::optional<int> tricks = TrickCountOf(result)) return tricks;
  std::optional<int> own, other;
  std::string_view side;
  for (size_t start = 0; start < result.size();) {
    const size_t end = std::min(result.find(' ', start), result.size());
    const std::string_view word = result.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    if (side.empty()) {
      if (word != "NS" && word != "EW") return std::nullopt;
      side = word;
      continue;
    }
    const std::optional<int> tricks = TrickCountOf(word);
    if (!tricks) return std::nullopt;
    ((side == "NS") == IsNorthSouth(declarer) ? own : other) = tricks;
    side = {};
  }
  if (!side.empty()) return std::nullopt;
  if (own) return own;
  if (other) return 13 - *other;
  return std::nullopt;
}

std::optional<int> TricksMade(int needed, long long by, bool over) {
  if (!IsTrickCount(by)) return std::nullopt;
  const long long tricks = over ? needed + by : needed - by;
  if (!IsTrickCount(tricks)) return std::nullopt;
  return int(tricks);
}

namespace {

// Whether a word of the text reads as a number outside low..high (or, wholeOnly, as no whole
// number); a side's letters are no number, and a run of digits too long for one is outside.
bool HasNumberOutside(std::string_view text, double low, double high, bool wholeOnly) {
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    const std::optional<double> number = TryStrToFloat(word);
    if (number) {
      if (*number < low || *number > high || (wholeOnly && *number != std::floor(*number))) return true;
      continue;
    }
    const size_t digits = word.find_first_not_of("+-0123456789");
    if (digits == std::string_view::npos && word.find_first_of("0123456789") != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

bool IsImpossibleResultValue(int tagIndex, std::string_view value) {
  if (tagIndex == tpScore || tagIndex == tpOptScore)
    return HasNumberOutside(value, -double(MaxDealScore), double(MaxDealScore), false);
  if (tagIndex != tpResult) return false;
  // Any Result but a count of tricks ("+1", "-2", "=", "11 tricks") is no result of tricks; the
  // form does not depend on the seat that declares.
  const std::string_view trimmed = TrimControls(value);
  return trimmed != "?" && !trimmed.empty() && !DeclarerTricksOf(trimmed, North);
}

std::optional<int> TricksOfScore(ContractCode contract, THand declarer, TVul vulnerable, int32_t scoreNS) {
  if (ContractLevel(contract) == 0) return std::nullopt;
  std::optional<int> found;
  for (int tricks = 0; tricks <= 13; ++tricks) {
    if (ContractScore(contract, declarer, tricks, IsVulnerable(vulnerable, declarer)) != scoreNS) continue;
    if (found) return std::nullopt;  // two counts score the same: the score tells none
    found = tricks;
  }
  return found;
}
