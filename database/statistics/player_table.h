#pragma once
// The texts of the fixed player's statistics table, Player.
#include <string>

// The auction as the bidding-sequence filter reads it: the calls after the dealer's letter joined by
// "-", without notes, annotations, alert marks and the closing passes ("N,1H,P,2H,P,P,P" gives
// "1H-P-2H"); "-" for a text too short to hold an auction or a note left open.
std::string NormalizeAuctionText(const std::string& auction);

class ProgressSink;
class TBridgeINI;
bool BuildPlayerTable(TBridgeINI& file, ProgressSink& progress);
