#pragma once
// The whole of a file as bytes; empty when it cannot be read.
#include <fstream>
#include <sstream>
#include <string>

inline std::string FileContents(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}
