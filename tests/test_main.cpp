// Shared test entry: widget tests need one QApplication on the offscreen platform, and every test
// starts from the program-wide state as the program starts, whatever ran before it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cstdlib>

#include "core/dd_library.h"
#include "core/program_state.h"

#if __has_include(<QApplication>) && defined(QT_WIDGETS_LIB)
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

namespace {

// Runs after the fixture is gone, so fixtures only set up.
class ProgramStateReset : public ::testing::EmptyTestEventListener {
  void OnTestProgramStart(const ::testing::UnitTest&) override { ResetProgramState(); }
  void OnTestEnd(const ::testing::TestInfo&) override { ResetProgramState(); }
};

}  // namespace

int main(int argc, char** argv) {
  // a desktop's screen, on which every window has room at its usual zoom steps
  setenv("QT_QPA_PLATFORM", "offscreen:configfile=" VORTANIX_TESTFIXTURES "/desktop_screen.json", 0);
  ::testing::InitGoogleMock(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new ProgramStateReset);
  int status;
  {
    TestApp app(argc, argv);
    status = RUN_ALL_TESTS();
  }
  // leaves through the solver-safe exit, with the leak check done first
  EndProcess(status);
}
