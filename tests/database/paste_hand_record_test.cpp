// The custom dealer's paste of a hand record: PBN deals, hands written with suit symbols and hands
// laid out in lines, and what a paste that fails leaves in the hands.
#include "database/custom_dealer/paste_hand_record.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/cards.h"
#include "core/hand_seats.h"
#include "core/seats.h"
#include "core/text_utils.h"
#include "message_recorder.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {


using Messages = std::vector<std::string>;

// The four hands at the table: North, East, South, West, each spades.hearts.diamonds.clubs.
std::string Hands() {
  std::string text;
  for (int seat = North; seat <= West; ++seat) {
    if (seat > North) text += " ";
    for (int suit = spade; suit >= club; --suit) {
      text += SuitHoldingToStr(Seats[seat]->Suits[suit].Holding);
      if (suit > club) text += ".";
    }
  }
  return text;
}

// The hands of a PBN deal text as Hands writes them, read without the dealer's code.
std::string HandsFromNorth(const std::string& deal) {
  std::istringstream parts(deal.substr(2));
  std::array<std::string, 4> hands;
  const int first = int(std::string_view("NESW").find(deal[0]));
  for (int i = 0; i < 4; ++i) parts >> hands[(first + i) % 4];
  return hands[0] + " " + hands[1] + " " + hands[2] + " " + hands[3];
}

// The values of the Deal tags of a PBN file.
std::vector<std::string> DealTags(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<std::string> deals;
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("[Deal \"")) deals.push_back(line.substr(7, line.find('"', 7) - 7));
  return deals;
}

// Two deals: the second has East void in clubs and West void in hearts.
const std::string Deal = "AKQ2.J54.T83.K42 J6.AQ92.K764.J83 T84.8763.AQJ.Q75 9753.KT.952.AT96";
const std::string VoidDeal = "AKQ2.J54.T83.K42 J6.AQ98632.K764. T843.KT7.AQJ.Q75 975..952.AJT9863";

class PasteHandRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { ApplyLanguageWords(); }  // the suit names of the messages
  // The dealer's placement as a paste sees it: a card any hand holds and a full hand are refused.
  void DealCard(THand seat, TSuit suit, int rank) {
    if (!quiet) ++loudCards;
    TSeat& hand = *Seats[seat];
    for (const auto& other : Seats)
      if (other->Suits[suit].HasCard(rank)) return;
    if (hand.TotalCards() >= 14) return;
    hand.Suits[suit].Holding |= RankMask(1) << rank;
    hand.CalcShape();
  }
  void ResetCustomHands() {
    ++resets;
    for (const auto& seat : Seats) {
      for (TSuitData& suit : seat->Suits) {
        suit.Holding = suit.SavedHolding;
        suit.SmallCount = 0;
        suit.Void = false;
      }
      seat->CalcShape();
    }
  }
  int Paste(const std::string& text) {
    return PasteHandRecord(text, record, {[this](THand seat, TSuit suit, int rank) { DealCard(seat, suit, rank); },
                                          [this] { ResetCustomHands(); }, &quiet});
  }

  MessageRecorder messages;
  TFillRecord record;
  bool quiet = false;
  int loudCards = 0;  // cards placed while Quiet was not set
  int resets = 0;
};

TEST_F(PasteHandRecordTest, PbnDealsOfCorpusFilesReplaceTheHands) {
  if (!fs::exists(TestData / "pbn")) GTEST_SKIP() << CorpusMissing(TestData);
  std::vector<std::string> deals = DealTags(TestData / "pbn/endplay/example4.pbn");  // a deal from West
  ASSERT_EQ(deals.size(), 1u);
  ASSERT_TRUE(deals[0].starts_with("W:"));
  for (const std::string& deal : DealTags(TestData / "pbn/collection/FFT_9901/FFT_9901.pbn")) deals.push_back(deal);
  ASSERT_EQ(deals.size(), 41u);

  for (const std::string& deal : deals) {
    // A North deal may come without its seat; lower-case cards are cards; the deal tag copied from
    // the file, alone or among others, and its value in quotes are the deal.
    std::vector<std::string> texts = {deal, LowerAscii(deal), "[Deal \"" + deal + "\"]", "\"" + deal + "\"",
                                      "[Dealer \"N\"]\r\n[Deal  \"" + deal + " \"]\r\n[Vulnerable \"None\"]"};
    if (deal.starts_with("N:")) texts.push_back(deal.substr(2));
    for (const std::string& text : texts) {
      SCOPED_TRACE(text);
      // What the hands held before goes: cards, placeholders and void marks.
      Seats[East]->Suits[club].SmallCount = 2;
      Seats[West]->Suits[heart].Void = true;
      Seats[West]->Suits[heart].SavedSmallCount = 1;
      record.Dealer.clear();
      const int resetsBefore = resets;
      EXPECT_EQ(Paste("\r\n " + text + "\t\n"), 0);
      EXPECT_EQ(messages.shown, Messages{});
      EXPECT_EQ(Hands(), HandsFromNorth(deal));
      EXPECT_EQ(resets, resetsBefore + 1);
      for (const auto& seat : Seats)
        for (const TSuitData& suit : seat->Suits) {
          EXPECT_EQ(suit.SavedHolding, suit.Holding);
          EXPECT_EQ(suit.SavedSmallCount, 0);
          EXPECT_FALSE(suit.SavedVoid);
          EXPECT_EQ(suit.SmallCount, 0);
          EXPECT_FALSE(suit.Void);
        }
      EXPECT_EQ(record.Deal, text.size() == 67 ? "N:" + text : UpperAscii(deal));
      EXPECT_EQ(record.DealerSeat, THand(std::string_view("NESW").find(deal[0])));
      messages.shown.clear();
    }
  }
  EXPECT_EQ(loudCards, 0);  // nothing went through DealCard
}

struct TLayout {
  const char* name;
  std::string text;
  std::string hands;
};

// Text layouts that give a whole deal; every line end once as CR LF and once as a lone LF.
std::vector<TLayout> Layouts() {
  const std::vector<TLayout> layouts = {
      {"symbols on one line, North West East South",
       "\u2660AKQ2 \u2665J54 \u2666T83 \u2663K42 \u26609753 \u2665KT \u2666952 \u2663AT96 "
       "\u2660J6 \u2665AQ92 \u2666K764 \u2663J83 \u2660T84 \u26658763 \u2666AQJ \u2663Q75",
       Deal},
      {"symbols a suit a line, tens as 10, blanks, tabs, lower case",
       "\u2660 a k q 2\n\u2665 j 5 4\n\u2666 10 8 3\n\u2663 k 4 2\n\n"
       "\u2660\t9 7 5 3\n\u2665\tk 10\n\u2666\t9 5 2\n\u2663\ta 10 9 6\n\n"
       "\u2660 J 6\n\u2665 A Q 9 2\n\u2666 K 7 6 4\n\u2663 J 8 3\n\n"
       "\u2660 10 8 4\n\u2665 8 7 6 3\n\u2666 A Q J\n\u2663 Q 7 5\n",
       Deal},
      {"symbols after a heading, voids written none",
       "Board 7 dr? \u2660AKQ2 \u2665J54 \u2666T83 \u2663K42\n\u2660975 \u2665none \u2666952 \u2663AJT9863\n"
       "\u2660J6 \u2665AQ98632 \u2666K764 \u2663None\n\u2660T843 \u2665KT7 \u2666AQJ \u2663Q75",
       VoidDeal},
      {"lines with suit letters, West and East apart by blanks",
       "     S AKQ2\n     H J54\n     D T83\n     C K42\n"
       "S 9753       S J6\nH KT         H AQ92\nD 952        D K764\nC AT96       C J83\n"
       "     S T84\n     H 8763\n     D AQJ\n     C Q75",
       Deal},
      {"lines with blanks between cards, tens as 10, West ending with its ten",
       "A K Q 2\nJ 5 4\n10 8 3\nK 4 2\n\n"
       "9 7 5 3      J 6\nK 10      A Q 9 2\n9 5 2     K 7 6 4\nA 10 9 6  J 8 3\n\n"
       "10 8 4\n8 7 6 3\nA Q J\nQ 7 5",
       Deal},
      {"lines with tabs, West and East each with an empty suit",
       "\tAKQ2\n\tJ54\n\tT83\n\tK42\n"
       "975\tJ6\n-\tAQ98632\n952\tK764\nAJT9863\t\u2014\n"
       "\tT843\n\tKT7\n\tAQJ\n\tq75\n",
       VoidDeal},
      {"lines as short as they come, as long as a deal text without its seat",
       "AKQ2\nJ54\nT83\nK42\n9753\tJ6\nKT\tAQ92\n952\tK764\nAT96\tJ83\nT84\n8763\nAQJ\nQ75", Deal},
  };
  std::vector<TLayout> both;
  for (const TLayout& layout : layouts) {
    both.push_back({layout.name, ReplaceAll(layout.text, "\n", "\r\n"), layout.hands});
    both.push_back(layout);
  }
  return both;
}

TEST_F(PasteHandRecordTest, TextLayoutsGiveTheWholeDeal) {
  std::vector<TLayout> layouts = Layouts();
  // Only the first 800 bytes count, and no character is cut in two there.
  std::string longText = layouts[0].text;
  longText.resize(799, ' ');
  layouts.push_back({"symbols before a star across the 800th byte", longText + "\u2605 and more", Deal});
  for (const TLayout& layout : layouts) {
    SCOPED_TRACE(std::string(layout.name) + (layout.text.find('\r') == std::string::npos ? ", LF" : ", CR LF"));
    for (const auto& seat : Seats) seat->ClearHand();
    EXPECT_EQ(Paste(layout.text), 0);
    EXPECT_EQ(messages.shown, Messages{});
    EXPECT_EQ(Hands(), layout.hands);
    EXPECT_FALSE(quiet);
    messages.shown.clear();
  }
  EXPECT_EQ(loudCards, 0);
  EXPECT_EQ(resets, 0);
}

TEST_F(PasteHandRecordTest, TextReadersAddToTheHands) {
  // North's ace of spades placed by hand stays; East's king of clubs is not given to North too. The
  // count is whole and each suit complete, so no message: East's fourteenth card is for the user to move.
  Seats[North]->Suits[spade].Holding = RankMask(1) << 14;
  Seats[East]->Suits[club].Holding = RankMask(1) << 13;
  for (const auto& seat : Seats) seat->CalcShape();
  EXPECT_EQ(Paste("\u2660KQ2 \u2665J54 \u2666T83 \u2663K42 \u26609753 \u2665KT \u2666952 \u2663AT96 "
                  "\u2660J6 \u2665AQ92 \u2666K764 \u2663J83 \u2660T84 \u26658763 \u2666AQJ \u2663Q75"),
            0);
  EXPECT_EQ(messages.shown, Messages{});
  EXPECT_EQ(Hands(), "AKQ2.J54.T83.42 J6.AQ92.K764.KJ83 T84.8763.AQJ.Q75 9753.KT.952.AT96");
}

struct TFailure {
  const char* name;
  std::string text;
  Messages told;  // the lines of the one message
  std::string hands;  // as the paste leaves them, for the dealer to put back
};

// A PBN deal with "-" for the hands not known places the hands it gives, in the seats its first
// letter names, and leaves the others empty for the dealer to complete.
TEST_F(PasteHandRecordTest, UnknownHandsLeaveTheirSeatsEmpty) {
  const struct {
    std::string text, hands;
  } cases[] = {
      {"N:KT8.A96.A95.7542 - - -", "KT8.A96.A95.7542 ... ... ..."},
      {"w:kqt2.at.j6542.85 - a8654.kq5.t.qjt6 -", "... A8654.KQ5.T.QJT6 ... KQT2.AT.J6542.85"},
      {"[Deal \"S:- - AK.QJ.T98.765432 -\"]", "AK.QJ.T98.765432 ... ... ..."},
      {"E:- .AKQJT98765432.. - -", "... ... .AKQJT98765432.. ..."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    for (const auto& seat : Seats) {
      seat->ClearHand();
      for (TSuitData& suit : seat->Suits) suit.SavedHolding = RankMask(1) << 2;  // from before
    }
    resets = 0;
    EXPECT_EQ(Paste(c.text), 0);
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(Hands(), c.hands);
  }
  // a given hand short of thirteen cards, or a card in two hands, places nothing
  for (const std::string& text : {std::string("N:KT8.A96.A95.754 - - -"), std::string("N:KT8.A96.A95.7542 - KT8.A96.A95.7543 -")}) {
    SCOPED_TRACE(text);
    messages.shown.clear();
    resets = 0;
    EXPECT_EQ(Paste(text), 1);
    EXPECT_EQ(messages.shown, Messages{"Nothing was pasted; the hands are as they were:\nInvalid deal"});
    EXPECT_EQ(resets, 0);
  }
}

TEST_F(PasteHandRecordTest, FailuresAreReportedAndPlaceNothingWrong) {
  const std::string pbn = "N:" + Deal;  // 69 characters
  const std::string untouched = "...2 ... ... ...";  // North's club two, placed before each paste
  const std::string symbolsNorthWestEast = "\u2660AKQ2\u2665J54\u2666T83\u2663K42 \u26609753\u2665KT\u2666952\u2663AT96 "
                                            "\u2660J6\u2665AQ92\u2666K764\u2663J83 ";
  const std::vector<TFailure> failures = {
      {"a PBN text cut short", pbn.substr(0, 68),
       {"Pasted line is too short \"" + pbn.substr(0, 68) + "\""}, untouched},
      {"a seat and a colon before a few cards", "s:akq",
       {"Pasted line is too short \"S:AKQ\""}, untouched},
      {"a PBN deal with a card twice and one missing", ReplaceAll(pbn, "T84.", "A84."),
       {"Invalid deal - Spade"}, untouched},
      // Three spade twos and no three add up to a whole suit, as numbers.
      {"a PBN deal with two suits broken", ReplaceAll(ReplaceAll(pbn, "9753", "9752"), "J6.AQ92", "J62.AQ9"),
       {"Invalid deal - Heart, Spade"}, untouched},
      {"a PBN deal with fourteen cards in a hand and twelve in another",
       "N:AKQ2.J54.T83.K42 J63.AQ92.K764.J83 T84.8763.AQJ.Q75 975.KT.952.AT96",
       {"Invalid deal"}, untouched},
      {"a deal tag whose value is cut short", "[Deal \"" + pbn.substr(0, 68) + "\"]",
       {"Pasted line is too short \"" + pbn.substr(0, 68) + "\""}, untouched},
      {"symbols for 51 cards", symbolsNorthWestEast + "\u2660T84\u26658763\u2666AQJ\u2663Q7",
       {"All 52 cards were not dealt"}, "AKQ2.J54.T83.K42 J6.AQ92.K764.J83 T84.8763.AQJ.Q7 9753.KT.952.AT96"},
      {"symbols with a card twice", symbolsNorthWestEast + "\u2660T84\u26658763\u2666AQJ\u2663Q7A",
       {"All 52 cards were not dealt"}, "AKQ2.J54.T83.K42 J6.AQ92.K764.J83 T84.8763.AQJ.Q7 9753.KT.952.AT96"},
      {"symbols with an illegal character", symbolsNorthWestEast + "* \u2660T84\u26658763\u2666AQJ\u2663Q75",
       {"Illegal character \"*\""}, Deal},
      {"symbols stop at the fourth illegal character", symbolsNorthWestEast + "\u2660T84 \u2605 \u2661ZY8763\u2666AQJ",
       {"Illegal character \"\u2605\" + 3 more", "All 52 cards were not dealt"},
       "AKQ2.J54.T83.K42 J6.AQ92.K764.J83 T84... 9753.KT.952.AT96"},
      {"lines with an illegal character and a short South",
       "AKQ2\nJ54\nT83\nK42\n9753  J6\nKT  AQ92\n952  K764\nAT96  J83\nT84\n87?63\nAQJ\nQ5",
       {"Illegal character \"?\"", "All 52 cards were not dealt"}, "AKQ2.J54.T83.K42 J6.AQ92.K764.J83 T84.8763.AQJ.Q5 9753.KT.952.AT96"},
      {"lines of a short deal", "AKQ2\nJ54\nT83\nK42\n9753  J6\nKT  AQ92\n",
       {"All 52 cards were not dealt"}, "AKQ2.J54.T83.K42 J6.AQ92.. ... 9753.KT.."},
      {"nothing", " \r\n", {"All 52 cards were not dealt"}, untouched},
  };
  for (const TFailure& failure : failures) {
    SCOPED_TRACE(failure.name);
    for (const auto& seat : Seats) seat->ClearHand();
    Seats[North]->Suits[club].Holding = RankMask(1) << 2;
    Seats[North]->CalcShape();
    record.Deal = "before";
    const int errors = Paste(failure.text);
    std::string told = "Nothing was pasted; the hands are as they were:";
    for (const std::string& line : failure.told) told += "\n" + line;
    EXPECT_EQ(messages.shown, Messages{told});
    EXPECT_GE(errors, int(failure.told.size()));
    EXPECT_EQ(Hands(), failure.hands);
    EXPECT_FALSE(quiet);
    messages.shown.clear();
  }
  EXPECT_EQ(record.Deal, "before");  // no failed PBN text reached the deal record
  EXPECT_EQ(resets, 0);
}

}  // namespace
