#pragma once
// Cutting values out of the lines of the live tournament results service's pages: the readers find
// their data by fixed marks in the text, not by a document tree.
#include <string>
#include <string_view>

#include "core/dates.h"

// The text between the end of the first tag and the next "<": when the text has a "<" and a later
// ">", everything up to that "<" goes first; then everything up to the first ">"; what stands
// before the next "<" is the result, empty when none follows.
std::string FirstTagText(std::string_view s);

// The contract of a results cell: " 4<span class='spades symbol contract'></span>x" is "4SX". A
// cell without tags is the contract as written, a trailing "x" or "xx" (doubled, redoubled) in
// capitals.
std::string ContractFromCell(std::string_view cell);

// The two players of a pair's text, "4EW - Rick Wilson &amp; Andrew Rowberg</h4>" or
// "9 - William Watson - Bonnie Macbride": after the first " - ", the names parted by the next
// " - " or " & ", the second up to the next "<"; both trimmed. Empty names when the text has no " - ".
struct TPairNames {
  std::string first, second;
};
TPairNames ParsePairNames(std::string_view line);

// The caption inside the tag that carries mark: "<span class='orange-text'>7EW</span>" gives "7EW"
// for the mark "orange-text". Empty when the line has no mark or the tag does not close.
std::string CaptionOfMarkedTag(std::string_view line, std::string_view mark);

// A page's date "Jul 21, 2024" (English month abbreviation, day of one or two digits) at the start
// of text. Throws DateConversionError naming the text when it does not read so or cannot exist.
TDateTime ReadLiveDate(std::string_view text);
