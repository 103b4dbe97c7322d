// The program's start up to the main window's first showing against a bare load of the solver
// library (opening it and setting up its threads, as the start does), each in a new process so
// that every run loads the library afresh.
#include <QApplication>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "core/dd_library.h"
#include "display/panel_card.h"
#include "main_window_home.h"
#include "mainwindow/vortanix_window.h"
#include "ratio_reporter.h"

namespace {

// Runs body in a child process and waits for it; the child ends without its clean-up.
void InChild(const std::function<int()>& body) {
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("child failed");
}

void BareSolverLoad(benchmark::State& state) {
  for (auto _ : state)
    InChild([] {
      void* library = dlopen(DDLibraryName, RTLD_NOW | RTLD_LOCAL);
      if (!library) return 1;
      if (auto setMaxThreads = reinterpret_cast<void (*)(int)>(dlsym(library, "SetMaxThreads"))) setMaxThreads(0);
      return 0;
    });
}

void StartToFirstShowing(benchmark::State& state) {
  for (auto _ : state)
    InChild([] {
      int argc = 1;
      char name[] = "vortanix";
      char* argv[] = {name, nullptr};
      QApplication app(argc, argv);
      auto* window = new TVortanix();
      if (window->StartFailed) return 2;
      window->show();
      while (!MainFormShown) QApplication::processEvents();
      return 0;
    });
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string home = MakeBenchHome();
  benchmark::RegisterBenchmark("BM_BareSolverLoad", BareSolverLoad)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
  benchmark::RegisterBenchmark("BM_StartToFirstShowing", StartToFirstShowing)
      ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
  RunBenchmarksWithRatios(argc, argv,
                          {{"BM_StartToFirstShowing", "BM_BareSolverLoad", "start to first showing / bare solver load"}},
                          {}, {},
                          {{"BM_StartToFirstShowing", "BM_BareSolverLoad", "start to first showing beyond the bare load",
                            "500"}});
  std::filesystem::remove_all(home);
  return 0;
}
