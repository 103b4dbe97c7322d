#pragma once
// The fixed player's statistics table, Player: one row per deal, from his seat and his side.
#include <string>

class ProgressSink;
class TBridgeINI;

// The auction as the bidding-sequence filter reads it: the calls after the dealer's letter joined by
// "-", without notes, annotations, alert marks and the closing passes ("N,1H,P,2H,P,P,P" gives
// "1H-P-2H"); "-" for a text too short to hold an auction or a note left open.
std::string NormalizeAuctionText(const std::string& auction);

// Rebuilds Player from scratch over every deal of the file, seen from FixedPlayerName's seat and
// scored from the side Options.BottomSeat names; then the file's Version, the byes' scores, one
// commit and vacuum, the browsing list and counts again. An invalid deal gets no row and a message;
// the third one stops the build as Esc does (EscPressed set). True when the table was built whole;
// false when it was stopped or failed (reported): the file then has no Player table and the build
// has written nothing else. The gauge counts the deals; events are pumped between deals.
bool BuildPlayerTable(TBridgeINI& file, ProgressSink& progress);

// The SQL condition that a Player column of numbers holds one: a value not known ("-" for IMPs, a
// percentage, a par or a score against it that the deal does not give) counts in no sum.
std::string KnownValue(const std::string& column);

// The rows of byes get the average FPIMPs of all other rows, with "%", and their Game rows that
// average as ScorePercentage. With no other row there is no average, and nothing changes.
void ScoreByes(TBridgeINI& file);
