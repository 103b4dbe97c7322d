#include "database/lin_reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "core/calls.h"
#include "core/dates.h"
#include "core/file_names.h"
#include "core/numbers.h"
#include "core/play_state.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/range_error.h"
#include "database/bridge_file.h"
#include "database/lin_record.h"
#include "message_recorder.h"
#include "report_text.h"
#include "temp_folder.h"
#include "corpus_folder.h"
#include "pbn_export_check.h"
#include "whole_file_pbn.h"

namespace fs = std::filesystem;

namespace {

const fs::path LinData = fs::path(VORTANIX_TESTDATA) / "lin";

// South's, West's and North's hands of a deal dealt by North; East holds the rest.
const std::string Hands = "SAKQ2HJT9DAK5CQJ9,S876H8765DQJ43C52,S543HAK43DT98CAK7,";
const std::string HandsPbn = "N:543.AK43.T98.AK7 JT9.Q2.762.T8643 AKQ2.JT9.AK5.QJ9 876.8765.QJ43.52";
// The deal with North dealing, 1NT - 3NT by North: the open table of board 1 makes ten tricks.
const std::string NorthDeals = "md|3" + Hands + "|";
const std::string ThreeNoTrump = "mb|1N|mb|p|mb|3N|mb|p|mb|p|mb|p|";
const std::string OpenRoomBoard1 = "qx|o1|" + NorthDeals + "sv|o|" + ThreeNoTrump + "mc|10|";

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class LinReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetClock([] { return EncodeDate(2024, 5, 6); });
  }
  // Reads text, its lines separated by "\n", into the database.
  // What it found is told as the window tells it.
  void Import(const std::string& text, const std::string& date = "2024.03.01") {
    TImportReport report;
    ImportLin(Lines(text), db, date, rec, report);
    TellReport(report);
  }
  std::string Game(int id, const std::string& column) const {
    TRowSet rows = db.Connection.Select("SELECT " + column + " FROM Game WHERE ID = ?", {(long long)id});
    return rows.Eof() ? "<no row>" : rows.Field(0);
  }
  bool Unknown(int id, const std::string& column) const { return IsUnknownValue(Game(id, column)); }
  std::string Data(int id, const std::string& key) const { return db.GetDataValue(IntToStr(id), key, "<none>"); }
  int Deals() const { return db.CountRows("Game"); }

  TempFolder folder;
  MessageRecorder messages;
  TBDB db{folder.File("lin.sql")};
  TFillRecord rec;
};

// ---------------------------------------------------------------------------------------------
// The notation

TEST(LinNotation, CardTexts) {
  const struct {
    std::string text;
    CardCode card;
  } cases[] = {
      {"SA", MakeCard(spade, 14)}, {"h7", MakeCard(heart, 7)}, {"DT", MakeCard(diamond, 10)},
      {"c10", MakeCard(club, 10)}, {"dq", MakeCard(diamond, 12)}, {"S1", 0},
      {"SZ", 0},                   {"S", 0},                     {"", 0},
      {"NA", 0},                   {"SA7", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(LinCardToCode(c.text), c.card) << c.text;
  EXPECT_THROW(LinCardToCode("X7"), RangeError);
  EXPECT_THROW(LinCardToCode("?A"), RangeError);
}

TEST(LinNotation, CommaLists) {
  const struct {
    std::string text;
    std::vector<std::string> items;
  } cases[] = {
      {"a,b", {"a", "b"}},
      {"Høyland, S", {"Høyland", " S"}},
      {"\"x,y\",z", {"x,y", "z"}},
      {"a,", {"a", ""}},
      {",,", {"", "", ""}},
      {"", {}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCommaList(c.text), c.items) << c.text;
  // A name with a comma in it joins up again when the list does not come out in tables of four.
  EXPECT_EQ(SplitNameList("Trave,Fyllingsli,Høyland, S,Eriksen"),
            (std::vector<std::string>{"Trave", "Fyllingsli", "Høyland, S", "Eriksen"}));
  EXPECT_EQ(SplitNameList("a, b,c,d"), (std::vector<std::string>{"a", " b", "c", "d"}));
  // A megabyte of commas is not a million names.
  const std::string commas(1 << 20, ',');
  EXPECT_EQ(SplitCommaList(commas).size(), LinListMost);
  EXPECT_EQ(SplitNameList(commas).size(), LinListMost);
}

TEST(LinNotation, ContractOfAnAuction) {
  const struct {
    std::vector<std::string> calls;
    THand dealer;
    std::string contract;
    THand declarer;
    int doubled;
  } cases[] = {
      {{"1S", "Pass", "4S", "Pass", "Pass", "Pass"}, North, "4S", North, 0},
      {{"1H", "X", "XX", "Pass", "Pass", "Pass"}, East, "1HXX", East, 2},
      {{"1D", "1S", "2D", "2S", "3D", "Pass", "Pass", "Pass"}, South, "3D", South, 0},
      {{"Pass", "1C", "Pass", "1NT =1=", "X", "Pass", "Pass", "Pass"}, North, "1NTX", West, 1},
      {{"Pass", "2C $15", "Pass", "2H", "Pass", "Pass", "Pass"}, West, "2H", South, 0},
      // the stored form, the dealer's letter first
      {{"E", "Pass", "1C", "Pass", "Pass", "Pass"}, East, "1C", South, 0},
      // passed out: the declarer stays as it was
      {{"Pass", "Pass", "Pass", "Pass"}, North, "P", West, 0},
      {{"N", "Pass", "Pass", "Pass", "Pass"}, North, "P", West, 0},
  };
  for (const auto& c : cases) {
    TFillRecord rec;
    THand declarer = West;
    EXPECT_EQ(AuctionToContract(c.calls, c.dealer, rec, declarer), c.contract) << c.contract;
    EXPECT_EQ(declarer, c.declarer) << c.contract;
    EXPECT_EQ(rec.Doubled, c.doubled) << c.contract;
    EXPECT_EQ(ContractToStr(rec.ContractCode), c.contract);
  }
}

TEST(LinNotation, AuctionWithoutCallsChangesNothing) {
  TFillRecord rec;
  rec.ContractCode = MakeContract(4, heart, 0);
  rec.Trump = heart;
  THand declarer = South;
  EXPECT_EQ(AuctionToContract({"=1="}, North, rec, declarer), "");
  EXPECT_EQ(AuctionToContract({"W"}, West, rec, declarer), "");
  EXPECT_EQ(rec.ContractCode, MakeContract(4, heart, 0));
  EXPECT_EQ(declarer, South);
}

TEST(LinNotation, PlayToTricks) {
  const struct {
    ContractCode contract;
    THand declarer;
    std::vector<std::string> cards;
    int claim;
    int tricks;
    std::vector<std::string> play;
  } cases[] = {
      // West leads and wins; the declaring side has none.
      {MakeContract(3, NT, 0), South, {"SA", "S2", "S3", "S4"}, -1, 0, {"W", "SA", "S2", "S3", "S4", "*"}},
      // North ruffs the lead and wins the next trick; each trick is listed from East round to North.
      {MakeContract(4, heart, 0), North, {"SA", "S2", "S3", "H2", "HA", "H3", "H4", "H5"}, -1, 2,
       {"E", "SA", "S2", "S3", "H2", "H3", "H4", "H5", "HA", "*"}},
      {MakeContract(4, heart, 0), North, {"SA", "S2", "S3", "H2", "HA", "H3", "H4", "H5"}, 10, 10,
       {"E", "SA", "S2", "S3", "H2", "H3", "H4", "H5", "HA", "*"}},
      // Lower case, a ten written "10" and a text that is no card.
      {MakeContract(1, NT, 0), West, {"d5", "SZ", "c10", "DA"}, -1, 1, {"N", "D5", "-", "CT", "DA", "*"}},
  };
  for (const auto& c : cases) {
    TFillRecord rec;
    rec.ContractCode = c.contract;
    rec.DeclarerSeat = c.declarer;
    rec.PlayList = c.cards;
    EXPECT_EQ(PlayToTricks(c.claim, rec), c.tricks);
    EXPECT_EQ(rec.PlayList, c.play);
    EXPECT_EQ(rec.Result, IntToStr(c.tricks));
    EXPECT_EQ(rec.Trump, ContractStrain(c.contract));
  }
  TFillRecord empty;
  empty.Result = "8";
  EXPECT_EQ(PlayToTricks(5, empty), 0);
  EXPECT_EQ(empty.Result, "8");
  EXPECT_TRUE(empty.PlayList.empty());
}

// ---------------------------------------------------------------------------------------------
// Texts

TEST_F(LinReaderTest, DealFromItsHands) {
  const std::string east = "SJT9HQ2D762CT8643";
  const struct {
    std::string md;
    std::string dealer;
    std::string deal;
  } cases[] = {
      {"3" + Hands, "N", HandsPbn},
      {"3" + Hands + "SA", "N", HandsPbn},  // a given East gives way to the rest of the pack
      {"3" + Hands + east, "N", HandsPbn},
      {"3sakq2hjt9dak5cqj9,s876h8765dqj43c52,s543hak43dt98cak7,", "N", HandsPbn},
      {"3SAKQ2HJ109DAK5CQJ9,S876H8765DQJ43C52,S543HAK43D1098CAK7,", "N", HandsPbn},
      {"3SAKQ2HJT9DAK5CQJ9S876H8765DQJ43C52S543HAK43DT98CAK7", "N", HandsPbn},  // no commas
      {"1" + Hands, "S", "S:AKQ2.JT9.AK5.QJ9 876.8765.QJ43.52 543.AK43.T98.AK7 JT9.Q2.762.T8643"},
      {"2" + Hands, "W", "W:876.8765.QJ43.52 543.AK43.T98.AK7 JT9.Q2.762.T8643 AKQ2.JT9.AK5.QJ9"},
      {"4" + Hands, "E", "E:JT9.Q2.762.T8643 AKQ2.JT9.AK5.QJ9 876.8765.QJ43.52 543.AK43.T98.AK7"},
      {"x" + Hands, "S", "S:AKQ2.JT9.AK5.QJ9 876.8765.QJ43.52 543.AK43.T98.AK7 JT9.Q2.762.T8643"},
  };
  int id = 0;
  for (const auto& c : cases) {
    Import("md|" + c.md + "|");
    ++id;
    EXPECT_EQ(Game(id, "Dealer"), c.dealer) << c.md;
    EXPECT_EQ(Game(id, "Deal"), c.deal) << c.md;
  }
  Import("md|3SAKQ|mb|p|");  // too short to be a deal
  EXPECT_TRUE(Unknown(id + 1, "Deal"));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LinReaderTest, CallsAndTheirAlerts) {
  const struct {
    std::string calls;
    std::string auction;
    std::string contract;
    std::string note1;
  } cases[] = {
      {"mb|1N!|an|15-17|mb|p|mb|p|mb|p|", "N,\"1NT =1=\",Pass,Pass,Pass", "1NT", "15-17"},
      {"mb|1C!|mb|p|mb|p|mb|p|", "N,\"1C $15\",Pass,Pass,Pass", "1C", "<none>"},
      {"mb|1S|an|five|mb|p|mb|p|mb|p|", "N,1S=1=,Pass,Pass,Pass", "1S", "five"},
      {"mb|PPPP|", "N,Pass,Pass,Pass,Pass", "Pass", "<none>"},
      {"mb|1CPPP|", "N,1C,Pass,Pass,Pass", "1C", "<none>"},
      {"mb|1c|mb|d|mb|r|mb|-|mb|P|mb|pass|mb|p|", "N,1C,X,XX,Pass,Pass,Pass", "1CXX", "<none>"},
      {"mb|1NT|mb|p|mb|p|mb|p|", "N,1NT,Pass,Pass,Pass", "1NT", "<none>"},
      // an alerted final double or redouble, as a lead-directing double often is
      {"mb|3C|mb|d!|mb|p|mb|p|mb|p|", "N,3C,\"X $15\",Pass,Pass,Pass", "3CX", "<none>"},
      {"mb|1S|mb|d|mb|r!|mb|p|mb|p|mb|p|", "N,1S,X,\"XX $15\",Pass,Pass,Pass", "1SXX", "<none>"},
  };
  int id = 0;
  for (const auto& c : cases) {
    Import(NorthDeals + c.calls);
    ++id;
    EXPECT_EQ(Game(id, "Auction"), c.auction) << c.calls;
    EXPECT_EQ(Game(id, "Contract"), c.contract) << c.calls;
    EXPECT_EQ(Data(id, "Note1"), c.note1) << c.calls;
  }
  EXPECT_EQ(Game(1, "Declarer"), "N");
  EXPECT_EQ(Game(8, "Declarer"), "N");
  EXPECT_EQ(Game(4, "Result"), "0");
  EXPECT_TRUE(Unknown(4, "Declarer"));  // passed out
}

// Each explanation of a call takes its first alert mark left, "$15" however it came to stand there,
// and adds its note mark; a call of many explanations keeps them all.
TEST_F(LinReaderTest, CallsOfManyExplanations) {
  const struct {
    std::string calls;
    std::string auction;
  } cases[] = {
      {"mb|1C!|an|a|an|b|mb|p|mb|p|mb|p|", "N,\"1C =1==2=\",Pass,Pass,Pass"},
      {"mb|1C$1!|an|a|mb|p|mb|p|mb|p|", "N,\"1C$1 =1=\",Pass,Pass,Pass"},
      // the mark the first explanation takes leaves another behind
      {"mb|2$1$155!|an|a|an|b|mb|p|mb|p|mb|p|", "N,\"2 $15=1==2=\",Pass,Pass,Pass"},
      {"mb|1C!|an|a|mb|-|an|b|mb|p|mb|p|mb|p|", "N,\"1C =1==2=\",Pass,Pass,Pass"},
      {"mb|1C!|an|a|mb|pppp|", "N,\"1C =1=\",Pass,Pass,Pass,Pass"},
  };
  int id = 0;
  for (const auto& c : cases) {
    Import(NorthDeals + c.calls);
    EXPECT_EQ(Game(++id, "Auction"), c.auction) << c.calls;
  }
  std::string calls = "mb|2N!|", auction = "N,\"2NT ";
  for (int n = 1; n <= 5000; ++n) {
    calls += "an|n" + IntToStr(n) + "|";
    auction += "=" + IntToStr(n) + "=";
  }
  Import(NorthDeals + calls + "mb|p|mb|p|mb|p|");
  EXPECT_EQ(Game(++id, "Auction"), auction + "\",Pass,Pass,Pass");
  EXPECT_EQ(Data(id, "Note5000"), "n5000");
  EXPECT_EQ(Game(id, "Contract"), "2NT");
}

TEST_F(LinReaderTest, AlertTextsAreEscaped) {
  Import(NorthDeals + R"(mb|2C!|an|it\'s a "relay" \ here|mb|2D|an|second|mb|p|mb|p|mb|p|)");
  EXPECT_EQ(Data(1, "Note1"), R"(it's a \"relay\" \\ here)");
  EXPECT_EQ(Data(1, "Note2"), "second");
  EXPECT_EQ(Game(1, "Auction"), "N,\"2C =1=\",2D=2=,Pass,Pass,Pass");
}

TEST_F(LinReaderTest, BoardHeaders) {
  const struct {
    std::string header;
    std::string room;
    std::string board;
  } cases[] = {
      {"qx|c12,BOARD 12|", "Closed", "12"},
      {"qx|C12|", "Open", "12"},
      {"qx|o3|", "Open", "3"},
      {"qx|o125|", "Open", "125"},
      // A header without a number is board 1.
      {"qx|o|", "Open", "1"},
      {"qx|cX|", "Closed", "1"},
      {"qx|o0|", "Open", "1"},
  };
  int id = 0;
  for (const auto& c : cases) {
    Import(c.header + NorthDeals);
    ++id;
    EXPECT_EQ(Game(id, "Room"), c.room) << c.header;
    EXPECT_EQ(Game(id, "Board"), c.board) << c.header;
    EXPECT_EQ(Game(id, "Event"), "Bridge Base Online");
    EXPECT_EQ(Game(id, "Site"), "BBO");
    EXPECT_EQ(Game(id, "Date"), "2024.03.01");
    EXPECT_EQ(Game(id, "Scoring"), "IMP");
  }
}

TEST_F(LinReaderTest, VugraphHeader) {
  Import("vg|Final,Round 1,I,1,16,Alpha,0,Beta,3.5|\n" + OpenRoomBoard1);
  EXPECT_EQ(Game(1, "Event"), "Final");
  EXPECT_EQ(Data(1, "Round"), "Round 1");
  EXPECT_EQ(Game(1, "Scoring"), "IMP");
  EXPECT_EQ(Data(1, "TeamNS"), "Alpha");
  EXPECT_EQ(Data(1, "TeamEW"), "Beta");
  EXPECT_EQ(Data(1, "CarryOver"), "<none>");  // 3.5 is no whole number

  Import("vg|Final,2024.02.29,B,1,16,Alpha,46,Beta,47|\n" + OpenRoomBoard1 + "\nqx|c1|" + NorthDeals);
  EXPECT_EQ(Data(2, "CarryOver"), "46,47");
  EXPECT_EQ(Data(3, "CarryOver"), "<none>");  // written once
  EXPECT_EQ(Game(2, "Scoring"), "BAM");
  EXPECT_EQ(Game(2, "Date"), "2024.02.29");  // a round that is a date
  EXPECT_EQ(Game(3, "Date"), "2024.02.29");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LinReaderTest, VugraphScoringLetters) {
  const std::pair<std::string, std::string> cases[] = {
      {"I", "IMP"}, {"m", "MP"}, {"B", "BAM"}, {"P", "MP"}, {"Total", "Total"}, {"", "IMP"}};
  int id = 0;
  for (const auto& [letter, scoring] : cases) {
    Import("vg|E,R," + letter + ",1,1,A,0,B,0|qx|o1|" + NorthDeals);
    EXPECT_EQ(Game(++id, "Scoring"), scoring) << letter;
  }
}

TEST_F(LinReaderTest, ExtraVugraphFieldsAreReported) {
  LinFileName = "match.lin";
  Import("vg|Final,R1,I,1,16,Alpha,0,Beta,0,extra,more|\n" + OpenRoomBoard1);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"File:match.lin\r\nUnknown VG data: extra,more (2 passed over)"});
  EXPECT_EQ(Deals(), 1);
  // Missing fields read as ".".
  Import("vg|Short|qx|o1|" + NorthDeals);
  EXPECT_EQ(Data(2, "TeamNS"), ".");
}

TEST_F(LinReaderTest, Headings) {
  const std::pair<std::string, std::string> cases[] = {
      {"Board 7", "7"}, {"Board 123", "123"}, {"Board 12 (Closed)", "12"}, {"Deal 5", "1"}};
  int id = 0;
  for (const auto& [heading, board] : cases) {
    Import("qx|o1|" + NorthDeals + "ah|" + heading + "|");
    EXPECT_EQ(Game(++id, "Board"), board) << heading;
  }
}

TEST_F(LinReaderTest, TablesOfOneBoardArePairedForImps) {
  // 3NT made with an overtrick at one table (+430), one down at the other (-50): 10 IMPs.
  Import(OpenRoomBoard1 + "\nqx|c1|" + NorthDeals + "sv|o|" + ThreeNoTrump + "mc|8|\nqx|o2|" + NorthDeals +
         "sv|n|" + ThreeNoTrump + "mc|9|");
  EXPECT_EQ(Game(1, "Score"), "430");
  EXPECT_EQ(Game(2, "Score"), "-50");
  EXPECT_EQ(Game(2, "ScoreIMP"), "-10");
  EXPECT_EQ(Game(1, "ScoreIMP"), "10");
  EXPECT_TRUE(Unknown(3, "ScoreIMP"));

  // Different boards of the same vulnerability are no pair, nor is a third table.
  Import(OpenRoomBoard1 + "\nqx|o8|" + NorthDeals + "sv|o|" + ThreeNoTrump + "mc|8|\nqx|c8|" + NorthDeals +
         "sv|o|" + ThreeNoTrump + "mc|9|\nqx|o8|" + NorthDeals + "sv|o|" + ThreeNoTrump + "mc|9|");
  EXPECT_TRUE(Unknown(4, "ScoreIMP"));
  EXPECT_EQ(Game(6, "ScoreIMP"), "10");  // +400 against -50
  EXPECT_EQ(Game(5, "ScoreIMP"), "-10");
  EXPECT_TRUE(Unknown(7, "ScoreIMP"));
}

TEST_F(LinReaderTest, ClaimsBelongToTheirBoard) {
  Import("qx|o1|" + NorthDeals + "sv|o|" + ThreeNoTrump + "mc|9|\nqx|o2|" + NorthDeals + "sv|n|" + ThreeNoTrump);
  EXPECT_EQ(Game(1, "Result"), "9");
  EXPECT_EQ(Game(1, "Score"), "400");
  EXPECT_TRUE(Unknown(1, "Play"));
  EXPECT_EQ(Game(2, "Contract"), "3NT");
  EXPECT_TRUE(Unknown(2, "Result"));
}

TEST_F(LinReaderTest, PlayThatStopsShortHasNoResult) {
  Import(NorthDeals + ThreeNoTrump + "pc|HQ|pc|H3|pc|H5|pc|HA|pg||");
  EXPECT_EQ(Game(1, "Contract"), "3NT");
  EXPECT_EQ(Game(1, "Declarer"), "N");
  EXPECT_EQ(Game(1, "Play"), "E,HQ,H3,H5,HA,*");
  EXPECT_TRUE(Unknown(1, "Result"));
  EXPECT_TRUE(Unknown(1, "Score"));
}

TEST_F(LinReaderTest, ResultsList) {
  // With a vugraph header the list holds two items a board from its first board.
  Import("vg|M,R,I,5,6,A,0,B,0|rs|3NN=,,4SSx-1,PASS|\n" + std::string("qx|o5|") + NorthDeals + ThreeNoTrump +
         "mc|8|\nqx|c5|" + NorthDeals + "\nqx|o6|" + NorthDeals + "sv|b|\nqx|c6|" + NorthDeals + ThreeNoTrump +
         "mc|7|");
  EXPECT_EQ(Game(1, "Result"), "9");  // the list, not the claim
  EXPECT_TRUE(Unknown(2, "Contract"));
  EXPECT_EQ(Game(3, "Contract"), "4SX");
  EXPECT_EQ(Game(3, "Declarer"), "S");
  EXPECT_EQ(Game(3, "Result"), "9");
  EXPECT_EQ(Game(3, "Score"), "-200");
  EXPECT_EQ(Game(4, "Result"), "7");  // an item that names no contract gives way to the claim

  // Without headers, one item a deal.
  Import("rs|2HEx+1|\n" + NorthDeals);
  EXPECT_EQ(Game(5, "Contract"), "2HX");
  EXPECT_EQ(Game(5, "Declarer"), "E");
  EXPECT_EQ(Game(5, "Result"), "9");
  Import("rs|P|\n" + NorthDeals);
  EXPECT_EQ(Game(6, "Contract"), "Pass");
  EXPECT_EQ(Game(6, "Result"), "0");
}

TEST_F(LinReaderTest, TextWithoutADealGivesNone) {
  Import("");
  Import("vg|E,R,I,1,2,A,0,B,0|\nrs|,,|\npn|a,b,c,d|pg||");
  EXPECT_EQ(Deals(), 0);
  EXPECT_EQ(db.CountRows("Data"), 0);
}

TEST_F(LinReaderTest, EachDealOfATextWithoutHeadersIsADealOfItsOwn) {
  Import("pn|s1,w1,n1,e1|st||" + NorthDeals + "ah|Board 1|sv|o|mb|p|mb|p|mb|p|mb|p|\npn|s2,w2,n2,e2|st||md|1" + Hands +
         "|ah|Board 2|sv|n|" + ThreeNoTrump + "mc|9|");
  ASSERT_EQ(Deals(), 2);
  EXPECT_EQ(Game(1, "South"), "s1");
  EXPECT_EQ(Game(1, "East"), "e1");
  EXPECT_EQ(Game(1, "Contract"), "Pass");
  EXPECT_EQ(Game(2, "North"), "n2");
  EXPECT_EQ(Game(2, "Dealer"), "S");
  EXPECT_EQ(Game(2, "Board"), "2");
  EXPECT_EQ(Game(2, "Auction"), "S,1NT,Pass,3NT,Pass,Pass,Pass");
  EXPECT_EQ(Game(2, "Declarer"), "S");
  for (int id : {1, 2}) {
    EXPECT_EQ(Game(id, "Event"), "Single Game Download");
    EXPECT_EQ(Game(id, "Site"), "BBO");
    EXPECT_EQ(Game(id, "Date"), "2024.03.01");
    // scored as IMPs, every one marked as the text's silence, as a board of a header is
    EXPECT_EQ(Game(id, "Scoring"), "IMP");
    EXPECT_EQ(Data(id, AssumedValueKey("Scoring")), "IMP");
  }
  Import(NorthDeals, "");
  EXPECT_EQ(Game(3, "Date"), "2024.05.06");  // today, when no date is given
}

// The day of the reading and IMPs stand in for the date and scoring a deal does not give: the views
// use them, the PBN exports give them as not known. A scoring the text gives is written as given.
TEST_F(LinReaderTest, AssumedDateAndScoringAreExportedAsNotKnown) {
  const std::string name = folder.File("single.lin");
  std::ofstream(name, std::ios::binary) << NorthDeals + ThreeNoTrump + "mc|10|\n";
  const std::string teams = folder.File("teams.lin");
  std::ofstream(teams, std::ios::binary) << "vg|Cup,R1,I,1,2,A,0,B,0|\n" + OpenRoomBoard1 + "\n";
  const std::string dated = folder.File("dated.lin");
  std::ofstream(dated, std::ios::binary) << "vg|Cup,2023.11.05,P,1,2,A,0,B,0|\n" + OpenRoomBoard1 + "\n";
  const std::string fileDate = FormatPbnDate(FileDateOf(name));  // the stand-in of a file's reading
  const struct {
    std::string file, date, scoring, writtenDate, writtenScoring;
  } cases[] = {
      {name, fileDate, "IMP", "?", "?"},
      {teams, fileDate, "IMP", "?", "IMP"},
      {dated, "2023.11.05", "MP", "2023.11.05", "MP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    TBridgeINI file(c.file);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetGameField("1", "Date", "?"), c.date);
    EXPECT_EQ(file.GetGameField("1", "Scoring", "?"), c.scoring);
    for (const bool forOtherPrograms : {false, true}) {
      const pbn_export_check::Reading reading =
          pbn_export_check::Read(WholeFilePbn(file, folder.File("written.pbn"), forOtherPrograms));
      EXPECT_THAT(reading.Faults, ::testing::IsEmpty());
      ASSERT_EQ(reading.Games.size(), 1u);
      EXPECT_EQ(reading.Games[0].Values.at("Date"), c.writtenDate);
      EXPECT_EQ(reading.Games[0].Values.at("Scoring"), c.writtenScoring);
    }
  }
}

TEST_F(LinReaderTest, DealsFollowTheHighestId) {
  TFillRecord other;
  db.SetTag("40", "Board", "9", other);
  db.FlushGameRow("40", other, true);
  Import(OpenRoomBoard1 + "\nqx|c1|" + NorthDeals);
  EXPECT_EQ(Game(40, "Board"), "9");
  EXPECT_EQ(Game(41, "Room"), "Open");
  EXPECT_EQ(Game(42, "Room"), "Closed");
}

TEST_F(LinReaderTest, Comments) {
  Import("nt|before|qx|o1|nt|auction talk|" + NorthDeals + "mb|1N|pc|SA|nt|play talk\ncontinued|pc|S2|\nlast words");
  EXPECT_EQ(Data(1, "_Auction"), "\"auction talk\"");
  EXPECT_EQ(Data(1, "_Play"), "before,\"play talk\",continued,\"last words\"");
  EXPECT_EQ(Game(1, "Auction"), "N,1NT");
}

TEST_F(LinReaderTest, PlayerNames) {
  Import("pn|s1,w1,n1,e1,s2,w2,n2,e2|\nqx|o1|" + NorthDeals + "\nqx|c1|" + NorthDeals);
  EXPECT_EQ(Game(1, "South"), "s1");
  EXPECT_EQ(Game(1, "West"), "w1");
  EXPECT_EQ(Game(1, "North"), "n1");
  EXPECT_EQ(Game(1, "East"), "e1");
  EXPECT_EQ(Game(2, "South"), "s2");
  EXPECT_EQ(Game(2, "East"), "e2");

  // The other table's empty places are its team mates'.
  Import("pw|s1,w1,n1,e1,,w2,,e2|\nqx|c2|" + NorthDeals);
  EXPECT_EQ(Game(3, "South"), "s1");
  EXPECT_EQ(Game(3, "North"), "n1");
  EXPECT_EQ(Game(3, "West"), "w2");

  // Four names hold for the boards that follow, until the next four.
  Import("pn|SITOUT,w,n,e|qx|o1|" + NorthDeals + "qx|o2|" + NorthDeals + "pn|a,b,c,d|");
  EXPECT_EQ(Game(4, "South"), "Robot");
  EXPECT_EQ(Game(4, "West"), "w");
  EXPECT_EQ(Game(5, "South"), "a");
}

TEST_F(LinReaderTest, ScoreItemsOfTheBoards) {
  Import("mp|3,-3,,5|\n" + OpenRoomBoard1 + "\nqx|c1|" + NorthDeals + "sv|o|" + ThreeNoTrump + "mc|8|\nqx|o2|" +
         NorthDeals);
  EXPECT_EQ(Game(1, "ScoreIMP"), "3");
  EXPECT_EQ(Game(2, "ScoreIMP"), "3");  // the board's item, not the pairing
  EXPECT_EQ(Game(3, "ScoreIMP"), "-5");  // only East-West's item
  EXPECT_EQ(Game(3, "Scoring"), "IMP");
}

TEST_F(LinReaderTest, PairsPercentages) {
  // Player "a" sits North-South on board 1 and East-West on board 2.
  const std::string text = "vg|Pairs,R1,P,1,2,,0,,0|pw|a,b,c,d,e,a,f,g|mp|60%,40%,55%,45%|\nqx|o1|" + NorthDeals +
                           "\nqx|o2|" + NorthDeals;
  Import(text);
  EXPECT_EQ(Game(1, "Scoring"), "MP");
  EXPECT_EQ(Game(1, "ScoreMP"), "40.00");
  EXPECT_EQ(Game(2, "ScoreMP"), "45.00");
  // Taken from the other side when the fixed player sits East-West.
  FixedPlayerName = "B";
  Import(text);
  EXPECT_EQ(Game(3, "ScoreMP"), "60");
}

TEST_F(LinReaderTest, TagsOfAHeaderlessBoardInAnyOrderMakeOneRow) {
  const std::string deal = "md|3" + Hands + "|", names = "pn|s,w,n,e|", heading = "ah|Board 3|",
                    calls = "mb|1N|mb|p|mb|p|mb|p|";
  const std::string orders[] = {
      "st||" + deal + "rh||" + heading + names + "sv|o|" + calls + "mc|7|",
      names + "st||" + deal + "rh||" + heading + "sv|o|" + calls + "mc|7|",
      "sv|o|" + heading + deal + names + calls + "mc|7|",
      deal + calls + names + heading + "sv|o|mc|7|",
      heading + "mc|7|" + names + calls + "sv|o|" + deal,
  };
  int id = 0;
  for (const std::string& text : orders) {
    SCOPED_TRACE(text);
    Import(text);
    ++id;
    EXPECT_EQ(Deals(), id);
    EXPECT_EQ(Game(id, "Board"), "3");
    EXPECT_EQ(Game(id, "Dealer"), "N");
    EXPECT_EQ(Game(id, "Deal"), HandsPbn);
    EXPECT_EQ(Game(id, "South"), "s");
    EXPECT_EQ(Game(id, "West"), "w");
    EXPECT_EQ(Game(id, "North"), "n");
    EXPECT_EQ(Game(id, "East"), "e");
    EXPECT_EQ(Game(id, "Vulnerable"), "None");
    EXPECT_EQ(Game(id, "Contract"), "1NT");
    EXPECT_EQ(Game(id, "Declarer"), "N");
    EXPECT_EQ(Game(id, "Result"), "7");
    EXPECT_EQ(Game(id, "Score"), "90");
  }
  EXPECT_TRUE(messages.shown.empty());

  // Two deals, each in its own order: a tag the deal in hand already has begins the next.
  const std::string second = "md|1" + Hands + "|";
  const std::pair<std::string, std::string> twoDeals[] = {
      {deal + names + "sv|o|" + calls, "pn|s2,w2,n2,e2|" + second + "sv|b|" + calls},
      {names + deal + "sv|o|" + calls, second + "pn|s2,w2,n2,e2|" + calls + "sv|b|"},
      {"sv|o|" + deal + names + calls, "sv|b|pn|s2,w2,n2,e2|" + calls + second},
      {deal + names + heading + "sv|o|" + calls, "ah|Board 4|" + second + "sv|b|pn|s2,w2,n2,e2|" + calls},
  };
  for (const auto& [first, next] : twoDeals) {
    SCOPED_TRACE(first + next);
    Import(first + "\n" + next);
    id += 2;
    EXPECT_EQ(Deals(), id);
    EXPECT_EQ(Game(id - 1, "North"), "n");
    EXPECT_EQ(Game(id - 1, "Dealer"), "N");
    EXPECT_EQ(Game(id - 1, "Vulnerable"), "None");
    EXPECT_EQ(Game(id - 1, "Contract"), "1NT");
    EXPECT_EQ(Game(id - 1, "Declarer"), "N");
    EXPECT_EQ(Game(id, "North"), "n2");
    EXPECT_EQ(Game(id, "Dealer"), "S");
    EXPECT_EQ(Game(id, "Vulnerable"), "All");
    EXPECT_EQ(Game(id, "Contract"), "1NT");
    EXPECT_EQ(Game(id, "Declarer"), "S");
  }
  EXPECT_EQ(Game(id - 1, "Board"), "3");
  EXPECT_EQ(Game(id, "Board"), "4");
}

TEST_F(LinReaderTest, OtherTagNamesAreIgnored) {
  Import(OpenRoomBoard1 + "xyz|1|\nqx|c1|" + NorthDeals + "sv|o|Q|x|" + ThreeNoTrump + "a b|2||3|mc|8|\nqx|o2|" +
         NorthDeals + "zz|9|");
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_EQ(Deals(), 3);
  EXPECT_EQ(Game(1, "Result"), "10");
  EXPECT_EQ(Game(2, "Result"), "8");
  EXPECT_EQ(Game(2, "ScoreIMP"), "-10");
  EXPECT_EQ(Game(3, "Board"), "2");
  // nothing but each board's word that its date and scoring were not given
  EXPECT_EQ(db.CountRows("Data"), 6);
  for (const char* tag : {"Date", "Scoring"})
    EXPECT_EQ(db.Connection.Select("SELECT 1 FROM Data WHERE Key = ?", {AssumedValueKey(tag)}).Count(), 3) << tag;
}

TEST_F(LinReaderTest, PlayWithoutAFullAuction) {
  const struct {
    std::string text;
    std::string play;    // empty: not known
    std::string result;  // empty: not known
  } cases[] = {
      // The calls so far name the declarer, so the opening leader.
      {NorthDeals + "mb|1N|mb|p|pc|HQ|pc|H3|pc|H5|pc|HA|mc|7|", "E,HQ,H3,H5,HA,*", "7"},
      {"qx|o1|" + NorthDeals + "mb|p|mb|1S|pc|HQ|mc|9|", "S,HQ,-,-,-,*", "9"},
      // Without a bid the dealer's left-hand opponent leads.
      {NorthDeals + "pc|SA|pc|S2|pc|S3|pc|S4|", "E,SA,S2,S3,S4,*", ""},
      {NorthDeals + "mb|p|mc|9|", "", "9"},
  };
  int id = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Import(c.text);
    ++id;
    EXPECT_EQ(Unknown(id, "Play") ? "" : Game(id, "Play"), c.play);
    EXPECT_EQ(Unknown(id, "Result") ? "" : Game(id, "Result"), c.result);
    EXPECT_TRUE(Unknown(id, "Contract"));
    EXPECT_TRUE(Unknown(id, "Declarer"));
    EXPECT_TRUE(Unknown(id, "Score"));
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LinReaderTest, BadDataStopsTheReadingAndKeepsTheDealsBefore) {
  const struct {
    std::string text;
    std::string where;
  } cases[] = {
      {"md|7" + Hands + "|", "md|7SAKQ2HJT9DAK5CQJ9,S876H8765DQJ43C52,S543HAK43DT98CAK7,|"},
      {NorthDeals + ThreeNoTrump + "pc|X7|", "pc|X7|"},
      {NorthDeals + "mb||", "mb||"},
      {NorthDeals + "mb|1CPPP7|", "mb|1CPPP7|"},
      {"an|strong|", "an|strong|"},
      {"md|3SAKQ2HJT9DAK5CQJ9,S876H8765DQJ43C52,S543HAK43DT98C.K7,|", "md|3SAKQ2HJT9DAK5CQJ9,"},
  };
  LinFileName = "bad.lin";
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TBDB file(folder.File("bad" + IntToStr(++n) + ".sql"));
    messages.shown.clear();
    TImportReport report;
    ImportLin(Lines("vg|E,R1,I,1,2,A,0,B,0|\n" + OpenRoomBoard1 + "\nqx|c1|rh||" + c.text + "\nqx|o2|" + NorthDeals),
              file, "2024.03.01", rec, report);
    EXPECT_TRUE(messages.shown.empty()) << "the reader shows nothing";
    ASSERT_EQ(Told(report).size(), 1u);
    const std::string message = Told(report)[0];
    EXPECT_TRUE(message.starts_with("File:bad.lin\r\nThe reading stopped at LIN data it cannot read: "));
    EXPECT_NE(message.find(c.where), std::string::npos) << message;
    EXPECT_TRUE(message.ends_with("\r\n1 deal(s) read before it are kept.")) << message;
    EXPECT_EQ(file.CountRows("Game"), 1);
    EXPECT_EQ(file.GetDataValue("2", "Round", "<none>"), "<none>");  // nothing of the board in hand stays
  }
}

TEST_F(LinReaderTest, TextCutInsideAField) {
  Import(OpenRoomBoard1 + "\nqx|c1|" + NorthDeals + "mb|1N|mb|p|mb|3");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "File:\r\nThe LIN text ends inside a field, which is left out: mb|3|");
  EXPECT_EQ(Game(2, "Auction"), "N,1NT,Pass");
  // Blanks after the last bar are nothing.
  messages.shown.clear();
  Import(OpenRoomBoard1 + "  ");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LinReaderTest, MegabyteLines) {
  const std::string megabyte(1 << 20, 'x');
  Import(OpenRoomBoard1 + "nt|" + megabyte + "|");
  EXPECT_EQ(Data(1, "_Auction").size(), megabyte.size());
  EXPECT_TRUE(messages.shown.empty());

  // A megabyte of data the rules cannot read is shown cut short.
  Import(OpenRoomBoard1 + "\nqx|c1|md|7" + Hands + megabyte + "|\nqx|o2|" + NorthDeals);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_LT(messages.shown[0].size(), 400u);
  EXPECT_TRUE(messages.shown[0].ends_with("\r\n1 deal(s) read before it are kept."));
  EXPECT_EQ(Deals(), 2);
}

class RecordingProgress : public ProgressSink {
 public:
  void SetRange(int min, int max) override { range = {min, max}; }
  void SetPosition(int position) override { last = position; }
  void Show() override { shown = true; }
  void Hide() override { hidden = shown; }
  void ProcessEvents() override { ++pumps; }
  std::pair<int, int> range;
  int last = -1, pumps = 0;
  bool shown = false, hidden = false;
};

// Esc stops a long text within its one board, as the reading pumps the window's events, and the
// reading of a file says so.
TEST_F(LinReaderTest, EscStopsALongBoard) {
  struct EscGauge : ProgressSink {
    void ProcessEvents() override { EscPressed = true; }
  } gauge;
  SetImportProgress(&gauge);
  std::string calls = "mb|1C!|";
  for (int n = 0; n < 10000; ++n) calls += "an|n|";
  EXPECT_THROW(Import(NorthDeals + calls), ReadStopped);
  EscPressed = false;

  const std::string file = folder.File("esc.lin");
  std::ofstream(file) << NorthDeals + calls;
  EscPressed = true;  // before the reading: not the player's stop of this one
  {
    TBridgeINI bridgeFile(file);
    EXPECT_FALSE(bridgeFile.IsOpen());
    EXPECT_EQ(Told(bridgeFile.Report),
              std::vector<std::string>{"The conversion of this file was stopped (Esc), so no database was made: " +
                                       file});
  }
  SetImportProgress(nullptr);
  EscPressed = false;
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(fs::exists(folder.File("esc.sql")));
}

// Esc pressed while the board's end writes the explanations of a call that has a great many: the
// writing heeds it, and neither the deal nor a collection is made.
TEST_F(LinReaderTest, EscStopsTheWritingOfManyExplanations) {
  // Esc at the first events once the explanations are being written.
  struct EscWhileWriting : ProgressSink {
    explicit EscWhileWriting(const TBDB& file) : file(file) {}
    void ProcessEvents() override {
      if (file.IsOpen() && file.Connection.Select("SELECT 1 FROM Data WHERE Key = 'Note1'").Count() > 0) EscPressed = true;
    }
    const TBDB& file;
  } gauge(db);
  SetImportProgress(&gauge);
  const int explanations = 100000;
  std::string calls = "mb|1C!|";
  for (int n = 0; n < explanations; ++n) calls += "an|n|";
  EXPECT_THROW(Import(NorthDeals + calls + "mb|p|"), ReadStopped);
  EXPECT_TRUE(EscPressed);
  const long long written = db.Connection.Select("SELECT count(*) FROM Data WHERE Key LIKE 'Note%'").FieldAsInt("count(*)");
  EXPECT_GT(written, 0);
  EXPECT_LT(written, explanations);
  EXPECT_EQ(Deals(), 0);
  EscPressed = false;
  SetImportProgress(nullptr);
  EXPECT_TRUE(messages.shown.empty());
}

// The gauge follows the lines; the window's events run now and then, not at every one of many
// tiny boards.
TEST_F(LinReaderTest, ProgressFollowsTheLines) {
  RecordingProgress progress;
  SetImportProgress(&progress);
  Import(OpenRoomBoard1 + "\nqx|c1|" + NorthDeals + "\npg||");
  EXPECT_EQ(progress.range, std::make_pair(0, 2));
  EXPECT_EQ(progress.last, 2);
  EXPECT_TRUE(progress.hidden);

  const int boards = 2000;
  std::string tiny;
  for (int n = 1; n <= boards; ++n) tiny += "qx|o" + std::to_string(n) + "|" + NorthDeals + "\n";
  progress.pumps = 0;
  Import(tiny);
  SetImportProgress(nullptr);
  EXPECT_EQ(Deals(), 2 + boards);  // beside the first text's two
  EXPECT_GT(progress.pumps, 0);
  EXPECT_LT(progress.pumps, boards / 10);
}

// ---------------------------------------------------------------------------------------------
// Files of other programs

class LinFileTest : public LinReaderTest {
 protected:
  void SetUp() override {
    LinReaderTest::SetUp();
    if (!fs::is_directory(LinData)) GTEST_SKIP() << CorpusMissing(LinData);
  }
  // Reads the file as a bridge file would, into a database of its own.
  void ImportFile(const fs::path& file) {
    base = std::make_unique<TBDB>(folder.File(file.stem().string() + ".sql"));
    TImportReport report;
    ImportLinFile(file.string(), *base, LoadTextAsUtf8(file.string()), rec, report);
    TellReport(report);
  }
  std::string Game(int id, const std::string& column) const {
    TRowSet rows = base->Connection.Select("SELECT " + column + " FROM Game WHERE ID = ?", {(long long)id});
    return rows.Eof() ? "<no row>" : rows.Field(0);
  }
  std::string Data(int id, const std::string& key) const { return base->GetDataValue(IntToStr(id), key, "<none>"); }

  std::unique_ptr<TBDB> base;
};

TEST_F(LinFileTest, EveryFileConverts) {
  const std::map<std::string, int> deals = {
      {"42302.lin", 6},  {"42359.lin", 6},  {"42422.lin", 2},    {"43041.lin", 16}, {"43349.lin", 32},
      {"43785.lin", 30}, {"44563.lin", 0},  {"44803.lin", 32},   {"49683.lin", 30}, {"50871.lin", 1},
      {"51260.lin", 3},  {"52435.lin", 29}, {"example1.lin", 8},
  };
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(LinData)) {
    if (entry.path().extension() != ".lin") continue;
    SCOPED_TRACE(entry.path().string());
    ++files;
    ImportFile(entry.path());
    EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
    const auto known = deals.find(entry.path().filename().string());
    EXPECT_EQ(base->CountRows("Game"), known == deals.end() ? 1 : known->second);
    base.reset();
  }
  EXPECT_EQ(files, 65);
}

TEST_F(LinFileTest, VugraphMatch) {
  // Vugraph header, eight names, both rooms, lower-case cards, results of the list.
  ImportFile(LinData / "vugraph/42302.lin");
  EXPECT_EQ(Game(1, "Event"), "A 2015 Reisinger F1");
  EXPECT_EQ(Data(1, "Round"), "Round 9 of 9");
  EXPECT_EQ(Data(1, "TeamNS"), "Fleisher");
  EXPECT_EQ(Game(1, "Scoring"), "BAM");
  EXPECT_EQ(Game(1, "North"), "Auken");
  EXPECT_EQ(Game(1, "South"), "Welland");
  EXPECT_EQ(Game(2, "North"), "Cayne");
  EXPECT_EQ(Game(2, "West"), "Moss");
  EXPECT_EQ(Game(2, "Room"), "Closed");
  EXPECT_EQ(Game(1, "Board"), "25");
  EXPECT_EQ(Game(1, "Deal"), "N:AQJ85.A.JT4.8752 2.J75.K9762.Q643 KT643.T643.A8.J9 97.KQ982.Q53.AKT");
  EXPECT_EQ(Game(1, "Contract"), "4S");
  EXPECT_EQ(Game(1, "Declarer"), "N");
  EXPECT_EQ(Game(1, "Result"), "10");
  EXPECT_TRUE(Game(1, "Play").starts_with("E,C4,C9,CK,C5,D2,DA,DQ,D4,"));
  // The alert without explanation, and a claim after two cards of a trick.
  EXPECT_EQ(Game(4, "Auction"), "E,1D,Pass,\"2D $15\",2S,Pass,3S,3NT,4S,X,Pass,Pass,Pass");
  EXPECT_EQ(Game(4, "Contract"), "4SX");
  EXPECT_EQ(Game(6, "Contract"), "4D");
  EXPECT_EQ(Game(6, "Declarer"), "N");
  EXPECT_EQ(Game(6, "Result"), "7");
  EXPECT_EQ(Game(6, "Score"), "-150");
  EXPECT_TRUE(Game(6, "Play").ends_with(",S5,-,-,S8,*")) << Game(6, "Play");
  // Board 27: one down (-50) at one table, three down (-150) at the other.
  EXPECT_EQ(Game(6, "ScoreIMP"), "-3");
  EXPECT_EQ(Game(5, "ScoreIMP"), "3");
}

TEST_F(LinFileTest, ResultsListAgainstTheClaim) {
  ImportFile(LinData / "vugraph/44803.lin");
  // Board 1 claims six tricks after three while the results list says 3NT made.
  EXPECT_EQ(Game(1, "Contract"), "3NT");
  EXPECT_EQ(Game(1, "Declarer"), "E");
  EXPECT_EQ(Game(1, "Result"), "9");
  EXPECT_EQ(Game(1, "Score"), "-400");
  EXPECT_EQ(Game(1, "Auction"), "N,Pass,\"1NT $15\",\"2D =1=\",\"2H $15\",Pass,2NT,Pass,3NT,Pass,Pass,Pass");
  EXPECT_EQ(Data(1, "Note1"), "!h");
  EXPECT_EQ(Game(2, "Result"), "10");
  EXPECT_EQ(Game(2, "ScoreIMP"), "-1");
  EXPECT_EQ(Game(1, "ScoreIMP"), "1");
  EXPECT_EQ(Data(7, "_Auction"), "\"vugraphzep: 1 @c = Nat and unbalanced or 15-19 balanced\"");
}

TEST_F(LinFileTest, FileQuirks) {
  // Three hands, upper-case cards, a heading after the header.
  ImportFile(LinData / "vugraph/43041.lin");
  EXPECT_EQ(Game(1, "Deal"), "N:AK985.52.A8.AKJ4 Q6.AK964.T9643.6 T74.QJT.Q52.8752 J32.873.KJ7.QT93");
  EXPECT_EQ(Game(1, "Board"), "1");
  EXPECT_EQ(Game(1, "Event"), "2nd USBF Jr/Pro Charity Challenge Match");

  // The ten written "10", bare CR line ends among CR LF ones.
  ImportFile(LinData / "vugraph/43785.lin");
  EXPECT_EQ(base->CountRows("Game"), 30);
  EXPECT_EQ(base->Connection.Select("SELECT Count(*) FROM Game WHERE Play LIKE '%CT,HJ,%'").Field(0), "1");

  // A name with a comma.
  ImportFile(LinData / "vugraph/51260.lin");
  EXPECT_EQ(Game(1, "North"), "Høyland, S");
  EXPECT_EQ(Game(1, "East"), "Eriksen");
  EXPECT_EQ(Game(2, "South"), "Per");
  EXPECT_EQ(Game(2, "East"), "Olav");

  // The second vulnerability of a board replaces the first.
  ImportFile(LinData / "vugraph/50871.lin");
  EXPECT_EQ(Game(1, "Vulnerable"), "None");
  EXPECT_EQ(Game(1, "Room"), "Closed");

  // Hand records without auctions take their contracts from the results list; board 21 has one
  // table only.
  ImportFile(LinData / "vugraph/52435.lin");
  EXPECT_EQ(Game(1, "Contract"), "3C");
  EXPECT_EQ(Game(1, "Declarer"), "W");
  EXPECT_EQ(Game(1, "Result"), "10");
  EXPECT_EQ(Game(1, "Vulnerable"), "EW");
  EXPECT_EQ(Game(3, "Vulnerable"), "None");
  EXPECT_EQ(Game(11, "Board"), "21");
  EXPECT_EQ(Game(11, "Contract"), "1NT");
  EXPECT_EQ(Game(11, "Declarer"), "S");
  EXPECT_EQ(Game(11, "Result"), "6");

  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LinFileTest, SingleTableFiles) {
  ImportFile(LinData / "endplay/example1.lin");
  ASSERT_EQ(base->CountRows("Game"), 8);
  for (int id = 1; id <= 8; ++id) EXPECT_EQ(Game(id, "Board"), IntToStr(id));
  EXPECT_EQ(Game(1, "South"), "domtp");
  EXPECT_EQ(Game(1, "Auction"), "N,Pass,Pass,1H=1=,\"2H =2=\",Pass,4S=3=,5H=4=,Pass,Pass,Pass");
  EXPECT_EQ(Data(1, "Note2"), "Michaels -- 5+ !S; 9+ total points; forcing ");
  EXPECT_EQ(Game(1, "Contract"), "5H");
  EXPECT_EQ(Game(1, "Result"), "12");
  EXPECT_EQ(Game(3, "Contract"), "2H");
  EXPECT_EQ(Game(3, "Result"), "9");  // claimed
  EXPECT_EQ(Game(3, "Score"), "140");

  ImportFile(LinData / "bbo-tourney/myhands_3399598383.lin");
  EXPECT_EQ(Game(1, "South"), "jdr9999");
  EXPECT_EQ(Game(1, "West"), "sisse1745");
  EXPECT_EQ(Game(1, "North"), "jaak99");
  EXPECT_EQ(Game(1, "East"), "myriam1745");
  EXPECT_EQ(Game(1, "Auction"), "N,1H,\"2S $15\",Pass,2NT,3C,Pass,Pass,Pass");
  EXPECT_EQ(Game(1, "Contract"), "3C");
  EXPECT_EQ(Game(1, "Result"), "9");
  EXPECT_EQ(Game(1, "Score"), "110");
  EXPECT_EQ(Game(1, "Event"), "Single Game Download");

  const fs::path wronie = LinData / "bbo-tourney/wronie_9533";
  ImportFile(wronie / "28189366.lin");  // claim after nine tricks
  EXPECT_EQ(Game(1, "Contract"), "4S");
  EXPECT_EQ(Game(1, "Declarer"), "W");
  EXPECT_EQ(Game(1, "Result"), "9");
  EXPECT_EQ(Game(1, "Score"), "50");
  ImportFile(wronie / "28189391.lin");  // passed out
  EXPECT_EQ(Game(1, "Contract"), "Pass");
  EXPECT_EQ(Game(1, "Result"), "0");
  EXPECT_EQ(Game(1, "Score"), "0");
  ImportFile(wronie / "28189584.lin");  // not played
  EXPECT_TRUE(IsUnknownValue(Game(1, "Contract")));
  EXPECT_TRUE(IsUnknownValue(Game(1, "Result")));
  EXPECT_EQ(Game(1, "Board"), "6");
  EXPECT_EQ(Game(1, "North"), "yowisz");
}

using TGame = std::map<std::string, std::string>;

// The games of a PBN file: tag values, with the play section as "Play" in the form of the Play column.
std::vector<TGame> ReadExpectedGames(const fs::path& file) {
  std::vector<TGame> games;
  std::map<std::string, std::string> game;
  std::vector<std::string> tricks;
  bool inPlay = false;
  auto close = [&] {
    if (!tricks.empty()) {
      // Trailing tricks without a card are no part of the play.
      while (!tricks.empty() && tricks.back() == "-,-,-,-") tricks.pop_back();
      std::string play = game["Play"];
      for (const std::string& trick : tricks) play += "," + trick;
      game["Play"] = play + (tricks.size() < 13 ? ",*" : "");
    }
    if (!game.empty()) games.push_back(game);
    game.clear();
    tricks.clear();
    inPlay = false;
  };
  for (std::string line : LoadTextAsUtf8(file.string())) {
    if (line.empty()) {
      close();
    } else if (line[0] == '[') {
      const size_t quote = line.find('"');
      const std::string name = line.substr(1, line.find(' ') - 1);
      game[name] = line.substr(quote + 1, line.rfind('"') - quote - 1);
      inPlay = name == "Play";
    } else if (inPlay) {
      std::string trick;
      std::stringstream cards(line);
      for (std::string card; cards >> card;) trick += (trick.empty() ? "" : ",") + card;
      tricks.push_back(trick);
    }
  }
  close();
  return games;
}

TEST_F(LinFileTest, TourneyAgainstAnotherConverter) {
  const fs::path folderOf = LinData / "bbo-tourney/skyclub_2196";
  const std::vector<TGame> expected = ReadExpectedGames(folderOf / "expected_pbntools_output.pbn");
  ASSERT_EQ(expected.size(), 44u);
  for (const TGame& game : expected) {
    SCOPED_TRACE(game.at("DealId"));
    ImportFile(folderOf / game.at("DealId"));
    for (const char* tag : {"Board", "Dealer", "Vulnerable", "Deal", "Play"})
      EXPECT_EQ(Game(1, tag), game.at(tag)) << tag;
    // The other program names the service's robot, which the files list under a hidden name.
    for (const char* seat : {"North", "East", "South", "West"}) {
      if (game.at(seat) != "GiB") {
        EXPECT_EQ(Game(1, seat), game.at(seat)) << seat;
      }
    }
    if (game.contains("Contract")) {
      EXPECT_EQ(Game(1, "Contract"), game.at("Contract"));
      EXPECT_EQ(Game(1, "Declarer"), game.at("Declarer"));
      EXPECT_EQ(Game(1, "Result"), game.at("Result"));
    } else {
      EXPECT_TRUE(IsUnknownValue(Game(1, "Result")));  // the play stopped without a claim
    }
  }
}

TEST_F(LinFileTest, OpenedAsABridgeFile) {
  // The database is made beside the LIN file, so the file is read from a copy.
  const std::string copy = folder.File("Teams 2015-11-28.lin");
  fs::copy_file(LinData / "vugraph/42302.lin", copy);
  {
    TBridgeINI file(copy);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.CountRows("Game"), 6);
    EXPECT_EQ(file.GetGameField("1", "Date", ""), "2015.11.28");
    EXPECT_EQ(file.GetGameField("3", "Contract", ""), "3D");
    EXPECT_EQ(LinFileName, "Teams 2015-11-28.lin");
  }
  EXPECT_TRUE(fs::exists(folder.File("Teams 2015-11-28.sql")));
  EXPECT_TRUE(messages.shown.empty());

  // Without a date in its name a file's deals get the file's own date.
  const std::string undated = folder.File("match.LIN");
  std::ofstream(undated) << OpenRoomBoard1 << "\n";
  const std::string day = FormatPbnDate(FileDateOf(undated));
  TBridgeINI file(undated);
  EXPECT_EQ(file.GetGameField("1", "Date", ""), day);
  EXPECT_EQ(file.GetGameField("1", "Result", ""), "10");
}

// ---------------------------------------------------------------------------------------------
// One LIN record of a hand history or a hand-viewer link

// The spellings of "mb" calls, read by one rule from a file and from a link: "-" is no call, a value
// holding "PPP" a packed run, an "@" taken out, and an "an" explains the call read last.
const struct {
  std::string calls;
  std::string auction;
  std::string note1;  // empty: none looked at
} CallSpellings[] = {
    {"mb|1C|mb|-|mb|p|mb|p|mb|p|", "N,1C,Pass,Pass,Pass", ""},
    {"mb|-|mb|1C|mb|PPP|", "N,1C,Pass,Pass,Pass", ""},
    {"mb|1cpPp|", "N,1C,Pass,Pass,Pass", ""},
    {"mb|PPPP|", "N,Pass,Pass,Pass,Pass", ""},
    {"mb|1N@|mb|pass@|mb|p|mb|p|", "N,1NT,Pass,Pass,Pass", ""},
    {"mb|1c@|mb|p@|mb|d@|mb|R@|mb|P@|mb|p|mb|p|", "N,1C,Pass,X,XX,Pass,Pass,Pass", ""},
    {"mb|1S|mb|D|mb|r|mb|p|mb|P|mb|pass|", "N,1S,X,XX,Pass,Pass,Pass", ""},
    {"mb|1H|mb|-|an|five hearts|mb|p|mb|p|mb|p|", "N,1H=1=,Pass,Pass,Pass", "five hearts"},
    {"mb|1H|mb|p|an|nothing to say|mb|p|mb|p|", "N,1H,Pass=1=,Pass,Pass", "nothing to say"},
};

TEST_F(LinReaderTest, CallSpellingsReadAsFromALink) {
  int id = 0;
  for (const auto& c : CallSpellings) {
    SCOPED_TRACE(c.calls);
    Import(NorthDeals + c.calls);
    ++id;
    EXPECT_EQ(Game(id, "Auction"), c.auction);
    if (!c.note1.empty()) {
      EXPECT_EQ(Data(id, "Note1"), c.note1);
    }
  }
  EXPECT_TRUE(messages.shown.empty());
}

class LinRecordTest : public LinReaderTest {
 protected:
  void SetUp() override {
    LinReaderTest::SetUp();
    BridgeFile = std::make_unique<TBridgeINI>(folder.File("history.sql"));
  }
  // The record of deal 1 read and written, the record's declarer and tricks set as a result cell would.
  void Parse(const std::string& text, THand declarer = North, const std::string& result = "") {
    TFillRecord& deal = BridgeFile->DealRec;
    deal.DeclarerSeat = declarer;
    deal.Result = result;
    deal.ScoreValue = -1;
    TImportReport report;
    ParseLinRecord("1", text, report);
    BridgeFile->FlushGameRow("1", deal, true);
    TellReport(report);
  }
  std::string Stored(const std::string& column) const { return BridgeFile->GetGameField("1", column, "<none>"); }
  std::string StoredData(const std::string& key) const { return BridgeFile->GetDataValue("1", key, "<none>"); }
};

TEST_F(LinRecordTest, HandViewerLinkAgainstAnotherConverter) {
  if (!fs::is_directory(LinData)) GTEST_SKIP() << CorpusMissing(LinData);
  const std::string link = LoadTextAsUtf8((LinData / "handviewer/pbntools_deal1_link.txt").string()).at(0);
  const std::vector<TGame> expected = ReadExpectedGames(LinData / "handviewer/pbntools_deal1_expected.pbn");
  ASSERT_EQ(expected.size(), 1u);
  Parse(link, East);
  for (const char* tag : {"Board", "North", "East", "South", "West", "Dealer", "Vulnerable", "Deal"})
    EXPECT_EQ(Stored(tag), expected[0].at(tag)) << tag;
  EXPECT_EQ(Stored("Auction"), "E,2C,Pass,Pass,Pass");
  EXPECT_EQ(Stored("Play"), expected[0].at("Play"));
  EXPECT_EQ(BridgeFile->DealRec.Result, "7");
  EXPECT_EQ(Stored("Score"), "50");  // one down
}

TEST_F(LinRecordTest, HandHistoryCell) {
  if (!fs::is_directory(LinData)) GTEST_SKIP() << CorpusMissing(LinData);
  const auto lines = LoadTextAsUtf8((fs::path(VORTANIX_TESTDATA) / "html/bbo/myhands_hands_history.html").string());
  std::string cell;
  for (const std::string& line : lines)
    if (line.find("myhand=M-3399598383") != std::string::npos) cell = line;
  cell = cell.substr(cell.find("class=\"movie\">") + 14);
  cell = cell.substr(0, cell.find("</td>"));
  Parse(cell, North, "9");
  EXPECT_EQ(StoredData("Link"), "M-3399598383-1586231644");
  EXPECT_EQ(Stored("South"), "jdr9999");
  EXPECT_EQ(Stored("East"), "myriam1745");
  EXPECT_EQ(Stored("Board"), "1");
  EXPECT_EQ(Stored("Vulnerable"), "None");
  EXPECT_EQ(Stored("Auction"), "N,1H,\"2S $15\",Pass,2NT,3C,Pass,Pass,Pass");
  EXPECT_EQ(Stored("Score"), "110");
  EXPECT_TRUE(Stored("Play").starts_with("E,CT,C8,C4,CQ,H4,H2,H7,HA,"));
  EXPECT_EQ(BridgeFile->DealRec.ContractCode, MakeContract(3, club, 0));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LinRecordTest, CallsAndTheirNotes) {
  Parse("md|3" + Hands + "|mb|1C!|an|strong|mb|p|mb|1H!|mb|-|mb|PPP|nt|a comment|");
  EXPECT_EQ(Stored("Auction"), "N,1C=1=,Pass,\"1H $15\",Pass,Pass,Pass");
  EXPECT_EQ(StoredData("Note1"), "strong");
  EXPECT_EQ(StoredData("Note2"), "a comment");
  EXPECT_EQ(Stored("Play"), "<none>");
}

TEST_F(LinRecordTest, CallSpellingsReadAsFromAFile) {
  for (const auto& c : CallSpellings) {
    SCOPED_TRACE(c.calls);
    Parse(NorthDeals + c.calls);
    EXPECT_EQ(Stored("Auction"), c.auction);
    if (!c.note1.empty()) {
      EXPECT_EQ(StoredData("Note1"), c.note1);
    }
  }
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LinRecordTest, LastPairNeedsItsBar) {
  Parse("pn|s,w,n,e|md|3" + Hands + "|ah|Board 4");
  EXPECT_EQ(Stored("South"), "s");
  EXPECT_EQ(Stored("Board"), "<none>");
  Parse("pn|s,w,n,e|md|3" + Hands + "|bn|4|");
  EXPECT_EQ(Stored("Board"), "4");
}

TEST_F(LinRecordTest, VugraphHeaderAndTheScoreOnceTheVulnerabilityIsKnown) {
  TFillRecord& deal = BridgeFile->DealRec;
  deal.ContractCode = MakeContract(4, spade, 0);
  deal.DeclarerSeat = South;
  deal.Result = "10";
  deal.ScoreValue = -2;
  TImportReport report;
  ParseLinRecord("1", "vg|Cup,R2,P,1,8,Reds,0,Blues,0|md|3" + Hands + "|sv|b|", report);
  BridgeFile->FlushGameRow("1", deal, true);
  EXPECT_EQ(Stored("Event"), "Cup");
  EXPECT_EQ(Stored("Site"), "BBO");
  EXPECT_EQ(Stored("Scoring"), "MP");
  EXPECT_EQ(StoredData("Round"), "R2");
  EXPECT_EQ(StoredData("TeamEW"), "Blues");
  EXPECT_EQ(Stored("Vulnerable"), "All");
  EXPECT_EQ(Stored("Score"), "620");
}

TEST_F(LinRecordTest, UnknownTagsAreReportedAndPassedOver) {
  Parse("pn|s,w,n,e|zz|pc|SA|pc|S2|");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "Possible data problem: Key =zz; Value=pc; ID=1\npn\ns,w,n,e\nzz\npc\nSA\npc\nS2\n");
  EXPECT_EQ(BridgeFile->DealRec.PlayList, (std::vector<std::string>{"E", "SA", "S2", "-", "-", "*"}));

  // Many of them are the first one's message, naming how many were passed over.
  messages.shown.clear();
  std::string record = "pn|s,w,n,e|";
  for (int i = 0; i < 500; ++i) record += "zz|1|";
  Parse(record + "pc|SA|");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_TRUE(messages.shown[0].starts_with("Possible data problem: Key =zz; Value=1; ID=1\npn\n")) << messages.shown[0];
  EXPECT_TRUE(messages.shown[0].ends_with("...\n(500 unknown keys passed over)")) << messages.shown[0];
}

}  // namespace
