#pragma once
// Dated and backup file names, the downloads folder, file dates and reading text in any encoding.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/dates.h"

// The platform's folder separator.
constexpr char PathDelim = '/';

// Creating, reading or writing a file failed.
struct InOutError : std::runtime_error {
  explicit InOutError(const std::string& what) : std::runtime_error(what) {}
};

// folder + base + month + "-" + day of today (no leading zeros) + extension, with the first
// letter "a", "b", ... before the extension that makes the name new when it already exists.
std::string UniqueDatedFileName(const std::string& folder, const std::string& base, const std::string& extension);
// "Club.sql" -> "Club [Backup 3-14].sql", or the next free letter: "Club [Backup 3-14a].sql".
std::string BackupFileName(const std::string& name);
// The file's last change as local date and time; 0 when it cannot be read.
TDateTime FileDateOf(const std::string& fileName);
// A text converted to UTF-8 with its lines as views into it; moving it keeps the views valid.
struct TTextLines {
  std::shared_ptr<const char[]> text;  // the bytes the lines view
  std::vector<std::string_view> lines;
};
// The file's lines converted to UTF-8: byte-order marks and valid UTF-8 are taken as they say;
// other text is read in the encoding the detector is fairly sure of, else as Windows-1252.
// Line ends CR, LF and CR LF all end a line. Throws InOutError when the file cannot be read.
TTextLines LoadTextLines(const std::string& fileName);
// The same lines as texts of their own.
std::vector<std::string> LoadTextAsUtf8(const std::string& fileName);

// The folder part of a name without a trailing separator, and the name without its folder.
std::string ExtractFileDir(const std::string& name);
std::string ExtractFileName(const std::string& name);
bool FileExists(const std::string& name);
bool DirectoryExists(const std::string& name);
