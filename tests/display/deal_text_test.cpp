#include "display/deal_text.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/calls.h"
#include "core/messages.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/seats.h"
#include "database/bridge_file.h"
#include "message_recorder.h"
#include "program_state_test.h"
#include "temp_home.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {

class DealText : public ProgramStateTest {
 protected:
  // The open file lets go of its database before the home folder goes.
  void TearDown() override { ResetBridgeFile(); }
  TempHome home;
  MessageRecorder messages;
};

std::string Blanks(int n) { return std::string(n, ' '); }

// Opens a copy of a corpus file as the open bridge file and loads one of its deals.
bool OpenDeal(const TempHome& home, const std::string& name, const std::string& id) {
  const fs::path source = fs::path(VORTANIX_TESTDATA) / name;
  if (!fs::exists(source)) return false;
  const fs::path copy = fs::path(home.Path()) / source.filename();
  fs::copy_file(source, copy);
  BridgeFile = std::make_unique<TBridgeINI>(copy.string());
  EXPECT_TRUE(BridgeFile->IsOpen());
  BridgeFile->LoadDeal(id, BridgeFile->DealRec, false);
  return true;
}

// Board 1 of the reference test file: a void, a doubled contract, two notes; the seats named in
// Hebrew, whose East ends in the byte 0x97 that the long call texts' dash would have been.
TEST_F(DealText, DealAsTextOfARealDealByteForByte) {
  if (!OpenDeal(home, "pbn/verifier/correct_10.pbn", "1")) GTEST_SKIP() << CorpusMissing(TestData);
  ASSERT_TRUE(BridgeFile->DealRec.Valid);
  LanguageNo = 23;
  SetTranslations({{"snorth", "צפון"}, {"seast", "מזרח"}, {"ssouth", "דרום"}, {"swest", "מערב"}});
  ApplyLanguageWords();
  ASSERT_EQ(SeatNames[East].back(), '\x97');

  auto call = [](const char* text) { return BidToLongStr(StrToBid(text), true); };
  const TAuctionCells grid = {
      {"W", "N", "E", "S"},  // row 0 shows the seat names, whatever the grid holds
      {BidToLongStr(NoBidCode, false), call("1D"), call("1S"), call("3H")},
      {call("4S"), call("4NT"), call("X"), call("Pass")},
      {call("Pass"), call("5C"), call("X"), call("5H")},
      {call("X"), call("Pass"), call("Pass"), call("Pass")},
  };
  const std::string N = "צפון", E = "מזרח", S = "דרום", W = "מערב", pad = Blanks(12);
  const std::string expected =
      "International Amsterdam Airport Schiphol Bridgetournament  -  Amsterdam, The Netherlands NLD  -  1995.06.10\r\n"
      "Board            1\r\n"
      "Dealer           N\r\n"
      "Vulnerable    None\r\n"
      "\r\n" +
      pad + N + "\r\n" + pad + "♠ \r\n" + pad + "♥ 63\r\n" + pad + "♦ AKQ987\r\n" + pad + "♣ A9732\r\n" +
      W + Blanks(4 + 7) + E + "\r\n" +
      "♠ KQT2" + Blanks(18) + "♠ A8654\r\n" +
      "♥ AT" + Blanks(20) + "♥ KQ5\r\n" +
      "♦ J6542" + Blanks(17) + "♦ T\r\n" +
      "♣ 85" + Blanks(20) + "♣ QJT6\r\n" +
      pad + S + "\r\n" + pad + "♠ J973\r\n" + pad + "♥ J98742\r\n" + pad + "♦ 3\r\n" + pad + "♣ K4\r\n" +
      "\r\n" +
      W + Blanks(4) + N + Blanks(4) + E + Blanks(4) + S + Blanks(4) + "\r\n" +
      "- - - " + Blanks(6) + "1♦" + Blanks(10) + "1♠" + Blanks(10) + "3♥" + Blanks(10) + "\r\n" +
      "4♠" + Blanks(10) + "4NT" + Blanks(9) + "Dbl" + Blanks(9) + "Pass" + Blanks(8) + "\r\n" +
      "Pass" + Blanks(8) + "5♣" + Blanks(10) + "Dbl" + Blanks(9) + "5♥" + Blanks(10) + "\r\n" +
      "Dbl" + Blanks(9) + "Pass" + Blanks(8) + "Pass" + Blanks(8) + "Pass" + Blanks(8) + "\r\n" +
      "\r\n(1) 01: non-forcing 6-9 points, 6-card"
      "\r\n(2) 02: two colors: clubs and diamonds";
  EXPECT_EQ(DealAsText(grid, South), expected);

  // row 0 starts after the seat before the first column
  const std::string fromNorth = DealAsText(grid, West);
  EXPECT_NE(fromNorth.find("\r\n\r\n" + N + Blanks(4) + E + Blanks(4) + S + Blanks(4) + W + Blanks(4) + "\r\n"),
            std::string::npos);
  EXPECT_THROW(DealAsText(grid, 4), RangeError);

  // two rows or fewer: the text ends after South's block, without notes
  const std::string hands = DealAsText({grid[0], grid[1]}, South);
  EXPECT_EQ(hands, expected.substr(0, expected.find(pad + "♣ K4\r\n") + pad.size() + 8));
  EXPECT_EQ(DealAsText({}, South), hands);
}

// Notes of an online event carry suit symbols of their own; they pass unchanged.
TEST_F(DealText, DealAsTextKeepsSymbolsOfTheNotes) {
  if (!OpenDeal(home, "pbn/endplay/example2.pbn", "7")) GTEST_SKIP() << CorpusMissing(TestData);
  const std::string text = DealAsText(TAuctionCells(3, {"Pass", "1!N", "2!c", "X"}), North);
  EXPECT_NE(text.find("Pass        1NT         2♣          X           \r\n"), std::string::npos) << text;
  BridgeFile->LoadNotes();
  ASSERT_FALSE(BridgeFile->Lines.empty());
  EXPECT_NE(BridgeFile->Lines[0].find("♣"), std::string::npos);
  EXPECT_NE(text.find("\r\n(1) " + BridgeFile->Lines[0]), std::string::npos) << text;
}

TEST_F(DealText, DealAsTextWithoutAFileIsEmpty) { EXPECT_EQ(DealAsText({}, North), ""); }

}  // namespace
