/*
 * Keeps a query's rows in memory and moves a cursor over them. The cursor runs from 0 to Count(),
 * where Count() means no current row. Reads by name go through NamedColumn and CellAt, which turn
 * an unknown column or a missing row into a RangeError before anything is indexed.
 */
#include "core/row_set.h"

#include "core/numbers.h"
#include "core/range_error.h"
#include "core/text_utils.h"

void TRowSet::AddRow(const std::vector<std::string>& texts) {
  if (texts.size() != columns_.size()) throw RangeError("a row of " + IntToStr(texts.size()) + " texts for " +
                                                        IntToStr(columns_.size()) + " columns");
  // The count was checked first, so a refused row leaves the set unchanged. Cells added here are
  // never NULL, even when empty.
  auto& row = rows_.emplace_back();
  for (const std::string& text : texts) row.push_back({text, false});
}

const std::string& TRowSet::ColumnName(int index) const {
  CheckRange(index, 0, ColumnCount() - 1, "column index");
  return columns_[index];
}

int TRowSet::ColumnIndex(std::string_view name) const {
  for (int i = 0; i < ColumnCount(); ++i)
    if (SameTextAscii(columns_[i], name)) return i;
  return -1;
}

// Stops one past the last row, which is what ends a loop on Eof().
void TRowSet::Next() {
  if (!Eof()) ++current_;
}

// From past the end this returns to the last row.
void TRowSet::Prior() {
  if (current_ > 0) --current_;
}

// The comparison respects case, unlike column names. A NULL cell never matches, not even an empty
// value.
bool TRowSet::Locate(std::string_view column, std::string_view value) {
  const int c = NamedColumn(column);
  for (int r = 0; r < Count(); ++r)
    if (!rows_[r][c].null && rows_[r][c].text == value) {
      current_ = r;
      return true;
    }
  return false;
}

int TRowSet::NamedColumn(std::string_view name) const {
  const int c = ColumnIndex(name);
  if (c < 0) throw RangeError("no column " + std::string(name));
  return c;
}

const TRowSet::Cell& TRowSet::CellAt(int column) const {
  if (Eof()) throw RangeError("no current row");
  CheckRange(column, 0, ColumnCount() - 1, "column index");
  return rows_[current_][column];
}

const std::string& TRowSet::Field(std::string_view name) const { return CellAt(NamedColumn(name)).text; }
const std::string& TRowSet::Field(int index) const { return CellAt(index).text; }

const std::string& TRowSet::Value(int row, int column) const {
  CheckRange(row, 0, Count() - 1, "row index");
  CheckRange(column, 0, ColumnCount() - 1, "column index");
  return rows_[row][column].text;
}
bool TRowSet::IsNull(std::string_view name) const { return CellAt(NamedColumn(name)).null; }

long long TRowSet::FieldAsInt(std::string_view name) const {
  const std::string& text = Field(name);
  if (text.empty()) return 0;
  auto value = TryStrToInt(text);
  if (!value) throw RangeError("not a whole number in column " + std::string(name) + ": " + text);
  return *value;
}
