/*
 * Lays out text in lines: by measured width, by column count, or as two lines of similar width,
 * and shortens a name to fit. Widths come from the caller's function, so the code knows nothing of
 * fonts. Where a text may be cut inside a word, it is stepped through by whole UTF-8 characters.
 * WrapToWidth joins its lines with CR LF, while WrapAtColumn inserts LabelLineBreak.
 */
#include "core/text_wrap.h"

#include <vector>

#include "core/text_utils.h"
#include "core/utf8_text.h"

namespace {

bool IsBreakChar(char c) {
  switch (c) {
    case ' ': case '!': case ')': case ',': case '-': case '.': case '/': case ':':
    case ';': case '>': case '?': case '\\': case ']': case '}':
      return true;
    default:
      return false;
  }
}

size_t SkipBlanks(std::string_view text, size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

}  // namespace

std::string WrapToWidth(std::string_view text, int maxWidth, const TTextWidth& width) {
  std::vector<std::string> lines;
  size_t start = SkipBlanks(text, 0);
  while (start < text.size()) {
    size_t end = start;  // one past the last character that fitted
    bool byWidth = false;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
      const size_t next = end + Utf8CharSize(text, end);
      // The first character is taken even if it is too wide alone; otherwise the loop would never
      // move on.
      if (end > start && width(text.substr(start, next - start)) > maxWidth) {
        byWidth = true;
        break;
      }
      end = next;
    }
    size_t resume = end;
    // If the character that did not fit is a blank or tab, the line ends right there. Otherwise it
    // goes back to the last break character: "ab cd" at four characters' width stops before "d"
    // and breaks after the blank, giving "ab" and "cd". A word without one is cut where the width
    // ran out.
    if (byWidth && text[end] != ' ' && text[end] != '\t') {
      // break after the nearest blank or punctuation mark; break characters are all single bytes
      for (size_t at = end; at > start; --at)
        if (IsBreakChar(text[at - 1])) {
          resume = at;
          break;
        }
    }
    std::string line(text.substr(start, resume - start));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!byWidth && resume < text.size()) {
      // one line break of any kind
      const char first = text[resume++];
      // CR LF counts as one break, but two equal characters are two breaks and leave an empty line
      // between them.
      if (resume < text.size() && (text[resume] == '\r' || text[resume] == '\n') && text[resume] != first) ++resume;
      // No further line follows a break at the very end, so it is kept as part of the last line.
      if (resume == text.size()) line += "\r\n";
    }
    lines.push_back(std::move(line));
    start = SkipBlanks(text, resume);
  }
  std::string wrapped;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) wrapped += "\r\n";
    wrapped += lines[i];
  }
  return wrapped;
}

std::string FitName(const TNamedText& text, int maxWidth, const TTextWidth& width) {
  std::string whole = text.Whole();
  // With an empty name there is nothing to shorten, so the text is returned even when too wide.
  if (width(whole) <= maxWidth || text.Name.empty()) return whole;
  const std::string ellipsis = "\u2026";
  // the longest start of the name, whole characters, that fits with the ellipsis
  std::string kept;
  for (size_t at = 0; at < text.Name.size();) {
    const size_t next = at + Utf8CharSize(text.Name, at);
    const std::string longer = text.Name.substr(0, next);
    if (width(text.Before + longer + ellipsis + text.After) > maxWidth) break;
    kept = longer;
    at = next;
  }
  while (!kept.empty() && kept.back() == ' ') kept.pop_back();
  // If not even one character fits, kept is empty and the ellipsis stands for the whole name; the
  // result may then still exceed maxWidth.
  return text.Before + kept + ellipsis + text.After;
}

void SplitTextInTwoLines(std::string_view text, const TTextWidth& width, std::string& line1, std::string& line2) {
  const std::vector<std::string> words = SplitToList(' ', text);
  line1.clear();
  line2.clear();
  if (words.empty()) return;
  if (words.size() < 3) {
    line1 = words[0];
    if (words.size() == 2) line2 = words[1];
    return;
  }
  std::vector<int> widths;
  int total = 0;
  for (const std::string& word : words) {
    // The blank is measured too, so that the gaps between words count in the balance.
    widths.push_back(width(word + " "));
    total += widths.back();
  }
  const int half = total / 2;
  size_t taken = 0;
  int used = 0;
  while (taken < words.size() && used + widths[taken] < half) used += widths[taken++];
  // The word that reaches the middle joins the first line only if that is the shorter side without
  // it. Widths 20, 50, 30 put the 50 on the first line (20 < 30); with 30, 40, 30 the sides are
  // equal and the 40 goes to the second.
  if (taken < words.size() && used < total - used - widths[taken]) used += widths[taken++];
  for (size_t i = 0; i < words.size(); ++i) {
    std::string& line = i < taken ? line1 : line2;
    if (!line.empty()) line += ' ';
    line += words[i];
  }
}

// Lines may run past column, since a break comes only after the first comma or blank at or beyond
// it: "ab, cd ef" with column 5 breaks after "cd ", at 7.
std::string WrapAtColumn(std::string_view text, int column, bool commaOnly) {
  std::string wrapped;
  int at = 0;  // column of the character just taken
  for (size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\'' || c == '"') {
      // A quote mark without a partner is treated as an ordinary character.
      const size_t close = text.find(c, i + 1);
      if (close != std::string_view::npos) {
        // the quoted part goes whole onto the line
        const std::string_view quoted = text.substr(i, close + 1 - i);
        wrapped += quoted;
        // A line break inside the quotes restarts the count, so only the characters after the last
        // one matter.
        const size_t separator = quoted.rfind(LabelLineBreak);
        if (separator == std::string_view::npos) at += int(Utf8Length(quoted));
        else at = int(Utf8Length(quoted.substr(separator + 1)));
        i = close + 1;
        continue;
      }
    }
    const size_t size = Utf8CharSize(text, i);
    wrapped += text.substr(i, size);
    i += size;
    ++at;
    if (c == LabelLineBreak) at = 0;
    else if ((c == ',' || (c == ' ' && !commaOnly)) && at >= column) {
      wrapped += LabelLineBreak;
      at = 0;
    }
  }
  return wrapped;
}
