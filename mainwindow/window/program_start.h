#pragma once
// The program's start and end: one copy per user, the long-lived windows, the message loop.
#include <string>
#include <vector>

// The whole run of the program; the process status: 0, or non-zero when the start failed.
// A second copy hands its parameters to the first, writes nothing and gives 0.
int RunVortanix(int argc, char** argv);
// The same inside an application that exists, with the message sink in place.
int RunProgram(const std::vector<std::string>& parameters);

class TPlayerTableForm;
class TScoreBoard;
class TVortanix;

// The score board, its jump dialog the main window's.
TScoreBoard* NewScoreBoard(TVortanix& window);
// The player-table window, its pass run with the main window's refresh and solve worker.
TPlayerTableForm* NewPlayerTableForm(TVortanix& window);
// Makes the main window (its creation reads the settings and checks the solver library) and has
// the eight others made at their first use.
void CreateLongLivedWindows(const std::vector<std::string>& parameters);
// Frees those made, the main window last (its destruction writes the settings).
void FreeLongLivedWindows();
void ResetLongLivedWindows();
