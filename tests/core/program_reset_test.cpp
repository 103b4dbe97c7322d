/*
 * Checks that ResetProgramState returns the program's shared globals to their starting values and
 * runs each joined callback once. The second test changes flags, texts, options, a seat,
 * translations, the clock and the message sink beforehand, so that anything left over shows.
 */
#include <gtest/gtest.h>

#include "core/dates.h"
#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/play_state.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/seats.h"
#include "message_recorder.h"

namespace {

int resetsRun = 0;
void CountReset() { ++resetsRun; }

TEST(ProgramReset, AModuleJoinsOnceAndIsResetWithTheOthers) {
  EXPECT_TRUE(JoinProgramReset(CountReset));
  EXPECT_TRUE(JoinProgramReset(CountReset));
  // Cleared after joining, so only the reset itself is counted; a callback listed twice would give
  // 2.
  resetsRun = 0;
  ResetProgramState();
  EXPECT_EQ(resetsRun, 1);
}

TEST(ProgramReset, TheCoreModulesStartAgain) {
  MessageRecorder messages;
  EscPressed = StopExport = true;
  SeatToPlay = East;
  CardsPlayed = 7;
  PassText = "Passe";
  FixedPlayerName = "Alice";
  Options.DownloadFolder = "/elsewhere";
  // Leaves a null seat pointer, which the reset has to fill with a new object.
  Seats[North].reset();
  SetTranslations({{"spass", "Passe"}});
  SetClock([] { return EncodeDate(2001, 2, 3); });

  ResetProgramState();
  EXPECT_FALSE(EscPressed);
  EXPECT_FALSE(StopExport);
  EXPECT_EQ(SeatToPlay, North);
  EXPECT_EQ(CardsPlayed, 0);
  EXPECT_EQ(PassText, "Pass");
  EXPECT_EQ(FixedPlayerName, "");
  EXPECT_EQ(Options.DownloadFolder, TOption().DownloadFolder);
  for (const auto& seat : Seats) EXPECT_NE(seat, nullptr);
  EXPECT_EQ(Msg("spass", "Pass"), "Pass");
  EXPECT_NE(Now(), EncodeDate(2001, 2, 3));
  // The recorder is no longer the sink: the headless one is.
  ShowMessage("after the reset");
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
