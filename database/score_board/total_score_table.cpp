/*
 * Turns the stored text of a total score table into columns and rows for display. Blanks inside
 * quotes are masked first, so that splitting a line at blanks keeps a quoted value whole; the mask
 * is undone field by field. The header line then decides which fields are kept, and each later
 * line is read by those field positions.
 */
#include "database/score_board/total_score_table.h"

#include <algorithm>

#include "core/text_utils.h"
#include "database/bridge_file.h"

namespace {

constexpr char QuotedBlank = '^';
constexpr int MaxHeaderFields = 31;
const std::string OpeningQuote = "\xE2\x80\x9C", ClosingQuote = "\xE2\x80\x9D";

// Blanks inside quotes become QuotedBlank; the quotes go. A quote is the straight one or a
// typographic one as a whole character, so the bytes of other letters ("À") never toggle.
std::string MarkQuotedBlanks(const std::string& text) {
  std::string marked;
  marked.reserve(text.size());
  bool inside = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') {
      inside = !inside;
    } else if (text.compare(i, 3, OpeningQuote) == 0 || text.compare(i, 3, ClosingQuote) == 0) {
      inside = !inside;
      // With the loop's own step this passes all three bytes of a typographic quote.
      i += 2;
    } else {
      marked += inside && text[i] == ' ' ? QuotedBlank : text[i];
    }
  }
  return marked;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  for (size_t start = 0; start < line.size();) {
    const size_t blank = std::min(line.find(' ', start), line.size());
    if (blank > start) fields.push_back(ReplaceAll(line.substr(start, blank - start), "^", " "));
    start = blank + 1;
  }
  return fields;
}

std::string Upper(std::string s) {
  // toupper is undefined for negative values, so bytes above 127 must arrive as unsigned char.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::toupper(c)); });
  return s;
}

}  // namespace

bool IsTotalScoreColumn(tCols code) {
  // The ranges rest on the order of tCols: a code inserted between their ends becomes a shown
  // column.
  return code == tcIMP_NS || (code >= tcIMP_EW && code <= tcPlayerID) || code == tcPlayerID_S ||
         (code >= tcPairID_NS && code <= tcRank) || (code >= tcBoards && code <= tcPctNoHCP);
}

TTotalScoreTable ReadTotalScoreTable(const std::string& text) {
  TTotalScoreTable table;
  if (text.empty()) return table;
  std::vector<std::string> lines;
  const std::string converted = TBridgeINI::TableToLines(MarkQuotedBlanks(text));
  // CR LF gives an empty line between its two characters, which the row loop skips.
  for (size_t start = 0; start <= converted.size();) {
    const size_t end = std::min(converted.find_first_of("\r\n", start), converted.size());
    lines.push_back(converted.substr(start, end - start));
    start = end + 1;
  }
  std::vector<std::string> header = lines.empty() ? std::vector<std::string>{} : Fields(lines[0]);
  if (header.size() > MaxHeaderFields) header.resize(MaxHeaderFields);
  int totalField = -1, pairField = -1, nameField = -1;
  for (size_t f = 0; f < header.size(); ++f) {
    const tCols code = ColumnCodeOf(header[f]);
    const std::string name = Upper(header[f]);
    // Noted before the column filter, so the pairs get their percentage even when this column is
    // not shown.
    if (name == "TOTALPERCENTAGE") totalField = int(f);
    if (!IsTotalScoreColumn(code)) continue;
    const int column = int(table.codes.size());
    // The two indices differ once a field is dropped: with the first of three header fields not
    // kept, a name in the second has column 0 and field 1.
    if (name == "NAMES" || name == "NAME") table.nameColumn = column, nameField = int(f);
    if (name == "PAIRID") table.pairIdColumn = column, pairField = int(f);
    if (name == "PLAYERID") table.playerIdColumn = column;
    table.codes.push_back(code);
    table.fields.push_back(int(f));
  }
  for (size_t l = 1; l < lines.size(); ++l) {
    const std::vector<std::string> values = Fields(lines[l]);
    if (values.empty()) continue;
    // A row shorter than the header gives empty texts for its missing fields.
    auto value = [&](int f) { return f >= 0 && size_t(f) < values.size() ? values[size_t(f)] : std::string(); };
    std::vector<std::string> row;
    for (int f : table.fields) row.push_back(value(f));
    table.rows.push_back(row);
    const std::string number = value(pairField);
    table.pairs.push_back({number.empty() ? "1" : number, value(nameField), value(totalField)});
  }
  return table;
}

int TotalScoreCompareKind(tCols code) {
  switch (code) {
    case tcMP_NS: case tcMP_EW: case tcIMP_NS: case tcIMP_EW: case tcMP: case tcTotMP: case tcTotIMP: case tcTotPct:
    case tcHCP1: case tcHCP2: case tcScoreHCP: case tcMPScoreNoHCP: case tcPctNoHCP:
      return 4;
    case tcContract: return 12;
    case tcResult: case tcScore_NS: case tcScore_EW: case tcMade: case tcScores: case tcScore: case tcPairID_NS:
    case tcPairID_EW: case tcPairID: case tcRank: case tcRankNoHCP:
      return 8;
    default: return 1;
  }
}
