#pragma once
// Every Game column and Data key of a collection as sorted lines, so that one comparison with a
// kept dump catches a change in any value.
#include <algorithm>
#include <string>
#include <vector>

#include "core/row_set.h"
#include "database/deal_database.h"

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
