/*
 * Builds a new directory tree under the temporary folder and points HOME and the XDG variables at
 * it, so it must run before anything reads them; removing the tree is left to the caller.
 */
#pragma once
// A fresh home for a benchmark's main window, whose settings silence the first-start tips.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

inline std::string MakeBenchHome() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vortanix-bench-XXXXXX").string();
  // mkdtemp fills in the X's in place, so pattern is the real path from here on.
  if (!mkdtemp(pattern.data())) std::abort();
  std::filesystem::create_directories(pattern + "/.config/Vortanix");
  std::filesystem::create_directory(pattern + "/runtime");
  // XDG wants the runtime folder at mode 0700, while create_directory leaves the mode to the
  // umask.
  std::filesystem::permissions(pattern + "/runtime", std::filesystem::perms::owner_all);
  std::ofstream(pattern + "/.config/Vortanix/Vortanix14 Options.INI", std::ios::binary)
      << "[Options]\r\nAskFileExt=False\r\nLastUpdateCheck=\r\n";
  setenv("HOME", pattern.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (pattern + "/.config").c_str(), 1);
  setenv("XDG_DATA_HOME", (pattern + "/.local/share").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (pattern + "/runtime").c_str(), 1);
  return pattern;
}
