// Cutting values out of the live results pages' lines, and the tricks worked back from a score.
#include <gtest/gtest.h>

#include "core/calls.h"
#include "core/range_error.h"
#include "database/live_results/hand_diagram.h"
#include "database/live_results/live_page_text.h"
#include "database/web_pages/html_text.h"
#include "database/live_results/tricks_from_score.h"

// The text wanted runs from the ">" that ends the first tag to the next "<", so both must be
// there. In the "01" case the text stops at "</a>", which keeps the tabs before "</td>" out of the
// result.
TEST(LivePageText, FirstTagTextIsTheTextAfterTheFirstTag) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"<h1>Jul 21, 2024 - Sunday 3:30 pm</h1>", "Jul 21, 2024 - Sunday 3:30 pm"},
      {"<a class='' href='/event/x?board_num=1'>01</a>\t\t</td>", "01"},
      // A text before the first tag goes with it.
      {"before<b>bold</b>", "bold"},
      // Nothing closes the text: none.
      {"<b>bold", ""},
      {"no tags at all", ""},
      {"", ""},
      // Text after an opened tag's ">" is passed over: the first "<" decides where the tag is.
      {"class='x'>7EW</span> - A & B</h4>", " - A & B"},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstTagText(c.text), c.expected) << c.text;
}

// A cell holds the level as a digit, the suit only as a class name inside the span, and the
// doubling as small letters after the span. " 4<span class='spades ...'></span>x" therefore
// becomes "4SX", and "diams" gives D. The class attribute is read in single and in double quotes,
// and blanks around the contract are dropped.
TEST(LivePageText, ContractsOfResultsCells) {
  const struct {
    const char* cell;
    const char* contract;
  } cases[] = {
      {" 4<span class='spades symbol contract'></span>x", "4SX"},
      {" 6<span class='hearts symbol contract'></span>", "6H"},
      {" 3<span class=\"diams symbol contract\"></span>xx", "3DXX"},
      {" 3<span class='clubs symbol contract'></span>x", "3CX"},
      {"1NT", "1NT"},
      // The page writes a doubled no trump without tags, the doubling still in small letters.
      {"3NTx", "3NTX"},
      {" 2NTxx ", "2NTXX"},
      {"PASS", "PASS"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ContractFromCell(c.cell), c.contract) << c.cell;
  }
  // The cut text must be in the form StrToBid reads, so the two are checked together: "3NTx"
  // becomes "3NTX" and then three no trump with doubling 1.
  EXPECT_EQ(StrToBid(ContractFromCell("3NTx")), MakeContract(3, NT, 1));
}

// Decoding has to come before the cut because an entity itself begins with "&": cutting the raw
// "Pat O&#39;Brien &amp; Ann" at its first "&" would end the name at "Pat O". The names follow the
// first " - " and are parted by "&" or by another " - ", with surrounding blanks trimmed. One name
// alone leaves the second empty, and a line without " - " gives two empty names.
TEST(LivePageText, PairNamesAreCutAfterTheirEntitiesAreDecoded) {
  const struct {
    const char* line;
    const char* first;
    const char* second;
  } cases[] = {
      {"<h4><span class='orange-text'>7EW</span> - Adam Wildavsky & Ron Gerard</h4>", "Adam Wildavsky", "Ron Gerard"},
      {"<h4 title=\"3506177 | 5550076\"><span class=\"orange-text\">4EW</span> - Rick Wilson &amp; Andrew "
       "Rowberg</h4>",
       "Rick Wilson", "Andrew Rowberg"},
      {"9 - William Watson - Bonnie Macbride", "William Watson", "Bonnie Macbride"},
      {"7 -  Brian Platnick  -  Danny Sprung ", "Brian Platnick", "Danny Sprung"},
      {"3 - Pat O&#39;Brien &amp; Ann Lee&#x2019;s</td>", "Pat O'Brien", "Ann Lee\xE2\x80\x99s"},
      {"12 - Solo Player", "Solo Player", ""},
      {"no pair here", "", ""},
  };
  for (const auto& c : cases) {
    const TPairNames names = ParsePairNames(c.line);
    EXPECT_EQ(names.first, c.first) << c.line;
    EXPECT_EQ(names.second, c.second) << c.line;
  }
}

// The caption is the text of the tag that carries the mark, up to the next "<". Without that "<"
// or without the mark the answer is empty, even when another tag holds text that looks like a
// caption.
TEST(LivePageText, CaptionOfTheOrangeTag) {
  EXPECT_EQ(CaptionOfMarkedTag("<h4><span class='orange-text'>7EW</span> - Adam Wildavsky", "orange-text"), "7EW");
  EXPECT_EQ(CaptionOfMarkedTag("<h4 title=\"1 | 2\"><span class=\"orange-text\">4EW</span> - R", "orange-text"), "4EW");
  EXPECT_EQ(CaptionOfMarkedTag("<span class='orange-text'>7EW", "orange-text"), "");
  EXPECT_EQ(CaptionOfMarkedTag("<h4>7EW</h4>", "orange-text"), "");
}

// Only the month, day and year count; a weekday and a time after them are passed over. The month
// is its three-letter short form in any case, and a one-digit day comes out padded, so "Mar 5,
// 2024" gives 2024.03.05.
TEST(LivePageText, PageDates) {
  EXPECT_EQ(FormatPbnDate(ReadLiveDate("Jul 21, 2024 - Sunday 3:30 pm")), "2024.07.21");
  EXPECT_EQ(FormatPbnDate(ReadLiveDate("Apr 25, 2026 - Saturday 2:30 pm")), "2026.04.25");
  EXPECT_EQ(FormatPbnDate(ReadLiveDate("Mar 5, 2024 - Tuesday")), "2024.03.05");
  EXPECT_EQ(FormatPbnDate(ReadLiveDate("DEC 31, 1999")), "1999.12.31");
  // Each text breaks one rule: an unknown month, a day the month does not have, a month written
  // out, a missing comma, the day first, a two-digit year, no day, and nothing at all.
  for (const char* bad : {"Jux 21, 2024 - Sunday", "Feb 30, 2024", "July 21, 2024", "Jul 21 2024", "21 Jul, 2024",
                          "Jul 21, 24", "Jul , 2024", ""})
    EXPECT_THROW(ReadLiveDate(bad), DateConversionError) << bad;
  // The loop above already requires this text to throw, so here only the message is checked. It
  // quotes the date part alone, without the weekday.
  try {
    ReadLiveDate("Jux 21, 2024 - Sunday");
  } catch (const DateConversionError& e) {
    EXPECT_STREQ(e.what(), "\"Jux 21, 2024\" is not a valid date");
  }
}

TEST(LiveHandDiagram, HandLinesAndTheirVoids) {
  const std::string north =
      "<span class=\"\"><span class=\"spades symbol\"></span> 10 9 8 7 5</span><span class=\"\"><span class=\"hearts "
      "symbol\"></span> 9 2</span><span class=\"\"><span class=\"diams symbol\"></span> A K Q</span><span "
      "class=\"\"><span class=\"clubs symbol\"></span> Q 10 4</span>";
  // "10" becomes T, so that each card is one character, and dots part the suits in the order
  // spades, hearts, diamonds, clubs.
  EXPECT_EQ(ReadHandLine(north), "T9875.92.AKQ.QT4");
  // A void is a dash, written as an entity for hearts and as raw UTF-8 bytes for diamonds. Both
  // must leave the suit empty, which puts three dots in a row between the spades and the clubs.
  const std::string voids =
      "<span class=''><span class='spades symbol'></span> K Q 6 3 2</span><span class=''><span class='hearts "
      "symbol'></span> &mdash;</span><span class=''><span class='diams symbol'></span> \xE2\x80\x94</span><span "
      "class=''><span class='clubs symbol'></span> A K Q J 10 9 8 7</span>";
  EXPECT_EQ(ReadHandLine(voids), "KQ632...AKQJT987");
  EXPECT_EQ(ReadHandLine("<span class='spades symbol'></span> A</span>"), "") << "fewer than four suits";
}

TEST(LiveHandDiagram, DiagramInSeatOrderEndingOnTheSouthHand) {
  const auto hand = [](const char* s, const char* h, const char* d, const char* c) {
    return std::string("<span class='spades symbol'></span>") + s + "</span><span class='hearts symbol'></span>" + h +
           "</span><span class='diams symbol'></span>" + d + "</span><span class='clubs symbol'></span>" + c +
           "</span>";
  };
  // The page lists the hands North, West, East, South, each under a marker comment, while the deal
  // text runs clockwise from North. West's T987 is read second but must come out last.
  const std::vector<std::string> lines = {"<span>Dlr: N</span>",   "<div><!-- north hand -->",
                                          hand("A K Q J", "A K Q", "A K Q", "A K Q"),
                                          "<!-- west hand -->",    hand("10 9 8 7", "J 10 9", "J 10 9", "J 10 9"),
                                          "<!-- east hand -->",    hand("6 5 4 3", "8 7 6", "8 7 6", "8 7 6"),
                                          "<!-- south hand -->",   hand("2", "5 4 3 2", "5 4 3 2", "5 4 3 2"),
                                          "after"};
  size_t index = 0;
  EXPECT_EQ(ReadHandDiagram(lines, index), "N:AKQJ.AKQ.AKQ.AKQ 6543.876.876.876 2.5432.5432.5432 T987.JT9.JT9.JT9");
  EXPECT_EQ(index, 7u);
  // A hand missing, or its line cut away: no deal, the index where it was.
  for (size_t cut : {6u, 8u}) {
    // Six lines end at East's marker and eight at South's, each without the hand that should
    // follow.
    const std::vector<std::string> shorter(lines.begin(), lines.begin() + cut);
    // Starting from 1 rather than 0 tells an index left alone from one set back to zero.
    index = 1;
    EXPECT_EQ(ReadHandDiagram(shorter, index), "") << cut;
    EXPECT_EQ(index, 1u);
  }
}

// The board number gives the vulnerability, without which a score is ambiguous: 800 against a
// doubled contract is four down on board 12, where East is not vulnerable, but three down for
// North on board 2. For the first case, four spades doubled and vulnerable score 240 + 500 + 50 =
// 790 when just made, and the 200 left of 990 is one overtrick, so 11 tricks. A redoubled 1600 is
// halved to 800, four down, and 8 - 4 leaves 4.
TEST(TricksFromScore, TricksWorkedBackFromTheScore) {
  const struct {
    THand declarer;
    int scoreNS;
    ContractCode code;
    int board;
    int tricks;
  } cases[] = {
      {South, 990, MakeContract(4, spade, 1), 4, 11},    // vulnerable, doubled, one over
      {North, -100, Bid3NT, 1, 7},                       // not vulnerable, two down
      {South, 420, Bid4S, 1, 10},                        // made exactly
      {South, -50, BidCodeOf(6, heart), 1, 11},          // one down
      {East, 800, MakeContract(3, NT, 1), 12, 5},        // East not vulnerable, doubled: four down
      {West, -110, BidCodeOf(2, spade), 6, 8},           // East-West's score is North-South's negated
      {East, -870, MakeContract(3, club, 1), 9, 10},     // vulnerable doubled, one over
      {East, 200, MakeContract(3, club, 1), 9, 8},       // vulnerable doubled, one down
      {North, -500, MakeContract(4, heart, 1), 2, 8},    // vulnerable doubled, two down
      {North, -800, MakeContract(4, heart, 1), 2, 7},    // vulnerable doubled, three down
      {North, -300, MakeContract(4, heart, 1), 1, 8},    // not vulnerable doubled, two down
      {North, -1600, MakeContract(2, spade, 2), 1, 4},   // redoubled: halved first, four down
      {North, 1560, MakeContract(1, NT, 2), 2, 9},       // redoubled vulnerable: two over at 400 each
      {South, 130, BidCodeOf(1, diamond), 1, 10},        // minor overtricks at 20
      {North, -400, BidCodeOf(7, club), 2, 9},           // vulnerable undoubled, four down
      {North, 0, PassCode, 1, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TricksFromScore(c.declarer, c.scoreNS, c.code, c.board), c.tricks)
        << ContractToStr(c.code) << " by " << c.declarer << " scoring " << c.scoreNS << " on board " << c.board;
  // Boards count from 1, so board 0 has no vulnerability to work with and is refused instead of
  // giving a trick count.
  EXPECT_THROW(TricksFromScore(North, 100, Bid3NT, 0), RangeError);
}
