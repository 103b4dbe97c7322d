// Shared test entry: widget tests need one QApplication on the offscreen platform.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <cstdlib>

#include "core/dd_library.h"

#if __has_include(<QApplication>) && defined(QT_WIDGETS_LIB)
#include <QApplication>
using TestApp = QApplication;
#else
#include <QCoreApplication>
using TestApp = QCoreApplication;
#endif

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ::testing::InitGoogleMock(&argc, argv);
  int status;
  {
    TestApp app(argc, argv);
    status = RUN_ALL_TESTS();
  }
  // leaves through the solver-safe exit, with the leak check done first
  EndProcess(status);
}
