// The score sheets of a deal ("TotalScoreTable", "ScoreTable", "HTMLScores" among its Data values).
// They are not read yet: a deal loads with the result its own tags give and no name lists.
#include "core/deal_record.h"

void TFillRecord::LoadPlayerNameTables() { FixedPlayerId.clear(); }

bool TFillRecord::LoadScoreTable() { return false; }

void TFillRecord::LoadHTMLScores() {}
