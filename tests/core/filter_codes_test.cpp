/*
 * Checks that a record's FilterCodes string holds one character per filter code, at the position
 * given by the code's enum value. SetFilterCode stores 'A' plus the chosen value there, but only
 * once the string has been filled to FilterCodeCount characters. A code or value out of range
 * throws RangeError.
 */
#include "core/filter_codes.h"

#include <gtest/gtest.h>

#include "core/deal_record.h"
#include "core/range_error.h"

namespace {

TEST(FilterCodesTest, MatchAllPattern) {
  EXPECT_EQ(FilterCodeCount, 47);
  EXPECT_EQ(EmptyFilterCodes, std::string(47, '_'));
}

// Codes of every group, at the place of the filter window's list, with a value of its choices.
TEST(FilterCodesTest, EachCodeSetsItsOwnLetter) {
  struct Case {
    tFilterCode code;
    int position;  // 0-based in FilterCodes
    int value;
    char letter;
  };
  const Case cases[] = {
      {tfcWho, 0, 2, 'C'},         {tfcMade, 4, 1, 'B'},       {tfcDbl, 5, 3, 'D'},
      {tfcWhere, 7, 3, 'D'},       {tfcOpens, 10, 0, 'A'},     {tfcBids, 11, 12, 'M'},
      {tfcDecVul, 14, 3, 'D'},     {tfcContract, 16, 13, 'N'}, {tfcResult, 17, 6, 'G'},
      {tfcOCType, 19, 11, 'L'},    {tfcSeat, 21, 2, 'C'},      {tfcOHCP, 22, 5, 'F'},
      {tfcOLenC, 25, 4, 'E'},      {tfcRlenS, 32, 9, 'J'},     {tfcOFFHCP, 33, 25, 'Z'},
      {tfcDDLead, 35, 2, 'C'},     {tfcLeadType, 38, 12, 'M'}, {tfcIMPtable, 39, 7, 'H'},
      {tfcLater, 43, 1, 'B'},      {tfcOurResult, 44, 3, 'D'}, {tfcDDBidding, 45, 22, 'W'},
      {tfcDDPlay, 46, 3, 'D'},
  };
  // Each round starts from a new record filled with '-', so comparing the whole string shows that
  // no other position moved. For tfcBids, value 12 gives 'A' + 12 = 'M' at position 11.
  for (const Case& c : cases) {
    EXPECT_EQ(int(c.code), c.position);
    TFillRecord rec;
    rec.FilterCodes = std::string(FilterCodeCount, '-');
    rec.SetFilterCode(c.code, c.value);
    std::string expected(FilterCodeCount, '-');
    expected[c.position] = c.letter;
    EXPECT_EQ(rec.FilterCodes, expected) << c.position;
  }
}

TEST(FilterCodesTest, ValuesAndRecordsOutOfRange) {
  EXPECT_EQ(FilterCodeLetter(0), 'A');
  EXPECT_EQ(FilterCodeLetter(25), 'Z');
  EXPECT_EQ(FilterCodeLetter(27), '\\');  // the declaring side's points go up to 27
  EXPECT_EQ(FilterCodeLetter(29), '^');
  EXPECT_THROW(FilterCodeLetter(30), RangeError) << "'A' + 30 would be the wildcard '_'";
  EXPECT_THROW(FilterCodeLetter(-1), RangeError) << "'%' lies below 'A'";

  TFillRecord rec;
  EXPECT_TRUE(rec.FilterCodes.empty());
  EXPECT_THROW(rec.SetFilterCode(tfcWho, 0), RangeError) << "a record the statistics pass has not prepared";
  rec.FilterCodes = std::string(FilterCodeCount, '-');
  // Positions run from 0 to 46, so 47 is the first one past the end.
  EXPECT_THROW(rec.SetFilterCode(tFilterCode(47), 0), RangeError);
  EXPECT_THROW(rec.SetFilterCode(tfcMade, 30), RangeError);
  // The two refused calls must leave the prepared string as it was, with no partial write.
  EXPECT_EQ(rec.FilterCodes, std::string(FilterCodeCount, '-'));
}

}  // namespace
