#pragma once
// A value outside its range: a seat, strain, card, index, or an empty text where a first character is read.
#include <stdexcept>
#include <string>

struct RangeError : std::out_of_range {
  explicit RangeError(const std::string& what) : std::out_of_range(what) {}
};

// Throws RangeError unless lo <= value <= hi; returns value for use in expressions.
template <typename T>
inline T CheckRange(T value, T lo, T hi, const char* what) {
  if (value < lo || value > hi) throw RangeError(std::string(what) + " out of range: " + std::to_string(value));
  return value;
}

// The first character of a text that must not be empty.
inline char FirstChar(const std::string& s, const char* what = "text") {
  if (s.empty()) throw RangeError(std::string("empty ") + what);
  return s[0];
}
