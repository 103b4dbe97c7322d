#include "core/hand_text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/messages.h"
#include "core/play_state.h"
#include "core/range_error.h"
#include "core/table_layout.h"
#include "seat_fixture.h"

namespace {

using HandText = ::testing::Test;

// The grid the cells make, one text per row: cells joined by "|".
std::vector<std::string> Rows(const THandText& text) {
  std::vector<std::string> rows(4);
  std::map<std::pair<int, int>, std::string> cells;
  for (const TCellText& c : text.Cells) cells[{c.Row, c.Col}] = c.Text;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col <= 13; ++col) {
      auto it = cells.find({row, col});
      rows[row] += (col ? "|" : "") + (it == cells.end() ? std::string("?") : it->second);
    }
  return rows;
}

TEST_F(HandText, MarksAndSuperscripts) {
  EXPECT_EQ(SuperscriptNumber(-3), "⁻³");
  EXPECT_EQ(SuperscriptNumber(8), "⁸");
  EXPECT_EQ(SuperscriptNumber(0), "⁰");
  EXPECT_EQ(SuperscriptNumber(12), "¹²");
  const std::pair<int, std::string> marks[] = {{99, ""},  {0, "˭"},  {-1, "¹"},  {1, "¹"},  {-9, "⁹"},
                                               {-10, "∞"}, {-13, "∞"}, {6, "⁶"}, {-4, "⁴"}, {2, "²"}};
  for (const auto& [tricks, text] : marks) EXPECT_EQ(DDMarkText(tricks), text) << tricks;
}

TEST_F(HandText, LettersGiveTheirRanks) {
  const std::tuple<char, TLang, int> cases[] = {
      {'T', 0, 10}, {'1', 0, 10}, {'2', 0, 2},  {'9', 5, 9},  {'J', 0, 11}, {'A', 0, 14}, {'K', 12, 13},
      {'B', 1, 11}, {'E', 1, 14}, {'k', 2, 11}, {'V', 3, 11}, {'R', 3, 13}, {'A', 3, 14}, {'H', 9, 13},
      {'J', 3, 0},  {'x', 0, 0},  {'0', 0, 0},  {'Q', 15, 12}};
  for (const auto& [letter, language, rank] : cases) EXPECT_EQ(LetterToRank(letter, language), rank) << letter;
  EXPECT_THROW(LetterToRank('J', 25), RangeError);
}

TEST_F(HandText, TheSeatToPlayShowsTheMarksOfTheCardsItMayPlay) {
  TSeat north = SeatWith(North, "AT2.KQ3..J98765");
  std::map<CardCode, TCardMark> marks;
  auto mark = [&](const char* card, int tricks) { marks[StrToCard(card)].DDTricks = tricks; };
  mark("SA", 0);
  mark("ST", -1);
  mark("S2", -11);
  mark("HK", 2);
  mark("HQ", 99);
  mark("H3", -3);
  for (const char* c : {"CJ", "C9", "C8", "C7", "C6", "C5"}) mark(c, 1);
  const TCardMarkFinder finder = [&](CardCode card) -> const TCardMark* {
    auto it = marks.find(card);
    return it == marks.end() ? nullptr : &it->second;
  };

  // leading: every card carries its mark
  SeatToPlay = North;
  TrickPosition = 1;
  THandText text = HandTextCells(north, 0, finder);
  EXPECT_EQ(text.Error, "");
  std::vector<std::string> rows = Rows(text);
  EXPECT_EQ(rows[0], "!S|A˭|10¹|2∞| | | | | | | | | | ");
  EXPECT_EQ(rows[1], "!H|K²|Q|3³| | | | | | | | | | ");
  EXPECT_EQ(rows[2], "!D| | | | | | | | | | | | | ");
  EXPECT_EQ(rows[3], "!C|J¹|9¹|8¹|7¹|6¹|5¹| | | | | | | ");

  // following hearts: only the hearts
  TrickPosition = 2;
  SuitLed = heart;
  rows = Rows(HandTextCells(north, 0, finder));
  EXPECT_EQ(rows[0], "!S|A|10|2| | | | | | | | | | ");
  EXPECT_EQ(rows[1], "!H|K²|Q|3³| | | | | | | | | | ");
  // void in diamonds: any card
  SuitLed = diamond;
  EXPECT_EQ(Rows(HandTextCells(north, 0, finder))[0], "!S|A˭|10¹|2∞| | | | | | | | | | ");
  // not the seat to play: letters alone, and no card is looked for
  SeatToPlay = East;
  rows = Rows(HandTextCells(north, 0, nullptr));
  EXPECT_EQ(rows[3], "!C|J|9|8|7|6|5| | | | | | | ");

  // German honours; Norwegian writes the jack with two letters, in the jack's one cell
  rows = Rows(HandTextCells(SeatWith(South, "AKQJ..."), 5, nullptr));
  EXPECT_EQ(rows[0], "!S|A|K|D|B| | | | | | | | | ");
  rows = Rows(HandTextCells(SeatWith(South, "KJT9..."), 2, nullptr));
  EXPECT_EQ(rows[0], "!S|K|kn|10|9| | | | | | | | | ");
}

TEST_F(HandText, ACardNoControlShowsStopsTheText) {
  const TSeat east = SeatWith(East, "K5.AQ7.T.9432");
  SeatToPlay = East;
  TrickPosition = 1;
  const THandText text = HandTextCells(east, 0, [](CardCode card) -> const TCardMark* {
    static TCardMark found;
    return card == StrToCard("HQ") ? nullptr : &found;
  });
  EXPECT_EQ(text.Error, "Error showing East Hearts: AQ7");
  // the spades, then the hearts up to the card not found, which is written without a mark
  ASSERT_EQ(text.Cells.size(), 14u + 3u);
  EXPECT_EQ(text.Cells.back().Row, 1);
  EXPECT_EQ(text.Cells.back().Col, 2);
  EXPECT_EQ(text.Cells.back().Text, "Q");
}

TEST_F(HandText, ColumnWidthsShareTheHandPanel) {
  TSeat west = SeatWith(West, "AKQJT98.76..5432");
  SeatToPlay = North;
  // (200 - 22) div 7 = 25; round(18.75) = 19
  EXPECT_EQ(HandTextColumnWidth(west, 200, 0), 19);
  // the seat to play gets 9 more, at most 30: round(22.5) = 22, a half to even
  SeatToPlay = West;
  EXPECT_EQ(HandTextColumnWidth(west, 200, 0), 22);
  // zoom 30: (200 - 28) div 7 + 9 = 33 -> 30; round(22.5) = 22; 22 x 1.3 = 28
  EXPECT_EQ(HandTextColumnWidth(west, 200, 30), 28);
  EXPECT_EQ(HandTextFirstColumnWidth(0), 22);
  EXPECT_EQ(HandTextFirstColumnWidth(-40), 13);
  // an empty hand divides by one rather than by nothing
  EXPECT_EQ(HandTextColumnWidth(TSeat(North), 100, 0), 22);
}

}  // namespace
