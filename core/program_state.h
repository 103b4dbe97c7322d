#pragma once
// The one reset of all program-wide state. Each module that keeps program-wide state joins with
// its own reset, in the file that defines that state, so that every module linked into a program
// takes part and none above core has to be named here:
//
//   [[maybe_unused]] const bool cardDeckJoined = JoinProgramReset(ResetCardDeck);
//
// The tests run ResetProgramState after every test.

using TProgramReset = void (*)();

// Adds reset to those ResetProgramState runs (once, however often it joins); always true.
bool JoinProgramReset(TProgramReset reset);
// Runs every joined reset, the one that joined last first.
void ResetProgramState();
