#pragma once
// Cutting the values of a club results page out of its lines.
#include <string>
#include <string_view>
#include <vector>

#include "core/import_report.h"

// One suit's holding in a hand line of a diagram (suit 0..3: spades, hearts, diamonds, clubs): the
// text after the suit's own marker ("&spades", "&hearts", "&diams", "&clubs") and the next
// `bottom: 0">`, up to the next "<"; the first "10" as "T", "&mdash;" a void, and "." after every
// suit but clubs. Only the "." when the line lacks the marker.
std::string DiagramSuitText(std::string_view line, int suit);
// The hand of a diagram line as "AKT5.QJ2..98765", blanks removed.
std::string DiagramHandText(std::string_view line);
// The text after the first tag up to the next "|" (or the end), without blanks and control
// characters at either end; empty when s lacks the tag.
std::string TextAfterTag(std::string_view s, std::string_view tag);
// The text of each "<td" cell of html up to the next tag, spans removed, the minus, thin space,
// suit and times entities as plain text.
void TableCellsToList(std::string_view html, std::vector<std::string>& list);
// "Both", "NS", "EW" or "None" from the first two characters of a vulnerability text.
std::string VulFromText(std::string_view s);

struct TClubResult {
  std::string Contract = "?", Declarer = "?";
};
// When rowHtml (one row of a board's results table) names the player (lowerName, in lower case;
// an empty name names nobody): its contract and declarer into result. A row of 8 cells gives
// cells 0 and 1; one of 5 lacks the first three, so both empty. Other rows change nothing. cells is
// scratch.
void ResultRowText(std::string_view lowerName, std::string_view rowHtml, std::vector<std::string>& cells,
                   TClubResult& result);
// "November 12, 2024" as "2024.11.12", the month by its English name. An unknown month is
// reported and taken as January; a text without a day and year of a date that can exist is
// reported and gives an empty text.
std::string ClubDateText(std::string_view s, TImportReport& report);
