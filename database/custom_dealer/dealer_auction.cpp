/*
 * Keeps the rules of an auction held as a list of text calls, each with its alert tags in round
 * brackets behind it, as "1NT(2)". Rule checks read the call without its tags, and the tags tie it
 * to rows of a separate alert list. ProcessBids replays the list from the dealer into a state, by
 * which MayDouble, MayRedouble and BidAllowed judge the next call. When a deal is saved,
 * StoredAuctionCalls comes first and ProcessBids reads its result.
 */
#include "database/custom_dealer/dealer_auction.h"

#include "core/numbers.h"
#include "core/text_utils.h"
#include "database/bridge_file_queries.h"

namespace {

// Indexed by rank: 0 gives v, 1 gives x, 10 gives T and 14 gives A.
constexpr const char* RankCharacters = "vx23456789TJQKA";

bool IsPass(const std::string& call) { return call.starts_with("P"); }

// The tags of an entry, "(1)(12)" as {"(1)", "(12)"}.
std::vector<std::string> TagsOf(const std::string& entry) {
  std::vector<std::string> tags;
  for (size_t open = entry.find('('); open != std::string::npos; open = entry.find('(', open + 1)) {
    const size_t close = entry.find(')', open);
    if (close == std::string::npos) break;
    tags.push_back(entry.substr(open, close - open + 1));
  }
  return tags;
}

}  // namespace

std::string CallOf(const std::string& entry) { return entry.substr(0, entry.find('(')); }

std::vector<std::string> PadCallsOf(const std::vector<std::string>& entries) {
  std::vector<std::string> calls;
  for (const std::string& entry : entries) {
    // Cuts notes and marks off, so "1NT(2)" and "1NT!" both give "1NT". What is then no known call
    // is dropped without a word.
    const std::string call = entry.substr(0, entry.find_first_of("(=!?$ "));
    if (call == "Pass" || call == "X" || call == "XX" || call == "AP")
      calls.push_back(call);
    else if (call == "P" || call == "D" || call == "R")  // the short forms some files write
      calls.push_back(call == "P" ? "Pass" : call == "D" ? "X" : "XX");
    else if (call.size() >= 2 && call[0] >= '1' && call[0] <= '7' &&
             (call.substr(1) == "NT" || (call.size() == 2 && std::string_view("CDHS").find(call[1]) != std::string_view::npos)))
      calls.push_back(call);
  }
  return calls;
}

TDealerAuctionState ProcessBids(const std::vector<std::string>& bids, THand dealer) {
  TDealerAuctionState state;
  std::vector<std::string> calls;
  for (const std::string& bid : bids) calls.push_back(CallOf(bid));
  state.Complete = AuctionIsComplete(bids);
  state.Declarer = DeclarerOfAuction(calls, dealer);
  state.SeatToCall = dealer;
  for (const std::string& call : calls) {
    // "XX" also contains "X", so the redouble has to be tested before the double.
    if (IsPass(call)) {
    } else if (call.find("XX") != std::string::npos) {
      state.Doubled = 2;
    } else if (call.find('X') != std::string::npos) {
      state.Doubled = 1;
    } else if (UpperAscii(call) != "AP" && call.size() >= 2 && call[0] >= '1' && call[0] <= '7') {
      // The place of the letter is the strain: "2NT" finds N at 4. A new bid also cancels any
      // double of the one before.
      const size_t strain = std::string("CDHSN").find(call[1]);
      if (strain != std::string::npos) {
        state.LastBid = BidCodeOf(call[0] - '0', tTrump(strain));
        state.Doubled = 0;
      }
    }
    // Each entry moves the turn by one seat, whatever it was.
    state.SeatToCall = NextSeat(state.SeatToCall);
  }
  state.Strain = ContractStrain(state.LastBid);
  return state;
}

bool AuctionEnded(const std::vector<std::string>& bids) {
  // "AP" ends the auction only after at least one other call.
  if (bids.size() >= 2 && UpperAscii(CallOf(bids.back())) == "AP") return true;
  if (bids.size() < 4) return false;
  // Three passes end it only from the fourth call on, so three opening passes leave the fourth
  // seat its turn.
  for (size_t i = bids.size() - 3; i < bids.size(); ++i)
    if (!IsPass(CallOf(bids[i]))) return false;
  return true;
}

// The last bid's side may only redouble a double; the other side may double an undoubled bid.
bool MayDouble(const TDealerAuctionState& state) {
  return state.LastBid > PassCode && state.Doubled == 0 && OnOpposingSides(state.SeatToCall, state.Declarer) != 0;
}

bool MayRedouble(const TDealerAuctionState& state) {
  return state.LastBid > PassCode && state.Doubled == 1 && OnOpposingSides(state.SeatToCall, state.Declarer) == 0;
}

bool BidAllowed(BidCode bid, const TDealerAuctionState& state) { return bid > state.LastBid; }

void AlertLastCall(std::vector<std::string>& bids, std::vector<TAlertRow>& alerts) {
  if (bids.empty()) return;
  // With two rows in the list, "2C" becomes "2C(3)".
  const std::string tag = "(" + IntToStr(int(alerts.size()) + 1) + ")";
  bids.back() += tag;
  alerts.push_back({tag, std::string()});
}

void TakeBackLastCall(std::vector<std::string>& bids, std::vector<TAlertRow>& alerts) {
  if (bids.empty()) return;
  // A call alerted twice carries two tags, and the rows of both go with it.
  for (const std::string& tag : TagsOf(bids.back()))
    std::erase_if(alerts, [&](const TAlertRow& row) { return row.Call == tag; });
  bids.pop_back();
}

std::vector<std::string> StoredAuctionCalls(std::vector<std::string> bids) {
  while (!AuctionIsComplete(bids)) bids.push_back("Pass");
  for (std::string& bid : bids) {
    bid = ReplaceAll(std::move(bid), "aP", "Pass");
    bid = ReplaceAll(std::move(bid), "DX", "X");
    bid = ReplaceAll(std::move(bid), "eR", "XX");
    // "1NT(2)" is stored as "1NT=2=".
    for (char& c : bid)
      if (c == '(' || c == ')') c = '=';
  }
  return bids;
}

std::string OpeningLeadText(THand leader, int suit, int rank) {
  // DropLeadNotHeld reads this form back: the leader, a comma, then suit and rank as two
  // characters. The rank must be 0 to 14.
  return SeatLetter(leader) + "," + StrainLetters.at(size_t(suit)) + RankCharacters[rank];
}
