#pragma once
// A copy of the open collection with its deals renumbered 1, 2, ... in date order.
#include <string>

class ProgressSink;

// Writes BridgeFile into a new database file fileName: the deals in the order of their Date text
// and, within a date, of their ID, each with its Data rows and its Player row under its new number;
// the file's own Data (ID 0) with the fixed player and the program's version. The gauge counts the
// deals. The copy takes the name only once whole, so a file of that name stays as it was until then.
// False when the file could not be made (reported) or Esc stopped the copy (which leaves no file);
// an error on the way throws and leaves no file behind.
bool SortDatabaseByDate(const std::string& fileName, ProgressSink& progress);
