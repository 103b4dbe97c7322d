/*
 * Cuts single values out of a results page by searching its text for fixed marks, without parsing
 * the HTML. The functions share no state. DiagramHandText joins what DiagramSuitText finds for the
 * four suits, and ResultRowText sends a table row through TableCellsToList and reads the cells by
 * position, so a cell has to keep its place in the list even when it is empty. A missing mark
 * gives an empty or default value instead of an error.
 */
#include "database/club_results/club_page_text.h"

#include <array>

#include "core/dates.h"
#include "core/html_references.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/range_error.h"
#include "core/text_utils.h"

std::string DiagramSuitText(std::string_view line, int suit) {
  static constexpr std::array<std::string_view, 4> markers = {"&spades", "&hearts", "&diams", "&clubs"};
  static constexpr std::string_view holdingStart = "bottom: 0\">";
  std::string holding;
  const size_t marker = line.find(markers[size_t(CheckRange(suit, 0, 3, "suit"))]);
  const size_t start = marker == std::string_view::npos ? marker : line.find(holdingStart, marker);
  if (start != std::string_view::npos) {
    const std::string_view rest = line.substr(start + holdingStart.size());
    holding = rest.substr(0, rest.find('<'));
    if (const size_t ten = holding.find("10"); ten != std::string::npos) holding.replace(ten, 2, "T");
    // The dash stands for no cards, so a void adds nothing but its dot: a hand void in hearts
    // reads "AK..QJ.T9".
    if (holding.find("&mdash;") != std::string::npos) holding.clear();
  }
  if (suit < 3) holding += '.';
  return holding;
}

std::string DiagramHandText(std::string_view line) {
  std::string hand;
  for (int suit = 0; suit < 4; ++suit) hand += DiagramSuitText(line, suit);
  std::erase(hand, ' ');
  return hand;
}

std::string TextAfterTag(std::string_view s, std::string_view tag) {
  const size_t at = s.find(tag);
  if (at == std::string_view::npos) return "";
  const std::string_view rest = s.substr(at + tag.size());
  return std::string(TrimControls(rest.substr(0, rest.find('|'))));
}

void TableCellsToList(std::string_view html, std::vector<std::string>& list) {
  list.clear();
  // The spans' tags left out in one pass.
  const std::string source = ReplaceAll(std::string(html), "</span>", "");
  // Copies only what lies outside the opening span tags. This has to come before the cells are
  // cut, because a cell's text ends at the next tag: a 4 followed by a heart entity in a span
  // gives "4H", where it would otherwise stop at "4".
  std::string text;
  text.reserve(source.size());
  for (size_t at = 0; at < source.size();) {
    const size_t span = source.find("<span", at);
    text.append(source, at, span == std::string::npos ? std::string::npos : span - at);
    const size_t end = span == std::string::npos ? span : source.find('>', span);
    if (end == std::string::npos) break;
    at = end + 1;
  }
  static const std::array<std::pair<std::string_view, std::string_view>, 7> entities = {
      {{"&minus;", "-"}, {"&thinsp;", ""}, {"&spades;", "S"}, {"&hearts;", "H"}, {"&diams;", "D"},
       {"&clubs;", "C"}, {"&times;", "X"}}};
  for (size_t cell = text.find("<td"); cell != std::string::npos; cell = text.find("<td", cell)) {
    const size_t open = text.find('>', cell);
    if (open == std::string::npos) break;
    const size_t close = text.find('<', open + 1);
    // An empty cell still adds an empty item, so that positions in the list match the columns of
    // the row.
    std::string item = text.substr(open + 1, close == std::string::npos ? close : close - open - 1);
    for (const auto& [entity, plain] : entities) item = ReplaceAll(std::move(item), entity, plain);
    list.push_back(std::move(item));
    cell = open;
  }
}

// The whole text is compared, so the caller has to cut it to two characters first: "N-" gives
// "NS", but an uncut "N-S" falls through to "None".
std::string VulFromText(std::string_view s) {
  if (s == "Bo") return "Both";
  if (s == "N-") return "NS";
  if (s == "E-") return "EW";
  return "None";
}

void ResultRowText(std::string_view lowerName, std::string_view rowHtml, std::vector<std::string>& cells,
                   TClubResult& result) {
  // The name as the page shows it, however its letters are written.
  if (lowerName.empty() || LowerAscii(DecodeHtmlEntities(rowHtml)).find(lowerName) == std::string::npos) return;
  TableCellsToList(rowHtml, cells);
  // A row of 5 is one whose contract, declarer and result cells the row above spans.
  if (cells.size() == 5) cells.insert(cells.begin(), 3, std::string());
  // Tested after the padding, so that a row of 5 passes too; its empty contract and declarer then
  // replace the "?" in result.
  if (cells.size() != 8) return;
  result.Contract = cells[0];
  result.Declarer = cells[1];
}

std::string ClubDateText(std::string_view s, TImportReport& report) {
  static constexpr std::array<std::string_view, 12> months = {"January", "February", "March",     "April",
                                                              "May",     "June",     "July",      "August",
                                                              "September", "October", "November", "December"};
  const std::string illegal = std::string(s) + " " + Msg("sb_illegaldate", "is an illegal date");
  // Only the first three letters count, with their case: "Nov 12, 2024" and "November 12, 2024"
  // both stop at index 10.
  int month = 0;
  while (month < 12 && !s.starts_with(months[size_t(month)].substr(0, 3))) ++month;
  const bool knownMonth = month < 12;
  if (!knownMonth) {
    report.Note(illegal);
    // January stands in so that a date can still be built; knownMonth keeps the same text from
    // being reported twice.
    month = 0;
  }
  const size_t comma = s.find(',');
  long long year = 0, day = 0;
  if (comma != std::string_view::npos) {
    const std::string_view before = s.substr(0, comma);
    const size_t blank = before.find(' ');
    day = blank == std::string_view::npos ? 0 : TryStrToInt(before.substr(blank + 1)).value_or(0);
    // Skips the comma and one blank. Text after four digits is ignored, and no digits leave the
    // year at 0, which the test below turns down.
    const std::string_view after = comma + 2 < s.size() ? s.substr(comma + 2) : std::string_view();
    size_t digits = 0;
    while (digits < after.size() && digits < 4 && after[digits] >= '0' && after[digits] <= '9') ++digits;
    year = StrToIntDef(after.substr(0, digits), 0);
  }
  if (year < 1 || day < 1 || !IsValidDate(int(year), month + 1, int(day))) {
    if (knownMonth) report.Note(illegal);
    return "";
  }
  return ZeroPad(year, 4) + "." + ZeroPad(month + 1, 2) + "." + ZeroPad(day, 2);
}
