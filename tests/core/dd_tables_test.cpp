/*
 * Compares trick tables and par scores, computed in batches by SolveTableBatch, with recorded
 * results from several sources. Deals go in as text with vulnerability and dealer, and the tables
 * come back in the same order, so results are matched by index. Since the sources order hands and
 * strains differently, the tests translate indexes before comparing. The last tests cover a par of
 * zero and batches that must be refused.
 */
#include "core/dd_tables.h"

#include <gtest/gtest.h>

#include <fstream>

#include "core/dd_library.h"
#include "core/range_error.h"
#include "dds_testdata.h"
#include "message_recorder.h"
#include "corpus_folder.h"

namespace {

// Position in the array is the code: 0 none, 1 both sides, 2 North-South, 3 East-West.
const char* const LibVulTexts[4] = {"None", "All", "NS", "EW"};  // by the library's code

class DDTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(ddsdata::Folder())) GTEST_SKIP() << CorpusMissing(ddsdata::Folder());
    ASSERT_EQ(LoadDDLibrary(), 0) << "the solver library must be installed";
  }

  // Every deal through batches of the largest size.
  static std::vector<TDealTable> Solve(const std::vector<TTableDeal>& deals) {
    std::vector<TDealTable> all;
    for (size_t first = 0; first < deals.size(); first += DDTableBatchSize) {
      // The end is capped at the number of deals, so the last batch may be shorter than the rest.
      const std::vector<TTableDeal> batch(deals.begin() + first,
                                          deals.begin() + std::min(deals.size(), first + DDTableBatchSize));
      std::vector<TDealTable> tables;
      // EXPECT and not ASSERT, because an ASSERT returns without a value and cannot be used in a
      // function that returns one.
      EXPECT_EQ(SolveTableBatch(batch, tables), RETURN_NO_FAULT);
      all.insert(all.end(), tables.begin(), tables.end());
    }
    EXPECT_EQ(all.size(), deals.size());
    return all;
  }
};

TEST_F(DDTablesTest, TablesAndParOfTheSolversRegressionList) {
  const std::vector<ddsdata::Hand> hands = ddsdata::ReadHands("list10.txt");
  ASSERT_EQ(hands.size(), 10u);
  std::vector<TTableDeal> deals;
  for (const ddsdata::Hand& h : hands) deals.push_back({h.deal, LibVulTexts[h.vul], SeatLetter(h.dealer)});
  const std::vector<TDealTable> tables = Solve(deals);
  ASSERT_EQ(tables.size(), hands.size());
  for (size_t d = 0; d < hands.size(); ++d) {
    SCOPED_TRACE(hands[d].deal);
    ASSERT_TRUE(hands[d].hasTable);
    for (int hand = North; hand <= West; ++hand) {
      // The recorded table has the strain first, spades at 0, and the computed one the hand first,
      // clubs at 0. Clubs are thus read from row 3 - 0 = 3.
      for (int suit = club; suit <= spade; ++suit) EXPECT_EQ(tables[d].Tricks[hand][suit], hands[d].table[3 - suit][hand]);
      EXPECT_EQ(tables[d].Tricks[hand][NT], hands[d].table[4][hand]);
    }
    EXPECT_EQ(tables[d].Par.score, hands[d].par2Score);
    // The loop below indexes the recorded contracts by this number, so a difference has to stop
    // the test here.
    ASSERT_EQ(tables[d].Par.number, int(hands[d].par2Contracts.size()));
    for (int c = 0; c < tables[d].Par.number; ++c) EXPECT_EQ(tables[d].Par.contracts[c], hands[d].par2Contracts[c]);
  }
}

TEST_F(DDTablesTest, TablesOfAnotherSolver) {
  const std::filesystem::path fixed = ddsdata::Folder() / "macroxue/fixed_deals";
  const std::map<std::string, ddsdata::MacroxueTable> expected = ddsdata::ReadMacroxueResults(fixed / "RESULTS");
  std::vector<std::string> names;
  std::vector<TTableDeal> deals;
  // Names and deals are filled in the same pass over the map, so index d means the same deal in
  // names, deals and tables.
  for (const auto& [name, table] : expected) {
    std::ifstream in(fixed / name);
    names.push_back(name);
    deals.push_back({ddsdata::MacroxueDeal(in), "None", "N"});
  }
  ASSERT_EQ(deals.size(), 25u);
  const std::vector<TDealTable> tables = Solve(deals);
  ASSERT_EQ(tables.size(), deals.size());
  // The order in which the other solver prints its hands and strains, used to look up the matching
  // cell of our table.
  const THand columns[4] = {South, North, West, East};
  const tTrump rows[5] = {NT, spade, heart, diamond, club};
  for (size_t d = 0; d < deals.size(); ++d) {
    const ddsdata::MacroxueTable& t = expected.at(names[d]);
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 4; ++col)
        EXPECT_EQ(tables[d].Tricks[columns[col]][rows[row]], t.tricks[row][col]) << names[d] << " " << deals[d].Deal;
  }
}

TEST_F(DDTablesTest, SpotChecksAndParScoresOfOtherProjects) {
  struct Check {
    std::string deal, dealer, vul, fact, expected;
  };
  std::vector<Check> checks;
  std::ifstream spots(ddsdata::Folder() / "expected/spot_checks.tsv");
  std::string line;
  while (std::getline(spots, line)) {
    // Empty lines, remarks and the heading row carry no check.
    if (line.empty() || line[0] == '#' || line.rfind("source\t", 0) == 0) continue;
    std::vector<std::string> f;
    std::istringstream in(line);
    for (std::string item; std::getline(in, item, '\t');) f.push_back(item);
    ASSERT_EQ(f.size(), 6u) << line;
    // Other kinds of facts in the file are passed over.
    if (f[4].rfind("tricks ", 0) == 0 || f[4] == "par_ns") checks.push_back({f[1], f[2], f[3], f[4], f[5]});
  }
  // every 25th of the par scores
  std::ifstream pars(ddsdata::Folder() / "expected/redeal_par_scores.tsv");
  for (int n = 0; std::getline(pars, line);) {
    // The counter stands last in the condition, so skipped lines do not advance it: the rows of
    // data numbered 0, 25, 50 and so on are used.
    if (line.empty() || line[0] == '#' || line.rfind("case\t", 0) == 0 || n++ % 25 != 0) continue;
    std::vector<std::string> f;
    std::istringstream in(line);
    for (std::string item; std::getline(in, item, '\t');) f.push_back(item);
    ASSERT_EQ(f.size(), 7u) << line;
    // This file gives the vulnerability as the library's code, which is turned into the text that
    // a batch expects.
    checks.push_back({f[1], f[2], LibVulTexts[std::stoi(f[5])], "par_ns", f[6]});
  }
  ASSERT_GT(checks.size(), 40u);
  // each deal, dealer and vulnerability solved once
  std::vector<TTableDeal> deals;
  std::map<std::string, size_t> solvedAt;
  std::vector<size_t> dealOf;
  for (const Check& c : checks) {
    const TTableDeal d = {c.deal, c.vul == "-" ? "None" : c.vul, c.dealer == "-" ? "N" : c.dealer};
    // The index offered is the place the deal will take if it is new. For a key already present
    // emplace keeps the old index, so several checks share one solved table.
    const auto [at, added] = solvedAt.emplace(d.Deal + d.Vulnerable + d.Dealer, deals.size());
    if (added) deals.push_back(d);
    dealOf.push_back(at->second);
  }
  const std::vector<TDealTable> tables = Solve(deals);
  ASSERT_EQ(tables.size(), deals.size());
  for (size_t i = 0; i < checks.size(); ++i) {
    const Check& c = checks[i];
    const TDealTable& t = tables[dealOf[i]];
    std::istringstream fact(c.fact);
    std::string kind, strain, declarer;
    // A trick fact has three words: the kind, the strain and the declarer. For "par_ns" the last
    // two stay empty and are not used.
    fact >> kind >> strain >> declarer;
    const int value = std::stoi(c.expected);
    if (kind == "par_ns")
      EXPECT_EQ(t.Par.score, value) << c.deal << " " << c.dealer << " " << c.vul;
    else
      EXPECT_EQ(t.Tricks[StrToSeat(declarer)][StrToStrain(strain)], value) << c.deal << " " << c.fact;
  }
}

TEST_F(DDTablesTest, APassedOutParScoresNothing) {
  const std::vector<ddsdata::Hand> hands = ddsdata::ReadHands("nothing_makes.txt");
  ASSERT_EQ(hands.size(), 1u);
  std::vector<TDealTable> tables;
  // a par that scored before must not show through
  DDLibDealerPar.score = 420;
  ASSERT_EQ(SolveTableBatch({{hands[0].deal, LibVulTexts[hands[0].vul], SeatLetter(hands[0].dealer)}}, tables),
            RETURN_NO_FAULT);
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].Par.score, 0);
  EXPECT_STREQ(tables[0].Par.contracts[0], "pass");
}

TEST_F(DDTablesTest, ABatchWithABrokenDealFailsBeforeTheLibrarySeesIt) {
  // the library reads such texts past their end
  const TTableDeal good = {"N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ3", "None", "N"};
  const char* const broken[] = {
      "N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJX",  // no card X
      "N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.32.KJ",   // a card short
      "N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 AT942.AQ4.3.KJ32",  // a club twice
      "N:QJ6.K652.J85.T98 873.J97.AT764.Q4 K5.T83.KQ9.A7652 -",
      ""};
  for (const char* deal : broken) {
    MessageRecorder messages;
    // Sets the error count back, so that each broken deal is seen to add exactly one.
    ResetDDLibraryState();
    // Starts with one table in it, to show that a refused batch empties the output.
    std::vector<TDealTable> tables(1);
    // The good deal comes first, yet gets no table either: one broken deal fails the whole batch.
    EXPECT_EQ(SolveTableBatch({good, {deal, "None", "N"}}, tables), RETURN_PBN_FAULT) << deal;
    EXPECT_TRUE(tables.empty());
    EXPECT_EQ(messages.shown, std::vector<std::string>{DDLibErrorText(RETURN_PBN_FAULT)});
    EXPECT_EQ(DDLibErrorCount, 1);
  }
  std::vector<TDealTable> tables;
  // A batch holds from 1 to DDTableBatchSize deals. A size outside that range throws, unlike a
  // broken deal, which returns a fault code and shows a message.
  EXPECT_THROW(SolveTableBatch({}, tables), RangeError);
  EXPECT_THROW(SolveTableBatch(std::vector<TTableDeal>(DDTableBatchSize + 1, good), tables), RangeError);
}

}  // namespace
