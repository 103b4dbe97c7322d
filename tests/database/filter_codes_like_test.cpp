// The filter window's patterns over the Player column FilterCodes, in the engine's own LIKE.
#include <gtest/gtest.h>

#include "core/deal_record.h"
#include "core/numbers.h"
#include "database/deal_database.h"
#include "database/statistics/filter_selection.h"
#include "message_recorder.h"
#include "temp_folder.h"

namespace {

std::vector<std::string> MatchingDeals(TBDB& db, const std::string& pattern) {
  TRowSet rows = db.Connection.Select("SELECT IDNo FROM Player WHERE FP>=0 AND (FilterCodes LIKE ?) ORDER BY IDNo",
                                      {pattern});
  std::vector<std::string> ids;
  for (; !rows.Eof(); rows.Next()) ids.push_back(rows.Field(0));
  return ids;
}

class FilterCodesLikeTest : public ::testing::Test {
 protected:
  void SetUp() override { db.CreatePlayerTable(); }
  TempFolder folder;
  MessageRecorder messages;
  TBDB db{folder.File("filters.sql")};
};

TEST_F(FilterCodesLikeTest, PatternsSelectByOneCode) {
  const auto store = [&](int id, void (*set)(TFillRecord&)) {
    TFillRecord rec;
    rec.FilterCodes = std::string(FilterCodeCount, '-');
    set(rec);
    db.Connection.Exec("INSERT INTO Player (IDNo, FP, FilterCodes) VALUES (?, 0, ?)",
                       {(long long)id, rec.FilterCodes});
  };
  store(1, [](TFillRecord& rec) { rec.SetFilterCode(tfcMade, 0); rec.SetFilterCode(tfcDDPlay, 1); });
  store(2, [](TFillRecord& rec) { rec.SetFilterCode(tfcMade, 1); rec.SetFilterCode(tfcWho, 0); });
  store(3, [](TFillRecord&) {});  // passed out: no code applies

  const std::string defeated = OptionPattern(tfcMade, 1);
  EXPECT_EQ(defeated[4], 'B');
  EXPECT_EQ(MatchingDeals(db, defeated), (std::vector<std::string>{"2"}));
  EXPECT_EQ(MatchingDeals(db, OptionPattern(tfcMade, 0)), (std::vector<std::string>{"1"}));
  EXPECT_EQ(MatchingDeals(db, OptionPattern(tfcDDPlay, 1)), (std::vector<std::string>{"1"}));
  EXPECT_EQ(MatchingDeals(db, EmptyFilterCodes), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_TRUE(messages.shown.empty());
}

// Every letter a code can hold selects its own deals only: none is a wildcard, and none is
// another one's letter in the other case, which LIKE would take for the same.
TEST_F(FilterCodesLikeTest, EveryValueSelectsOnlyItsOwnDeal) {
  for (int value = 0; value <= 29; ++value) {
    TFillRecord rec;
    rec.FilterCodes = std::string(FilterCodeCount, '-');
    rec.SetFilterCode(tfcOFFHCP, value);
    db.Connection.Exec("INSERT INTO Player (IDNo, FP, FilterCodes) VALUES (?, 0, ?)",
                       {(long long)value + 1, rec.FilterCodes});
  }
  for (int value = 0; value <= 29; ++value)
    EXPECT_EQ(MatchingDeals(db, OptionPattern(tfcOFFHCP, value)), (std::vector<std::string>{IntToStr(value + 1)}))
        << value;
}

}  // namespace
