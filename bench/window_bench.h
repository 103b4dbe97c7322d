#pragma once
// The start and end of a benchmark program that drives windows.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/dd_library.h"
#include "main_window_home.h"

// A program that drives windows: on the offscreen platform (unless one is set), in a fresh home whose
// settings silence the first-start tips, with its application. The home is removed at the end.
class TWindowBench {
 public:
  TWindowBench(int& argc, char** argv) : Home(OffscreenHome()), App(argc, argv) {}
  ~TWindowBench() { RemoveHome(); }

  // Ends the process without the normal exit, in whose finalisers the solver library crashes.
  [[noreturn]] void End(int status) {
    RemoveHome();
    EndProcess(status);
  }

  const std::string Home;

 private:
  static std::string OffscreenHome() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return MakeBenchHome();
  }
  void RemoveHome() const {
    std::error_code ignored;
    std::filesystem::remove_all(Home, ignored);
  }

  QApplication App;
};
