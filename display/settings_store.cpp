/*
 * Keeps settings as INI text in memory: a list of named sections, each holding its raw lines.
 * Loading cuts the source lines into sections and tidies them as the switches ask. The typed reads
 * find a line by section and key through FindItemIndex, without regard to ASCII case, and parse
 * the text after its "="; the typed writes turn a value into text and put it back as a whole line.
 * Changes stay in memory and set Modified until SaveFile writes the file. Fonts travel as one
 * value, a comma-separated list whose element positions reading and writing share.
 */
#include "display/settings_store.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <optional>

#include "core/comma_text.h"
#include "core/file_names.h"
#include "core/numbers.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/text_file_writer.h"
#include "core/text_utils.h"

namespace {

// A whole number as the settings file may hold it: leading blanks, a sign, then decimal digits
// or "$" / "0x" and hexadecimal digits (up to 32 bits, read as signed).
std::optional<int32_t> ParseIniInteger(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Empty text, a lone sign or a bare "$" or "0x" is no number.
  if (i == s.size()) return std::nullopt;
  uint64_t value = 0;
  // Decimal digits may reach 2147483648 here because "-2147483648" is valid; without a minus that
  // value is refused after the loop.
  const uint64_t limit = hex ? 0xFFFFFFFFull : 0x80000000ull;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int digit = c >= '0' && c <= '9'           ? c - '0'
                : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                               : -1;
    if (digit < 0) return std::nullopt;
    value = value * (hex ? 16 : 10) + digit;
    // Testing after each digit keeps value far below the 64-bit range, however long the text is.
    if (value > limit) return std::nullopt;
  }
  if (!hex && !negative && value > 0x7FFFFFFFull) return std::nullopt;
  uint32_t bits = (uint32_t)value;
  // Negating as unsigned avoids signed overflow for the lowest number. Hexadecimal digits fill all
  // 32 bits, so "$FFFFFFFF" gives -1.
  return (int32_t)(negative ? 0u - bits : bits);
}

// Reads digits at pos; false when there are none.
bool ReadNumber(std::string_view s, size_t& pos, int& value, size_t maxDigits) {
  // The digit limit keeps value from overflowing and leaves surplus digits to fail in the caller:
  // a month "123" is read as 12, and then "3" stands where "-" is due.
  size_t start = pos;
  value = 0;
  while (pos < s.size() && pos - start < maxDigits && s[pos] >= '0' && s[pos] <= '9') value = value * 10 + (s[pos++] - '0');
  return pos > start;
}

// Cuts blanks and control characters at both ends. The cast to unsigned char matters: where char
// is signed, the bytes of UTF-8 letters would be negative and be cut off too.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (unsigned char)s.front() <= ' ') s.remove_prefix(1);
  while (!s.empty() && (unsigned char)s.back() <= ' ') s.remove_suffix(1);
  return s;
}

// "y-m-d" at pos.
bool ReadDatePart(std::string_view s, size_t& pos, TDateParts& parts) {
  // The chain of && fixes the reading order and stops at the first mismatch. On false, pos and
  // parts may already be partly changed, so callers give up instead of trying another form.
  return ReadNumber(s, pos, parts.Year, 4) && pos < s.size() && s[pos++] == '-' &&
         ReadNumber(s, pos, parts.Month, 2) && pos < s.size() && s[pos++] == '-' &&
         ReadNumber(s, pos, parts.Day, 2);
}

// "h:m" or "h:m:s" at pos.
bool ReadTimePart(std::string_view s, size_t& pos, TDateParts& parts) {
  if (!ReadNumber(s, pos, parts.Hour, 2) || pos >= s.size() || s[pos++] != ':' ||
      !ReadNumber(s, pos, parts.Minute, 2))
    return false;
  // A colon after the minutes calls for seconds, so "10:30:" fails, while "10:30" leaves Second as
  // it was.
  if (pos < s.size() && s[pos] == ':') return ReadNumber(s, ++pos, parts.Second, 2);
  return true;
}

// Turns the exception for parts that make no date into an empty result, so that the Read methods
// can answer with their fallback.
std::optional<TDateTime> Encoded(const TDateParts& parts) {
  try {
    return EncodeDateTime(parts);
  } catch (const DateConversionError&) {
    return std::nullopt;
  }
}

std::optional<TDateTime> ParseDate(std::string_view text) {
  std::string_view s = Trimmed(text);
  TDateParts parts;
  size_t pos = 0;
  // The date must use up the whole text; one followed by a time is refused here and belongs to
  // ParseDateTime.
  if (!ReadDatePart(s, pos, parts) || pos != s.size()) return std::nullopt;
  return Encoded(parts);
}

std::optional<TDateTime> ParseDateTime(std::string_view text) {
  std::string_view s = Trimmed(text);
  TDateParts parts;
  size_t pos = 0;
  if (!ReadDatePart(s, pos, parts)) return std::nullopt;
  // The time may be missing; its fields then keep the values TDateParts starts with.
  if (pos < s.size()) {
    if (s[pos] != ' ') return std::nullopt;
    while (pos < s.size() && s[pos] == ' ') ++pos;
    if (!ReadTimePart(s, pos, parts) || pos != s.size()) return std::nullopt;
  }
  return Encoded(parts);
}

std::optional<TDateTime> ParseTime(std::string_view text) {
  std::string_view s = Trimmed(text);
  // 30 December 1899 is day zero of a TDateTime, so the result carries the time of day alone.
  TDateParts parts{1899, 12, 30};
  size_t pos = 0;
  if (!ReadTimePart(s, pos, parts) || pos != s.size()) return std::nullopt;
  return Encoded(parts);
}

std::string DateText(const TDateParts& p) {
  return ZeroPad(p.Year, 4) + "-" + ZeroPad(p.Month, 2) + "-" + ZeroPad(p.Day, 2);
}

std::string TimeText(const TDateParts& p) {
  return ZeroPad(p.Hour, 2) + ":" + ZeroPad(p.Minute, 2) + ":" + ZeroPad(p.Second, 2);
}

// Fills the digits from the right, four bits each, with zeros in front: 0x1F in 4 digits is
// "001F". Higher bits that don't fit are dropped.
std::string HexDigits(uint32_t value, int digits) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out(digits, '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4) out[i] = hex[value & 15];
  return out;
}

// The key of a line: the text before its first "="; none for a bare line.
std::optional<std::string_view> KeyOf(const std::string& line) {
  size_t eq = line.find('=');
  if (eq == std::string::npos) return std::nullopt;
  return std::string_view(line).substr(0, eq);
}

bool LessWithoutCase(const std::string& a, const std::string& b) { return LowerAscii(a) < LowerAscii(b); }

// Compares whole lines, values included, and as text: "a=10" comes before "a=2". Lines that differ
// in case alone keep their order.
void SortLines(TSectionLines& lines) {
  std::stable_sort(lines.begin(), lines.end(),
                   [](const TIniLine& a, const TIniLine& b) { return LessWithoutCase(a.Text, b.Text); });
}

struct ColorName {
  TColor Value;
  const char* Name;
};
// The top bit marks a system colour; the low bits are its index. An index without a name in the
// table, such as 25, is written as "$80000019" and reads back as the same value.
constexpr TColor SysColor = 0x80000000u;
// The first name of a value is the one written; the later aliases are only read.
const ColorName ColorNames[] = {
    {0x000000, "clBlack"},         {0x000080, "clMaroon"},          {0x008000, "clGreen"},
    {0x008080, "clOlive"},         {0x800000, "clNavy"},            {0x800080, "clPurple"},
    {0x808000, "clTeal"},          {0x808080, "clGray"},            {0xC0C0C0, "clSilver"},
    {0x0000FF, "clRed"},           {0x00FF00, "clLime"},            {0x00FFFF, "clYellow"},
    {0xFF0000, "clBlue"},          {0xFF00FF, "clFuchsia"},         {0xFFFF00, "clAqua"},
    {0xFFFFFF, "clWhite"},         {0xC0DCC0, "clMoneyGreen"},      {0xF0CAA6, "clSkyBlue"},
    {0xF0FBFF, "clCream"},         {0xA4A0A0, "clMedGray"},         {0x1FFFFFFF, "clNone"},
    {0x20000000, "clDefault"},     {SysColor + 0, "clScrollBar"},   {SysColor + 1, "clBackground"},
    {SysColor + 2, "clActiveCaption"}, {SysColor + 3, "clInactiveCaption"}, {SysColor + 4, "clMenu"},
    {SysColor + 5, "clWindow"},    {SysColor + 6, "clWindowFrame"}, {SysColor + 7, "clMenuText"},
    {SysColor + 8, "clWindowText"}, {SysColor + 9, "clCaptionText"}, {SysColor + 10, "clActiveBorder"},
    {SysColor + 11, "clInactiveBorder"}, {SysColor + 12, "clAppWorkspace"}, {SysColor + 13, "clHighlight"},
    {SysColor + 14, "clHighlightText"}, {SysColor + 15, "clBtnFace"}, {SysColor + 16, "clBtnShadow"},
    {SysColor + 17, "clGrayText"}, {SysColor + 18, "clBtnText"},   {SysColor + 19, "clInactiveCaptionText"},
    {SysColor + 20, "clBtnHighlight"}, {SysColor + 21, "cl3DDkShadow"}, {SysColor + 22, "cl3DLight"},
    {SysColor + 23, "clInfoText"}, {SysColor + 24, "clInfoBk"},    {SysColor + 26, "clHotLight"},
    {SysColor + 27, "clGradientActiveCaption"}, {SysColor + 28, "clGradientInactiveCaption"},
    {SysColor + 29, "clMenuHighlight"}, {SysColor + 30, "clMenuBar"}, {SysColor + 31, "clForm"},
    {0xC0C0C0, "clLtGray"},        {0x808080, "clDkGray"},          {SysColor + 1, "clDesktop"},
};

// Names are tried before numbers; text that is neither gives no value, and the caller decides
// whether that is an error.
std::optional<TColor> TryStringToColor(const std::string& text) {
  for (const ColorName& c : ColorNames)
    if (SameTextAscii(text, c.Name)) return c.Value;
  if (auto number = ParseIniInteger(text)) return (TColor)*number;
  return std::nullopt;
}

}  // namespace

// ---- TSectionList

int TSectionList::IndexOf(std::string_view name) const {
  // A plain search even when the list is sorted. The first match wins if a name occurs twice.
  for (int i = 0; i < Count(); ++i)
    if (SameTextAscii(entries_[i]->Name, name)) return i;
  return -1;
}

int TSectionList::Add(const std::string& name) {
  // Unsorted lists take the new section at the end; sorted ones take it after any equal names.
  // Each entry is a heap object, so inserting moves pointers and leaves the other entries in
  // place.
  auto at = entries_.end();
  if (sorted_)
    at = std::upper_bound(entries_.begin(), entries_.end(), name,
                          [](const std::string& n, const auto& e) { return LessWithoutCase(n, e->Name); });
  at = entries_.insert(at, std::make_unique<Entry>(Entry{name, {}}));
  return (int)(at - entries_.begin());
}

void TSectionList::Delete(int index) { entries_.erase(entries_.begin() + CheckRange(index, 0, Count() - 1, "section")); }

void TSectionList::Rename(int index, const std::string& name) {
  // Add finds its place by binary search, which relies on the order; a new name could break it.
  if (sorted_) throw std::logic_error("Operation not allowed on sorted list");
  entries_.at(index)->Name = name;
}

void TSectionList::SetSorted(bool sorted) {
  // Switching sorting off leaves the present order as it is; new sections then go to the end.
  if (sorted && !sorted_)
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const auto& a, const auto& b) { return LessWithoutCase(a->Name, b->Name); });
  sorted_ = sorted;
}

// ---- TBigIniFile

TBigIniFile::TBigIniFile(const std::string& fileName) {
  SetFileName(fileName);
  // This load runs with the switches as they are at construction; setting them afterwards affects
  // later loads only.
  if (!FileName.empty()) LoadFromFile(FullPath);
  // Dropping duplicate sections while loading sets Modified; it is cleared so that opening a file
  // does not by itself lead to a save.
  Modified = false;
}

void TBigIniFile::SetFileName(const std::string& name) {
  FileName = ExtractFileName(name);
  std::string dir = ExtractFileDir(name);
  if (FileName.empty())
    FullPath.clear();  // a store without a file lives in memory only
  else if (dir.empty())
    FullPath = ProgramDir + FileName;
  else
    FullPath = dir + (dir.back() == PathDelim ? "" : std::string(1, PathDelim)) + FileName;
}

void TBigIniFile::LoadFromFile(const std::string& name) {
  if (FileExists(name)) LoadFromStrings(LoadTextAsUtf8(name));
}

// Adds to the sections already held; call Clear first to replace them. A loaded section whose name
// is already there is settled by DropDuplicateSections, where the earlier one stands first.
void TBigIniFile::LoadFromStrings(const std::vector<std::string>& source) {
  LastIndex = 0;
  // The sections must keep the order of the source. Sorting stays off afterwards, so an owner that
  // wants it has to switch it on again after each load.
  Sections.SetSorted(false);
  TSectionLines* current = nullptr;
  for (std::string line : source) {
    if (SkipCommentLines && !line.empty() && line[0] == ';') continue;
    if (line.empty()) continue;
    // A line that passes has at least two characters, so the length of the name cannot go below
    // zero; "[]" gives an empty name.
    if (line.front() == '[' && line.back() == ']') {
      current = &Sections.SectionLines(Sections.Add(line.substr(1, line.size() - 2)));
      continue;
    }
    // "Key  =  5" becomes "Key=5": first the blanks before "=" go, which moves "=" from 5 to 3,
    // then those after it. With nothing before "=", the value is left alone.
    if (TrimAroundEquals) {
      size_t eq = line.find('=');
      if (eq != std::string::npos) {
        size_t before = eq;
        while (before > 0 && (line[before - 1] == ' ' || line[before - 1] == '\t')) --before;
        line.erase(before, eq - before);
        eq = before;
        if (eq > 0) {
          size_t after = eq + 1;
          while (after < line.size() && (line[after] == ' ' || line[after] == '\t')) ++after;
          line.erase(eq + 1, after - eq - 1);
        }
      }
    }
    if (StripValueQuotes) {
      size_t eq = line.find('=');
      // At least two characters must follow "=", so that a single quote mark is not taken for both
      // the opening and the closing one.
      if (eq != std::string::npos && eq > 0 && line.size() - eq - 1 >= 2) {
        char q = line[eq + 1];
        // For Name="A b", eq is 4 and the size 10: the first five characters are kept and the 10 -
        // 4 - 3 = 3 between the quotes are added.
        if ((q == '"' || q == '\'') && line.back() == q) line = line.substr(0, eq + 1) + line.substr(eq + 2, line.size() - eq - 3);
      }
    }
    if (TrimLineEnds)
      while (!line.empty() && (unsigned char)line.back() <= ' ') line.pop_back();
    if (OnlyLinesWithEquals && line.find('=') == std::string::npos) continue;
    // Lines before the first section header belong to no section and are dropped.
    if (current) current->push_back({line});
  }
  DropDuplicateSections();
}

// Leaves one section per name. Without a handler the first one stays; with one, true drops the
// later section and false drops the one kept so far. For three equal names and the answers false,
// true, the second section remains.
void TBigIniFile::DropDuplicateSections() {
  int n = Sections.Count();
  std::vector<bool> seen(n), drop(n);
  for (int i = 0; i < n; ++i) {
    // Already compared with an earlier section of the same name.
    if (seen[i]) continue;
    int kept = i;
    for (int j = i + 1; j < n; ++j) {
      if (seen[j] || !SameTextAscii(Sections.Name(i), Sections.Name(j))) continue;
      seen[j] = true;
      if (!OnDuplicateSection ||
          OnDuplicateSection(Sections.Name(kept), Sections.SectionLines(kept), Sections.SectionLines(j))) {
        drop[j] = true;
      } else {
        drop[kept] = true;
        kept = j;
      }
    }
  }
  // Backwards, so that a deletion does not shift the indices still to come.
  for (int i = n - 1; i >= 0; --i)
    if (drop[i]) {
      Sections.Delete(i);
      Modified = true;
    }
}

void TBigIniFile::Clear() { Sections.Clear(); }

// Returns the line's index in the section, or -1. On -1, lines tells the cases apart: it points to
// the section when just the key is missing, and is null when there is no such section and none was
// to be created.
int TBigIniFile::FindItemIndex(const std::string& section, const std::string& key, bool createSection,
                               TSectionLines*& lines) {
  lines = nullptr;
  int n = Sections.Count();
  if (n > 0) {
    // LastIndex is a hint that makes repeated access to one section quick. Names are compared
    // anyway, so an outdated hint costs time, not correctness. With 4 sections and the hint 2 the
    // search goes 2, 3, 0, 1.
    if (LastIndex < 0 || LastIndex >= n) LastIndex = 0;
    int start = LastIndex;
    for (int step = 0; step < n; ++step) {
      int i = (start + step) % n;
      if (!SameTextAscii(Sections.Name(i), section)) continue;
      LastIndex = i;
      lines = &Sections.SectionLines(i);
      for (size_t k = 0; k < lines->size(); ++k) {
        auto lineKey = KeyOf((*lines)[k].Text);
        if (lineKey && SameTextAscii(*lineKey, key)) return (int)k;
      }
      return -1;
    }
  }
  if (createSection) {
    LastIndex = Sections.Add(section);
    lines = &Sections.SectionLines(LastIndex);
  }
  return -1;
}

std::string TBigIniFile::ReadStringRaw(const std::string& section, const std::string& key,
                                       const std::string& fallback) {
  TSectionLines* lines;
  int i = FindItemIndex(section, key, false, lines);
  if (i < 0) return fallback;
  const std::string& line = (*lines)[i].Text;
  // FindItemIndex matches only lines with "=", so find succeeds. "Key=" gives an empty text, not
  // the fallback.
  return line.substr(line.find('=') + 1);
}

// Keys that match compare without ASCII case, so the key and its "=" are as long as Key + 1:
// the value after the first "=" is the same text.
std::string TBigIniFile::ReadString(const std::string& section, const std::string& key, const std::string& fallback) {
  return ReadStringRaw(section, key, fallback);
}

int TBigIniFile::ReadInteger(const std::string& section, const std::string& key, int fallback) {
  // The empty default is no number, so a missing key and an unreadable value both end in the
  // fallback.
  return ParseIniInteger(ReadString(section, key, "")).value_or(fallback);
}

bool TBigIniFile::ReadBool(const std::string& section, const std::string& key, bool fallback) {
  std::string text = ReadString(section, key, fallback ? "True" : "False");
  // The fallback covers a missing key only; a value such as "yes" reads as false even when the
  // fallback is true.
  return LowerAscii(text) == "true" || text == "1";
}

double TBigIniFile::ReadFloat(const std::string& section, const std::string& key, double fallback) {
  std::string text = ReadString(section, key, "");
  return text.empty() ? fallback : TryStrToFloat(text).value_or(fallback);
}

TDateTime TBigIniFile::ReadDate(const std::string& section, const std::string& key, TDateTime fallback) {
  std::string text = ReadString(section, key, "");
  return text.empty() ? fallback : ParseDate(text).value_or(fallback);
}

TDateTime TBigIniFile::ReadDateTime(const std::string& section, const std::string& key, TDateTime fallback) {
  std::string text = ReadString(section, key, "");
  // Dots are accepted between the date parts as well: "2024.05.01 10:30" is read as "2024-05-01
  // 10:30".
  return text.empty() ? fallback : ParseDateTime(ReplaceAll(text, ".", "-")).value_or(fallback);
}

TDateTime TBigIniFile::ReadTime(const std::string& section, const std::string& key, TDateTime fallback) {
  std::string text = ReadString(section, key, "");
  return text.empty() ? fallback : ParseTime(text).value_or(fallback);
}

TRect TBigIniFile::ReadRect(const std::string& section, const std::string& key, const TRect& fallback) {
  // The default "0" has one part, so a missing key takes the fallback. Among four parts an
  // unreadable one gets its own default: "5,x,50,60" gives 5, 10, 50, 60.
  std::vector<std::string> parts = SplitCommaText(ReadString(section, key, "0"));
  if (parts.size() != 4) return fallback;
  return {ParseIniInteger(parts[0]).value_or(10), ParseIniInteger(parts[1]).value_or(10),
          ParseIniInteger(parts[2]).value_or(100), ParseIniInteger(parts[3]).value_or(100)};
}

// Appends to keys without clearing them, unlike ReadSections. Lines without "=" and lines with an
// empty key are passed over.
void TBigIniFile::ReadSection(const std::string& section, std::vector<std::string>& keys) {
  int index = Sections.IndexOf(section);
  if (index < 0) return;
  for (const TIniLine& line : Sections.SectionLines(index)) {
    auto key = KeyOf(line.Text);
    if (!key || key->empty() || (SkipCommentLines && key->front() == ';')) continue;
    keys.emplace_back(*key);
  }
}

void TBigIniFile::ReadSections(std::vector<std::string>& names) const {
  names.clear();
  for (int i = 0; i < Sections.Count(); ++i) names.push_back(Sections.Name(i));
}

void TBigIniFile::ReadSectionValues(const std::string& section, std::vector<std::string>& lines) {
  if (ClearOnReadSectionValues) lines.clear();
  int index = Sections.IndexOf(section);
  if (index < 0) return;
  for (const TIniLine& line : Sections.SectionLines(index)) lines.push_back(line.Text);
}

bool TBigIniFile::SectionExists(const std::string& section) const { return Sections.IndexOf(section) >= 0; }

// Needs a line with "=": "Key=" counts as existing, a bare "Key" does not.
bool TBigIniFile::ValueExists(const std::string& section, const std::string& key) {
  std::vector<std::string> keys;
  ReadSection(section, keys);
  return std::any_of(keys.begin(), keys.end(), [&](const std::string& k) { return SameTextAscii(k, key); });
}

// Appends to lines and leaves out empty sections. The filters and sorting of SaveFile don't apply
// here.
void TBigIniFile::SaveToStrings(std::vector<std::string>& lines) const {
  for (int i = 0; i < Sections.Count(); ++i) {
    const TSectionLines& section = Sections.SectionLines(i);
    if (section.empty()) continue;
    lines.push_back("[" + Sections.Name(i) + "]");
    for (const TIniLine& line : section) lines.push_back(line.Text);
    lines.emplace_back();
  }
}

// The whole line is compared, so a key given in other letter case also counts as a change. Writing
// the same text again leaves Modified alone and spares a save.
void TBigIniFile::PutLine(const std::string& section, const std::string& key, const std::string& line) {
  TSectionLines* lines;
  int i = FindItemIndex(section, key, true, lines);
  if (i < 0) {
    lines->push_back({line});
    Modified = true;
  } else if ((*lines)[i].Text != line) {
    (*lines)[i].Text = line;
    Modified = true;
  }
}

// An empty key erases the whole section. "=" is written even for an empty value, so the key is
// still found when read.
void TBigIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  if (key.empty())
    EraseSection(section);
  else
    PutLine(section, key, key + "=" + value);
}

void TBigIniFile::WriteStringOrKey(const std::string& section, const std::string& key, const std::string& value) {
  if (key.empty())
    EraseSection(section);
  else
    PutLine(section, key, value.empty() ? key : key + "=" + value);
}

void TBigIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteStringOrKey(section, key, IntToStr(value));
}

void TBigIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteStringOrKey(section, key, value ? "True" : "False");
}

void TBigIniFile::WriteFloat(const std::string& section, const std::string& key, double value) {
  char buf[40];
  // Fifteen significant digits give 0.1 as "0.1", without the noise of the binary value. to_chars
  // ignores the locale, so the decimal sign is a point everywhere.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
  WriteStringOrKey(section, key, ec == std::errc() ? std::string(buf, end) : "0");
}

void TBigIniFile::WriteDate(const std::string& section, const std::string& key, TDateTime value) {
  WriteStringOrKey(section, key, DateText(DecodeDateTime(value)));
}

void TBigIniFile::WriteDateTime(const std::string& section, const std::string& key, TDateTime value) {
  TDateParts parts = DecodeDateTime(value);
  WriteStringOrKey(section, key, DateText(parts) + " " + TimeText(parts));
}

void TBigIniFile::WriteTime(const std::string& section, const std::string& key, TDateTime value) {
  WriteStringOrKey(section, key, TimeText(DecodeDateTime(value)));
}

void TBigIniFile::WriteRect(const std::string& section, const std::string& key, const TRect& r) {
  WriteStringOrKey(section, key,
                   IntToStr(r.Left) + "," + IntToStr(r.Top) + "," + IntToStr(r.Right) + "," + IntToStr(r.Bottom));
}

void TBigIniFile::WriteSectionValues(const std::string& section, const std::vector<std::string>& source) {
  // An empty source changes nothing; EraseSection is the way to remove a section.
  if (source.empty()) return;
  int index = Sections.IndexOf(section);
  if (index < 0) index = Sections.Add(section);
  TSectionLines& lines = Sections.SectionLines(index);
  // With as many lines as before, the texts are replaced in place and each line keeps the object
  // attached to it; otherwise the lines are built anew without the old objects.
  if (lines.size() == source.size()) {
    for (size_t i = 0; i < source.size(); ++i)
      if (lines[i].Text != source[i]) lines[i].Text = source[i];
  } else {
    lines.clear();
    for (const std::string& text : source) lines.push_back({text});
  }
  Modified = true;
}

void TBigIniFile::DeleteKey(const std::string& section, const std::string& key) {
  TSectionLines* lines;
  int i = FindItemIndex(section, key, false, lines);
  if (i < 0) return;
  // Removes the first matching line. A section left empty stays in memory, but SaveFile omits it.
  lines->erase(lines->begin() + i);
  Modified = true;
}

void TBigIniFile::EraseSection(const std::string& section) {
  int index = Sections.IndexOf(section);
  if (index < 0) return;
  Sections.Delete(index);
  Modified = true;
  if (LastIndex >= Sections.Count()) LastIndex = 0;
}

// ---- TBiggerINIFile

TBiggerINIFile::TBiggerINIFile(const std::string& fileName, bool sortedSections) : TBigIniFile(fileName) {
  // The base class has already loaded the file in its own order, so the sections are sorted here
  // in one go.
  Sections.SetSorted(sortedSections);
}

void TBiggerINIFile::RenameKey(const std::string& section, const std::string& oldKey, const std::string& newKey) {
  if (oldKey == newKey) return;
  TSectionLines* lines;
  int i = FindItemIndex(section, oldKey, false, lines);
  if (i < 0) return;
  // A change of letter case is made in place: writing the new key and deleting the old would both
  // hit this same line, and the value would be lost.
  if (SameTextAscii(oldKey, newKey)) {
    std::string& text = (*lines)[i].Text;
    text = newKey + text.substr(text.find('='));
    Modified = true;
    return;
  }
  // The value moves to the end of the section, or onto the line that already has the new key.
  WriteStringOrKey(section, newKey, ReadStringRaw(section, oldKey, ""));
  DeleteKey(section, oldKey);
}

void TBiggerINIFile::RenameSection(const std::string& oldName, const std::string& newName) {
  if (oldName == newName) return;
  int index = Sections.IndexOf(oldName);
  if (index < 0) return;
  // Throws when the sections are sorted.
  Sections.Rename(index, newName);
  Modified = true;
}

int TBiggerINIFile::ReadBinary(const std::string& section, const std::string& key, uint8_t* buffer, int size) {
  std::string text = ReadStringRaw(section, key, "");
  // Two digits make a byte and an odd last digit is ignored: "0AFF7" fills 0x0A and 0xFF and
  // returns 2. The buffer beyond the returned count is not touched.
  int count = std::min(size, (int)(text.size() / 2));
  for (int i = 0; i < count; ++i) {
    auto pair = ParseIniInteger("$" + text.substr(2 * i, 2));
    buffer[i] = pair && *pair >= 0 ? (uint8_t)*pair : 0;
  }
  return std::max(count, 0);
}

TColor TBiggerINIFile::ReadColor(const std::string& section, const std::string& key, TColor fallback) {
  // A missing key returns the fallback by way of its text; a value that is no colour throws
  // ConvertError instead.
  return StringToColor(ReadString(section, key, ColorToString(fallback)));
}

TFontRecord& TBiggerINIFile::ReadFont(const std::string& section, const std::string& key, TFontRecord& font) {
  TCSIFont info;
  info.SetCommaText(ReadString(section, key, ""));
  // Read into a local record first: a list with too few elements or a character set outside 0 to
  // 255 throws, and font then keeps its old contents.
  TFontRecord read;
  read.Name = info.Element(0);
  read.Size = info.IntElement(1);
  read.Style = info.FontStyle();
  read.Color = info.ColorElement(6);
  read.CharSet = CheckRange(info.IntElement(7), 0, 255, "character set");
  read.Pitch = info.IntElement(8);
  font = read;
  return font;
}

void TBiggerINIFile::WriteStringObject(const std::string& section, const std::string& key, const std::string& value,
                                       const void* object) {
  if (key.empty()) return;
  TSectionLines* lines;
  int i = FindItemIndex(section, key, true, lines);
  // The object is held in memory beside the line; SaveFile writes the text alone. Modified is set
  // even when the text is the same.
  TIniLine line{key + "=" + value, object};
  if (i < 0)
    lines->push_back(line);
  else
    (*lines)[i] = line;
  Modified = true;
}

void TBiggerINIFile::WriteBinary(const std::string& section, const std::string& key, const uint8_t* buffer, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += HexDigits(buffer[i], 2);
  WriteString(section, key, text);
}

void TBiggerINIFile::WriteColor(const std::string& section, const std::string& key, TColor color) {
  WriteStringOrKey(section, key, ColorToString(color));
}

void TBiggerINIFile::WriteFont(const std::string& section, const std::string& key, const TFontRecord& font) {
  TCSIFont info;
  info.SetElement(0, font.Name);
  info.SetIntElement(1, font.Size);
  info.SetFontStyle(font.Style);
  info.SetColorElement(6, font.Color);
  info.SetIntElement(7, font.CharSet);
  info.SetIntElement(8, font.Pitch);
  WriteStringOrKey(section, key, info.CommaText());
}

void TBiggerINIFile::WriteNumberedList(const std::string& section, const std::vector<std::string>& source) {
  // The numbered lines are deleted and added again below, which sets Modified even for an
  // unchanged list; this copy lets the end of the method tell whether anything really differs.
  std::vector<std::string> before;
  ReadSectionValues(section, before);
  int oldCount = ReadInteger(section, "Count", 0);
  WriteInteger(section, "Count", (int)source.size());
  // Taken after the count is written, so a changed count already counts as a modification and the
  // comparison is skipped.
  bool wasModified = Modified;
  // Deletes the keys "1" .. oldCount; only keys that are there can be deleted, so a wild
  // count in the file costs nothing.
  std::vector<std::string> keys;
  ReadSection(section, keys);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  for (const std::string& key : keys) {
    auto number = TryStrToInt(key);
    // Comparing with IntToStr spares keys such as "01", which are numbers but not in the form this
    // method writes.
    if (number && *number >= 1 && *number <= oldCount && IntToStr(*number) == key) DeleteKey(section, key);
  }
  for (size_t i = 0; i < source.size(); ++i) WriteStringOrKey(section, IntToStr((long long)i + 1), source[i]);
  if (!wasModified) {
    std::vector<std::string> after;
    ReadSectionValues(section, after);
    Modified = before != after;
  }
}

// Filters what is written, not what is held in memory. An empty line has no "=", so it needs
// KeepLinesWithoutEquals as well to stay.
bool TBiggerINIFile::KeepLineOnSave(const std::string& line) const {
  if (DropEmptyLinesOnSave && (line.empty() || line == " ")) return false;
  return KeepLinesWithoutEquals || line.find('=') != std::string::npos;
}

void TBiggerINIFile::SaveFile(bool sortKeys) {
  if (!Modified) return;
  if (!FullPath.empty()) {
    // A failed save leaves the old file whole.
    TTextFileWriter out(FullPath, size_t(std::max(TextBufferSize, 1)));
    for (int i = 0; i < Sections.Count(); ++i) {
      TSectionLines& lines = Sections.SectionLines(i);
      // Sorts the lines in memory too, so later reads of the section see the new order.
      if (sortKeys) SortLines(lines);
      if (lines.empty()) continue;
      if (SortLinesOnSave) SortLines(lines);
      out.WriteLine("[" + Sections.Name(i) + "]");
      for (const TIniLine& line : lines)
        if (KeepLineOnSave(line.Text)) out.WriteLine(line.Text);
      out.WriteLine("");
    }
    out.Close();
  }
  // Reached only when nothing above has thrown, so after a failed save Modified is still set and
  // the next call tries again. A store without a file just clears the flag.
  Modified = false;
}

// ---- colours

std::string ColorToString(TColor color) {
  for (const ColorName& c : ColorNames)
    if (c.Value == color) return c.Name;
  // Eight digits hold the full value: 0x123456 is written as "$00123456", which StringToColor
  // reads back.
  return "$" + HexDigits(color, 8);
}

TColor StringToColor(const std::string& text) {
  if (auto color = TryStringToColor(text)) return *color;
  throw ConvertError("'" + text + "' is not a valid colour");
}

// ---- TCommaSeparatedInfo

const std::string& TCommaSeparatedInfo::Element(int index) const {
  return Elements[CheckRange(index, 0, (int)Elements.size() - 1, "element")];
}

void TCommaSeparatedInfo::SetElement(int index, const std::string& value) {
  // The upper limit keeps index + 1 within int. Setting element 8 of an empty list makes nine
  // elements, the first eight empty.
  CheckRange(index, 0, INT32_MAX - 1, "element");
  if ((int)Elements.size() <= index) Elements.resize(index + 1);
  Elements[index] = value;
}

// Exact comparison, unlike ReadBool: "true" and "1" are false here.
bool TCommaSeparatedInfo::BoolElement(int index) const { return Element(index) == "True"; }

void TCommaSeparatedInfo::SetBoolElement(int index, bool value) { SetElement(index, value ? "True" : "False"); }

int TCommaSeparatedInfo::IntElement(int index) const { return ParseIniInteger(Element(index)).value_or(-1); }

void TCommaSeparatedInfo::SetIntElement(int index, int value) { SetElement(index, IntToStr(value)); }

TColor TCommaSeparatedInfo::ColorElement(int index) const {
  const std::string& element = Element(index);
  // Tried as hexadecimal without a prefix first, so "10" is 16. The form with "$" and the names
  // fail this test and are read by TryStringToColor; anything else gives 0.
  auto hex = ParseIniInteger("$" + element);
  if (hex && *hex != -1) return (TColor)*hex;
  return TryStringToColor(element).value_or(0);
}

void TCommaSeparatedInfo::SetColorElement(int index, TColor value) { SetElement(index, ColorToString(value)); }

TFontStyles TCommaSeparatedInfo::FontStyle() const {
  // Elements 2 to 5 hold the style flags, between the size at 1 and the colour at 6; SetFontStyle
  // must keep the same places.
  return {BoolElement(2), BoolElement(3), BoolElement(4), BoolElement(5)};
}

void TCommaSeparatedInfo::SetFontStyle(const TFontStyles& style) {
  SetBoolElement(2, style.Bold);
  SetBoolElement(3, style.Italic);
  SetBoolElement(4, style.Underline);
  SetBoolElement(5, style.StrikeOut);
}

// The "::" is needed because the member's own name hides the free function.
std::string TCommaSeparatedInfo::CommaText() const { return ::CommaText(Elements); }

void TCommaSeparatedInfo::SetCommaText(std::string_view text) { Elements = SplitCommaText(text); }
