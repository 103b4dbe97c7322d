#pragma once
// An event's total score table as its window shows it: the stored table text split into a header
// and rows of fields, the kept columns and the marker columns.
#include <string>
#include <vector>

#include "core/score_columns.h"

struct TTotalScoreTable {
  // The header's column codes of the kept columns, and their header field indices.
  std::vector<tCols> codes;
  std::vector<int> fields;
  // Indices among the kept columns; -1 when absent.
  int nameColumn = -1, pairIdColumn = -1, playerIdColumn = -1;
  // Every non-empty row, the kept columns' values in order; a missing value is empty.
  std::vector<std::vector<std::string>> rows;
  // Per row, its pair number ("1" until a pair-number field is read), name and total percentage.
  struct TPair {
    std::string number, name, percentage;
  };
  std::vector<TPair> pairs;
};

// A column the window shows.
bool IsTotalScoreColumn(tCols code);
// The table of a stored TotalScoreTable value (header line, then rows, separated by CR); a value
// in straight or typographic double quotes may hold blanks.
TTotalScoreTable ReadTotalScoreTable(const std::string& text);
// The grids' compare kind of a column's code: numbers 4 and 8, calls 12, else text without case 1.
int TotalScoreCompareKind(tCols code);
