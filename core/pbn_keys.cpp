/*
 * Supplies the tag names of a deal's keys and packs a double-dummy table into one character per
 * trick count.
 */
#include "core/pbn_keys.h"

#include "core/numbers.h"

// The position is the tPBNKey value, so names and enum must change together.
const std::vector<std::string> PBNKeyNames = {
    "Heading",  "ID",       "Event",           "Site",    "Date",          "Board",        "West",
    "North",    "East",     "South",           "Dealer",  "Vulnerable",    "Deal",         "Scoring",
    "Declarer", "Contract", "Result",          "Auction", "Play",          "Room",         "Score",
    "ScoreIMP", "ScoreMP",  "ScorePercentage", "Inc",     "OptimumResult", "OptimumScore", "OptimumResultTable",
    "Lead",     "Data"};

char TrickCountChar(int n) {
  if (n < 10) return IntToStr(n)[0];  // a negative count shows its minus sign
  // 11 gives 'A' + 1 = 'B'; capping at 'D' keeps each count one character wide.
  return n <= 12 ? char('A' + n - 10) : 'D';
}

std::string DDTableToText(const std::array<std::array<int, 5>, 4>& table) {
  std::string text;
  for (const auto& hand : table)
    for (int tricks : hand) text += TrickCountChar(tricks);
  return text;
}
