#pragma once
// Calls and contracts as integer codes, and every conversion between them and their texts.
#include <string>
#include <string_view>
#include <vector>

#include "core/seats.h"

// One call: 0 redouble, 1 double, 2 pass, 3..37 a bid (3 + 5 * (level - 1) + strain),
// 38 an unreadable call, 111 the empty text.
using BidCode = int;
// A final contract: the bid's code, plus 36 doubled (39..73), plus 72 redoubled (75..109); 2 passed out.
using ContractCode = int;

constexpr BidCode RedoubleCode = 0;
constexpr BidCode DoubleCode = 1;
constexpr BidCode PassCode = 2;
constexpr BidCode NoBidCode = 38;
constexpr BidCode EmptyCallCode = 111;
// The bids by name: 1C is 3, each step up one more, 7NT is 37.
constexpr BidCode BidCodeOf(int level, tTrump strain) { return 3 + (level - 1) * 5 + strain; }
constexpr BidCode Bid1C = BidCodeOf(1, club), Bid1S = BidCodeOf(1, spade), Bid1NT = BidCodeOf(1, NT),
                  Bid2NT = BidCodeOf(2, NT), Bid3S = BidCodeOf(3, spade), Bid3NT = BidCodeOf(3, NT),
                  Bid4C = BidCodeOf(4, club), Bid4D = BidCodeOf(4, diamond), Bid4H = BidCodeOf(4, heart),
                  Bid4S = BidCodeOf(4, spade), Bid4NT = BidCodeOf(4, NT), Bid5C = BidCodeOf(5, club),
                  Bid5D = BidCodeOf(5, diamond), Bid5S = BidCodeOf(5, spade), Bid5NT = BidCodeOf(5, NT),
                  Bid6C = BidCodeOf(6, club), Bid7C = BidCodeOf(7, club), Bid7NT = BidCodeOf(7, NT);

// Code arithmetic.
ContractCode MakeContract(int level, tTrump strain, int doubling);
BidCode BaseBid(int code);
int ContractLevel(int code);       // 1..7, 0 when the code holds no bid
tTrump ContractStrain(int code);   // 0..4, NT when the code holds no bid
int DoublingOf(int code);          // 0, 1 doubled, 2 redoubled
BidCode NextHigherBid(int code);

// Readers.
int StrToBid(std::string text);  // a BidCode, or a ContractCode when the text carries X or XX
// A contract as files and pages write it: StrToBid's forms, and also in lower case, with blanks
// ("4 S X"), the printed doubled and redoubled "4S*" and "4S**", "4SD", "pass" and "AP" passed out.
ContractCode ContractOfText(std::string_view text);
// The Contract tag's text of a code: "4SX", "3NT", "Pass".
std::string ContractTagText(ContractCode code);
bool IsBidText(std::string text);
bool AuctionComplete(const std::vector<std::string>& calls);
THand DeclarerOfAuction(const std::vector<std::string>& calls, THand dealer);

// Writers.
std::string BidToStr(BidCode code, bool longPass);
std::string ContractToStr(ContractCode code);
std::string BidToLongStr(int code, bool marks);
std::string BidToWord(int code, int doubling, bool marks);
std::string ContractSeatText(ContractCode code, TBidHandtype declarer);
std::string ContractResultText(ContractCode code, TBidHandtype declarer, int tricks);
// The same for a table that may have no contract (a board not played there, a hand record): "-".
std::string TableResultText(ContractCode code, TBidHandtype declarer, int tricks);
std::string BidToMarkup(const std::string& call);
std::string AuctionCellText(std::string call, bool symbols);
std::string NoteMarksToParens(const std::string& text);
