#pragma once
// The filter codes of a loaded deal, one letter per criterion of the filter window, from the fixed
// player's point of view.
#include "core/deal_record.h"

// All codes of Rec, seen from Rec.FixedSeat (found by the caller), and its double-dummy bidding
// verdict. A deal without a contract or a score gets only tfcScores and no verdict.
void ComputeFilterCodes(TFillRecord& Rec);
