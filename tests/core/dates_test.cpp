/*
 * Checks the conversion between calendar dates and fractional day numbers, where the whole part
 * counts days from 30 December 1899 and the fraction is the time of day. The later tests cover a
 * replaceable clock and the reading of dates out of free text into the dotted form 2024.03.14.
 */
#include "core/dates.h"

#include <gtest/gtest.h>

TEST(Dates, DayCountsMatchTheSystemDateType) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2);
  EXPECT_EQ(EncodeDate(2024, 3, 14), 45365);
  EXPECT_DOUBLE_EQ(EncodeDateTime({2024, 3, 14, 18}), 45365.75);
  // Before day zero the time of day still counts forward from the date.
  EXPECT_DOUBLE_EQ(EncodeDateTime({1899, 12, 29, 6}), -1.25);
  // The whole part -1 gives the 29th and the fraction 0.25 gives 6 hours. Rounding down to -2 plus
  // 0.75 would give the 28th at 18:00.
  TDateParts back = DecodeDateTime(-1.25);
  EXPECT_EQ(back.Day, 29);
  EXPECT_EQ(back.Hour, 6);
}

TEST(Dates, DecodeRoundTripsAndRejectsImpossibleDates) {
  const TDateParts cases[] = {{2024, 2, 29, 23, 59, 59, 999}, {1999, 12, 31}, {2000, 1, 1, 12, 30}, {1, 1, 1}};
  for (const TDateParts& c : cases) {
    TDateParts d = DecodeDateTime(EncodeDateTime(c));
    EXPECT_EQ(std::tie(d.Year, d.Month, d.Day, d.Hour, d.Minute, d.Second, d.Millisecond),
              std::tie(c.Year, c.Month, c.Day, c.Hour, c.Minute, c.Second, c.Millisecond));
  }
  EXPECT_THROW(EncodeDate(2023, 2, 29), DateConversionError);
  EXPECT_THROW(EncodeDate(2024, 13, 1), DateConversionError);
  EXPECT_THROW(EncodeDateTime({2024, 1, 1, 24}), DateConversionError);
  // A value a hair before midnight rounds to the next day, not to 24:00.
  TDateParts midnight = DecodeDateTime(EncodeDate(2024, 3, 14) - 1e-10);
  EXPECT_EQ(midnight.Day, 14);
  EXPECT_EQ(midnight.Hour, 0);
}

TEST(Dates, ClockCanBeFixed) {
  // The clock is shared state, so the fixed one is taken out again before the test ends.
  SetClock([] { return EncodeDateTime({2024, 1, 5, 9, 15}); });
  EXPECT_EQ(FormatPbnDate(Now()), "2024.01.05");
  SetClock(nullptr);
  EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
}

TEST(Dates, PbnDateFromText) {
  // An unknown month name becomes 00 and a missing year 0000, while text without a day gives an
  // empty result.
  const std::pair<const char*, const char*> cases[] = {
      {"Mar 5, 2024", "2024.03.05"}, {"dec 31, 1999", "1999.12.31"}, {"Xyz 12, 2024", "2024.00.12"},
      {"2024", ""},                  {"Mar,2024", ""},               {"Jun 14,", "0000.06.14"},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(PbnDateFromText(text), expected) << text;
}

TEST(Dates, NormalizeDate) {
  // Two-digit years split at 50: 50 becomes 2050, 51 becomes 1951.
  const std::pair<const char*, const char*> cases[] = {
      {"Club pairs 12-25-09 evening", "2009.12.25"},
      {"2009-12-25", "2009.12.25"},
      {"ab-cd-ef", ""},
      {"01-02-50", "2050.01.02"},
      {"01-02-51", "1951.01.02"},
      {"no date here", ""},
      {"x-y 2024-03-14", "2024.03.14"},  // the first "-" starts no date: the search goes on
      {"1-25-09", "2009.01.25"},         // one digit before the first "-"
      {"12-25", ""},                     // fewer than five characters after the "-"
  };
  for (auto [text, expected] : cases) EXPECT_EQ(NormalizeDate(text), expected) << text;
  // Text shaped like a date but naming an impossible day throws; text without that shape returns
  // an empty string.
  EXPECT_THROW(NormalizeDate("13-32-09"), DateConversionError);
  EXPECT_THROW(NormalizeDate("2009-02-30"), DateConversionError);
}
