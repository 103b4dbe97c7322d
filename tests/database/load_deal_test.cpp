#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "core/program_values.h"
#include "core/range_error.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/deal_database.h"
#include "database/statistics/deal_filter_codes.h"
#include "message_recorder.h"
#include "temp_folder.h"
#include "program_state_test.h"
#include "corpus_folder.h"

namespace {

using Tags = std::map<std::string, std::string>;

// Board 1 of a world championship final: 5C by East making 12 tricks.
Tags GoodDeal() {
  return {{"Event", "World Championship"},
          {"Board", "1"},
          {"West", "Nystrom"},
          {"North", "Balicki"},
          {"East", "Upmark"},
          {"South", "Zmudzinski"},
          {"Dealer", "N"},
          {"Vulnerable", "None"},
          {"Deal", "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AK652 QJ752.T.AJT432.4"},
          {"Declarer", "E"},
          {"Contract", "5C"},
          {"Result", "12"},
          {"Auction", "N,1NT,X,XX,4H,X,4S,4NT,X,5C,Pass,Pass,Pass"},
          {"Play", "S,SQ,C3,S3,S9,C4,C7,C8,CK,*"},
          {"Score", "EW 420"}};
}

class LoadDealTest : public ProgramStateTest {
 protected:
  void Write(TBDB& db, int id, const Tags& tags) {
    TFillRecord rec;
    for (const auto& [key, value] : tags) db.SetTag(std::to_string(id), key, value, rec);
    db.FlushGameRow(std::to_string(id), rec, true);
  }
  TempFolder folder;
  MessageRecorder messages;
};

TEST_F(LoadDealTest, LoadsWhatTheTagStoreWrote) {
  TBDB db(folder.File("deals.sql"));
  Tags tags = GoodDeal();
  tags["Note1"] = "1:strong, 15-17";  // a Data value
  tags["Auction"] = "N,1NT=1=,X,XX,4H,X,\"4S ♠\",4NT,X,5C,Pass,Pass,Pass";
  Write(db, 3, tags);
  Write(db, 4, GoodDeal());
  db.Connection.Commit();

  TFillRecord rec;
  db.LoadDeal("3", rec, false);
  ASSERT_TRUE(rec.Valid);
  EXPECT_EQ(rec.DataValues, (std::vector<std::string>{"Note1=1:strong, 15-17"}));
  EXPECT_EQ(db.DealQuery.Field("ID"), "3") << "the deal's row stays open for the windows";
  EXPECT_EQ(rec.ID, "3");
  EXPECT_EQ(rec.Board, "1");
  EXPECT_EQ(rec.Tags[tpAuction], tags["Auction"]) << "the auction comes back byte for byte";
  EXPECT_EQ(rec.AuctionList[6], "4S ♠");
  EXPECT_EQ(rec.AuctionList[1], "1NT=1=");
  EXPECT_EQ(rec.DeclarerSeat, East);
  EXPECT_EQ(rec.ScoreValue, -420);
  EXPECT_EQ(rec.ContractText, "5!C E +1");
  EXPECT_EQ(rec.PlayGrid[1][East], "CK");
  EXPECT_EQ(rec.CardMasks[West][spade], 0u);
  std::string bad;
  EXPECT_TRUE(rec.CheckPlay(bad, true));

  // skipData reads no Data values, and keeps none of the deal before; DealQuery stays as it is
  rec.DataValues = {"kept=1"};
  db.LoadDeal("4", rec, true);
  EXPECT_TRUE(rec.Valid);
  EXPECT_EQ(rec.ID, "4");
  EXPECT_TRUE(rec.DataValues.empty());
  EXPECT_EQ(db.DealQuery.Field("ID"), "3");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(LoadDealTest, WithAPlayerTableOnlyDealsThatHaveTheirRow) {
  TBDB db(folder.File("players.sql"));
  Write(db, 1, GoodDeal());
  Write(db, 2, GoodDeal());
  db.CreatePlayerTable();
  db.Connection.Exec("INSERT INTO Player (IDNo, FP) VALUES (1, 0)");
  TFillRecord rec;
  rec.HasPlayerTable = true;
  db.LoadDeal("1", rec, false);
  EXPECT_TRUE(rec.Valid);
  EXPECT_EQ(rec.ID, "1");
  db.LoadDeal("2", rec, false);
  EXPECT_FALSE(rec.Valid);
}

TEST_F(LoadDealTest, BrokenDealAfterAGoodOne) {
  TBDB db(folder.File("broken.sql"));
  Write(db, 1, GoodDeal());
  Tags broken = GoodDeal();
  // CQ with North and with East, CK with nobody
  broken["Deal"] = "W:.AQJ85.986.JT973 A8643.97642.Q.Q8 KT9.K3.K75.AQ652 QJ752.T.AJT432.4";
  broken["North"] = "Someone Else";
  Write(db, 2, broken);
  Tags badPlay = GoodDeal();
  badPlay["Auction"] = "N,1NT,8Z,Pass,Pass,Pass";
  badPlay["Play"] = "S,SQ,C3,S3,S9,SQ,C7,C8,CK";  // South's SQ a second time
  Write(db, 3, badPlay);

  TFillRecord rec;
  db.LoadDeal("1", rec, false);
  ASSERT_TRUE(rec.Valid);
  const DealHoldings good = rec.CardMasks;

  EXPECT_NO_THROW(db.LoadDeal("2", rec, false));
  EXPECT_FALSE(rec.Valid);
  EXPECT_EQ(rec.North, "Someone Else");
  EXPECT_NE(rec.CardMasks, good);
  EXPECT_EQ(rec.CardMasks[North][club] & rec.CardMasks[East][club], RankBitOfText("Q")) << "the broken deal's cards";
  EXPECT_EQ(rec.PlayGrid[0][South], "-");
  EXPECT_TRUE(rec.PlayList.empty());

  // a wrong call or a wrong card leaves the deal valid; the play check finds the card
  db.LoadDeal("3", rec, false);
  EXPECT_TRUE(rec.Valid);
  EXPECT_EQ(rec.AuctionList[2], "8Z");
  std::string bad;
  EXPECT_FALSE(rec.CheckPlay(bad, true));
  EXPECT_EQ(bad, "SQ");

  db.LoadDeal("99", rec, false);
  EXPECT_FALSE(rec.Valid);
  EXPECT_FALSE(rec.Modified);
  EXPECT_TRUE(rec.DataValues.empty());
  EXPECT_EQ(rec.CardMasks, DealHoldings{});
  EXPECT_EQ(rec.PlayGrid[0][South], "-");
}

TEST_F(LoadDealTest, IdThatIsNoNumberReachesNoStatement) {
  TBDB db(folder.File("ids.sql"));
  Write(db, 1, GoodDeal());
  TFillRecord rec;
  EXPECT_THROW(db.LoadDeal("1 OR 1=1", rec, false), RangeError);
  EXPECT_THROW(db.LoadDeal("1; DROP TABLE Game", rec, true), RangeError);
  EXPECT_FALSE(rec.Valid);
  EXPECT_EQ(db.CountRows("Game"), 1);
}

// The games of an online event: every deal loads as valid, and the score computed from contract,
// declarer, result and vulnerability is the score the file states.
TEST_F(LoadDealTest, RealEventScoresAsTheFileSays) {
  const std::filesystem::path file = std::filesystem::path(VORTANIX_TESTDATA) / "pbn/endplay/example2.pbn";
  if (!std::filesystem::exists(file)) GTEST_SKIP() << CorpusMissing(file);
  std::vector<Tags> games;
  std::ifstream in(file);
  const std::regex tag(R"re(^\[(\w+) "(.*)"\]\s*$)re");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_match(line, m, tag)) continue;
    if (m[1] == "Event") games.emplace_back();
    static const std::set<std::string> keys = {"Board", "Dealer", "Vulnerable", "Deal", "Declarer", "Contract",
                                               "Result", "Score"};
    if (keys.contains(m[1])) games.back()[m[1]] = m[2];
  }
  ASSERT_EQ(games.size(), 299u);

  TBDB db(folder.File("example2.sql"));
  for (size_t i = 0; i < games.size(); ++i) {
    Tags written = games[i];
    written.erase("Score");  // so that the load computes it
    // this file writes a double as "x"; contracts are read in the standard form "X"
    written["Contract"] = ReplaceAll(written["Contract"], "x", "X");
    Write(db, int(i) + 1, written);
  }
  TFillRecord rec;
  int scored = 0;
  for (size_t i = 0; i < games.size(); ++i) {
    db.LoadDeal(std::to_string(i + 1), rec, false);
    ASSERT_TRUE(rec.Valid) << games[i]["Deal"];
    EXPECT_EQ(rec.Modified, rec.ContractCode != PassCode) << "board " << games[i]["Board"];
    if (!games[i].contains("Score")) continue;
    EXPECT_EQ(rec.ScoreValue, rec.SideScoreInt(games[i]["Score"])) << "board " << games[i]["Board"];
    ++scored;
  }
  EXPECT_EQ(scored, 279);
}

}  // namespace

namespace {

// Values no bridge result has, as an older version or a hand edit stored them: the deal loads with
// them unknown, its scores compute without them, and the file says so once.
TEST_F(LoadDealTest, StoredValuesNoResultHasLoadAsUnknownAndAreReportedOnce) {
  TBDB db(folder.File("old.sql"));
  for (int id : {1, 2, 3}) Write(db, id, GoodDeal());
  // past the readers, which store such values as unknown
  db.Connection.Exec("UPDATE Game SET Score = ?, Result = ? WHERE ID = 1",
                     {std::string("EW 4294967716"), std::string("42949682")});
  db.Connection.Exec("UPDATE Game SET Score = ?, OptimumScore = ? WHERE ID = 2",
                     {std::string("-2147483648"), std::string("NS 100000")});
  db.Connection.Commit();

  TFillRecord rec;
  for (const char* id : {"1", "2", "3", "1"}) {
    SCOPED_TRACE(id);
    db.LoadDeal(id, rec, false);
    EXPECT_TRUE(rec.Valid);
    EXPECT_NO_THROW(rec.SideScoreInt(rec.OptimumScore));
  }
  db.LoadDeal("1", rec, false);
  EXPECT_EQ(rec.Tags[tpScore], "?");
  EXPECT_EQ(rec.Result, "?");
  db.LoadDeal("2", rec, false);
  EXPECT_EQ(rec.Score, "-420");  // computed from the contract and its tricks, as for any score not stored
  EXPECT_EQ(rec.Tags[tpOptScore], "?");
  EXPECT_EQ(rec.Result, "12");
  db.LoadDeal("3", rec, true);
  EXPECT_EQ(rec.Score, "EW 420");
  EXPECT_EQ(rec.SideScoreInt("EW 4294967716"), 0);  // a raw text, as a pass may read one
  EXPECT_EQ(messages.shown,
            std::vector<std::string>{"This file holds scores or trick counts that no bridge result has; they are "
                                     "shown as unknown (?): " +
                                     folder.File("old.sql")});
}

}  // namespace

namespace {

// Every deal of db loaded by the pass's reader, read through in order or looked up by ID, and by
// the full load, each into a record of its own that goes from deal to deal: the same record, but
// for what a pass does not read (the play grid, the play past its lead, the Data values but the
// score tables), and the same filter codes from it. The number of valid deals.
int ExpectPassLoadsAsTheFullLoad(TBDB& db, TFillRecord& full, TFillRecord& pass, bool inOrder) {
  TDealPassReader reader(db);
  int valid = 0;
  for (TRowSet ids = db.Connection.Select("SELECT ID FROM Game WHERE ID > 0 ORDER BY ID"); !ids.Eof(); ids.Next()) {
    const std::string id = ids.Field(0);
    SCOPED_TRACE("deal " + id + (inOrder ? " read in order" : " looked up"));
    db.LoadDeal(id, full, false);
    if (inOrder)
      EXPECT_TRUE(reader.LoadNext(pass));
    else
      reader.Load(DealId(id), pass);
    std::vector<std::string> scoreTables;
    for (const std::string& value : full.DataValues)
      for (const char* key : {"ScoreTable", "TotalScoreTable", "HTMLScores"})
        if (EntryHasName(value, key)) scoreTables.push_back(value);
    EXPECT_EQ(pass.Valid, full.Valid);
    EXPECT_EQ(pass.ReadImpossible, full.ReadImpossible);
    EXPECT_EQ(pass.Modified, full.Modified);
    EXPECT_EQ(pass.Tags, full.Tags);
    EXPECT_EQ(pass.DataValues, scoreTables);
    if (!full.Valid) continue;
    ++valid;
    EXPECT_EQ(pass.PlayerNames, full.PlayerNames);
    EXPECT_EQ(pass.TeamNames, full.TeamNames);
    EXPECT_EQ(pass.IDNumber, full.IDNumber);
    EXPECT_EQ(pass.Board, full.Board);
    EXPECT_EQ(pass.Scoring, full.Scoring);
    EXPECT_EQ(pass.Score, full.Score);
    EXPECT_EQ(pass.OptimumScore, full.OptimumScore);
    EXPECT_EQ(pass.Auction, full.Auction);
    EXPECT_EQ(pass.AuctionList, full.AuctionList);
    EXPECT_EQ(pass.PlayList, std::vector(full.PlayList.begin(), full.PlayList.begin() + std::min<size_t>(full.PlayList.size(), 2)));
    EXPECT_EQ(pass.ContractText, full.ContractText);
    EXPECT_EQ(pass.ContractCode, full.ContractCode);
    EXPECT_EQ(pass.DeclarerSeat, full.DeclarerSeat);
    EXPECT_EQ(pass.DealerSeat, full.DealerSeat);
    EXPECT_EQ(pass.ResultTricks, full.ResultTricks);
    EXPECT_EQ(pass.ScoreValue, full.ScoreValue);
    EXPECT_EQ(pass.IMPValue, full.IMPValue);
    EXPECT_EQ(pass.IsMP, full.IsMP);
    EXPECT_EQ(pass.PercentNS, full.PercentNS);
    EXPECT_EQ(pass.RoomCode, full.RoomCode);
    EXPECT_EQ(pass.VulCode, full.VulCode);
    EXPECT_EQ(pass.SeatPoints, full.SeatPoints);
    EXPECT_EQ(pass.ZarPoints, full.ZarPoints);
    EXPECT_EQ(pass.CardMasks, full.CardMasks);
    EXPECT_EQ(pass.DDTable, full.DDTable);
    EXPECT_EQ(pass.ParScore, full.ParScore);
    for (TFillRecord* rec : {&full, &pass}) {
      FindFixedSeat(rec->PlayerNames, rec->FixedSeat, rec->DeclarerOrSouth());
      ComputeFilterCodes(*rec);
    }
    EXPECT_EQ(pass.FixedSeat, full.FixedSeat);
    EXPECT_EQ(pass.FilterCodes, full.FilterCodes);
    EXPECT_EQ(pass.DDBiddingCode, full.DDBiddingCode);
  }
  if (inOrder) {
    EXPECT_FALSE(reader.LoadNext(pass)) << "past the last deal";
  }
  return valid;
}

// The Player table's pass reads each deal as the windows' load does: on a small file of a good deal,
// stored values no result has and a broken deal between them, and on real files of both readers
// with notes, travellers and rankings that name the players, matchpoints and IMPs, each deal after a
// deal of another kind.
TEST_F(LoadDealTest, APassLoadsEachDealAsTheFullLoadDoes) {
  TFillRecord full, pass;
  {
    FixedPlayerName = "Kate Moss";  // the ranking finds her row of the traveller
    TBDB db(folder.File("made.sql"));
    Tags broken = GoodDeal();
    broken["Deal"] = "N:AKQ.AKQ.AKQ.AKQJ - - -";
    Tags noted = GoodDeal();
    noted["Note1"] = "1:strong";
    noted["Play"] = "?";
    Tags ranked = GoodDeal();  // the players by their numbers in the traveller, named by the ranking
    ranked["TotalScoreTable"] = "PlayerID;Name;NrBoards\r\n42 \"Kate Moss\" 12 filler filler filler\r\n";
    ranked["ScoreTable"] = "PlayerID_North;PlayerID_East;PlayerID_South;PlayerID_West;Contract\r\n"
                           "42 43 44 45 5C filler filler\r\n";
    for (const auto& [id, tags] : std::vector<std::pair<int, Tags>>{
             {1, noted}, {2, GoodDeal()}, {3, broken}, {4, ranked}, {6, GoodDeal()}, {7, noted}})
      Write(db, id, tags);
    db.Connection.Exec("UPDATE Game SET Score = ?, OptimumScore = ? WHERE ID = 2",
                       {std::string("-2147483648"), std::string("NS 100000")});
    // the Data rows of no deal, which the deals after them must not take for their own
    db.Connection.Exec("INSERT INTO Data VALUES (5, 'ScoreTable', ?), (9, 'HTMLScores', '<table>')",
                       {ranked["ScoreTable"]});
    db.Connection.Commit();
    for (const bool inOrder : {true, false}) EXPECT_EQ(ExpectPassLoadsAsTheFullLoad(db, full, pass, inOrder), 5);
    EXPECT_EQ(messages.shown.size(), 1u) << "the values no result has are reported once for the file";
  }
  FixedPlayerName = "**South**";
  const std::filesystem::path data(VORTANIX_TESTDATA);
  for (const char* name : {"pbn/collection/papi_imp_07/imp_07_pbn-v2.pbn", "pbn/collection/papi_imp_07/mp_2_7_pbn-v2.pbn",
                           "pbn/collection/FFT_9901/FFT_9901_comment.pbn", "pbn/collection/FFT_9901/FFT_9901_v20.pbn",
                           "pbn/collection/Cap98bu1.pbn", "pbn/verifier/correct_20.pbn", "pbn/verifier/errors_20.pbn",
                           "pbn/endplay/example2.pbn",
                           "lin/bbo-tourney/aba_17901_1047742261.lin"}) {
    SCOPED_TRACE(name);
    const std::filesystem::path source = data / name;
    if (!std::filesystem::exists(source)) GTEST_SKIP() << CorpusMissing(source);
    const std::string copy = folder.File(source.filename().string());
    std::filesystem::copy_file(source, copy);
    TBridgeINI file(copy);
    ASSERT_TRUE(file.IsOpen());
    for (const bool inOrder : {true, false}) EXPECT_GT(ExpectPassLoadsAsTheFullLoad(file, full, pass, inOrder), 0);
  }
}

}  // namespace
