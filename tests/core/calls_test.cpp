/*
 * Checks the integer code for a call against its arithmetic, readers and writers, mostly with
 * tables that pair an input with the exact result. One number holds level, strain and doubling: 0
 * to 2 are redouble, double and pass, 3 to 37 run from 1C to 7NT, and 36 or 72 more marks a
 * doubled or redoubled bid. Unreadable text comes back as 38 and empty text as 111. Auctions are
 * tested as lists of call texts. Two tests switch the interface language through shared state,
 * after their English cases have run.
 */
#include "core/calls.h"

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/range_error.h"

namespace {

using CallsTest = ::testing::Test;

// An undoubled bid is 5 * level - 2 + strain, with strains from club 0 to NT 4, and each doubling
// step adds 36. So 4S doubled is 20 - 2 + 3 + 36 = 57, and 9NT redoubled, held to level 7, is 35 -
// 2 + 4 + 72 = 109. Level 0 gives pass and drops the strain and doubling passed with it; level -1
// gives 111.
TEST_F(CallsTest, CodeArithmetic) {
  EXPECT_EQ(MakeContract(-1, club, 0), 111);
  EXPECT_EQ(MakeContract(0, spade, 2), 2);
  EXPECT_EQ(MakeContract(1, club, 0), 3);
  EXPECT_EQ(MakeContract(1, NT, 0), 7);
  EXPECT_EQ(MakeContract(4, spade, 1), 57);
  EXPECT_EQ(MakeContract(9, NT, 2), 109);  // levels above 7 are 7
  EXPECT_THROW(MakeContract(-2, club, 0), RangeError);
  EXPECT_THROW(MakeContract(1, 5, 0), RangeError);
  EXPECT_THROW(MakeContract(1, club, 3), RangeError);

  struct Case {
    int code, base, level, strain, doubling, next;
  };
  // The edges are 38 and 74. BaseBid already takes 36 off 38 and 72 off 74, leaving 2, but
  // DoublingOf still reports 0 and 1 there and moves up only at 39 and 75. Code 111 has base 111 -
  // 72 = 39, which is no bid, so its level is 0. NextHigherBid stops at 37, so 7NT is followed by
  // itself.
  const Case cases[] = {
      {0, 0, 0, NT, 0, 3},       {1, 1, 0, NT, 0, 3},      {2, 2, 0, NT, 0, 3},
      {3, 3, 1, club, 0, 4},     {7, 7, 1, NT, 0, 8},      {21, 21, 4, spade, 0, 22},
      {37, 37, 7, NT, 0, 37},    {38, 2, 0, NT, 0, 3},     {39, 3, 1, club, 1, 4},
      {57, 21, 4, spade, 1, 22}, {73, 37, 7, NT, 1, 37},   {74, 2, 0, NT, 1, 3},
      {75, 3, 1, club, 2, 4},    {109, 37, 7, NT, 2, 37},  {111, 39, 0, NT, 2, 37},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BaseBid(c.code), c.base) << c.code;
    EXPECT_EQ(ContractLevel(c.code), c.level) << c.code;
    EXPECT_EQ(ContractStrain(c.code), c.strain) << c.code;
    EXPECT_EQ(DoublingOf(c.code), c.doubling) << c.code;
    EXPECT_EQ(NextHigherBid(c.code), c.next) << c.code;
  }
}

// The digits in the row comments number the reader's steps. Levels out of range are pulled in, not
// refused: "0C" gives 3, the code of 1C, and "8S" gives 36, that of 7S. An A or X in the level's
// place reads as level 1, hence "AC" is 3 and "XS" is 6. Text that cannot be read gives 38 and
// throws nothing.
TEST_F(CallsTest, StrToBidEveryStep) {
  struct Case {
    const char* text;
    int code;
  };
  // A strain may also be one raw byte: 0xC0 to 0xC3 for club to spade and 0xC8 for no trump, so
  // "4\xC3" is 20 - 2 + 3 = 21, while 0xC4 is no strain and gives 38.
  const Case cases[] = {
      {"", 111},                        // 1: empty
      {"!", 2},                         // 2: nothing left after the marks go, read as pass
      {"1!S", 6}, {"*3N$", 17},         // 2: marks removed
      {"1S(Stayman)", 6}, {"2H=1=", 10},  // 3: note cut off
      {"(1S)", 6}, {"(1N)", 7},         // 3: a call wholly in parentheses
      {"(1S", 38}, {"=1S=", 38}, {"(", 38},
      {" 2H ", 10}, {"\t4S\r\n", 21},  // 4: blanks and controls trimmed
      {"Pass", 2}, {"P", 2}, {"-", 2}, {"aP", 2}, {"   ", 2},  // 5
      {"Dbl", 1}, {"X", 1}, {"XD", 1}, {"DX", 1},              // 6
      {"XX", 0}, {"Rdbl", 0}, {"R", 0}, {"eR", 0},             // 7
      {"1", 38}, {"1Z", 38}, {"AP", 38}, {"ap", 38}, {"+", 38},  // 8: unreadable
      {"1NT", 7}, {"1n", 7}, {"1N!", 7}, {"7c", 33}, {"3h", 15}, {"2s", 11},
      {"0C", 3}, {"AC", 3}, {"8S", 36}, {"9NTX", 73},
      {"1\xC0", 3}, {"2\xC1", 9}, {"3\xC2", 15}, {"4\xC3", 21}, {"5\xC8", 27}, {"5\xC4", 38},
      {"4SX", 57}, {"7NTXX", 109}, {"3NT X", 53},  // 9: doubling
      // doubles as files write them: "x" for "X", an "R" for a redouble
      {"4Sx", 57}, {"1sx", 42}, {"4Sxx", 93}, {"x", 1}, {"xx", 0}, {"3NX", 53},
      {"3NR", 89}, {"3NTr", 89}, {"4S R", 21},
      {"XS", 6},                                               // an X in first place is no double
      // an annotation after the call, as the LIN reader marks an alerted call
      {"X $15", 1}, {"XX $15", 0}, {"2D $15", 9}, {"3C$1", 13},
  };
  for (const Case& c : cases) EXPECT_EQ(StrToBid(c.text), c.code) << '"' << c.text << '"';
}

// Contracts as files and pages write them, and the text each is stored as.
TEST_F(CallsTest, ContractOfTextAsPeopleTypeIt) {
  // ContractOfText accepts more than StrToBid: "AP" is pass here but 38 there, and "*" after the
  // strain is a double where StrToBid strips it as a mark. ContractTagText then writes one
  // spelling for each contract, so "3NR", 17 + 72 = 89, is stored as "3NTXX".
  const struct {
    const char* text;
    int code;
    const char* stored;
  } cases[] = {
      {"4S", 21, "4S"},      {"4SX", 57, "4SX"},   {"4Sx", 57, "4SX"},     {"4sx", 57, "4SX"},
      {"4S*", 57, "4SX"},    {"4S**", 93, "4SXX"}, {"4 S X", 57, "4SX"},   {"4 s xx", 93, "4SXX"},
      {"4SD", 57, "4SX"},    {"4SDbl", 57, "4SX"}, {"4SRdbl", 93, "4SXX"}, {"3NR", 89, "3NTXX"},
      {"2Dx", 45, "2DX"},    {"1NTx", 43, "1NTX"}, {"3nt", 17, "3NT"},     {"1N*", 43, "1NTX"},
      {"Pass", 2, "Pass"},   {"pass", 2, "Pass"},  {"PASS", 2, "Pass"},    {"AP", 2, "Pass"},
      {"P", 2, "Pass"},      {"All Pass", 2, "Pass"}, {"Passed out", 2, "Pass"},
      {"4Z", 38, nullptr},   {"H", 38, nullptr},   {"", 111, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ContractOfText(c.text), c.code);
    // Rows with code 38 or 111 hold no contract, so they have no stored text to compare.
    if (c.stored) {
      EXPECT_EQ(ContractTagText(c.code), c.stored);
    }
  }
}

// Stricter than StrToBid: "8S" and "0C" are refused where the reader pulls the level in, lower
// case "1s" is refused, and pass counts only as the full word. Marks and notes may still be
// present. Text that is empty or ends after one digit or mark throws, while the single letters "P"
// and "X" merely give false.
TEST_F(CallsTest, IsBidText) {
  struct Case {
    const char* text;
    bool bid;
  };
  const Case cases[] = {
      {"Pass", true}, {"Pass(ab)", true}, {"Pass=1=", true}, {"Pass(Alert)", false}, {"P", false},
      {"1S", true},   {"7N", true},       {"1!S", true},     {"1NT", true},          {"8S", false},
      {"0C", false},  {"1s", false},      {"1Z", false},     {"X", false},           {"1S(Stayman)", true},
      {"Dbl", false}, {"2H=12=", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsBidText(c.text), c.bid) << c.text;
  EXPECT_THROW(IsBidText(""), RangeError);
  EXPECT_THROW(IsBidText("3"), RangeError);
  EXPECT_THROW(IsBidText("!"), RangeError);
}

// An entry "AP", "*" or "+" at the end closes the auction at once; otherwise it takes five entries
// with passes in the last three. A seat letter in front counts as an entry, so 1S and three passes
// is complete only with "N" before it. An empty entry among the last three throws.
TEST_F(CallsTest, AuctionComplete) {
  using L = std::vector<std::string>;
  EXPECT_FALSE(AuctionComplete(L{}));
  EXPECT_FALSE(AuctionComplete(L{"1S", "P", "P", "P"}));  // fewer than five entries
  EXPECT_TRUE(AuctionComplete(L{"N", "1S", "P", "P", "P"}));
  EXPECT_TRUE(AuctionComplete(L{"1S", "X", "Pass", "P", "P"}));
  EXPECT_FALSE(AuctionComplete(L{"1S", "P", "P", "X", "P"}));
  EXPECT_TRUE(AuctionComplete(L{"AP"}));
  EXPECT_TRUE(AuctionComplete(L{"1S", "*"}));
  EXPECT_TRUE(AuctionComplete(L{"1S", "+"}));
  EXPECT_FALSE(AuctionComplete(L{"1S", "ap"}));
  EXPECT_THROW(AuctionComplete(L{"1S", "P", "P", "", "P"}), RangeError);
}

// The last bid fixes the strain and the side, and the partner of that side who named the strain
// first declares. In the "w" auction West bids 1C, North 1S, East 2C and South 4S: spades belong
// to North and South, and North named them first.
TEST_F(CallsTest, DeclarerOfAuction) {
  using L = std::vector<std::string>;
  // The leading "N" says who opens, so it must outweigh the dealer argument for all four seats.
  for (THand dealer : {North, East, South, West})
    EXPECT_EQ(DeclarerOfAuction(L{"N", "1H", "P", "2H", "P", "4H", "P", "P", "P"}, dealer), North);
  EXPECT_EQ(DeclarerOfAuction(L{"1H", "P", "2H", "P", "4H", "P", "P", "P"}, East), East);
  EXPECT_EQ(DeclarerOfAuction(L{"w", "1C", "1S", "2C", "4S", "X", "P", "P", "P"}, North), North);
  // the partner who named the strain first declares, even when the other bid the game
  EXPECT_EQ(DeclarerOfAuction(L{"S", "1D", "P", "1H", "P", "4H", "AP"}, East), North);
  EXPECT_EQ(DeclarerOfAuction(L{"S", "1D", "P", "1H", "P", "2H", "P", "4H", "AP"}, East), North);
  EXPECT_EQ(DeclarerOfAuction(L{"1S", "AP"}, North), North);  // "AP" is no bid
  // With no bid at all the result is the opening seat: the one in front of the list, or the dealer
  // when the list is empty.
  EXPECT_EQ(DeclarerOfAuction(L{"E", "P", "P", "P", "P"}, North), East);
  EXPECT_EQ(DeclarerOfAuction(L{}, South), South);
  // an opponent's bid in the same strain does not move the contract
  EXPECT_EQ(DeclarerOfAuction(L{"N", "1H", "2H", "3H", "P", "4H", "P", "P", "P"}, North), North);
}

TEST_F(CallsTest, ShortAndLongWriters) {
  EXPECT_EQ(BidToStr(3, false), "1C");
  EXPECT_EQ(BidToStr(17, false), "3NT");
  EXPECT_EQ(BidToStr(0, false), "XX");
  EXPECT_EQ(BidToStr(1, false), "X");
  EXPECT_EQ(BidToStr(2, false), "P");
  EXPECT_EQ(BidToStr(2, true), "Pass");
  EXPECT_EQ(BidToStr(38, false), "??");
  EXPECT_EQ(BidToStr(-5, false), "??");

  EXPECT_EQ(ContractToStr(57), "4SX");
  EXPECT_EQ(ContractToStr(109), "7NTXX");
  EXPECT_EQ(ContractToStr(21), "4S");
  EXPECT_EQ(ContractToStr(2), "P");
  EXPECT_EQ(ContractToStr(38), "PX");
  EXPECT_EQ(ContractToStr(74), "PXX");
  EXPECT_EQ(ContractToStr(111), "??XX");

  // The flag puts "!" before the strain letter and shortens NT to N, so 17 is "3NT" without it and
  // "3!N" with it.
  EXPECT_EQ(BidToLongStr(57, false), "4SX");
  EXPECT_EQ(BidToLongStr(57, true), "4!SX");
  EXPECT_EQ(BidToLongStr(17, true), "3!N");
  EXPECT_EQ(BidToLongStr(17, false), "3NT");
  EXPECT_EQ(BidToLongStr(93, true), "4!SXX");
  EXPECT_EQ(BidToLongStr(0, true), "RDbl");
  EXPECT_EQ(BidToLongStr(1, true), "Dbl");
  EXPECT_EQ(BidToLongStr(2, true), "Pass");
  EXPECT_EQ(BidToLongStr(38, false), "\u2014 \u2014 \u2014 ");
  EXPECT_EQ(BidToLongStr(74, false), "????");
  EXPECT_EQ(BidToLongStr(111, false), "????");

  // BidToWord takes the doubling as its own argument, 0 to 2, and not as 36 added to the code: 21
  // with 1 is "4SX".
  EXPECT_EQ(BidToWord(0, 0, false), "ReDbl");
  EXPECT_EQ(BidToWord(1, 0, false), "Double");
  EXPECT_EQ(BidToWord(2, 0, false), "Pass");
  EXPECT_EQ(BidToWord(38, 0, false), "No Bid");
  EXPECT_EQ(BidToWord(21, 1, false), "4SX");
  EXPECT_EQ(BidToWord(21, 2, true), "4!SXX");
  EXPECT_EQ(BidToWord(7, 0, true), "1!N");
  EXPECT_THROW(BidToWord(21, 3, false), RangeError);
}

// The result compares the tricks with level + 6. Code 7 is 1NT and needs 7, so 9 tricks give "+2"
// and 5 give "-2"; code 22 is 4NT and needs 10, so 11 give "+1". Zero tricks leave the result out,
// and a passed-out deal shows neither seat nor result.
TEST_F(CallsTest, ContractAndResultTexts) {
  EXPECT_EQ(ContractSeatText(57, North), "4!SX N");
  EXPECT_EQ(ContractSeatText(93, West), "4!SXX W");
  EXPECT_EQ(ContractSeatText(21, nobidder), "4!S");
  EXPECT_EQ(ContractSeatText(0, South), "XX");
  EXPECT_EQ(ContractSeatText(1, South), "X");
  EXPECT_EQ(ContractSeatText(2, South), "Pass");
  EXPECT_THROW(ContractSeatText(21, 5), RangeError);

  EXPECT_EQ(ContractResultText(7, South, 7), "1!N S =");
  EXPECT_EQ(ContractResultText(7, South, 9), "1!N S +2");
  EXPECT_EQ(ContractResultText(7, South, 5), "1!N S -2");
  EXPECT_EQ(ContractResultText(7, South, 0), "1!N S");
  EXPECT_EQ(ContractResultText(22, North, 11), "4!N N +1");
  EXPECT_EQ(ContractResultText(2, North, 7), "Pass");

  // the seat letter and the pass word follow the interface language
  SetTranslations({{"sb_n", "Nord"}, {"spass", "Passe"}});
  // These calls follow the English expectations because the words are shared: from here North
  // reads "Nord" where "N" was expected above.
  ApplyLanguageWords();
  EXPECT_EQ(ContractResultText(21, North, 10), "4!S Nord =");
  EXPECT_EQ(ContractSeatText(2, North), "Passe");
}

// BidToMarkup leaves a call that already has its "!" as it is, so applying it twice does no harm.
// NoteMarksToParens changes "=" only in pairs; a lone one stays.
TEST_F(CallsTest, MarkupAndNotes) {
  EXPECT_EQ(BidToMarkup(""), "");
  EXPECT_EQ(BidToMarkup("Pass"), "Pass");
  EXPECT_EQ(BidToMarkup("P"), "Pass");
  EXPECT_EQ(BidToMarkup("1S"), "1!S");
  EXPECT_EQ(BidToMarkup("2NT"), "2!NT");
  EXPECT_EQ(BidToMarkup("1!S"), "1!S");

  EXPECT_EQ(NoteMarksToParens("1S=1=X"), "1S(1)X");
  EXPECT_EQ(NoteMarksToParens("=2="), "(2)");
  EXPECT_EQ(NoteMarksToParens("1S=1"), "1S=1");
  EXPECT_EQ(NoteMarksToParens("1S"), "1S");
}

// An alert "$15" shrinks to "#", but gives way to a note: "1S$15=2=" shows "(2)" and no "#". The
// symbols flag swaps the "!" letter for a suit symbol, and no trump is then written out.
TEST_F(CallsTest, AuctionCellText) {
  struct Case {
    const char* text;
    bool symbols;
    const char* cell;
  };
  const Case cases[] = {
      {"Pass", false, "Pass"},  {"P", false, "Pass"},   {"AP", true, "All Pass"}, {"X", false, "X"},
      {"XX", true, "XX"},       {"D", false, "X"},      {"R", false, "XX"},       {"3NT", false, "3!N"},
      {"1S", false, "1!S"},     {"2NT=1=", false, "2!N(1)"}, {"1C", true, "1\u2663"}, {"4H", true, "4\u2665"},
      {"2Z", true, "2Z"},       {"3NT", true, "3NT"},   {"1S$15", false, "1!S#"}, {"1S$15=2=", false, "1!S(2)"},
      {"6D=3=", true, "6\u2666(3)"},
  };
  for (const Case& c : cases) EXPECT_EQ(AuctionCellText(c.text, c.symbols), c.cell) << c.text;
  // a long cell keeps twenty characters after the first
  EXPECT_EQ(AuctionCellText("1S" + std::string(30, 'x'), false), "1!S" + std::string(19, 'x'));
  // NT is shortened to N before the cut. Cutting first would spend one of the twenty places on the
  // T and leave 18 x's instead of 19.
  EXPECT_EQ(AuctionCellText("3NT" + std::string(30, 'x'), false), "3!N" + std::string(19, 'x'));
  LanguageNo = 3;
  EXPECT_EQ(AuctionCellText("3NT", true), "3SA");
  SetTranslations({{"spass", "Passe"}});
  ApplyLanguageWords();
  EXPECT_EQ(AuctionCellText("Pass", false), "Passe");
  EXPECT_EQ(AuctionCellText("P", false), "Pass");  // the fixed English word
  EXPECT_THROW(AuctionCellText("", false), RangeError);
}

}  // namespace
