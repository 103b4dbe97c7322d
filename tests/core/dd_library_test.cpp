/*
 * Exercises the binding to the double-dummy solver library: loading it, calling it through the
 * function pointers in DDLib, and turning its result codes into messages. A failed call is shown
 * to the user once and counted in DDLibErrorCount. The handle and the pointers are shared by the
 * whole process, so a test that changes them puts them back for the tests that follow.
 */
#include "core/dd_library.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdio>
#include <fstream>
#include <utility>

#include <cstring>

#include "broken_solver_library.h"
#include "message_recorder.h"

class DDLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(LoadDDLibrary(), 0) << "the solver library must be installed"; }
};

TEST_F(DDLibraryTest, TrickTableOfAKnownDeal) {
  // first deal of the solver's own regression list: TABLE 5 8 5 8 6 6 6 6 5 7 5 7 7 5 7 5 6 6 6 6
  ddTableDealPBN d{};
  std::strcpy(d.cards, "N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3");
  ddTableResults lib{};
  ASSERT_EQ(DDLib.CalcDDtablePBN(d, &lib), RETURN_NO_FAULT);
  // The library's table has the strain first and the hand second; the transposed one has the hand
  // first. The first four numbers of the recorded line, 5 8 5 8, are therefore the spade tricks of
  // North, East, South and West.
  int table[4][5];
  TransposeTableResults(lib, table);
  const int spades[4] = {5, 8, 5, 8}, clubs[4] = {7, 5, 7, 5}, nt[4] = {6, 6, 6, 6};
  for (int h = 0; h < 4; ++h) {
    EXPECT_EQ(table[h][spade], spades[h]) << h;
    EXPECT_EQ(table[h][club], clubs[h]) << h;
    EXPECT_EQ(table[h][NT], nt[h]) << h;
  }
  parResultsDealer par{};
  ASSERT_EQ(DDLib.DealerPar(&lib, &par, North, 0), RETURN_NO_FAULT);
  // East and West take eight tricks in spades. Two spades not vulnerable scores 2 * 30 + 50 = 110,
  // which is a loss for North and South.
  EXPECT_EQ(par.score, -110);
}

TEST_F(DDLibraryTest, SolveBoardFailuresAreShownOnceWithTheirText) {
  MessageRecorder messages;
  deal dl{};
  // 4 is notrump in the library's numbering. The deal is otherwise all zeros, so it holds no
  // cards.
  dl.trump = 4;
  futureTricks fut{};
  EXPECT_EQ(SolveBoardChecked(dl, -1, 1, 1, fut), RETURN_ZERO_CARDS);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "Number of cards=0");
  EXPECT_EQ(DDLibErrorCount, 1);
}

TEST_F(DDLibraryTest, AnUnboundEntryPointIsAFailureNotACrash) {
  MessageRecorder messages;
  const auto bound = DDLib.SolveBoard;
  DDLib.SolveBoard = nullptr;
  deal dl{};
  futureTricks fut{};
  const int r = SolveBoardChecked(dl, -1, 1, 1, fut);
  // Put back before the results are checked, because other tests call through the same pointer.
  DDLib.SolveBoard = bound;
  EXPECT_EQ(r, -13);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Access error"}));
  EXPECT_EQ(DDLibErrorCount, 1);
}

TEST_F(DDLibraryTest, ErrorTexts) {
  // A code without a text of its own, such as -20, falls back to a message that carries the
  // number.
  struct Case { int code; const char* text; } cases[] = {
      {-1, "No valid card"}, {-11, "DDS needs at least 512 MB RAM to solve this difficult hand"},
      {-12, "Suit or rank value out of range for Suit or Rank"},
      {-13, "Played card also remains in a hand"}, {-14, "Wrong number of remaining cards in a hand"},
      {-301, "Chunk size is less than 1"}, {-20, "Vortanix error no.: -20"}};
  for (auto& c : cases) EXPECT_EQ(DDLibErrorText(c.code), c.text) << c.code;
  MessageRecorder messages;
  // The code 1 means success and shows nothing, so three calls leave two messages. Other positive
  // codes are reported as unknown, negative ones by their text.
  CheckDDLibResult(1);
  CheckDDLibResult(7);
  CheckDDLibResult(-4);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Unknown error in DLL  7", "Duplicated cards"}));
}

TEST(DDLibraryMapping, Vulnerability) {
  // The library's order is none, both, North-South, East-West. Text that is not recognised counts
  // as none.
  struct Case { const char* text; int code; } cases[] = {
      {"EW", 3}, {"Both", 1}, {"All", 1}, {"", 0}, {"x", 0}, {"None", 0}, {"NS", 2}};
  for (auto& c : cases) EXPECT_EQ(VulnerabilityToDDLib(c.text), c.code) << c.text;
}

// The check before any window finds the library as the loader would and reads its entry points
// from the file, without loading it; its answers are those the opening would give.
TEST(DDLibraryLoading, TheCheckFindsTheLibraryAndItsEntryPointsWithoutLoadingIt) {
  void* const loaded = std::exchange(DDLibHandle, nullptr);
  const std::string notElf = testing::TempDir() + "/libvortanix-not-a-library.so.0";
  std::ofstream(notElf) << "not a library";
  const std::string broken = WriteBrokenSolverLibrary(testing::TempDir());
  // Proves the premise of the first case: the file has the entry points, yet the loader itself
  // refuses it.
  ASSERT_EQ(dlopen(broken.c_str(), RTLD_NOW | RTLD_LOCAL), nullptr) << "the stand-in must not load";
  const std::pair<std::string, int> cases[] = {
      {broken, DDLibNotLoaded},  // found, with every entry point, but one of its own libraries is missing
      {DDLibraryName, 0},
      {"libvortanix-no-such-solver.so.0", DDLibNotLoaded},
      {notElf, DDLibNotLoaded},
      {"libm.so.6", DDLibFunctionsMissing},  // a library the loader finds, without the solver's names
  };
  for (const auto& [name, code] : cases) EXPECT_EQ(FindDDLibrary(name), code) << name;
  DDLibHandle = loaded;
  std::remove(notElf.c_str());
  std::remove(broken.c_str());
}

TEST(DDLibraryLoading, MissingLibraryIsReported) {
  MessageRecorder messages;
  void* loaded = DDLibHandle;
  DDLibHandle = nullptr;
  EXPECT_EQ(LoadDDLibrary("libdds-missing.so.0"), -1);
  // Restored ahead of the ASSERT, which would leave the test at once on failure and lose the
  // handle.
  DDLibHandle = loaded;
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "libdds-missing.so.0 not found / not loaded\r\nProgram will be terminated");
}
