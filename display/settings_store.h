#pragma once
// The INI file store: the whole text held in memory as sections of lines, typed reads and
// writes on (section, key) pairs, and one routine that writes the whole file back.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"
#include "core/graphic_types.h"

// A colour text that is neither a colour name nor a number.
struct ConvertError : std::invalid_argument {
  explicit ConvertError(const std::string& what) : std::invalid_argument(what) {}
};

struct TIniLine {
  std::string Text;
  const void* Object = nullptr;  // attached by WriteStringObject
};
using TSectionLines = std::vector<TIniLine>;

// The sections in the store's order (as read or created, or sorted by name without case).
class TSectionList {
 public:
  int Count() const { return (int)entries_.size(); }
  const std::string& Name(int index) const { return entries_.at(index)->Name; }
  TSectionLines& SectionLines(int index) { return entries_.at(index)->Lines; }
  const TSectionLines& SectionLines(int index) const { return entries_.at(index)->Lines; }
  // Index of the section (names compare without case); -1 when missing.
  int IndexOf(std::string_view name) const;
  // Adds an empty section at the end, or at its sorted place; returns its index.
  int Add(const std::string& name);
  void Delete(int index);
  // Not allowed on a sorted list (std::logic_error).
  void Rename(int index, const std::string& name);
  void Clear() { entries_.clear(); }
  bool Sorted() const { return sorted_; }
  void SetSorted(bool sorted);

 private:
  struct Entry {
    std::string Name;
    TSectionLines Lines;
  };
  std::vector<std::unique_ptr<Entry>> entries_;  // stable addresses for the line lists
  bool sorted_ = false;
};

class TBigIniFile {
 public:
  explicit TBigIniFile(const std::string& fileName);
  virtual ~TBigIniFile() = default;
  TBigIniFile(const TBigIniFile&) = delete;
  TBigIniFile& operator=(const TBigIniFile&) = delete;

  // Called for a loaded section whose name was read before; true keeps the earlier one.
  std::function<bool(const std::string& name, const TSectionLines& kept, const TSectionLines& later)>
      OnDuplicateSection;
  int LastIndex = 0;  // the section found last, where the next search starts
  bool ClearOnReadSectionValues = true;
  // Parse options of loading.
  bool SkipCommentLines = false;
  bool OnlyLinesWithEquals = false;
  bool TrimAroundEquals = false;
  bool StripValueQuotes = false;
  bool TrimLineEnds = false;
  TSectionList Sections;
  std::string FileName;  // without folder
  std::string FullPath;  // the file read at creation and written by SaveFile
  bool Modified = false;
  int TextBufferSize = 28672;

  void LoadFromFile(const std::string& name);
  void LoadFromStrings(const std::vector<std::string>& lines);
  void Clear();
  void SetFileName(const std::string& name);

  std::string ReadString(const std::string& section, const std::string& key, const std::string& fallback);
  std::string ReadStringRaw(const std::string& section, const std::string& key, const std::string& fallback);
  int ReadInteger(const std::string& section, const std::string& key, int fallback);
  bool ReadBool(const std::string& section, const std::string& key, bool fallback);
  double ReadFloat(const std::string& section, const std::string& key, double fallback);
  TDateTime ReadDate(const std::string& section, const std::string& key, TDateTime fallback);
  TDateTime ReadDateTime(const std::string& section, const std::string& key, TDateTime fallback);
  TDateTime ReadTime(const std::string& section, const std::string& key, TDateTime fallback);
  TRect ReadRect(const std::string& section, const std::string& key, const TRect& fallback);
  void ReadSection(const std::string& section, std::vector<std::string>& keys);
  void ReadSections(std::vector<std::string>& names) const;
  void ReadSectionValues(const std::string& section, std::vector<std::string>& lines);
  bool SectionExists(const std::string& section) const;
  bool HasSection(const std::string& section) const { return SectionExists(section); }
  bool ValueExists(const std::string& section, const std::string& key);
  void SaveToStrings(std::vector<std::string>& lines) const;

  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  // As WriteString, but an empty value writes the key alone (a bare line, never found as a key).
  void WriteStringOrKey(const std::string& section, const std::string& key, const std::string& value);
  void WriteKey(const std::string& section, const std::string& key) { WriteStringOrKey(section, key, ""); }
  void WriteInteger(const std::string& section, const std::string& key, int value);
  void WriteBool(const std::string& section, const std::string& key, bool value);
  void WriteFloat(const std::string& section, const std::string& key, double value);
  void WriteDate(const std::string& section, const std::string& key, TDateTime value);
  void WriteDateTime(const std::string& section, const std::string& key, TDateTime value);
  void WriteTime(const std::string& section, const std::string& key, TDateTime value);
  void WriteRect(const std::string& section, const std::string& key, const TRect& value);
  void WriteSectionValues(const std::string& section, const std::vector<std::string>& lines);
  void DeleteKey(const std::string& section, const std::string& key);
  void EraseSection(const std::string& section);

 protected:
  // Index of the key's line in the section, or -1; lines is the section's list, or null when
  // the section is missing and not created.
  int FindItemIndex(const std::string& section, const std::string& key, bool createSection,
                    TSectionLines*& lines);
  void PutLine(const std::string& section, const std::string& key, const std::string& line);

 private:
  void DropDuplicateSections();
};

struct TFontStyles {
  bool Bold = false, Italic = false, Underline = false, StrikeOut = false;
  friend bool operator==(const TFontStyles&, const TFontStyles&) = default;
};

// A font as the settings file keeps it; the windows turn it into their own font.
struct TFontRecord {
  std::string Name;
  int Size = 0;  // points
  TFontStyles Style;
  TColor Color = 0;
  int CharSet = 0;  // 0..255
  int Pitch = 0;    // 0 default, 1 variable, 2 fixed
  friend bool operator==(const TFontRecord&, const TFontRecord&) = default;
};

class TBiggerINIFile : public TBigIniFile {
 public:
  TBiggerINIFile(const std::string& fileName, bool sortedSections);

  bool SortLinesOnSave = false;
  bool DropEmptyLinesOnSave = true;
  bool KeepLinesWithoutEquals = true;

  void RenameKey(const std::string& section, const std::string& oldKey, const std::string& newKey);
  void RenameSection(const std::string& oldName, const std::string& newName);
  // Pairs of hexadecimal digits into buffer, at most size bytes; returns the bytes read.
  int ReadBinary(const std::string& section, const std::string& key, uint8_t* buffer, int size);
  // Throws ConvertError for a text that is neither a colour name nor a number.
  TColor ReadColor(const std::string& section, const std::string& key, TColor fallback);
  // Throws RangeError for fewer than nine elements or a character set outside 0..255.
  TFontRecord& ReadFont(const std::string& section, const std::string& key, TFontRecord& font);
  void WriteStringObject(const std::string& section, const std::string& key, const std::string& value,
                         const void* object);
  void WriteBinary(const std::string& section, const std::string& key, const uint8_t* buffer, int count);
  void WriteColor(const std::string& section, const std::string& key, TColor color);
  void WriteFont(const std::string& section, const std::string& key, const TFontRecord& font);
  // The keys "1" .. "n" and "Count".
  void WriteNumberedList(const std::string& section, const std::vector<std::string>& lines);
  // Writes the whole store as UTF-8 with CR LF when it changed; throws InOutError when that
  // fails, leaving the old file in place and the store marked changed.
  void SaveFile(bool sortKeys);
  bool KeepLineOnSave(const std::string& line) const;
};

// The colour's name ("clRed") when it has one, else "$" and eight hexadecimal digits.
std::string ColorToString(TColor color);
// A colour name or a number (decimal, "$" or "0x" hexadecimal); throws ConvertError otherwise.
TColor StringToColor(const std::string& text);

// A value split into comma-separated elements.
class TCommaSeparatedInfo {
 public:
  std::vector<std::string> Elements;

  // Past the last element is a RangeError; setting one appends empty elements up to it.
  const std::string& Element(int index) const;
  void SetElement(int index, const std::string& value);
  bool BoolElement(int index) const;  // exactly "True"
  void SetBoolElement(int index, bool value);
  int IntElement(int index) const;  // -1 when unreadable
  void SetIntElement(int index, int value);
  TColor ColorElement(int index) const;  // 0 (black) when unreadable
  void SetColorElement(int index, TColor value);
  TFontStyles FontStyle() const;  // elements 2..5
  void SetFontStyle(const TFontStyles& style);
  std::string CommaText() const;
  void SetCommaText(std::string_view text);
};

// A font as nine elements: name, size, bold, italic, underline, strike-out, colour, character set, pitch.
class TCSIFont : public TCommaSeparatedInfo {};
