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
std::string ZeroPad(long long value, int digits);
long long PositiveDifference(long long a, long long b);
bool CharInSet(unsigned char c, const std::bitset<256>& set);
// ASCII-only case folding and comparison.
std::string LowerAscii(std::string text);
std::string UpperAscii(std::string text);
bool SameTextAscii(std::string_view a, std::string_view b);

// A fixed list of names, looked up without regard to ASCII case in constant time (the readers look
// up every tag they meet).
class TNameIndex {
 public:
  explicit TNameIndex(const std::vector<std::string>& names);
  // The position of the first entry that equals text, ignoring case; -1 when none.
  int Find(std::string_view text) const;

 private:
  struct Slot {
    std::string name;  // empty: a free slot
    int index = -1;
  };
  static size_t FoldedHash(std::string_view s);
  std::vector<Slot> slots_;  // open addressing; a power of two, at least four times the names
};
