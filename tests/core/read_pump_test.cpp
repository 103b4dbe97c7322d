#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/progress.h"

namespace {

struct CountingSink : ProgressSink {
  int events = 0;
  bool escAtEvents = false;
  void ProcessEvents() override {
    ++events;
    EscPressed = escAtEvents;
  }
};

class ReadPumpTest : public ::testing::Test {
 protected:
  void SetUp() override { SetImportProgress(&sink); }
  void TearDown() override {
    SetImportProgress(nullptr);
    EscPressed = false;
  }
  CountingSink sink;
};

// The events run every so many pieces, and however few pieces there are, once their work has taken
// a while: a read of one long piece heeds Esc too.
TEST_F(ReadPumpTest, EventsRunByPiecesAndByTheTimeOfTheirWork) {
  TReadPump byPieces(3);
  for (int n = 0; n < 7; ++n) byPieces.Tick();
  EXPECT_EQ(sink.events, 2);

  sink.events = 0;
  TReadPump byWork(1000000);
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  byWork.Tick(1 << 20);  // one piece of a megabyte, a while after the read began
  EXPECT_EQ(sink.events, 1);
  for (int n = 0; n < 100; ++n) byWork.Tick();  // small pieces, the clock not read for each
  EXPECT_EQ(sink.events, 1);

  sink.escAtEvents = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  EXPECT_THROW(byWork.Tick(1 << 20), ReadStopped);
}

}  // namespace
