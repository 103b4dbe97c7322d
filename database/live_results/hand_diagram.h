#pragma once
// The hand diagram of the live tournament results service's board pages: four hands, each on the
// line after its comment ("<!-- north hand -->"), each suit after a tag whose class names it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// One hand's line in PBN hand form, the suits in the order the line shows them: "AKT.9.QJ2.8765";
// "10" is "T" and a void ("&mdash;" or an em dash) an empty suit. Empty when the line shows fewer
// than four suits.
std::string ReadHandLine(std::string_view line);

// The deal "N:" + North East South West of the diagram that starts at or after lineIndex; the
// index ends on the south hand's comment. Empty, with the index unchanged, when a hand is missing.
std::string ReadHandDiagram(const std::vector<std::string>& lines, size_t& lineIndex);
