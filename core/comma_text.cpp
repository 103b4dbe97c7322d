#include "core/comma_text.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

bool IsBlank(char c) { return (unsigned char)c <= ' '; }

bool NeedsQuotes(std::string_view item) {
  for (char c : item)
    if ((unsigned char)c <= ' ' || c == '"' || c == ',') return true;
  return false;
}

template <class Item>
std::string JoinCommaText(std::span<const Item> items) {
  // A lone empty item must stay visible, or it would read back as no item at all.
  if (items.size() == 1 && items[0].empty()) return "\"\"";
  // The exact length first, so that the text is written into its room once. Which of the first
  // items need quotes is kept from this pass; the rest, seldom met, are looked at again.
  constexpr size_t Flagged = 64;
  uint64_t quotedItems = 0;
  size_t length = items.empty() ? 0 : items.size() - 1;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string_view item = items[i];
    length += item.size();
    if (NeedsQuotes(item)) {
      length += 2 + size_t(std::count(item.begin(), item.end(), '"'));
      if (i < Flagged) quotedItems |= uint64_t(1) << i;
    }
  }
  std::string out(length, '\0');
  char* at = out.data();
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) *at++ = ',';
    const std::string_view item = items[i];
    if (i < Flagged ? (quotedItems >> i & 1) == 0 : !NeedsQuotes(item)) {
      std::memcpy(at, item.data(), item.size());
      at += item.size();
      continue;
    }
    *at++ = '"';
    // The runs between inner quotes as they stand, each inner quote doubled.
    for (size_t from = 0; from < item.size();) {
      const size_t quote = std::min(item.find('"', from), item.size());
      at = std::copy(item.begin() + from, item.begin() + quote, at);
      if (quote < item.size()) {
        *at++ = '"';
        *at++ = '"';
      }
      from = quote + 1;
    }
    *at++ = '"';
  }
  return out;
}

}  // namespace

std::string CsvField(std::string_view value) {
  if (value.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(value);
  std::string field = "\"";
  for (char c : value) field += c == '"' ? "\"\"" : std::string(1, c);
  return field + "\"";
}

std::string CommaText(const std::vector<std::string>& items) { return JoinCommaText<std::string>(items); }

std::string CommaTextOfViews(std::span<const std::string_view> items) { return JoinCommaText<std::string_view>(items); }

size_t ReadQuotedItem(std::string_view text, size_t at, std::string& item) {
  for (++at; at < text.size(); ++at) {
    if (text[at] != '"') {
      item += text[at];
    } else if (at + 1 < text.size() && text[at + 1] == '"') {
      item += '"';
      ++at;
    } else {
      return at + 1;
    }
  }
  return text.size();
}

std::vector<std::string> SplitCommaText(std::string_view text, char delimiter, size_t most) {
  std::vector<std::string> items;
  SplitCommaText(text, items, delimiter, most);
  return items;
}

void SplitCommaText(std::string_view text, std::vector<std::string>& items, char delimiter, size_t most) {
  text = text.substr(0, text.find('\0'));  // a NUL ends the text
  size_t count = 0;
  // The items already there take the new texts, so that no text is made anew.
  auto nextItem = [&]() -> std::string& {
    if (count == items.size()) items.emplace_back();
    std::string& item = items[count++];
    item.clear();
    return item;
  };
  size_t i = 0, n = text.size();
  auto skipBlanks = [&] {
    while (i < n && IsBlank(text[i])) ++i;
  };
  skipBlanks();
  while (i < n && count < most) {
    std::string& item = nextItem();
    if (text[i] == '"') {
      i = ReadQuotedItem(text, i, item);
    } else {
      size_t start = i;
      while (i < n && (unsigned char)text[i] > ' ' && text[i] != delimiter) ++i;
      item.assign(text.substr(start, i - start));
    }
    skipBlanks();
    if (i < n && text[i] == delimiter) {
      if (i + 1 == n && count < most) nextItem();
      ++i;
      skipBlanks();
    }
  }
  items.resize(count);
}
