// Hand records of clubs that write the legacy code page of their language and declare nothing,
// opened as the player opens them: what the collection keeps, its Player table and its exports.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/seats.h"
#include "database/bridge_file.h"
#include "database/statistics/player_table.h"
#include "language_texts.h"
#include "message_recorder.h"
#include "program_state_test.h"
#include "temp_folder.h"
#include "whole_file_pbn.h"

namespace {

std::vector<std::string> GameColumn(TBridgeINI& file, const std::string& column) {
  std::vector<std::string> values;
  for (TRowSet rows = file.Connection.Select("SELECT " + column + " FROM Game ORDER BY ID"); !rows.Eof(); rows.Next())
    values.push_back(rows.Field(0));
  return values;
}

std::vector<std::string> PlayerColumn(TBridgeINI& file, const std::string& column) {
  std::vector<std::string> values;
  for (TRowSet rows = file.Connection.Select("SELECT " + column + " FROM Player ORDER BY IDNo"); !rows.Eof();
       rows.Next())
    values.push_back(rows.Field(0));
  return values;
}

// Every name and event of every deal is stored as the file wrote it, with the interface in the
// file's language and in English; the Player table seen from a player of the file and the PBN
// export carry them so.
TEST(LegacyCodePages, AFileKeepsEveryNameAsWritten) {
  TempFolder folder;
  MessageRecorder messages;
  constexpr int deals = 32;
  for (const TLanguageText& text : LanguageTexts()) {
    const std::string bytes = InCodePage(PbnOfLanguage(text, deals), text.codePage);
    ASSERT_FALSE(bytes.empty()) << text.name;
    std::vector<std::string> events, sites, seats[4];
    for (int deal = 0; deal < deals; ++deal) {
      events.push_back(EventOfDeal(text, deal));
      sites.push_back(SiteOfDeal(text, deal));
      for (int seat = 0; seat < 4; ++seat) seats[seat].push_back(PlayersOfDeal(text, deal)[size_t(seat)]);
    }
    for (TLang language : {text.language, TLang(0)}) {
      SCOPED_TRACE(std::string(text.name) + " under " + LanguageNames[size_t(language)]);
      LanguageNo = language;
      const std::string name = folder.File(std::string(text.name) + std::to_string(language) + ".pbn");
      std::ofstream(name, std::ios::binary) << bytes;
      TBridgeINI file(name);
      ASSERT_TRUE(file.IsOpen());
      EXPECT_EQ(GameColumn(file, "Event"), events);
      EXPECT_EQ(GameColumn(file, "Site"), sites);
      for (int seat = North; seat <= West; ++seat) EXPECT_EQ(GameColumn(file, SeatNameConst[seat]), seats[seat]);

      FixedPlayerName = seats[North][0];
      Options.BottomSeat = 4;
      ASSERT_TRUE(BuildPlayerTable(file, ImportProgress()));
      EXPECT_EQ(PlayerColumn(file, "PNorth"), seats[North]);
      EXPECT_EQ(PlayerColumn(file, "PWest"), seats[West]);
      EXPECT_EQ(PlayerColumn(file, "Bottom")[0], seats[North][0]);

      const std::string exported = WholeFilePbn(file, name + ".out.pbn", false);
      for (int deal = 0; deal < deals; ++deal) {
        EXPECT_NE(exported.find("[Event \"" + events[size_t(deal)] + "\"]"), std::string::npos) << deal;
        EXPECT_NE(exported.find("[East \"" + seats[East][size_t(deal)] + "\"]"), std::string::npos) << deal;
      }
    }
  }
  EXPECT_TRUE(messages.shown.empty()) << messages.shown.front();
}

}  // namespace
