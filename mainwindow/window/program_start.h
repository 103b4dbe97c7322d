#pragma once
// The program's start and end: one copy per user, the long-lived windows, the message loop.
#include <string>
#include <vector>

// The solver library the main window binds at its creation (tests name one that is missing).
extern std::string DDLibraryToLoad;

// The whole run of the program; the process status: 0, or non-zero when the start failed.
// A second copy hands its parameters to the first, writes nothing and gives 0.
int RunVortanix(int argc, char** argv);
// The same inside an application that exists, with the message sink in place.
int RunProgram(const std::vector<std::string>& parameters);

void ResetProgramStart();
