// The bidding-sequence filter's patterns and their marks in the Player column FC.
#include "database/statistics/bid_sequences.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/options.h"
#include "database/bridge_file.h"
#include "message_recorder.h"
#include "temp_folder.h"

using ::testing::ElementsAre;

namespace {

TEST(BidSequences, PatternsCheckedAndTheirSuitsSpelledOut) {
  const struct {
    const char* pattern;
    bool ok;
    std::vector<std::string> variants;
  } cases[] = {
      {"1m-P-1M", true, {"1C-P-1H", "1C-P-1S", "1D-P-1H", "1D-P-1S"}},
      {"1m-P-2m", true, {"1C-P-2C", "1D-P-2D"}},  // one minor throughout
      {"1M-X-2M-XX", true, {"1H-X-2H-XX", "1S-X-2S-XX"}},
      {"1n-p-3n", true, {"1n-p-3n"}},  // letters in either case
      {"1_-P-?", true, {"1_-P-?"}},
      {"", true, {""}},
      {"1Z", false, {"1Z"}},
      {"1S%", false, {"1S%"}},   // no LIKE wildcard of its own
      {"1S 2S", false, {"1S 2S"}},
      {"1S,2S", false, {"1S,2S"}},  // it would split the saved line
      {"8C", false, {"8C"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SeqOK(c.pattern), c.ok) << c.pattern;
    EXPECT_EQ(SequenceVariants(c.pattern), c.variants) << c.pattern;
  }
}

class MarkSequences : public ::testing::Test {
 protected:
  MarkSequences() {
    file.CreatePlayerTable();
    // FP 0: a deal the fixed player did not play.
    const std::vector<std::pair<long long, std::string>> deals = {
        {3, "1C-P-1H-P-2H"}, {3, "1D-P-1S"}, {3, "1H-P-1S"}, {3, "1N-P-3N"},
        {3, "1H-X-2H"},      {3, "1C-P-1S-X-2S"}, {0, "1D-P-1H"}, {1, "P-P-P-1S"}};
    for (size_t i = 0; i < deals.size(); ++i)
      file.Connection.Exec("INSERT INTO Player (IDNo, FP, FC, BidSeq) VALUES (?, ?, 0, ?)",
                           {(long long)i + 1, deals[i].first, deals[i].second});
  }
  std::string Marks() {
    std::string marks;
    for (TRowSet rows = file.Connection.Select("SELECT FC FROM Player ORDER BY IDNo"); !rows.Eof(); rows.Next())
      marks += rows.Field(0);
    return marks;
  }

  TempFolder folder;
  MessageRecorder messages;
  TBridgeINI file{folder.File("deals.sql")};
};

TEST_F(MarkSequences, IncludedOnesPassUnlessExcludedOnesHoldThem) {
  const struct {
    std::vector<std::string> sequences;
    const char* marks;  // FC of the eight deals
  } cases[] = {
      {{"1,0,1m-P-1M"}, "11000110"},  // the deal without the fixed player is marked too
      {{"1,0,1n"}, "00010000"},
      {{"1,0,1m-P-1M", "0,1,X"}, "11000010"},
      {{"0,1,X"}, "11110001"},  // only excluded: every deal of the fixed player without it
      {{"1,0,?"}, "00000000"},  // auctions hold no "?"
      {{"1,0,1_-P-1S", "1,0,P-P-P"}, "01100101"},
      {{}, "00000000"},  // no sequences: the filter never asks for FC, which is left as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.sequences));
    SequenceList = c.sequences;
    file.Filter = "(FP>=1) ";
    MarkBidSequences(file);
    EXPECT_EQ(Marks(), c.marks);
    EXPECT_EQ(file.Filter, c.sequences.empty() ? "(FP>=1) " : "(FP>=1)  AND (FC=1)");
    // each recalculation applies them again, and the filter still asks once
    MarkBidSequences(file);
    EXPECT_EQ(file.Filter, c.sequences.empty() ? "(FP>=1) " : "(FP>=1)  AND (FC=1)");
    EXPECT_EQ(Marks(), c.marks);
    file.Connection.Exec("UPDATE Player SET FC = 0");
  }
  // The filter selects what was marked.
  SequenceList = {"1,0,1m-P-1M"};
  file.Filter = "FP>0";
  MarkBidSequences(file);
  EXPECT_EQ(file.Connection.Select("SELECT count(*) AS N FROM Player WHERE " + file.Filter).FieldAsInt("N"), 3);
}

// The window's marks: written once for each change of the sequences, the filter asking for them
// at every step.
TEST_F(MarkSequences, MarkedOnceForEachChangeOfTheSequences) {
  TSequenceMarks marks;
  SequenceList = {"1,0,1m-P-1M"};
  file.Filter = "(FP>=1) ";
  EXPECT_TRUE(marks.Apply(file));
  EXPECT_EQ(Marks(), "11000110");
  // a step with the same sequences writes nothing: a mark changed behind it stays
  file.Connection.Exec("UPDATE Player SET FC = 0 WHERE IDNo = 1");
  file.Filter = "(FP>=1) ";
  EXPECT_FALSE(marks.Apply(file));
  EXPECT_EQ(Marks(), "01000110");
  EXPECT_EQ(file.Filter, "(FP>=1)  AND (FC=1)");
  // a change of the sequences, or a new table under them, marks again
  SequenceList = {"1,0,1m-P-1M", "0,1,X"};
  EXPECT_TRUE(marks.Apply(file));
  EXPECT_EQ(Marks(), "11000010");
  file.Connection.Exec("UPDATE Player SET FC = 0");
  marks.Forget();
  EXPECT_TRUE(marks.Apply(file));
  EXPECT_EQ(Marks(), "11000010");
  // none saved: nothing is asked of FC
  SequenceList.clear();
  file.Filter = "(FP>=1) ";
  EXPECT_TRUE(marks.Apply(file));
  EXPECT_FALSE(marks.Apply(file));
  EXPECT_EQ(file.Filter, "(FP>=1) ");
}

TEST(SaveSequences, SavesOnlyWhenEveryLineIsIncludedOrExcludedAndValid) {
  MessageRecorder messages;
  SequenceList = {"0,1,2N"};
  std::vector<TSequenceRow> rows = {{true, false, " 1m-P-1M "}, {false, false, " "}, {true, false, "1Z"},
                                    {false, false, "2S"},       {false, true, "X"}};
  EXPECT_FALSE(SaveSequences(rows));
  EXPECT_THAT(messages.shown, ElementsAre("2S: Each sequence must be included or excluded"));
  EXPECT_THAT(SequenceList, ElementsAre("0,1,2N"));
  EXPECT_EQ(rows, (std::vector<TSequenceRow>{{true, false, "1m-P-1M"}, {true, false, "1Z"}, {false, false, "2S"},
                                             {false, true, "X"}}));
  EXPECT_THAT(SavedSequences(), ElementsAre(TSequenceRow{false, true, "2N"}));

  rows.erase(rows.begin() + 1, rows.begin() + 3);
  EXPECT_TRUE(SaveSequences(rows));
  EXPECT_THAT(SequenceList, ElementsAre("1,0,1m-P-1M", "0,1,X"));
  EXPECT_THAT(SavedSequences(), ElementsAre(TSequenceRow{true, false, "1m-P-1M"}, TSequenceRow{false, true, "X"}));

  std::vector<TSequenceRow> none = {{true, false, ""}};
  EXPECT_TRUE(SaveSequences(none));
  EXPECT_TRUE(SequenceList.empty());
}

}  // namespace
