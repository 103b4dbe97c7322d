/*
 * Checks how TFillRecord turns the stored tag values of one deal into its derived fields, and how
 * it treats rows that are incomplete or broken. Most loading tests start from the tags of
 * GoodDeal, change a few, let FakeQuery answer with them as a one-row result and look at the
 * record after LoadFromDB. The plain tests further down set fields by hand and call one method at
 * a time. Some results depend on program-wide values such as EvalMethod, FixedPlayerName and
 * SeatToPlay, so these have to be set before the call that reads them, and the plain tests reset
 * what they changed.
 */
#include "core/deal_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "core/hand_seats.h"
#include "core/play_state.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "message_recorder.h"
#include "program_state_test.h"

namespace {

using TagValues = std::array<std::string, PBNKeyCount>;

// Board 1 of a world championship final: 5C by East making 12 tricks; the play's first two tricks.
TagValues GoodDeal() {
  // Tags not named here stay "?", which is how an unknown value is written. The score is left
  // unknown on purpose for the tests: a load then computes it and marks the record as modified,
  // unless a case supplies a score or takes away what the computation needs.
  TagValues tags;
  tags.fill("?");
  tags[tpID] = "7";
  tags[tpEvent] = "World Championship";
  tags[tpDate] = "2012.08.??";
  tags[tpBoard] = "1";
  tags[tpWest] = "Nystrom";
  tags[tpNorth] = "Balicki";
  tags[tpEast] = "Upmark";
  tags[tpSouth] = "Zmudzinski";
  tags[tpDealer] = "N";
  tags[tpVulnerable] = "None";
  // The letter names the first hand and the others follow clockwise, so this text gives West,
  // North, East, South. Suits run spades, hearts, diamonds, clubs. West has no spade, which is why
  // the text begins with a dot after the colon.
  tags[tpDeal] = "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4";
  tags[tpDeclarer] = "E";
  tags[tpContract] = "5C";
  tags[tpResult] = "12";
  tags[tpAuction] = "N,1NT,X,XX,4H,X,4S,4NT,X,5C,Pass,Pass,Pass";
  // The list starts with the opening leader, South, who sits to the left of declarer East. Both
  // tricks are written in the order South, West, North, East, so CK is East's card although West
  // led the second trick.
  tags[tpPlay] = "S,SQ,C3,S3,S9,C4,C7,C8,CK,*";
  tags[tpDDLead] = "X";  // a lead verdict, no card
  return tags;
}

// The database's record query, answered from tag values: the Game row with the auction column read
// as "Bids" (or nothing when the row is missing).
struct FakeQuery : TRowSet {
  explicit FakeQuery(const TagValues& tags, bool rowExists = true) : tags(tags), rowExists(rowExists) {}
  // The statement and its bound numbers are noted before the row is built, so a test can check
  // what was asked, and an empty list shows that no query was opened at all.
  void Open(const std::string& sql, const std::vector<long long>& params) {
    statements.push_back(sql);
    boundIds.push_back(params);
    std::vector<std::string> columns = {"ID"}, values = {tags[tpID]};
    // The ID is put in by hand above because the loop begins at the key after it. Going through
    // PBNKeyNames ties the column names to the tag keys.
    for (int key = tpEvent; key <= tpDDLead; ++key) {
      columns.push_back(PBNKeyNames[key]);
      values.push_back(tags[key]);
    }
    // The statement selects the cast auction in addition to all columns, so the row carries the
    // auction text a second time under this name.
    columns.push_back("Bids");
    values.push_back(tags[tpAuction]);
    TRowSet rows(columns);
    if (rowExists) rows.AddRow(values);
    // Only the row set part of the object is replaced. The tags and the noted statements live in
    // the derived part and survive. With rowExists false the columns are still there but no row
    // is.
    TRowSet::operator=(rows);
  }
  TagValues tags;
  bool rowExists;
  std::vector<std::string> statements;
  std::vector<std::vector<long long>> boundIds;
};

class DealRecordLoadTest : public ProgramStateTest {
 protected:
  // The result is not the validity of the deal: it is true when the load computed something the
  // caller should store, such as a missing score. Whether the deal itself is usable stands in
  // rec.Valid. A new query is made for every call, so one record can be loaded several times with
  // different rows.
  bool Load(TFillRecord& rec, const TagValues& tags, bool rowExists = true) {
    FakeQuery query(tags, rowExists);
    return rec.LoadFromDB(tags[tpID], query);
  }
  MessageRecorder messages;
};

// The ID arrives as text but must reach the query as a bound number: "7" becomes the parameter 7
// and the statement keeps its question mark.
TEST_F(DealRecordLoadTest, StatementsBindTheDealNumber) {
  TFillRecord rec;
  FakeQuery query(GoodDeal());
  rec.LoadFromDB("7", query);
  ASSERT_EQ(query.statements.size(), 1u);
  EXPECT_EQ(query.statements[0], "SELECT *, Cast(Auction as Blob) AS Bids From Game WHERE ID = ?");
  EXPECT_EQ(query.boundIds, (std::vector<std::vector<long long>>{{7}}));

  // The flag is set on the record already loaded once and decides whether the next statement joins
  // the player table.
  rec.HasPlayerTable = true;
  FakeQuery joined(GoodDeal());
  rec.LoadFromDB("7", joined);
  EXPECT_EQ(joined.statements[0],
            "SELECT *, Cast(Auction as Blob) AS Bids From Game INNER JOIN Player ON ID = IDNo WHERE ID = ?");

  // Text that merely starts with a number is refused as a whole. The exception has to come before
  // Open, which the empty statement list proves.
  FakeQuery hostile(GoodDeal());
  EXPECT_THROW(rec.LoadFromDB("7 OR 1=1", hostile), RangeError);
  EXPECT_TRUE(hostile.statements.empty());
}

TEST_F(DealRecordLoadTest, FullDealFillsEveryDerivedField) {
  TFillRecord rec;
  EXPECT_TRUE(Load(rec, GoodDeal())) << "the missing score is computed for the caller to store";
  ASSERT_TRUE(rec.Valid);
  EXPECT_EQ(rec.IDNumber, 7);
  // The names are ordered by seat from North clockwise, while the tags list West first.
  EXPECT_EQ(rec.PlayerNames, (tPlayerNames{"Balicki", "Upmark", "Zmudzinski", "Nystrom"}));
  // The scoring tag is "?" in this deal, so "IMP" is the value taken when none is known.
  EXPECT_EQ(rec.Scoring, "IMP");
  EXPECT_EQ(rec.DealerSeat, North);
  EXPECT_EQ(rec.DeclarerSeat, East);
  EXPECT_EQ(rec.RecordedDeclarer, East);
  EXPECT_EQ(rec.ContractCode, MakeContract(5, club, 0));
  EXPECT_EQ(rec.RecordedContract, rec.ContractCode);
  EXPECT_EQ(rec.Level, 5);
  EXPECT_EQ(rec.Trump, club);
  EXPECT_EQ(rec.Doubled, 0);
  EXPECT_EQ(rec.ResultTricks, 12);
  // Scores are seen from North-South. Five clubs is 5 x 20 = 100, the game bonus outside
  // vulnerability 300 and one overtrick 20, together 420, negative because East declares.
  EXPECT_EQ(rec.ScoreValue, -420);
  EXPECT_EQ(rec.Score, "-420");
  // The "+1" counts from the tricks the contract needs: 12 made against 5 + 6 = 11. The "!" marks
  // the suit letter that follows.
  EXPECT_EQ(rec.ContractText, "5!C E +1");
  // With no room given the code is 1; only the OpenRoom case below expects 0.
  EXPECT_EQ(rec.RoomCode, 1);
  EXPECT_EQ(rec.IsMP, 0);
  // The dealer's letter takes index 0 and the twelve calls follow, so the fifth-club bid, the
  // ninth call, stands at index 9.
  EXPECT_EQ(rec.AuctionList.size(), 13u);
  EXPECT_EQ(rec.AuctionList[9], "5C");

  EXPECT_EQ(rec.HandTexts[West], ".AQJ85.986.JT973");
  EXPECT_EQ(rec.HandTexts[South], "QJ752.T.AJT432.4");
  EXPECT_EQ(rec.CardMasks[West][spade], 0u);
  EXPECT_EQ(rec.CardCounts[South][diamond], 6);
  // Loading also deals the cards to the live hands shared by the program, and passes them the
  // trump suit, so a load changes more than the record.
  EXPECT_EQ(Seats[East]->Suits[club].Holding, rec.CardMasks[East][club]);
  EXPECT_EQ(Seats[East]->Trump, club);
  EXPECT_EQ(rec.SeatPoints[East], 17) << "16 high-card points and one for the fifth club";

  EXPECT_EQ(rec.PlayGrid[0][South], "SQ");
  EXPECT_EQ(rec.PlayGrid[1][East], "CK");
  // The closing star occupies the place of the next card, here the first place of the third trick.
  // Places after it hold "-".
  EXPECT_EQ(rec.PlayGrid[2][South], "*");
  EXPECT_EQ(rec.PlayGrid[2][West], "-");
  // The list keeps the leader's letter and the star around the eight cards, which makes ten items.
  EXPECT_EQ(rec.PlayList.size(), 10u);
}

struct LoadCase {
  const char* name;
  std::function<void(TagValues&)> change;
  std::function<void(const TFillRecord&)> check;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class DealRecordLoadCaseTest : public DealRecordLoadTest, public ::testing::WithParamInterface<LoadCase> {};

// The validity is asserted first because a record that was not accepted would make the case's own
// check meaningless. A case that needs an invalid deal belongs in BrokenDealTest.
TEST_P(DealRecordLoadCaseTest, Loads) {
  TagValues tags = GoodDeal();
  GetParam().change(tags);
  TFillRecord rec;
  Load(rec, tags);
  ASSERT_TRUE(rec.Valid);
  GetParam().check(rec);
}

INSTANTIATE_TEST_SUITE_P(
    Tags, DealRecordLoadCaseTest,
    ::testing::Values(
        LoadCase{"BoardFromId", [](TagValues& t) { t[tpBoard] = "?"; },
                 [](const TFillRecord& r) { EXPECT_EQ(r.Board, "7"); }},
        LoadCase{"DealerLetterAloneIsNoAuction", [](TagValues& t) { t[tpAuction] = "N,"; },
                 [](const TFillRecord& r) {
                   // A dealer without a single call gives an empty list, yet the stored tag keeps
                   // its text, so the row's own value is not lost.
                   EXPECT_TRUE(r.AuctionList.empty());
                   EXPECT_EQ(r.Tags[tpAuction], "N,");
                 }},
        LoadCase{"NoTrumpWrittenShort", [](TagValues& t) { t[tpContract] = "3NT"; },
                 [](const TFillRecord& r) {
                   // The shortened form goes into the named field and into the tag, so the two
                   // still agree when the record is written back.
                   EXPECT_EQ(r.Contract, "3N");
                   EXPECT_EQ(r.Tags[tpContract], "3N");
                   EXPECT_EQ(r.Trump, NT);
                   // Three no trump needs 9 tricks and the deal records 12, hence "+3".
                   EXPECT_EQ(r.ContractText, "3!N E +3");
                 }},
        LoadCase{"NoDeclarerNoTableGivesDealer", [](TagValues& t) { t[tpDeclarer] = "?"; },
                 [](const TFillRecord& r) { EXPECT_EQ(r.DeclarerSeat, North); }},
        // North-South make 4H from South's hand, East-West only 2S
        LoadCase{"NoDeclarerTakesTheTable",
                 [](TagValues& t) {
                   // The table has five characters for each hand in the order North, East, South,
                   // West, and in each group clubs, diamonds, hearts, spades, no trump. The "A" is
                   // the third character of South's group, so South takes ten tricks in hearts.
                   // North takes only nine there, so the four-heart game belongs to South.
                   t[tpDeclarer] = "";
                   t[tpOptTable] = "5595544484" "55A5533373";
                 },
                 [](const TFillRecord& r) {
                   EXPECT_EQ(r.DeclarerSeat, South);
                   EXPECT_EQ(r.DDTable[South][heart], 10);
                 }},
        LoadCase{"LeadBecomesThePlay",
                 [](TagValues& t) {
                   // A lead that is a card replaces an empty play, with the leader's letter put in
                   // front, and the lead field is then emptied. The "X" of the good deal is no
                   // card and leaves the play alone. The lead is not checked against the hand
                   // here: SK is East's card and is still laid at South's place.
                   t[tpPlay] = "";
                   t[tpDDLead] = "SK";
                 },
                 [](const TFillRecord& r) {
                   EXPECT_EQ(r.Play, "S,SK");
                   EXPECT_EQ(r.Lead, "");
                   EXPECT_EQ(r.PlayGrid[0][South], "SK");
                 }},
        LoadCase{"ScoreComputedWhenMissing",
                 [](TagValues& t) {
                   t[tpContract] = "4S";
                   t[tpDeclarer] = "S";
                   t[tpResult] = "10";
                 },
                 [](const TFillRecord& r) {
                   // Four spades made exactly is 4 x 30 = 120 plus the game bonus of 300. It is
                   // positive because South declares, and Modified tells that the score did not
                   // come from the row.
                   EXPECT_EQ(r.ScoreValue, 420);
                   EXPECT_EQ(r.Score, "420");
                   EXPECT_TRUE(r.Modified);
                   EXPECT_EQ(r.ContractText, "4!S S =");
                 }},
        LoadCase{"StoredScoreKept",
                 [](TagValues& t) {
                   t[tpScore] = "EW 420";
                   t[tpScoreIMP] = "NS -1.5";
                 },
                 [](const TFillRecord& r) {
                   // The side in the text gives the sign, while the text itself is kept as stored.
                   // Nothing was computed, so the record is not marked as modified.
                   EXPECT_EQ(r.ScoreValue, -420);
                   EXPECT_EQ(r.Score, "EW 420");
                   EXPECT_FALSE(r.Modified);
                   EXPECT_DOUBLE_EQ(r.IMPValue.value_or(0), -1.5);
                 }},
        // a score made up from a trick count that is not known would be stored as if it were real
        LoadCase{"NoScoreWithoutResult", [](TagValues& t) { t[tpResult] = "?"; },
                 [](const TFillRecord& r) {
                   EXPECT_EQ(r.ScoreValue, 0);
                   EXPECT_EQ(r.Score, "?");
                   EXPECT_FALSE(r.Modified);
                   // The result text depends on a known score, so a valid contract alone shows
                   // only "-".
                   EXPECT_EQ(r.ContractText, "-");
                 }},
        LoadCase{"NoScoreWithoutContract", [](TagValues& t) { t[tpContract] = ""; },
                 [](const TFillRecord& r) {
                   EXPECT_EQ(r.Score, "?");
                   EXPECT_FALSE(r.Modified);
                 }},
        LoadCase{"PassedOut", [](TagValues& t) { t[tpContract] = "Pass"; },
                 [](const TFillRecord& r) {
                   EXPECT_EQ(r.ContractCode, PassCode);
                   EXPECT_EQ(r.ContractText, "Pass out");
                   // Zero is the true score of a passed-out deal, so nothing is computed for
                   // storing.
                   EXPECT_EQ(r.ScoreValue, 0);
                   EXPECT_FALSE(r.Modified);
                 }},
        LoadCase{"Redoubled",
                 [](TagValues& t) {
                   t[tpContract] = "5CXX";
                   t[tpScore] = "EW 1000";
                 },
                 [](const TFillRecord& r) {
                   EXPECT_EQ(r.Doubled, 2);
                   EXPECT_EQ(r.Level, 5);
                   EXPECT_EQ(r.ContractText, "5!CXX E +1");
                 }},
        // the deal text names the dealer when the tag does not
        LoadCase{"DealerFromDealText", [](TagValues& t) { t[tpDealer] = "?"; },
                 [](const TFillRecord& r) { EXPECT_EQ(r.DealerSeat, West); }},
        LoadCase{"OpenRoom", [](TagValues& t) { t[tpRoom] = "Open"; },
                 [](const TFillRecord& r) { EXPECT_EQ(r.RoomCode, 0); }},
        LoadCase{"MatchpointPercentage",
                 [](TagValues& t) {
                   t[tpScoring] = "MP;Pairs";
                   t[tpScorePct] = "EW 45%";
                 },
                 [](const TFillRecord& r) {
                   EXPECT_EQ(r.IsMP, 1);
                   // The percentage is kept for North-South, so 45 for East-West becomes 100 - 45
                   // = 55.
                   EXPECT_DOUBLE_EQ(r.PercentNS.value_or(0), 55);
                 }},
        LoadCase{"MatchpointsWithoutPercentage",
                 [](TagValues& t) {
                   t[tpScoring] = "MatchPoints";
                   t[tpScoreMP] = "NS 62.5";
                 },
                 [](const TFillRecord& r) { EXPECT_DOUBLE_EQ(r.PercentNS.value_or(0), 62.5); }},
        LoadCase{"TableOfOtherLengthIsDropped", [](TagValues& t) { t[tpOptTable] = "77667775576677566775X"; },
                 [](const TFillRecord& r) {
                   // The text has 21 characters where a table has 20. The load empties the text
                   // and leaves a cleared table, so no tricks are read from shifted positions.
                   EXPECT_EQ(r.OptimumResultTable, "");
                   EXPECT_EQ(r.DDTable[North][club], 0);
                 }},
        LoadCase{"Par",
                 [](TagValues& t) {
                   t[tpOptResult] = "4S-NS+1";
                   t[tpOptScore] = "NS 450";
                 },
                 [](const TFillRecord& r) {
                   EXPECT_EQ(r.ParText, "4!S-NS+1");
                   EXPECT_EQ(r.ParContract, MakeContract(4, spade, 0));
                   // Four spades needs 10 tricks and the "+1" makes it 11. The text names only the
                   // side, so the declarer has to be chosen between the two partners.
                   EXPECT_EQ(r.ParTricks, 11);
                   EXPECT_EQ(r.ParScore, 450);
                   EXPECT_EQ(r.ParDeclarer, South) << "11 points by the shown count against North's 10";
                 }},
        // an illegal call stays in the auction, which the deal's validity does not depend on
        LoadCase{"IllegalCall", [](TagValues& t) { t[tpAuction] = "N,1NT,8Z,Pass"; },
                 [](const TFillRecord& r) { EXPECT_EQ(r.AuctionList[2], "8Z"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A deal whose text cannot be a deal loads as invalid, and the cards and the play of the deal loaded
// before do not stay behind.
struct BrokenDeal {
  const char* name;
  const char* deal;
  bool formRefused;  // the masks stay cleared
};
void PrintTo(const BrokenDeal& c, std::ostream* os) { *os << c.name << " \"" << c.deal << '"'; }

class BrokenDealTest : public DealRecordLoadTest, public ::testing::WithParamInterface<BrokenDeal> {};

// The record is loaded twice, first with a valid deal and then with the broken one, because a
// fresh record could not show whether old cards or plays are left behind.
TEST_P(BrokenDealTest, LoadsAsInvalid) {
  // The two clubs are exchanged because several broken texts still parse to much the same cards as
  // the good deal. Without the difference, equal masks would not tell whether the old ones had
  // simply stayed.
  TagValues before = GoodDeal();  // West's C3 and South's C4 change hands
  before[tpDeal] = "W:.AQJ85.986.JT974 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.3";
  TFillRecord rec;
  Load(rec, before);
  ASSERT_TRUE(rec.Valid);
  const DealHoldings good = rec.CardMasks;

  TagValues tags = GoodDeal();
  tags[tpID] = "8";
  tags[tpDeal] = GetParam().deal;
  tags[tpNorth] = "Someone Else";
  EXPECT_FALSE(Load(rec, tags));
  EXPECT_FALSE(rec.Valid);
  EXPECT_EQ(rec.North, "Someone Else") << "the row's tags are read";
  EXPECT_NE(rec.CardMasks, good);
  if (GetParam().formRefused) {
    EXPECT_EQ(rec.CardMasks, DealHoldings{});
    EXPECT_EQ(rec.HandTexts, (std::array<std::string, 4>{}));
  }
  // The broken row brings a play of its own, so the empty grid shows both that the old play was
  // cleared and that the new one was not laid out.
  for (const auto& trick : rec.PlayGrid)
    for (const std::string& card : trick) EXPECT_EQ(card, "-");
  EXPECT_TRUE(rec.PlayList.empty());
}

// The last value separates two stages. With true, the form of the text is already refused (too
// short, no seat letter, a blank after the colon, a character that cannot be in a hand) and no
// hand is read. With false, the text is split into hands and only the check of the cards finds the
// deal impossible, so some masks may be filled.
INSTANTIATE_TEST_SUITE_P(
    Deals, BrokenDealTest,
    ::testing::Values(
        BrokenDeal{"FiftyOneCards", "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.", true},
        // the fourteenth card of the last hand was never read before, so the deal passed as complete
        BrokenDeal{"FiftyThreeCards", "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.43",
                   false},
        // CQ with North and with East, CK with nobody: the masks added as numbers still make a full suit
        BrokenDeal{"CardTwiceOneMissing", "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AQ652 QJ752.T.AJT432.4",
                   false},
        BrokenDeal{"CardTwiceInOneHand", "W:.AQJ85.986.JT973 A8643.97642.Q.88 KT9.K3.K75.AK652 QJ752.T.AJT432.4",
                   false},
        // South's C4 moved to West: 52 different cards, but 14 and 12 in two hands
        BrokenDeal{"HandOfFourteen", "W:.AQJ85.986.JT9743 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.",
                   false},
        // two blanks move on two seats: North's hand goes to East and East has none of its own
        BrokenDeal{"TwoBlanks", "W:.AQJ85.986.JT973  A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4", false},
        BrokenDeal{"TooShort", "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432", true},
        BrokenDeal{"BlankAfterColon", "W: .AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4",
                   true},
        BrokenDeal{"NoSeatLetter", "X:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4", true},
        BrokenDeal{"NotAKnownDeal", "?", true},
        BrokenDeal{"SignInAHand", "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.+", true},
        BrokenDeal{"LowerCaseRanks", "W:.aqj85.986.jt973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4",
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// The first load leaves cards, a play and the modified mark in the record, so the second one has
// to clear all three when the query returns no row.
TEST_F(DealRecordLoadTest, MissingRowLoadsAsInvalid) {
  TFillRecord rec;
  Load(rec, GoodDeal());
  EXPECT_FALSE(Load(rec, GoodDeal(), false));
  EXPECT_FALSE(rec.Valid);
  EXPECT_FALSE(rec.Modified);
  EXPECT_EQ(rec.CardMasks, DealHoldings{});
  EXPECT_EQ(rec.PlayGrid[0][South], "-");
}

// A par text gives contract, side and result. The tricks are level + 6 plus the result: "3NX-EW-2"
// gives 3 + 6 - 2 = 7, and without a result the contract is just made, so "2C-NS" gives 8. A
// single seat letter names the declarer directly; for a side, the partner with more points is
// taken.
TEST_F(DealRecordLoadTest, ParTexts) {
  struct Case {
    const char* result;
    ContractCode contract;
    int tricks;
    THand declarer;
  };
  // Shown points North 10, East 17, South 11, West 10; by high-card points North and South hold 8
  // each, North two clubs and five spades, South one club, five spades and six diamonds.
  const Case cases[] = {
      {"3NX-EW-2", MakeContract(3, NT, 1), 7, East},
      {"5DX-W-1", MakeContract(5, diamond, 1), 10, West},
      {"2C-NS", MakeContract(2, club, 0), 8, South},
  };
  // These hold only when both partners have 8 points, so the length in the trump suit decides: six
  // diamonds against one for South, two clubs against one for North. With five spades each, or in
  // no trump, the seat written first is taken, which is why "SN" gives South.
  const Case equalPoints[] = {
      {"5D-NS", MakeContract(5, diamond, 0), 11, South},  // the longer in the trump suit
      {"3C-NS", MakeContract(3, club, 0), 9, North},
      {"4S-NS", MakeContract(4, spade, 0), 10, North},  // equally long: the first named
      {"3N-SN", MakeContract(3, NT, 0), 9, South},
  };
  const auto loadPar = [&](const Case& c) {
    TagValues tags = GoodDeal();
    tags[tpOptResult] = c.result;
    TFillRecord rec;
    Load(rec, tags);
    EXPECT_EQ(rec.ParContract, c.contract) << c.result;
    EXPECT_EQ(rec.ParTricks, c.tricks) << c.result;
    EXPECT_EQ(rec.ParDeclarer, c.declarer) << c.result;
  };
  for (const Case& c : cases) loadPar(c);
  // The points are worked out during the load with the method in force, so the switch must come
  // before the second group and after the first.
  EvalMethod = evHCP;
  for (const Case& c : equalPoints) loadPar(c);
  EXPECT_TRUE(messages.shown.empty());

  TagValues tags = GoodDeal();
  tags[tpOptResult] = "1CX-N-20";
  TFillRecord rec;
  Load(rec, tags);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Error: 1CX-N-20"}));
  // An impossible result is reported once but still calculated: 1 + 6 - 20 = -13. Users of
  // ParTricks therefore cannot count on a range of 0 to 13.
  EXPECT_EQ(rec.ParTricks, -13);

  // The same record is used again, so this also shows that the par of the load before is cleared,
  // down to PassCode and North as declarer.
  tags[tpOptResult] = "Pa";  // too short to be a par
  Load(rec, tags);
  EXPECT_EQ(rec.ParText, "");
  EXPECT_EQ(rec.OptimumResult, "");
  EXPECT_EQ(rec.ParContract, PassCode);
  EXPECT_EQ(rec.ParDeclarer, North);
}

// The tags and the named fields are two copies of the same values that are not linked.
// CopyTagsToFields and FieldsToTags have to be called to bring one in line with the other.
TEST(DealRecordFields, TagsAndNamedFieldsMirrorEachOther) {
  TFillRecord rec;
  EXPECT_EQ(rec.Tags[tpEvent], "?");
  EXPECT_EQ(rec.Tags[tpDDLead], "?");
  EXPECT_EQ(rec.Tags[tpID], "");
  EXPECT_EQ(rec.SameDealKey, "xxx");
  // Every tag gets its own number as text, so a field filled from the wrong tag shows up as a
  // wrong number. The tags that are read as numbers or codes get real values afterwards, the ID
  // above all, because an unreadable one throws.
  for (int key = tpID; key <= tpDDLead; ++key) rec.Tags[key] = "v" + std::to_string(key);
  rec.Tags[tpID] = "12";
  rec.Tags[tpResult] = "9";
  rec.Tags[tpVulnerable] = "EW";
  rec.Tags[tpHeading] = "heading";
  rec.CopyTagsToFields();
  EXPECT_EQ(rec.Event, "v2");
  EXPECT_EQ(rec.ScorePercentage, "v23");
  EXPECT_EQ(rec.OptimumResultTable, "v27");
  EXPECT_EQ(rec.Lead, "v28");
  EXPECT_EQ(rec.IDNumber, 12);
  EXPECT_EQ(rec.ResultTricks, 9);
  EXPECT_EQ(rec.VulCode, TVul::E_W);
  EXPECT_EQ(rec.PlayerNames, (tPlayerNames{"v7", "v8", "v9", "v6"}));

  // An unreadable result quietly becomes 0, unlike an unreadable ID further down. A ResultTricks
  // of 0 can therefore mean no tricks or an unknown result, and only the text tells which.
  rec.Tags[tpResult] = "nine";
  rec.CopyTagsToFields();
  EXPECT_EQ(rec.ResultTricks, 0);

  rec.West = "changed";
  // These two tags are set directly, and writing the fields back must not wipe them.
  rec.Tags[tpInc] = "inc";
  rec.FieldsToTags();
  EXPECT_EQ(rec.Tags[tpWest], "changed");
  EXPECT_EQ(rec.Tags[tpInc], "inc");
  EXPECT_EQ(rec.Tags[tpHeading], "heading");

  rec.Tags[tpID] = "twelve";
  EXPECT_THROW(rec.CopyTagsToFields(), RangeError);

  // After a reset the two copies differ: tags return to "?" while the named fields become empty.
  rec.Reset();
  EXPECT_EQ(rec.Tags[tpWest], "?");
  EXPECT_EQ(rec.West, "");
}

TEST(DealRecordScores, MatchpointScorings) {
  // Only the text before the first semicolon counts, and it must match in case: "MP;Pairs" is
  // matchpoints, "Pairs;MP" and "mp" are not.
  const std::pair<const char*, bool> cases[] = {
      {"MatchPoints", true}, {"MP", true},  {"MP;Pairs", true}, {"MatchPoints;x", true}, {"IMP", false},
      {"Cross-IMPs", false}, {"mp", false}, {"Pairs;MP", false}, {"", false}};
  TFillRecord rec;
  for (const auto& [scoring, mp] : cases) {
    rec.Scoring = scoring;
    EXPECT_EQ(rec.IsMatchPoints(), mp) << scoring;
  }
}

TEST(DealRecordScores, SideScoreTexts) {
  // "EW" turns the sign, but only in capitals, so "ew 50" stays positive. Reading stops at the
  // first character that is not part of a number with a decimal point: "1,5" gives 1, and text
  // without a number gives 0.
  const std::pair<const char*, double> values[] = {
      {"NS 420", 420}, {"EW 420", -420}, {"420", 420}, {"", 0}, {"EW 1,5", -1}, {"ew 50", 50}, {"NS x", 0},
      {"NS +90", 90}};
  TFillRecord rec;
  for (const auto& [text, value] : values) EXPECT_DOUBLE_EQ(rec.SideScoreValue(text), value) << text;
  // Halves are rounded to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(rec.SideScoreInt("NS 2.5"), 2);
  EXPECT_EQ(rec.SideScoreInt("NS 3.5"), 4);
  // a number no deal scores is no score
  EXPECT_EQ(rec.SideScoreInt("NS 3000000000"), 0);

  // For East-West the value is taken from 100, so even "EW 0" means 100 for North-South. Text
  // without a side counts as North-South's own percentage.
  const std::pair<const char*, double> percents[] = {
      {"EW 45%", 55}, {"EW 0", 100}, {"NS 62.5", 62.5}, {"NS 0", 0}, {"40", 40}};
  for (const auto& [text, value] : percents) EXPECT_DOUBLE_EQ(rec.PercentForNS(text), value) << text;
}

TEST(DealRecordScores, ContractResultTexts) {
  struct Case {
    ContractCode code;
    const char* score;
    int tricks;
    THand declarer;
    const char* text;
  };
  // The score text decides how much is shown: "?" gives only "-", "0" gives the contract without
  // declarer or result, and another score gives all of it. A pass is handled before that and needs
  // no score.
  const Case cases[] = {
      {MakeContract(4, spade, 0), "NS 450", 11, North, "4!S N +1"},
      {MakeContract(3, NT, 0), "EW -200", 7, West, "3!N W -2"},
      {MakeContract(3, NT, 1), "NS 550", 9, South, "3!NX S ="},
      {MakeContract(7, NT, 2), "NS 2980", 13, North, "7!NXX N ="},
      {MakeContract(4, heart, 0), "0", 10, East, "4!H"},
      {MakeContract(4, heart, 0), "?", 10, East, "-"},
      {PassCode, "?", 0, North, "Pass out"},
      {NoBidCode, "NS 50", 0, North, "-"},
      {EmptyCallCode, "NS 50", 0, North, "-"},
      // a score without its tricks: the contract and declarer, never a result of no tricks
      {MakeContract(4, heart, 0), "NS 50", -1, West, "4!H W"},
  };
  TFillRecord rec;
  for (const Case& c : cases) {
    rec.Score = c.score;
    // A negative count in the table stands for an unknown result. It is written as "?" with 0
    // tricks, the same state that loading an unreadable result leaves, so the method has to look
    // at the text to avoid showing a contract ten down.
    rec.Result = c.tricks < 0 ? "?" : std::to_string(c.tricks);
    rec.ResultTricks = std::max(c.tricks, 0);
    rec.DeclarerSeat = c.declarer;
    EXPECT_EQ(rec.ContractResultText(c.code), c.text) << c.text;
  }
}

TEST(DealRecordSeats, SeatsFromWordsAndTheFixedPlayer) {
  EXPECT_EQ(TFillRecord::SeatFromWord("east"), East);
  EXPECT_EQ(TFillRecord::SeatFromWord("WEST"), West);
  // A word that names no seat gives South.
  EXPECT_EQ(TFillRecord::SeatFromWord("Nord"), South);
  TFillRecord rec;
  rec.PlayerNames = {"Ann", "Bob", "Cid", "Dee"};
  // Player names are compared without regard to case, and the position in the list is the seat, so
  // the second name sits East.
  FixedPlayerName = "bob";
  EXPECT_EQ(rec.FixedPlayerSeat(), East);
  // A bare seat word is accepted here, whereas FindFixedSeat below does not take it.
  FixedPlayerName = "North";
  EXPECT_EQ(rec.FixedPlayerSeat(), North);
  FixedPlayerName = "Eve";
  EXPECT_EQ(rec.FixedPlayerSeat(), South);
  FixedPlayerName = "**East**";
  EXPECT_EQ(rec.FixedPlayerSeat(), East);
  // the declarer's seat; South when the deal was passed out
  FixedPlayerName = DeclarerFixedName;
  rec.ContractCode = Bid4H;
  rec.DeclarerSeat = West;
  EXPECT_EQ(rec.FixedPlayerSeat(), West);
  rec.ContractCode = PassCode;
  EXPECT_EQ(rec.FixedPlayerSeat(), South);
  ResetProgramValues();
}

TEST(DealRecordSeats, TheFixedSeatOfADeal) {
  // One name looks like the beginning of a seat form, to show that it is still found as a player.
  // Another appears twice in different case: the search goes from North, so "ANN" gives North and
  // not West.
  const tPlayerNames names = {"Ann", "**Sam", "Bob", "ann"};
  const struct {
    std::string fixed;
    bool found;
    THand seat;
    THand declarer = South;  // of the deal
  } cases[] = {
      {"", false, South},         {"**East**", true, East}, {"**south**", true, South},
      {"**West", false, South},   {"**Sam", true, East},    {"**Sam**", false, South},  // only a whole seat form is a seat
      {"bob", true, South},       {"ANN", true, North},     {"Eve", false, South},
      {"**", false, South},       {"North", false, South},  // a seat word is no player
      {"**Declarer**", true, East, East}, {"**declarer**", true, West, West},
  };
  for (const auto& c : cases) {
    FixedPlayerName = c.fixed;
    // The seat starts as North so that the South expected when nothing is found must have been
    // written by the call. The return value is the only way to tell that South from a real one.
    THand seat = North;
    EXPECT_EQ(FindFixedSeat(names, seat, c.declarer), c.found) << c.fixed;
    EXPECT_EQ(seat, c.seat) << c.fixed;
  }
  ResetProgramValues();
}

TEST(DealRecordTable, TrickCountsOfTheStoredTable) {
  TFillRecord rec;
  // Position is hand x 5 + strain, hands from North clockwise and strains from clubs to no trump:
  // East in no trump is 1 x 5 + 4 = 9. "A" to "D" stand for 10 to 13; small letters and other
  // signs give -1.
  rec.OptimumResultTable = "0123456789ABCDa?----";
  EXPECT_EQ(rec.DDTricksFromText(North, club), 0);
  EXPECT_EQ(rec.DDTricksFromText(East, NT), 9);
  EXPECT_EQ(rec.DDTricksFromText(South, spade), 13);  // "D"
  EXPECT_EQ(rec.DDTricksFromText(South, NT), -1);     // "a"
  rec.DDTableFromText();
  EXPECT_EQ(rec.DDTable[South][club], 10);
  EXPECT_EQ(rec.DDTable[West][NT], -1);

  rec.OptimumResultTable = "012";  // the table of another length stays as it was
  rec.DDTableFromText();
  EXPECT_EQ(rec.DDTable[South][club], 10);
  // The length is checked before the position, so even North's clubs, whose character is present,
  // gives -1. DDTable still holds the old values at this point, so the two can disagree.
  EXPECT_EQ(rec.DDTricksFromText(North, club), -1);

  THand best;
  rec.DDTable[North][heart] = 9;
  rec.DDTable[South][heart] = 9;
  EXPECT_EQ(rec.SideDDTricks(South, heart, best), 9);
  EXPECT_EQ(best, South) << "the partner only when it takes more";
  rec.DDTable[North][heart] = 10;
  EXPECT_EQ(rec.SideDDTricks(South, heart, best), 10);
  EXPECT_EQ(best, North);
  rec.ClearDDTable();
  // A cleared table holds 0, not the -1 of an unreadable entry, so it looks the same as a table of
  // no tricks.
  EXPECT_EQ(rec.DDTable[North][heart], 0);
}

TEST(DealRecordPlayState, DefendersOnPlay) {
  TFillRecord rec;
  // With East declaring, West is dummy, so either of these two seats counts as the declarer's side
  // and the other pair defends.
  rec.DeclarerSeat = East;
  SeatToPlay = South;
  EXPECT_TRUE(rec.DefendersOnPlay());
  SeatToPlay = West;
  EXPECT_FALSE(rec.DefendersOnPlay());
  ResetPlayState();
}

}  // namespace
