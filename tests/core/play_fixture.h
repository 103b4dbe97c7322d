#pragma once
// A deal at the table for the play tests: the record's cards as dealt, the live hands holding them,
// the contract, and the play state, card marks, solver values and play mode back at their start values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/calls.h"
#include "core/dd_library.h"
#include "core/dd_position.h"
#include "core/dd_records.h"
#include "core/deal_record.h"
#include "core/hand_seats.h"
#include "core/play_engine.h"
#include "core/play_state.h"
#include "core/program_state.h"
#include "core/program_values.h"

class PlayTable : public ::testing::Test {
 protected:
  // For a test that seats several deals in turn; the test entry resets all after each test.
  static void ResetAll() { ResetProgramState(); }

  // The cards of a PBN deal string, whole or partial, into the record and the live hands.
  void Deal(const std::string& pbn) {
    THand first;
    DealHoldings holdings;
    ASSERT_TRUE(PbnToDeal(pbn, first, holdings)) << pbn;
    rec.CardMasks = holdings;
    DealToLiveHands(holdings);
  }

  void Contract(const std::string& contract, THand declarer) {
    rec.Contract = contract;
    rec.ContractCode = StrToBid(contract);
    rec.Trump = ContractStrain(rec.ContractCode);
    rec.Level = uint8_t(ContractLevel(rec.ContractCode));
    rec.DeclarerSeat = declarer;
    rec.Valid = true;
  }

  // Plays cards ("SA", suit first) for the seats in turn as the main window does: the seat's played
  // card set first, the trick place advanced after.
  void Play(const std::vector<std::string>& cards) {
    for (const std::string& card : cards) {
      SelectedCard = StrToCard(card);
      Seats[SeatToPlay]->PlayedCard = SelectedCard;
      ASSERT_TRUE(PlayOneCard(rec)) << card;
      TrickPosition = TrickPosition % 4 + 1;
    }
  }

  TFillRecord rec;
};
