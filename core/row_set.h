#pragma once
// The rows a query read, held whole with a current row, so no statement stays open while the reader
// works. The database session fills them; the deal record and the windows read them.
#include <string>
#include <string_view>
#include <vector>

// The rows of one query with a current row; columns are found by name without regard to case.
class TRowSet {
 public:
  TRowSet() = default;
  // A set built in code (a row that does not come from a file); the rows follow with AddRow.
  explicit TRowSet(std::vector<std::string> columns) : columns_(std::move(columns)) {}
  // One more row, a text per column; the cursor stays where it is.
  void AddRow(const std::vector<std::string>& texts);

  int Count() const { return int(rows_.size()); }
  int ColumnCount() const { return int(columns_.size()); }
  const std::string& ColumnName(int index) const;
  // The first column of that name; -1 when there is none.
  int ColumnIndex(std::string_view name) const;

  void First() { current_ = 0; }
  void Next();
  void Prior();
  void Last() { current_ = rows_.empty() ? 0 : Count() - 1; }
  // No current row: the set is empty or the cursor moved past its last row.
  bool Eof() const { return current_ >= Count(); }
  // The current row counted from 0; -1 when there is none.
  int RecNo() const { return Eof() ? -1 : current_; }
  // Moves to the first row whose column holds exactly value; false, and the cursor stays, when none does.
  bool Locate(std::string_view column, std::string_view value);

  // The current row's value as text (empty for NULL). A missing row or column is a RangeError.
  const std::string& Field(std::string_view name) const;
  const std::string& Field(int index) const;
  // Any row's value as text, the cursor left where it is (the grids read their rows so).
  const std::string& Value(int row, int column) const;
  bool IsNull(std::string_view name) const;
  // NULL and the empty text give 0; any other text that is no whole number is a RangeError.
  long long FieldAsInt(std::string_view name) const;

 private:
  friend class TDBSession;
  struct Cell {
    std::string text;
    bool null = false;
  };
  const Cell& CellAt(int column) const;
  int NamedColumn(std::string_view name) const;

  std::vector<std::string> columns_;
  std::vector<std::vector<Cell>> rows_;
  int current_ = 0;
};
