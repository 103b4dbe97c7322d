/*
 * Checks the text for the bottom seat: 0 to 3 give a seat name between asterisks, 4 the fixed
 * player's name, and other values the declarer's word.
 */
#include "display/bottom_seat_text.h"

#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/seats.h"

namespace {

TEST(BottomSeatText, NamesTheBottomPlayer) {
  FixedPlayerName = "Kari Ødegård";
  SetTranslations({{"ssouth", "Süd"}, {"sb_declarer", "Alleinspieler"}});
  ApplyLanguageWords();
  // Only south and declarer were translated, so the other seats keep their English names.
  const std::pair<int, std::string> cases[] = {{0, "**North**"},         {1, "**East**"},           {2, "**Süd**"},
                                               {3, "**West**"},          {4, "Kari Ødegård"},       {5, "Alleinspieler"},
                                               {-1, "Alleinspieler"},    {6, "Alleinspieler"}};
  for (const auto& [bottom, text] : cases) {
    Options.BottomSeat = bottom;
    EXPECT_EQ(BottomSeatText(), text) << bottom;
  }
}

}  // namespace
