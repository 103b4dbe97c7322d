#pragma once
// Program-wide values declared with the bridge core and set by their owners.
#include <string>

extern const std::string ProgramVersion;  // shown in captions, stored in files and PBN headers

extern const int DesignPPI;  // density the windows were laid out for
extern int ScreenPPI;
extern double ScreenScale;  // ScreenPPI / DesignPPI
extern int ScreenMaxWidth;
extern int ScreenMaxHeight;

extern std::string ProgramDir;  // with a trailing separator
extern std::string AppDataDir;  // the per-user settings folder
extern std::string InitDir;     // where the file dialogs open
extern std::string FixedPlayerName;
extern int PlayMode;  // how the card controls react to the mouse

// Back to the start-up values (tests).
void ResetProgramValues();
