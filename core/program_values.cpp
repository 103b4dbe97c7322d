/*
 * Defines the shared values and gives them their start values through the same reset that the
 * tests run.
 */
#include "core/program_values.h"

#include "core/program_state.h"

const std::string ProgramVersion = "14.22";
const int DesignPPI = 96;
int ScreenPPI;
double ScreenScale;
int ScreenMaxWidth;
int ScreenMaxHeight;
std::string ProgramDir;
std::string AppDataDir;
std::string InitDir;
std::string FixedPlayerName;
const std::string DeclarerFixedName = "**Declarer**";
int PlayMode;

void ResetProgramValues() {
  ScreenPPI = 96;
  ScreenScale = 1.0;
  ScreenMaxWidth = ScreenMaxHeight = 0;
  ProgramDir.clear();
  AppDataDir.clear();
  InitDir.clear();
  FixedPlayerName.clear();
  PlayMode = 0;
}
[[maybe_unused]] const bool programValuesJoined = JoinProgramReset(ResetProgramValues);

namespace {
// Constructed after the strings above, in the same file, so that the reset clears finished strings
// and ScreenScale is 1.0, not 0, from start-up.
struct ProgramValuesInit {
  ProgramValuesInit() { ResetProgramValues(); }
} programValuesInit;
}  // namespace
