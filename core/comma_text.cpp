#include "core/comma_text.h"

namespace {

bool IsBlank(char c) { return (unsigned char)c <= ' '; }

bool NeedsQuotes(const std::string& item) {
  for (char c : item)
    if ((unsigned char)c <= ' ' || c == '"' || c == ',') return true;
  return false;
}

}  // namespace

std::string CommaText(const std::vector<std::string>& items) {
  // A lone empty item must stay visible, or it would read back as no item at all.
  if (items.size() == 1 && items[0].empty()) return "\"\"";
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += ',';
    const std::string& item = items[i];
    if (!NeedsQuotes(item)) {
      out += item;
      continue;
    }
    out += '"';
    for (char c : item) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
  }
  return out;
}

std::vector<std::string> SplitCommaText(std::string_view text, char delimiter) {
  text = text.substr(0, text.find('\0'));  // a NUL ends the text
  std::vector<std::string> items;
  size_t i = 0, n = text.size();
  auto skipBlanks = [&] {
    while (i < n && IsBlank(text[i])) ++i;
  };
  skipBlanks();
  while (i < n) {
    std::string item;
    if (text[i] == '"') {
      // Up to the closing quote, doubled quotes standing for one; unclosed runs to the end.
      for (++i; i < n; ++i) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            item += '"';
            ++i;
          } else {
            ++i;
            break;
          }
        } else {
          item += text[i];
        }
      }
    } else {
      size_t start = i;
      while (i < n && (unsigned char)text[i] > ' ' && text[i] != delimiter) ++i;
      item.assign(text.substr(start, i - start));
    }
    items.push_back(std::move(item));
    skipBlanks();
    if (i < n && text[i] == delimiter) {
      if (i + 1 == n) items.emplace_back();
      ++i;
      skipBlanks();
    }
  }
  return items;
}
