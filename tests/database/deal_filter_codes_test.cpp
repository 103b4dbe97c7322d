// The filter-code letters of loaded deals, from the fixed player's seat.
#include "database/statistics/deal_filter_codes.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "database/deal_database.h"
#include "database/statistics/dd_bidding_verdict.h"
#include "message_recorder.h"
#include "program_state_test.h"
#include "temp_folder.h"

namespace {

using Tags = std::map<std::string, std::string>;

// North opens 1H, East overcalls 2S and makes nine tricks. South holds K-Q-J-5 of spades,
// K-8-4 of hearts and 10-9-3 of diamonds.
Tags ClubDeal() {
  // The hands run clockwise from North, so the third is South's. The score fits the play: nine
  // tricks in two spades, not vulnerable, give 60 for the bid, 50 for the part score and 30 for
  // the overtrick, 140 in all.
  return {{"Event", "Club"},
          {"Board", "1"},
          {"Dealer", "N"},
          {"Vulnerable", "None"},
          {"Deal", "N:AT98.AQJ.AKQ.AKQ 764.T976.J87.JT9 KQJ5.K84.T93.762 32.532.6542.8543"},
          {"Declarer", "E"},
          {"Contract", "2S"},
          {"Result", "9"},
          {"Auction", "N,1H,2S,Pass,Pass,Pass"},
          {"Scoring", "IMP"},
          {"Score", "EW 140"},
          {"ScoreIMP", "-3"}};
}

struct CodesCase {
  const char* what;
  Tags changes;  // tags of ClubDeal replaced; an empty value removes the tag
  // Only the letters a case is about; the others go unchecked, so a change elsewhere does not
  // break every case.
  std::vector<std::pair<tFilterCode, char>> expected;
};

class DealFilterCodesTest : public ProgramStateTest {
 protected:
  // The codes of ClubDeal with changes, loaded as deal id and seen from fixed.
  TFillRecord Codes(int id, const Tags& changes, THand fixed = South) {
    Tags tags = ClubDeal();
    // Overwrites tags of the basic deal or adds new ones such as Play. An empty value stays in the
    // map here and is skipped when the tags are stored.
    for (const auto& [key, value] : changes) tags[key] = value;
    TFillRecord rec;
    for (const auto& [key, value] : tags)
      if (!value.empty()) db.SetTag(std::to_string(id), key, value, rec);
    db.FlushGameRow(std::to_string(id), rec, true);
    // A second, empty record is filled from the database, so the codes rest on what was really
    // stored and not on leftovers of writing.
    TFillRecord loaded;
    db.LoadDeal(std::to_string(id), loaded, false);
    // Has to be set before the codes are computed, since many of them depend on whose seat the
    // deal is seen from.
    loaded.FixedSeat = fixed;
    ComputeFilterCodes(loaded);
    return loaded;
  }
  TempFolder folder;
  MessageRecorder messages;
  // Built from folder, which must therefore be declared above it; it is also closed before the
  // folder is removed.
  TBDB db{folder.File("codes.sql")};
};

TEST_F(DealFilterCodesTest, OvercalledPartScoreFromSouth) {
  const TFillRecord rec = Codes(1, {});
  // The first 22 letters are compared in one piece, which pins their order as well as their
  // values. The letter for the IMPs lies outside that piece and is checked by name.
  EXPECT_EQ(rec.FilterCodes.substr(0, 22), "AABAAAAD--BDAAAEDEDCBC");
  EXPECT_EQ(rec.FilterCodes[tfcIMPtable], 'J');
  EXPECT_EQ(rec.FilterCodes.size(), size_t(FilterCodeCount));
  // These places are expected to keep the dash after the computation, even for a complete deal.
  for (tFilterCode never : {tfcPartners, tfcOpponents, tfcAuction, tfcPass, tfcPrior, tfcLater})
    EXPECT_EQ(rec.FilterCodes[never], '-');
}

TEST_F(DealFilterCodesTest, CodesFollowTheDeal) {
  // Each entry changes the basic deal just enough to move the letters it lists. A fraction of IMPs
  // does not shift the letter here: -3.7 gives the same J as -3 in the unchanged deal. Where a
  // lead is tested, Play names the leader and the card, so "S,SK" is South's king of spades.
  const CodesCase cases[] = {
      {"a cue bid doubled by me",
       {{"Auction", "N,1H,2H,X,Pass,Pass,Pass"}, {"Contract", "2HX"}, {"Result", "8"}},
       {{tfcPGS, 'B'}, {tfcOCType, 'H'}, {tfcDbl, 'B'}, {tfcMade, 'A'}, {tfcResult, 'D'}}},
      {"a two-diamond overcall doubled by me",
       {{"Auction", "N,1H,2D,X,Pass,Pass,Pass"}, {"Contract", "2DX"}, {"Result", "7"}},
       {{tfcPGS, 'A'}, {tfcOCType, 'B'}, {tfcDbl, 'B'}, {tfcMade, 'B'}, {tfcResult, 'C'}}},
      {"a penalty double left in",
       {{"Auction", "N,1H,X,Pass,Pass,Pass"}, {"Contract", "1HX"}, {"Declarer", "N"}, {"Result", "7"}},
       {{tfcOCType, 'L'}, {tfcOC, 'D'}, {tfcOCDec, 'A'}, {tfcDbl, 'D'}, {tfcDeclarer, 'A'}, {tfcFinalDec, 'C'}}},
      {"a redoubled one-level game",
       {{"Auction", "N,1H,X,XX,Pass,Pass,Pass"}, {"Contract", "1HXX"}, {"Declarer", "N"}, {"Result", "7"}},
       {{tfcPGS, 'B'}, {tfcOCType, 'L'}}},
      {"a jump overcall in no trump from the balancing seat",
       {{"Auction", "N,1H,Pass,Pass,2NT,Pass,Pass,Pass"}, {"Declarer", "W"}, {"Contract", "2NT"},
        {"Play", "N,SA"}},
       {{tfcOC, 'C'}, {tfcOCType, 'F'}, {tfcSeat, 'B'}, {tfcOCDec, 'B'}, {tfcContract, 'D'}, {tfcLeadSuit, 'A'},
        {tfcLeadType, 'E'}}},
      {"passed out",
       {{"Auction", "N,Pass,Pass,Pass,Pass"}, {"Contract", "Pass"}, {"Declarer", ""}, {"Result", ""},
        {"Score", "0"}},
       {{tfcWho, 'C'}, {tfcFinalDec, 'A'}, {tfcContract, 'A'}, {tfcBids, 'A'}, {tfcOCType, 'A'},
        {tfcOC, '-'}, {tfcOHCP, '-'}, {tfcOLenS, '-'}, {tfcLeadType, '-'}, {tfcDDPlay, 'A'}}},
      {"a team game", {{"Event", "Monday Teams"}}, {{tfcWhere, 'C'}}},
      {"an event named Teams first", {{"Event", "Teams of four"}}, {{tfcWhere, 'D'}}},
      {"a tourney", {{"Event", "BBO Tourney"}}, {{tfcWhere, 'B'}}},
      {"on line", {{"Site", "On line"}}, {{tfcWhere, 'A'}}},
      {"many IMPs", {{"ScoreIMP", "13.5"}}, {{tfcIMPtable, 'Y'}}},
      {"a fraction of IMPs lost", {{"ScoreIMP", "-3.7"}}, {{tfcIMPtable, 'J'}}},
      {"match points", {{"Scoring", "MP"}, {"ScoreMP", "60"}}, {{tfcIMPs, 'B'}, {tfcIMPtable, '-'}}},
      {"no IMPs known", {{"ScoreIMP", "?"}}, {{tfcScores, 'B'}}},
      {"a four-level opening", {{"Auction", "N,4H,4S,Pass,Pass,Pass"}, {"Contract", "4S"}},
       {{tfcBids, 'M'}, {tfcPGS, 'B'}, {tfcContract, 'H'}, {tfcOCType, 'B'}}},
      {"the king from K-Q-J-5", {{"Play", "S,SK"}},
       {{tfcLeadType, 'B'}, {tfcLeadNT, 'B'}, {tfcLen, 'D'}, {tfcLeadSuit, 'B'}, {tfcDDLead, 'A'}}},
      {"the four from K-8-4", {{"Play", "S,H4"}}, {{tfcLeadType, 'J'}, {tfcLeadNT, 'A'}, {tfcLen, 'C'}}},
      {"the ten from 10-9-3", {{"Play", "S,DT"}}, {{tfcLeadType, 'M'}}},
      {"no recorded lead", {}, {{tfcDDLead, 'A'}, {tfcLeadType, '-'}, {tfcLen, '-'}}},
  };
  int id = 1;
  for (const CodesCase& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one database, so each takes a new ID; reusing one could mix in tags stored
    // for an earlier case.
    const TFillRecord rec = Codes(id++, c.changes);
    for (const auto& [code, letter] : c.expected) EXPECT_EQ(rec.FilterCodes[code], letter) << "code " << code;
  }
}

TEST_F(DealFilterCodesTest, SeenFromEastTheIMPsTurn) {
  // The same deal and the same stored -3, seen from the other side: South's J becomes P because
  // East's side won those IMPs.
  const TFillRecord rec = Codes(1, {}, East);
  EXPECT_EQ(rec.FilterCodes[tfcIMPtable], 'P');
  EXPECT_EQ(rec.FilterCodes[tfcDeclarer], 'A');
  EXPECT_EQ(rec.FilterCodes[tfcOpens], 'D');
}

TEST_F(DealFilterCodesTest, WithoutContractOnlyTheScoresCode) {
  // The unknown contract is stored as "?", while the empty values leave their tags out altogether.
  // A result of -3 IMPs is still there, yet it must not produce a letter.
  const TFillRecord rec = Codes(1, {{"Contract", "?"}, {"Auction", ""}, {"Declarer", ""}, {"Result", ""}});
  std::string expected(FilterCodeCount, '-');
  expected[tfcScores] = 'B';
  EXPECT_EQ(rec.FilterCodes, expected);
  // Without a contract there is nothing to judge, so the verdict field must hold the explicit
  // value for none and not a code that has a meaning.
  EXPECT_EQ(rec.DDBiddingCode, NoDDVerdict);
}

}  // namespace
