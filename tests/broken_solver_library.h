#pragma once
// A solver library that the loader finds but cannot load: a copy of the installed one, in which
// the name of a library it needs is spelt as no library is.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "core/dd_library.h"

// Writes the copy into folder and gives its path.
inline std::string WriteBrokenSolverLibrary(const std::string& folder) {
  // found as the loader finds it, never loaded: the library's initialiser keeps memory it never frees
  const std::string installed = FindLibraryFile(DDLibraryName);
  if (installed.empty()) throw std::runtime_error("the solver library is missing");
  std::ifstream in(installed, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // a name of the same length keeps every offset of the file
  const std::string needed("libstdc++.so.6", sizeof("libstdc++.so.6")), missing("libvtnx++.so.6", sizeof("libstdc++.so.6"));
  const size_t at = bytes.find(needed);
  if (at == std::string::npos) throw std::runtime_error("the solver library needs no libstdc++");
  bytes.replace(at, needed.size(), missing);
  const std::string path = folder + "/libvortanix-broken-solver.so.0";
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}
