// The program's start up to its main window's first showing against a bare QMainWindow shown, and
// against one whose menu bar holds a menu (the first text on the screen, for which Qt reads the
// system's fonts), each in a new process started afresh from this program's file, so that all pay
// the same loading of the program and its libraries and nothing is inherited from an earlier run.
// A child tells its parent through a pipe once its window has painted itself for the first time.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/panel_card.h"
#include "main_window_home.h"
#include "mainwindow/dialogs/message_boxes.h"
#include "mainwindow/window/program_start.h"
#include "ratio_reporter.h"

extern char** environ;

namespace {

constexpr const char* ChildOption = "--start-child=";

// In the child: reports to the parent at the first paint of the main window once shown is true,
// then ends the process at once (nothing of its end is measured).
class TFirstPaint : public QObject {
 public:
  TFirstPaint(int pipe, bool (*shown)()) : pipe_(pipe), shown_(shown) {}

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && !reported_ && object->isWidgetType() && shown_() &&
        qobject_cast<QMainWindow*>(static_cast<QWidget*>(object)->window())) {
      reported_ = true;
      // the paint under way finishes first: the window is on the screen as a whole
      QTimer::singleShot(0, [this] {
        const char done = 1;
        if (write(pipe_, &done, 1) != 1) _exit(3);
        _exit(0);
      });
    }
    return false;
  }

 private:
  int pipe_;
  bool (*shown_)();
  bool reported_ = false;
};

int RunChild(const std::string& arm, int pipe, int argc, char** argv) {
  QApplication app(argc, argv);
  if (arm == "bare" || arm == "menu") {
    TFirstPaint report(pipe, [] { return true; });
    app.installEventFilter(&report);
    QMainWindow window;
    if (arm == "menu") window.menuBar()->addMenu("&File");
    window.show();
    return QApplication::exec();
  }
  // the program's own start, with the main window's first showing done
  TFirstPaint report(pipe, [] { return MainFormShown; });
  app.installEventFilter(&report);
  TMessageBoxes messageBoxes;
  SetMessageSink(&messageBoxes);
  return RunProgram({});
}

// One start of this program's file as a child of the given arm: the time from before its start to
// its report.
double TimedStart(const std::string& arm) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string option = ChildOption + arm + "," + std::to_string(fds[1]);
  std::vector<char*> args = {const_cast<char*>(self.c_str()), const_cast<char*>(option.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // the write end stays open in the child, under its own number
  posix_spawn_file_actions_adddup2(&actions, fds[1], fds[1]);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (spawned != 0) throw std::runtime_error("the child did not start");
  char done = 0;
  const bool reported = read(fds[0], &done, 1) == 1;
  const auto end = std::chrono::steady_clock::now();
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!reported || !WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the child failed: " + arm);
  return std::chrono::duration<double>(end - start).count();
}

void Starts(benchmark::State& state, const std::string& arm, const std::string& runtime) {
  for (auto _ : state) {
    // every start finds the runtime folder as a first copy that ended cleanly left it
    for (const auto& entry : std::filesystem::directory_iterator(runtime)) std::filesystem::remove_all(entry);
    state.SetIterationTime(TimedStart(arm));
  }
  // a start that failed throws, so each iteration is a window painted
  CountWork(state, double(state.iterations()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strncmp(argv[1], ChildOption, std::strlen(ChildOption)) == 0) {
    const std::string childWhat = argv[1] + std::strlen(ChildOption);
    const size_t comma = childWhat.find(',');
    char* childArgv[] = {argv[0], nullptr};
    return RunChild(childWhat.substr(0, comma), std::stoi(childWhat.substr(comma + 1)), 1, childArgv);
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string home = MakeBenchHome();  // the children inherit it
  const std::string runtime = home + "/runtime";
  for (const auto& [name, arm] : {std::pair{"BM_BareMainWindowShown", "bare"}, std::pair{"BM_BareMenuWindowShown", "menu"},
                                  std::pair{"BM_StartToFirstShowing", "program"}})
    benchmark::RegisterBenchmark(name, [arm, runtime](benchmark::State& state) { Starts(state, arm, runtime); })
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);
  const int status = RunBenchmarksWithRatios(argc, argv,
                          {{"BM_StartToFirstShowing", "BM_BareMainWindowShown",
                            "start to first showing / bare main window shown", "1.5"},
                           {"BM_StartToFirstShowing", "BM_BareMenuWindowShown",
                            "start to first showing / bare main window with a menu shown", ""}});
  std::filesystem::remove_all(home);
  return status;
}
