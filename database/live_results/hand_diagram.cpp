#include "database/live_results/hand_diagram.h"

#include <array>

#include "core/text_utils.h"
#include "database/live_results/live_page_text.h"

std::string ReadHandLine(std::string_view line) {
  std::string rest = ReplaceAll(std::string(line), "&mdash;", "");
  std::string hand;
  for (int suit = 0; suit < 4; ++suit) {
    const size_t mark = rest.find("symbol");
    // Past the word and the quote and ">" that close the class attribute and the tag.
    if (mark == std::string::npos || mark + 8 > rest.size()) return "";
    rest.erase(0, mark + 8);
    std::string cards = ReplaceAll(FirstTagText(rest), "10", "T");
    cards = ReplaceAll(cards, "\xE2\x80\x94", "");  // the em dash of a void
    std::erase(cards, ' ');
    hand += (suit > 0 ? "." : "") + cards;
  }
  return hand;
}

std::string ReadHandDiagram(const std::vector<std::string>& lines, size_t& lineIndex) {
  // Searched in this order, each from the start of the diagram; stored North, East, South, West.
  static constexpr std::array<std::string_view, 4> comments = {"<!-- north hand -->", "<!-- west hand -->",
                                                                "<!-- east hand -->", "<!-- south hand -->"};
  static constexpr std::array<int, 4> seats = {0, 3, 1, 2};
  std::array<std::string, 4> hands;
  size_t at = lineIndex;
  for (int i = 0; i < 4; ++i) {
    at = lineIndex;
    while (at < lines.size() && lines[at].find(comments[i]) == std::string::npos) ++at;
    if (at + 1 >= lines.size()) return "";
    hands[seats[i]] = ReadHandLine(lines[at + 1]);
    if (hands[seats[i]].empty()) return "";
  }
  lineIndex = at;
  return "N:" + hands[0] + " " + hands[1] + " " + hands[2] + " " + hands[3];
}
