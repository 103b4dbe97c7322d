#pragma once
// A test of code that works on the program-wide deal state: the four seats start fresh, and the
// seats, the play state and the program values are reset afterwards.
#include <gtest/gtest.h>

#include "core/hand_seats.h"
#include "core/play_state.h"
#include "core/program_values.h"

class ProgramStateTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSeats(); }
  void TearDown() override {
    ResetSeats();
    ResetPlayState();
    ResetProgramValues();
  }
};
