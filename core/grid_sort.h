#pragma once
// The grids' row sort: the nineteen comparison kinds of cell texts and a stable sort of whole rows
// that stays in bounds whatever the comparison returns (some kinds are not consistent orders).
#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

constexpr int CompareKindCount = 19;

// -1, 0 or 1 by the rule of the kind (0..18); throws on a text the kind cannot read.
int CompareByKind(int kind, const std::string& a, const std::string& b);
// The kind's result, negated when descending; an error while comparing gives 0.
int CompareCells(int kind, bool descending, const std::string& a, const std::string& b);

// Language-aware comparison of the text kinds through the one collator of the program (made at
// first use): without regard to case, or with it.
int CollateTexts(const std::string& a, const std::string& b, bool caseSensitive);

// The direction of a sort of column col: sorting the column sorted last again reverses it, another
// column keeps it.
inline bool NextDescending(int col, int lastSortedCol, bool descending) {
  return col == lastSortedCol ? !descending : descending;
}

// Sorts rows[first, last) by compare(a, b) (negative: a comes first), keeping the order of rows that
// compare equal. Only the result's sign is read, and nothing is assumed of it beyond that, so an
// inconsistent comparison gives some order of the same rows, never a lost or doubled one.
template <class Row, class Compare>
void StableSortRows(std::vector<Row>& rows, size_t first, size_t last, Compare compare) {
  last = std::min(last, rows.size());
  if (first + 1 >= last) return;
  const size_t n = last - first;
  std::vector<size_t> order(n), spare(n);
  for (size_t i = 0; i < n; ++i) order[i] = first + i;
  auto before = [&](size_t a, size_t b) { return compare(rows[a], rows[b]) < 0; };
  // short runs by binary insertion (after every equal one, so equal rows keep their order), merged
  // depth first: a half is sorted whole while its rows are still in the cache
  constexpr size_t Run = 16;
  auto sort = [&](auto& self, size_t lo, size_t hi) -> void {
    if (hi - lo <= Run) {
      for (size_t i = lo + 1; i < hi; ++i) {
        size_t moving = order[i], at = lo, end = i;
        while (at < end) {
          size_t mid = at + (end - at) / 2;
          if (before(moving, order[mid])) end = mid;
          else at = mid + 1;
        }
        for (size_t j = i; j > at; --j) order[j] = order[j - 1];
        order[at] = moving;
      }
      return;
    }
    const size_t mid = lo + (hi - lo) / 2;
    self(self, lo, mid);
    self(self, mid, hi);
    size_t i = lo, j = mid, k = lo;
    while (i < mid && j < hi) spare[k++] = before(order[j], order[i]) ? order[j++] : order[i++];
    while (i < mid) spare[k++] = order[i++];
    while (j < hi) spare[k++] = order[j++];
    for (k = lo; k < hi; ++k) order[k] = spare[k];
  };
  sort(sort, 0, n);
  std::vector<Row> sorted;
  sorted.reserve(n);
  for (size_t index : order) sorted.push_back(std::move(rows[index]));
  std::move(sorted.begin(), sorted.end(), rows.begin() + std::ptrdiff_t(first));
}
