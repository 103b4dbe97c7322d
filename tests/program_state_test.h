#pragma once
// A test of code that works on the program-wide deal state. The test entry resets all of it after
// every test (ResetProgramState), so each test finds fresh seats, the play state at its start and
// the program values unset.
#include <gtest/gtest.h>

#include "core/hand_seats.h"
#include "core/play_state.h"
#include "core/program_values.h"

using ProgramStateTest = ::testing::Test;
