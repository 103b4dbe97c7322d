#pragma once
// Every Game column and Data key of a collection as sorted lines, so that one comparison with a
// kept dump catches a change in any value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/row_set.h"
#include "database/deal_database.h"
#include "file_contents.h"

// Control characters and backslashes written as escapes, so that each value keeps to one line.
inline std::string DumpValue(const std::string& value) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  out.reserve(value.size());
  for (unsigned char c : value) {
    if (c == '\\') out += "\\\\";
    else if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else if (c == '\t') out += "\\t";
    else if (c < 0x20 || c == 0x7f) out += std::string("\\x") + hex[c >> 4] + hex[c & 15];
    else out += char(c);
  }
  return out;
}

inline std::string CollectionDump(TBDB& db) {
  std::vector<std::string> lines;
  for (TRowSet game = db.Connection.Select("SELECT * FROM Game"); !game.Eof(); game.Next())
    for (int c = 1; c < game.ColumnCount(); ++c)
      lines.push_back("G " + game.Field(0) + " " + game.ColumnName(c) + "=" + DumpValue(game.Field(c)));
  for (TRowSet data = db.Connection.Select("SELECT ID, Key, Cast(Value as Blob) FROM Data"); !data.Eof(); data.Next())
    lines.push_back("D " + data.Field(0) + " " + data.Field(1) + "=" + DumpValue(data.Field(2)));
  std::sort(lines.begin(), lines.end());
  std::string dump;
  for (const std::string& line : lines) dump += line + "\n";
  return dump;
}

// Compares the dump with the one kept in the file, or writes it there when VORTANIX_REWRITE_DUMPS is
// set (a change of the stored values that is intended; review it with git diff).
inline void ExpectKeptDump(const std::filesystem::path& kept, const std::string& dump) {
  if (std::getenv("VORTANIX_REWRITE_DUMPS")) {
    std::filesystem::create_directories(kept.parent_path());
    std::ofstream(kept, std::ios::binary) << dump;
    return;
  }
  ASSERT_TRUE(std::filesystem::exists(kept)) << "no kept dump " << kept << "; run with VORTANIX_REWRITE_DUMPS=1";
  const std::string expected = FileContents(kept.string());
  if (expected == dump) return;
  // the first line that differs, to start the search
  size_t at = 0;
  while (at < expected.size() && at < dump.size() && expected[at] == dump[at]) ++at;
  const size_t line = expected.rfind('\n', at) == std::string::npos ? 0 : expected.rfind('\n', at) + 1;
  ADD_FAILURE() << kept << " differs from its kept dump at\n  kept: "
                << expected.substr(line, expected.find('\n', line) - line) << "\n  now:  "
                << dump.substr(line, dump.find('\n', line) - line);
}
