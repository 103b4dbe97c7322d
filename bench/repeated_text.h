#pragma once
// Texts built to a size for the benchmarks of hostile input: one piece over and over.
#include <string>

// `piece` repeated until the text holds at least `bytes` bytes.
inline std::string Repeated(const std::string& piece, size_t bytes) {
  std::string text;
  text.reserve(bytes + piece.size());
  while (text.size() < bytes) text += piece;
  return text;
}
