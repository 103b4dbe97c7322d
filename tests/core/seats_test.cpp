/*
 * Checks the rules for seats, suits, vulnerability and languages: the board cycle, stepping round
 * the table, reading text from files, and the words shown to the user. Readers of text mostly fall
 * back to a default on unknown input, while out of range numbers raise RangeError. Several results
 * depend on program-wide values such as FixedPlayerName, LanguageNo and SeatLetters, so those
 * tests assign the value before the call that reads it.
 */
#include "core/seats.h"

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/program_values.h"
#include "core/range_error.h"

using SeatsTest = ::testing::Test;

TEST_F(SeatsTest, BoardCycle) {
  const TVul vuls[16] = {TVul::None, TVul::N_S,  TVul::E_W, TVul::Both, TVul::N_S,  TVul::E_W,
                         TVul::Both, TVul::None, TVul::E_W, TVul::Both, TVul::None, TVul::N_S,
                         TVul::Both, TVul::None, TVul::N_S, TVul::E_W};
  // Two full cycles of 16 boards, with the dealer repeating every four. Board 18 has index 17 % 16
  // = 1, so North-South are vulnerable, and dealer 17 % 4 = 1, East.
  for (int board = 1; board <= 32; ++board) {
    TVul vul;
    THand dealer;
    BoardDealerVul(board, vul, dealer);
    EXPECT_EQ(dealer, THand((board - 1) % 4)) << board;
    EXPECT_EQ(vul, vuls[(board - 1) % 16]) << board;
  }
  TVul vul;
  THand dealer;
  EXPECT_THROW(BoardDealerVul(0, vul, dealer), RangeError);
}

TEST_F(SeatsTest, SeatRoutines) {
  EXPECT_EQ(NextSeat(West), North);
  EXPECT_EQ(PrevSeat(North), West);
  // Stepping back from nobidder gives West, but stepping forward from it is an error.
  EXPECT_EQ(PrevSeat(nobidder), West);
  EXPECT_THROW(NextSeat(nobidder), RangeError);
  EXPECT_EQ(PartnerOf(East), West);
  EXPECT_EQ(SideOf(nobidder), 1);
  EXPECT_EQ(SideOf(West), 2);
  EXPECT_EQ(OnOpposingSides(North, East), 1);
  EXPECT_EQ(OnOpposingSides(East, West), 0);
  EXPECT_TRUE(SameSide(North, nobidder));
  EXPECT_EQ(StrToSeat("w"), West);  // files write the letter in either case
  EXPECT_EQ(StrToSeat("e"), East);
  EXPECT_EQ(StrToSeat("^s"), South);
  // Unknown or empty text reads as North, a digit is taken as the seat number, and a leading caret
  // is skipped.
  EXPECT_EQ(StrToSeat("x"), North);
  EXPECT_EQ(StrToSeat("3"), West);
  EXPECT_EQ(StrToSeat(""), North);
  EXPECT_EQ(StrToSeat("West"), West);
  EXPECT_EQ(StrToSeat("^S"), South);  // a declarer out of turn
  EXPECT_EQ(StrToSeat("^"), North);
  EXPECT_TRUE(IsSeatLetter("S"));
  // Unlike StrToSeat, this test of a letter is case-sensitive and rejects empty text with an
  // exception.
  EXPECT_FALSE(IsSeatLetter("s"));
  EXPECT_THROW(IsSeatLetter(""), RangeError);
  EXPECT_THROW(SeatLetter(4), RangeError);
}

TEST_F(SeatsTest, BottomIsEastWestWithFixedPlayer) {
  tPlayerNames names = {"Ann", "Bob", "Cy", "Dee"};
  EXPECT_TRUE(BottomIsEastWest(East, names));
  EXPECT_FALSE(BottomIsEastWest(South, names));
  FixedPlayerName = "dee";
  // 4 is no seat, so the side comes from the place of FixedPlayerName among the names, ignoring
  // case: "dee" matches the fourth name, West, and "ann" the first, North.
  EXPECT_TRUE(BottomIsEastWest(4, names));
  FixedPlayerName = "ann";
  EXPECT_FALSE(BottomIsEastWest(4, names));
}

TEST_F(SeatsTest, SuitsAndStrains) {
  struct Case { const char* text; int strain; } cases[] = {
      {"t", NT}, {"X", NoBid}, {"c", club}, {"3", spade}, {"N", NT}, {"Hearts", heart}};
  for (auto& c : cases) EXPECT_EQ(StrToStrain(c.text), c.strain) << c.text;
  EXPECT_EQ(StrToSuit("s"), spade);
  // An unknown letter falls back to spades here, whereas StrToStrain reads "X" as NoBid.
  EXPECT_EQ(StrToSuit("x"), spade);
  EXPECT_EQ(StrToSuit("D"), diamond);
  EXPECT_THROW(StrToSuit(""), RangeError);
  EXPECT_THROW(StrToStrain(""), RangeError);
  EXPECT_EQ(NextStrain(NT), club);
  EXPECT_THROW(NextStrain(5), RangeError);
}

TEST_F(SeatsTest, StrainWordFollowsLanguage) {
  EXPECT_EQ(StrainWord(heart), "\u2665");
  LanguageNo = 5;
  EXPECT_EQ(StrainWord(NT), "SA");
  LanguageNo = 22;
  EXPECT_EQ(StrainWord(NT), "Sz");
  // A language without its own word for no trump gets "NT".
  LanguageNo = 6;
  EXPECT_EQ(StrainWord(NT), "NT");
}

TEST_F(SeatsTest, Vulnerability) {
  struct Case { const char* text; TVul vul; } cases[] = {
      {"n/s", TVul::N_S}, {"", TVul::None}, {"NS", TVul::N_S},  {"EW", TVul::E_W},  {"e-w", TVul::E_W},
      {"All", TVul::Both}, {"Both", TVul::Both}, {"Love", TVul::None}, {"None", TVul::None}, {"-", TVul::None},
      {"Neither", TVul::None}, {"N-S", TVul::N_S}, {"E/W", TVul::E_W}, {"N/S", TVul::N_S}, {"E-W", TVul::E_W},
      {"ns", TVul::N_S}, {"ew", TVul::E_W}, {"lov", TVul::None}, {"bot", TVul::Both}};
  for (auto& c : cases) EXPECT_EQ(StrToVul(c.text), c.vul) << c.text;
  // Here nobidder counts with East-West, although SideOf(nobidder) is 1, the side of North-South.
  EXPECT_TRUE(IsVulnerable(TVul::E_W, nobidder));
  EXPECT_FALSE(IsVulnerable(TVul::N_S, nobidder));
  EXPECT_TRUE(IsVulnerable(TVul::N_S, South));
  EXPECT_FALSE(IsVulnerable(TVul::None, South));
  EXPECT_TRUE(IsVulnerable(TVul::Both, West));
}

TEST_F(SeatsTest, Languages) {
  EXPECT_EQ(LanguageIndex("NoLanguage"), 0);
  // Names must match in case; an unknown one gives 0, the same as "NoLanguage".
  EXPECT_EQ(LanguageIndex("german"), 0);
  EXPECT_EQ(LanguageIndex("German"), 5);
  EXPECT_EQ(LanguageIndex("Hebrew"), 23);
  SetHonorLetters(3);
  // A letter's index is its card rank, from 2 at index 2 to the ace at 14, so the two leading
  // fillers must stay.
  EXPECT_EQ(RankLetters, "vx23456789TVDRA");
  SetHonorLetters(20);
  EXPECT_EQ(RankLetters, "vx23456789TJQKA");
  EXPECT_THROW(SetHonorLetters(25), RangeError);
}

TEST_F(SeatsTest, WordTablesFollowTranslations) {
  EXPECT_EQ(PassText, "Pass");
  EXPECT_TRUE(VulTexts[0].empty());
  SetTranslations({{"spass", "Passe"}, {"sb_n", "Nd"}});
  LanguageNo = 3;
  // The tables change only with this call, so the translations and LanguageNo must be set first.
  // Words without a translation keep their English form, and the honor letters follow the language
  // too.
  ApplyLanguageWords();
  EXPECT_EQ(PassText, "Passe");
  EXPECT_EQ(SeatLetters[North], "Nd");
  EXPECT_EQ(SeatLetters[East], "E");
  EXPECT_EQ(VulTexts[1], "N-S");
  EXPECT_EQ(StrainNames[NT], "NT");
  EXPECT_EQ(RankLetters, "vx23456789TVDRA");
}

TEST_F(SeatsTest, LocalizeSeatLetters) {
  SeatLetters = {"n", "o", "z", "w"};
  EXPECT_EQ(LocalizeSeatLetters("Pass"), "Pass");
  // Only seat letters standing as a word of their own are replaced: the N of "3NT" and the S of
  // "4S" stay, while both letters of "NS" change.
  EXPECT_EQ(LocalizeSeatLetters("3NT NS"), "3NT nz");
  EXPECT_EQ(LocalizeSeatLetters("4S N +1"), "4S n +1");
  EXPECT_EQ(LocalizeSeatLetters("4S +1"), "4S +1");
}
