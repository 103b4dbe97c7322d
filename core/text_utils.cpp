/*
 * Small helpers on byte strings that keep no state between calls, and the building of the name
 * table that Find in the header probes. Case is changed for ASCII letters only, so the bytes of
 * longer UTF-8 characters pass through untouched.
 */
#include "core/text_utils.h"


#include "core/numbers.h"

std::string_view TrimControls(std::string_view text) {
  while (!text.empty() && (unsigned char)text.front() < 33) text.remove_prefix(1);
  while (!text.empty() && (unsigned char)text.back() < 33) text.remove_suffix(1);
  return text;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // An empty from would match everywhere without moving on, so it counts as not found.
  size_t at = from.empty() ? std::string::npos : text.find(from);
  if (at == std::string::npos) return text;
  // Built anew rather than replaced in place, which would move the rest of the text each time.
  std::string result;
  result.reserve(text.size());
  size_t done = 0;
  // The search goes on behind each match in the source text, so what was put in is not searched
  // again: "aaa" with "aa" turned into "b" gives "ba".
  for (; at != std::string::npos; at = text.find(from, done)) {
    result.append(text, done, at - done).append(to);
    done = at + from.size();
  }
  return result.append(text, done);
}

// The cut moves back over UTF-8 continuation bytes (10xxxxxx): "aé" is three bytes, and with most
// = 2 it becomes "a...". The dots come on top of most.
std::string ShortenedText(std::string_view text, size_t most) {
  if (text.size() <= most) return std::string(text);
  while (most > 0 && (static_cast<unsigned char>(text[most]) & 0xC0) == 0x80) --most;
  return std::string(text.substr(0, most)) + "...";
}

int IndexOfText(std::string_view text, const std::vector<std::string>& list, int highest) {
  for (int i = 0; i <= highest && i < (int)list.size(); ++i)
    if (SameTextAscii(text, list[i])) return i;
  return -1;
}

std::vector<std::string> SplitToList(char separator, std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) parts.emplace_back(text.substr(start, end - start));
    // After the last part this is one past the end, which stops the loop.
    start = end + 1;
  }
  return parts;
}

size_t LastPos(std::string_view part, std::string_view text) {
  size_t at = text.rfind(part);
  // An empty part would be found at the end of the text, so it is ruled out separately.
  return at == std::string_view::npos || part.empty() ? 0 : at + 1;
}

std::string ShortenName(const std::string& text) {
  if (text.size() <= 24) return text;
  std::string tail = text.substr(text.size() - 24);
  // The tail may begin inside a word, so everything up to its first blank is dropped; without a
  // blank all 24 bytes stay.
  size_t blank = tail.find(' ');
  return blank == std::string::npos ? tail : tail.substr(blank + 1);
}

std::string ZeroPad(long long value, int digits) {
  std::string magnitude = IntToStr(value < 0 ? -value : value);
  // The sign is not counted among the digits: -5 with 3 digits gives "-005". Longer numbers are
  // not cut.
  if ((int)magnitude.size() < digits) magnitude.insert(0, digits - magnitude.size(), '0');
  return value < 0 ? "-" + magnitude : magnitude;
}

long long PositiveDifference(long long a, long long b) { return a > b ? a - b : 0; }

bool CharInSet(unsigned char c, const std::bitset<256>& set) { return set.test(c); }

std::string LowerAscii(std::string text) {
  for (char& c : text) c = FoldAscii(c);
  return text;
}

void MakeUpperAscii(std::string& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 32);
}

std::string UpperAscii(std::string text) {
  MakeUpperAscii(text);
  return text;
}


TNameIndex::TNameIndex(const std::vector<std::string>& names) {
  // Find masks with size - 1, which needs a power of two, and stops at a free slot, which a table
  // at most a quarter full always has. The minimum of 8 keeps this true for an empty list.
  size_t size = 8;
  while (size < 4 * names.size()) size *= 2;
  slots_.resize(size);
  for (int i = 0; i < int(names.size()); ++i) {
    // Find already works on the partly filled table, because all slots exist before the loop.
    // Empty names are never entered.
    if (names[i].empty() || Find(names[i]) >= 0) continue;  // the first of equal names wins
    size_t at = FoldedHash(names[i]) & (size - 1);
    while (slots_[at].index >= 0) at = (at + 1) & (size - 1);
    slots_[at] = {names[i], i};
  }
}

