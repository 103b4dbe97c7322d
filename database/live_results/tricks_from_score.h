#pragma once
// The tricks a declarer took, worked back from the score of a duplicate board.
#include "core/calls.h"
#include "core/seats.h"

// The declarer's tricks in the contract that scored scoreNS (North-South's view) on the board;
// 0 for a board passed out. The board number gives the vulnerability; RangeError below 1.
int TricksFromScore(THand declarer, int scoreNS, ContractCode code, int board);
