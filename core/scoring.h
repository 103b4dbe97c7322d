#pragma once
// Duplicate contract scores, the IMP scale and the score panel's number formats.
#include <array>
#include <string>

#include "core/calls.h"
#include "core/seats.h"

// Entry i (1..24): the smallest point difference worth i IMPs; entry 25 stops the scale.
// Entry 0 is the 0 of a difference worth nothing.
extern const std::array<int, 26> ImpTable;

// The declaring side's score; 0 for anything that is not a contract (passed out, unreadable).
int DeclarerScore(ContractCode code, TBidHandtype declarer, int tricks, bool vulnerable);
// The same score signed for North-South.
int ContractScore(ContractCode code, TBidHandtype declarer, int tricks, bool vulnerable);
int ImpsOf(int difference);

// "##0.00" with "."; for the other side the value is negated (never as "-0.00").
std::string FormatScore(double value, bool otherSide);
// "##0.00%" of a percentage; for the other side of 100 - value.
std::string FormatPercent(double percent, bool otherSide);
