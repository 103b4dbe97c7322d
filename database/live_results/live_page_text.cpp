/*
 * Cuts names, contracts, captions and dates out of short pieces of HTML by plain text search,
 * keeping no state between calls. Tag text, captions and pairs whose marks are absent come back
 * empty, for the caller to judge. A date that cannot be read throws instead.
 */
#include "database/live_results/live_page_text.h"

#include <array>
#include <cstdint>

#include "core/numbers.h"
#include "core/text_utils.h"
#include "database/web_pages/html_text.h"

std::string FirstTagText(std::string_view s) {
  const size_t open = s.find('<');
  if (open != std::string_view::npos && s.find('>', open + 1) != std::string_view::npos) s.remove_prefix(open + 1);
  const size_t close = s.find('>');
  if (close == std::string_view::npos) return "";
  s.remove_prefix(close + 1);
  const size_t next = s.find('<');
  return next == std::string_view::npos ? "" : std::string(s.substr(0, next));
}

std::string ContractFromCell(std::string_view cell) {
  const std::string text(TrimControls(cell));
  if (text.find('<') == std::string::npos) {
    // "3NTx": the page writes the doubling in small letters even without tags.
    const size_t doubling = text.find_last_not_of('x') + 1;
    // "3NTx" splits at 3 into "3NT" and "X". Text that is empty or all "x" makes npos + 1 wrap to
    // 0 and is returned unchanged.
    return doubling > 0 ? text.substr(0, doubling) + UpperAscii(text.substr(doubling)) : text;
  }
  std::string strain = "N";
  if (text.find("spade") != std::string::npos) strain = "S";
  else if (text.find("heart") != std::string::npos) strain = "H";
  else if (text.find("diam") != std::string::npos) strain = "D";
  else if (text.find("club") != std::string::npos) strain = "C";
  // "4<span class='spades'></span>x" gives "4", then "S", then nothing from the empty tag; the
  // doubling is added below.
  std::string contract = text.substr(0, text.find('<')) + strain + FirstTagText(text);
  // "xx" must be tested first, because it also contains "x".
  if (text.find("xx") != std::string::npos) contract += "XX";
  else if (text.find('x') != std::string::npos) contract += "X";
  return contract;
}

TPairNames ParsePairNames(std::string_view line) {
  std::string text = DecodeHtmlEntities(line);
  const size_t dash = text.find(" - ");
  if (dash == std::string::npos) return {};
  text.erase(0, dash + 3);
  // Turning "&" into "-" lets one search for " - " part both ways of writing a pair.
  if (text.find(" &") != std::string::npos) text = ReplaceAll(text, "&", "-");
  // Without a "<" the position is npos, and erase would throw; the minimum makes it erase nothing.
  text.erase(std::min(text.find('<'), text.size()));
  const size_t parting = text.find(" - ");
  if (parting == std::string::npos) return {std::string(TrimControls(text)), ""};
  return {std::string(TrimControls(std::string_view(text).substr(0, parting))),
          std::string(TrimControls(std::string_view(text).substr(parting + 3)))};
}

std::string CaptionOfMarkedTag(std::string_view line, std::string_view mark) {
  const size_t at = line.find(mark);
  if (at == std::string_view::npos) return "";
  const size_t start = line.find('>', at);
  if (start == std::string_view::npos) return "";
  const size_t end = line.find('<', start + 1);
  if (end == std::string_view::npos) return "";
  return std::string(line.substr(start + 1, end - start - 1));
}

TDateTime ReadLiveDate(std::string_view text) {
  // "Jul 21, 2024" fills all 12 characters; a one-digit day leaves room for one more, which must
  // be blank to be trimmed away.
  const std::string_view date = TrimControls(text.substr(0, 12));
  const DateConversionError unreadable("\"" + std::string(date) + "\" is not a valid date");
  static constexpr std::string_view months = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
  const size_t comma = date.find(", ");
  if (date.size() < 4 || date[3] != ' ' || comma == std::string_view::npos) throw unreadable;
  const size_t month = months.find(UpperAscii(std::string(date.substr(0, 3))));
  const auto day = TryStrToInt(date.substr(4, comma - 4));
  const std::string_view yearText = date.substr(comma + 2);
  const auto year = TryStrToInt(yearText);
  // "JUL" stands at 18, and 18 / 3 + 1 is month 7; a match across two names, such as "ANF" at 1,
  // fails the remainder test. A comma before position 4 makes comma - 4 wrap to a huge number,
  // which the limit of two digits rejects.
  if (month == std::string_view::npos || month % 3 != 0 || !day || comma - 4 > 2 || !year || yearText.size() != 4 ||
      !IsValidDate(int(*year), int(month / 3 + 1), int(*day)))
    throw unreadable;
  return EncodeDate(int(*year), int(month / 3 + 1), int(*day));
}
