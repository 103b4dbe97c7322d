/*
 * Escapes and unescapes PBN string values, and rewrites a deal to begin at a chosen seat.
 */
#include "core/pbn_text.h"

#include "core/cards.h"

std::string PbnStringValue(std::string_view written) {
  std::string value;
  value.reserve(written.size());
  for (size_t at = 0; at < written.size(); ++at) {
    // Only an escaped quote or backslash loses its backslash; one before another character is kept
    // as text.
    if (written[at] == '\\' && at + 1 < written.size() && (written[at + 1] == '"' || written[at + 1] == '\\')) ++at;
    value += written[at];
  }
  return value;
}

std::string PbnStringText(std::string_view value) {
  std::string text;
  text.reserve(value.size());
  for (char c : value) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text;
}

std::string DealFromSeat(std::string_view text, THand first) {
  THand written;
  DealHoldings deal;
  // Text that does not parse as a deal comes back unchanged.
  if (!PbnToDeal(text, written, deal)) return std::string(text);
  std::string out = SeatLetter(first) + ":";
  for (int i = 0; i < 4; ++i) {
    // Seats wrap round: from seat 2 the order is 2, 3, 0, 1.
    const auto& hand = deal[size_t((first + i) % 4)];
    if (i > 0) out += ' ';
    if ((hand[club] | hand[diamond] | hand[heart] | hand[spade]) == 0) {
      out += '-';
      continue;
    }
    out += SuitHoldingToStr(hand[spade]) + "." + SuitHoldingToStr(hand[heart]) + "." +
           SuitHoldingToStr(hand[diamond]) + "." + SuitHoldingToStr(hand[club]);
  }
  return out;
}
