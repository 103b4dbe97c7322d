#pragma once
// Text routines every reader and window calls.
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

// Without the blanks and control characters (codes below 33) at both ends.
std::string_view TrimControls(std::string_view text);

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to);
// First index 0..highest whose entry equals text without regard to case; -1 when none.
int IndexOfText(std::string_view text, const std::vector<std::string>& list, int highest);
// The parts between separators, empty parts left out.
std::vector<std::string> SplitToList(char separator, std::string_view text);
// 1-based position of the last occurrence of part in text; 0 when absent.
size_t LastPos(std::string_view part, std::string_view text);
std::string ShortenName(const std::string& text);
// A text of a file or page shown in a message: at most about `most` bytes, cut where a character
// begins, with "..." when cut.
std::string ShortenedText(std::string_view text, size_t most);
std::string ZeroPad(long long value, int digits);
long long PositiveDifference(long long a, long long b);
bool CharInSet(unsigned char c, const std::bitset<256>& set);
// ASCII-only case folding and comparison.
std::string LowerAscii(std::string text);
std::string UpperAscii(std::string text);
void MakeUpperAscii(std::string& text);  // in place
// s becomes text, which is not part of s: its room is cleared and the text appended, which for the
// short texts of tags costs less than an assignment, whose general case allows the overlap.
inline void SetText(std::string& s, std::string_view text) {
  s.clear();
  s.append(text);
}
inline char FoldAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }
inline bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i] && FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}
// Orders texts as their lower-case forms would order.
struct LessTextAscii {
  using is_transparent = void;
  bool operator()(std::string_view a, std::string_view b) const {
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
      if (FoldAscii(a[i]) != FoldAscii(b[i])) return (unsigned char)FoldAscii(a[i]) < (unsigned char)FoldAscii(b[i]);
    return a.size() < b.size();
  }
};

// Lists of "name=value" entries. An entry without "=" has no name.
inline bool EntryHasName(std::string_view entry, std::string_view name) {
  const size_t equals = entry.find('=');
  return equals != std::string_view::npos && SameTextAscii(entry.substr(0, equals), name);
}
// The text after the entry's first "="; empty when it has none.
inline std::string EntryValue(std::string_view entry) {
  const size_t equals = entry.find('=');
  return equals == std::string_view::npos ? std::string() : std::string(entry.substr(equals + 1));
}
inline std::string_view EntryTextOf(const std::string& entry) { return entry; }
// The first entry whose name is name, ignoring case; -1 when none. Entries of other types give their
// text through an EntryTextOf of their own.
template <class List>
int IndexOfName(const List& list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (EntryHasName(EntryTextOf(list[i]), name)) return int(i);
  return -1;
}

// A fixed list of names, looked up without regard to ASCII case in constant time (the readers look
// up every tag they meet).
class TNameIndex {
 public:
  explicit TNameIndex(const std::vector<std::string>& names);
  // The position of the first entry that equals text, ignoring case; -1 when none.
  int Find(std::string_view text) const {
    const size_t mask = slots_.size() - 1;
    // Names are nearly always spelt as listed, which the plain comparison settles fastest.
    for (size_t at = FoldedHash(text) & mask; slots_[at].index >= 0; at = (at + 1) & mask)
      if (slots_[at].name == text || SameTextAscii(slots_[at].name, text)) return slots_[at].index;
    return -1;
  }

 private:
  struct Slot {
    std::string name;  // empty: a free slot
    int index = -1;
  };
  // The length and the first and last two characters with bit 5 set: enough to spread a short list
  // of names, and names differing only in case meet (the bit is all that tells an ASCII capital
  // from its small letter).
  static size_t FoldedHash(std::string_view s) {
    if (s.empty()) return 0;
    const size_t n = s.size();
    auto folded = [](char c) { return size_t((unsigned char)c | 0x20); };
    return n * 131 + folded(s[0]) * 31 + folded(s[n > 1 ? 1 : 0]) * 17 + folded(s[n - 1]) * 7 +
           folded(s[n > 1 ? n - 2 : 0]);
  }
  std::vector<Slot> slots_;  // open addressing; a power of two, at least four times the names
};
