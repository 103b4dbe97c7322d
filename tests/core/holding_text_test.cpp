/*
 * Checks how a suit's rank mask becomes text under different languages and separators.
 */
#include "core/holding_text.h"

#include <gtest/gtest.h>

#include "core/range_error.h"

namespace {

// Rank r sits at bit r, so Ranks({10}) is 1 << 10.
RankMask Ranks(std::initializer_list<int> ranks) {
  RankMask mask = 0;
  for (int r : ranks) mask |= RankMask(1) << r;
  return mask;
}

TEST(HoldingText, RanksFromAceDownInTheLanguagesLetters) {
  struct Case {
    RankMask holding;
    TLang language;
    std::string separator, text;
  };
  const RankMask akjt2 = Ranks({14, 13, 11, 10, 2});
  // The separator changes more than the spacing: a blank writes the ten as "10" and leaves nothing
  // after the last card, while a comma keeps the T and follows the last card too.
  const Case cases[] = {
      {akjt2, 0, "", "AKJT2"},        {akjt2, 3, "", "ARVT2"},
      {akjt2, 1, "", "EKBT2"},        {akjt2, 2, "", "EKknT2"},  {akjt2, 4, "", "EKknT2"},
      {akjt2, 12, "", "AKJT2"},       {akjt2, 0, " ", "A K J 10 2"}, {Ranks({10}), 0, " ", "10"},
      {akjt2, 0, ",", "A,K,J,T,2,"},  {0, 0, "", ""},             {0, 0, " ", ""},
      {FullSuitMask, 0, "", "AKQJT98765432"},  {Ranks({9, 8}) | VoidBit | SmallCardBit, 0, "", "98"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HoldingToText(c.holding, c.language, c.separator), c.text) << c.language << " '" << c.separator << "'";
  EXPECT_THROW(HoldingToText(akjt2, LanguageCount, ""), RangeError);
}

}  // namespace
