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
#include "core/play_steps.h"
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

  // Deal 2 of the solver's regression list10.txt, 3NT by North, with its recorded play, started.
  void SeatRecordedList10Deal(const std::string& deal) {
    rec.Play =
        "E,SQ,D2,S8,SA,HT,H3,H2,HK,S2,H4,H6,HQ,D6,HJ,HA,H8,S4,C4,S7,SK,C2,DK,D4,D8,S3,H9,C5,S6,S5,H7,C7,C3,ST,"
        "H5,CT,D9,C8,D3,DQ,DA,SJ,C9,DT,S9,CQ,D5,CA,C6,CJ,D7,DJ,CK";
    Deal(deal);
    Contract("3N", North);
    rec.FillPlayGrid();
    StartNewHand(rec);
  }

  TFillRecord rec;
};
