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
// The fixed player's name, or a seat as "**South**", or DeclarerFixedName.
extern std::string FixedPlayerName;
// The fixed-player name of the choice "Declarer": each deal is seen from its declarer's seat
// (South when it was passed out).
extern const std::string DeclarerFixedName;
extern int PlayMode;  // how the card controls react to the mouse

// Back to the start-up values (tests).
void ResetProgramValues();
