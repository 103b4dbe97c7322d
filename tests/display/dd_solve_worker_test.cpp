#include "display/dd_solve_worker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

#include "core/dd_answers.h"
#include "core/dd_position.h"
#include "core/dds_testdata.h"
#include "core/hand_seats.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "message_recorder.h"
#include "ticks_while.h"
#include "corpus_folder.h"

namespace {

class DDSolveWorkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(ddsdata::Folder())) GTEST_SKIP() << CorpusMissing(ddsdata::Folder());
    ASSERT_EQ(LoadDDLibrary(), 0) << "the solver library must be installed";
  }

  // Runs the window thread's events until the worker has passed on an answer or the time is up.
  static void WaitForAnswer(TDDSolveWorker& worker, int ms = 60000) {
    QEventLoop loop;
    QObject::connect(&worker, &TDDSolveWorker::Solved, &loop, &QEventLoop::quit);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    if (worker.Waiting()) loop.exec();
  }
};

// The worker opens the library and sets it up on its own thread: the window thread reads the entry
// points once Opened says so, and may call the library itself only once the worker is idle, which
// it is not before the setup has ended; a missing library gives the worker no solve at all.
TEST_F(DDSolveWorkerTest, TheLibraryIsOpenedAndSetUpOnTheWorkerBeforeAnyCall) {
  const deal lead = ddsdata::OpeningLeadPosition(ddsdata::ReadHands("list100.txt").at(0));
  {
    TDDSolveWorker worker(nullptr, DDLibraryName);
    EXPECT_FALSE(worker.Idle());  // the setup's end is told on the window thread
    ASSERT_EQ(worker.Opened(), 0);
    std::vector<TDDWorkerAnswer> solved;
    QObject::connect(&worker, &TDDSolveWorker::Solved, [&](const TDDWorkerAnswer& a) { solved.push_back(a); });
    worker.Request(lead, 1);
    WaitForAnswer(worker);
    ASSERT_EQ(solved.size(), 1u);
    EXPECT_EQ(solved[0].Solve.Result, RETURN_NO_FAULT);
    EXPECT_TRUE(worker.Idle());
  }
  void* const loaded = std::exchange(DDLibHandle, nullptr);
  TDDSolveWorker missing(nullptr, "libvortanix-no-such-solver.so.0");
  const int opened = missing.Opened();
  DDLibHandle = loaded;
  EXPECT_EQ(opened, DDLibNotLoaded);
  QCoreApplication::processEvents();
  EXPECT_FALSE(missing.Idle());
}

TEST_F(DDSolveWorkerTest, TheWindowThreadKeepsRunningDuringASlowSolve) {
  const deal lead = ddsdata::OpeningLeadPosition(ddsdata::ReadHands("thomas1.txt").at(0));
  TDDSolveWorker worker;
  std::vector<TDDWorkerAnswer> solved;
  QObject::connect(&worker, &TDDSolveWorker::Solved, [&](const TDDWorkerAnswer& a) { solved.push_back(a); });
  TTicksWhile ticks([&] { return worker.Waiting(); });
  const quint64 sequence = worker.Request(lead, 3);
  EXPECT_TRUE(worker.IsCurrent(sequence));
  WaitForAnswer(worker);
  ASSERT_EQ(solved.size(), 1u);
  EXPECT_EQ(solved[0].Sequence, sequence);
  EXPECT_FALSE(worker.IsCurrent(sequence));  // answered
  EXPECT_FALSE(worker.Waiting());
  // the answer came as an event of the thread's own loop, which ran its timer while the library
  // worked (bench/dd_solve_worker_bench.cpp measures how long it may wait)
  EXPECT_GT(ticks.Count(), 0) << "the window thread ran no event while the library worked";
  // the worker's answer is the library's for the same position
  const TDDSolve bare = SolveBoardQuiet(DDLib.SolveBoard, lead, -1, 3, 1);
  ASSERT_EQ(solved[0].Solve.Result, RETURN_NO_FAULT);
  EXPECT_EQ(PositionKey(solved[0].Position), PositionKey(lead));
  ASSERT_EQ(solved[0].Solve.Future.cards, bare.Future.cards);
  for (int c = 0; c < bare.Future.cards; ++c) {
    EXPECT_EQ(solved[0].Solve.Future.suit[c], bare.Future.suit[c]);
    EXPECT_EQ(solved[0].Solve.Future.rank[c], bare.Future.rank[c]);
    EXPECT_EQ(solved[0].Solve.Future.score[c], bare.Future.score[c]);
  }
}

TEST_F(DDSolveWorkerTest, OnlyTheLatestRequestsAnswerIsPassedOn) {
  MessageRecorder messages;
  const std::vector<ddsdata::Hand> hands = ddsdata::ReadHands("list10.txt");
  TDDSolveWorker worker;
  std::vector<quint64> solved, answered;
  QObject::connect(&worker, &TDDSolveWorker::Solved, [&](const TDDWorkerAnswer& a) { solved.push_back(a.Sequence); });
  QObject::connect(&worker, &TDDSolveWorker::Answered, [&](const TDDWorkerAnswer& a) {
    answered.push_back(a.Sequence);
    DDAnswers.Keep(a.Position, a.Solutions, a.Solve);  // an earlier answer still holds for its position
  });
  const deal first = ddsdata::OpeningLeadPosition(hands[0]), second = ddsdata::OpeningLeadPosition(hands[1]);
  const quint64 a = worker.Request(first, 3);
  const quint64 b = worker.Request(second, 1);
  EXPECT_FALSE(worker.IsCurrent(a));
  EXPECT_TRUE(worker.IsCurrent(b));
  WaitForAnswer(worker);
  EXPECT_EQ(solved, std::vector<quint64>{b});
  EXPECT_EQ(answered, (std::vector<quint64>{a, b}));
  EXPECT_TRUE(DDAnswers.Find(first, 3));
  EXPECT_TRUE(DDAnswers.Find(second, 1));
  // the position moved on without a new request: the answer awaited is dropped
  solved.clear();
  const quint64 c = worker.Request(first, 2);
  worker.DropPending();
  EXPECT_FALSE(worker.IsCurrent(c));
  EXPECT_FALSE(worker.Waiting());
  EXPECT_FALSE(worker.Idle());  // the dropped request is still solved
  QElapsedTimer clock;
  clock.start();
  while (answered.size() < 3 && clock.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
  EXPECT_EQ(answered.size(), 3u);
  EXPECT_TRUE(solved.empty());
  EXPECT_TRUE(worker.Idle());
  // a refused position comes back as a failure, shown by nobody: the window thread shows it
  deal refused = first;
  refused.remainCards[North][0] = 0;
  worker.Request(refused, 3);
  std::vector<TDDWorkerAnswer> failures;
  QObject::connect(&worker, &TDDSolveWorker::Solved, [&](const TDDWorkerAnswer& x) { failures.push_back(x); });
  WaitForAnswer(worker);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_LT(failures[0].Solve.Result, 0);
  EXPECT_FALSE(failures[0].Solve.Threw);
  EXPECT_FALSE(DDAnswers.Find(refused, 1));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(DDLibErrorCount, 0);
  EXPECT_EQ(worker.RequestCount(), 4u);
}

// Stands before the library's SolveBoard and says when the worker's solve has begun.
struct TSolveBegun {
  static inline decltype(DDLib.SolveBoard) real = nullptr;
  static inline std::atomic<bool> begun = false;
  static int Call(deal dl, int target, int solutions, int mode, futureTricks* result, int thread) {
    begun = true;
    return real(dl, target, solutions, mode, result, thread);
  }
};

TEST_F(DDSolveWorkerTest, AWorkerGoneWithASolveInProgressPassesNothingOn) {
  const deal lead = ddsdata::OpeningLeadPosition(ddsdata::ReadHands("thomas1.txt").at(0));
  int solved = 0;
  {
    TDDSolveWorker worker;
    QObject::connect(&worker, &TDDSolveWorker::Answered, [&] { ++solved; });
    ASSERT_EQ(worker.Opened(), 0);  // the opening binds the entry points, over a stand-in too
    TSolveBegun::real = DDLib.SolveBoard;
    TSolveBegun::begun = false;
    // the worker reads the entry point when it solves: the stand-in stays until the worker is gone
    DDLib.SolveBoard = &TSolveBegun::Call;
    worker.Request(lead, 3);
    QElapsedTimer clock;
    clock.start();
    while (!TSolveBegun::begun && clock.elapsed() < 60000) QThread::msleep(1);
    EXPECT_TRUE(TSolveBegun::begun);
  }
  DDLib.SolveBoard = TSolveBegun::real;
  QCoreApplication::processEvents();
  EXPECT_EQ(solved, 0);
}

}  // namespace
