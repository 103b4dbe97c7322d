/*
 * Condenses a loaded deal into one-character filter codes that class its auction, contract, hands,
 * opening lead, scoring and result, many of them as seen from the fixed player's seat. Fill first
 * resets every code to '-', which remains wherever a code does not apply. The auction walk comes
 * before the hand codes and the doubling code because it finds the opener, responder and last
 * doubler they use. The double-dummy bidding verdict is written into the same codes, so it too
 * must follow the reset.
 */
#include "database/statistics/deal_filter_codes.h"

#include <algorithm>
#include <cmath>

#include "core/cards.h"
#include "core/numbers.h"
#include "core/range_error.h"
#include "database/statistics/dd_bidding_verdict.h"

namespace {

bool IsBidCode(int code) { return code >= Bid1C && code <= Bid7NT; }

// The relation of a seat to the fixed seat: 0 itself, 1 partner, 2 left-hand, 3 right-hand opponent.
int SeatFromFixed(THand fixed, THand seat) {
  if (seat == fixed) return 0;
  if (seat == PartnerOf(fixed)) return 1;
  return seat == NextSeat(fixed) ? 2 : 3;
}

// Until the auction shows otherwise, declarer counts as opener, declarer's partner as responder
// and the fixed player as last doubler, so the later codes have a seat to work with even when no
// opening can be read.
class TFilterCodeFiller {
 public:
  explicit TFilterCodeFiller(TFillRecord& rec)
      : rec(rec),
        F(rec.FixedSeat),
        D(rec.DeclarerSeat),
        C(rec.ContractCode),
        B(BaseBid(rec.ContractCode)),
        L(ContractLevel(rec.ContractCode)),
        T(ContractStrain(rec.ContractCode)),
        Dbl(DoublingOf(rec.ContractCode)),
        weDeclare(SameSide(rec.DeclarerSeat, rec.FixedSeat)),
        opener(rec.DeclarerSeat),
        responder(PartnerOf(rec.DeclarerSeat)),
        lastDoubler(rec.FixedSeat) {}

  void Fill() {
    rec.FilterCodes.assign(FilterCodeCount, '-');
    // Such a deal is only marked as being without scores, and a verdict left from before is
    // cleared.
    if (C == NoBidCode || rec.ContractResultText(C) == "-") {
      Set(tfcScores, 1);
      rec.DDBiddingCode = NoDDVerdict;
      return;
    }
    const bool passedOut = C == PassCode;
    if (passedOut) {
      for (tFilterCode code : {tfcFinalDec, tfcContract, tfcBids, tfcOCType}) Set(code, 0);
    } else {
      WalkAuction();
      Set(tfcFinalDec, 1 + SeatFromFixed(F, D));
      // Declarer's side adds 2 and the defenders 1, so 3 means both are vulnerable.
      Set(tfcDecVul, 2 * IsVulnerable(rec.VulCode, D) + IsVulnerable(rec.VulCode, NextSeat(D)));
      Set(tfcContract, ContractClass());
      // a deal without its tricks is neither made nor defeated
      if (rec.HasTricks()) Set(tfcResult, std::clamp(rec.ResultTricks - (L + 6) + 3, 0, 6));
      HandCodes();
      LeadCodes();
    }
    if (!IsUnknownValue(rec.Auction)) Set(tfcWho, passedOut ? 2 : SameSide(opener, F) ? 0 : 1);
    Set(tfcScores, WithoutScores() ? 1 : 0);
    if (C > PassCode) {
      Set(tfcDeclarer, weDeclare ? 0 : 1);
      // Small and grand slams share 2.
      Set(tfcPGS, std::min(ContractKind(B, Dbl), 2));
      if (rec.HasTricks()) Set(tfcMade, rec.ResultTricks < L + 6 ? 1 : 0);
      // 3 is our own contract doubled; against theirs, 1 means the fixed player doubled last and 2
      // covers the rest.
      Set(tfcDbl, Dbl == 0 ? 0 : weDeclare ? 3 : lastDoubler == F ? 1 : 2);
    }
    Set(tfcIMPs, rec.Scoring.starts_with("M") || rec.Scoring == "BAM" ? 1 : 0);
    Set(tfcWhere, Where());
    // a deal without IMPs is none of 0 IMPs
    if (rec.Scoring.starts_with("I") && rec.IMPValue) {
      const double imps = IsNorthSouth(F) ? *rec.IMPValue : -*rec.IMPValue;
      // Fractions are cut toward zero and 12 is the middle: -3.7 IMPs become -3 and code 9, and
      // swings of 12 or more end at 0 or 24.
      Set(tfcIMPtable, std::clamp(int(std::trunc(imps)) + 12, 0, 24));
    }
    DDBiddingVerdict(rec);
    Set(tfcOurResult, OurResult());
    if (passedOut || rec.HasTricks()) Set(tfcDDPlay, passedOut ? 0 : DDPlay());
  }

 private:
  void Set(tFilterCode code, int value) { rec.SetFilterCode(code, value); }

  void WalkAuction() {
    const std::vector<std::string>& calls = rec.AuctionList;
    bool opened = false, overcalled = false;
    std::array<bool, 4> openingSuits{};
    BidCode last = PassCode;
    THand seat = rec.DealerSeat;
    // Calls start at index 1. The seat advances in the loop header, so a skipped call still moves
    // it on.
    for (size_t i = 1; i < calls.size(); ++i, seat = NextSeat(seat)) {
      const int code = StrToBid(calls[i]);
      if (code == DoubleCode) lastDoubler = seat;
      // a double before any bid doubles nothing; unreadable calls say nothing
      if (code != DoubleCode && !IsBidCode(code)) continue;
      if (!opened) {
        if (code == DoubleCode) continue;
        opened = true;
        Opening(int(i), seat, code);
      } else if (!overcalled && seat != opener && seat != responder) {
        overcalled = true;
        Overcall(calls, int(i), seat, code, last, openingSuits);
      }
      // Noted after the overcall test, so Overcall sees only the suits the opening side bid before
      // it.
      if (code != DoubleCode && ContractStrain(code) != NT && (seat == opener || seat == responder))
        openingSuits[ContractStrain(code)] = true;
      last = code;
    }
  }

  void Opening(int i, THand seat, BidCode code) {
    opener = seat;
    responder = PartnerOf(seat);
    Set(tfcOpens, SeatFromFixed(F, seat));
    int vul = int(rec.VulCode);
    // the vulnerability names North-South first; seen from the fixed seat ours comes second
    if (IsNorthSouth(F) && (vul == 1 || vul == 2)) vul = 3 - vul;
    Set(tfcVul, vul);
    // The number of calls before the opening: 0 when the dealer opens.
    Set(tfcOpenPos, i - 1);
    // 1C to 2NT have a number each, three-level openings share 11 and higher ones 12.
    Set(tfcBids, code <= Bid2NT ? code - 2 : code < Bid4C ? 11 : 12);
    // Stands for no overcall until Overcall replaces it.
    Set(tfcOCType, 0);
  }

  void Overcall(const std::vector<std::string>& calls, int i, THand seat, int code, BidCode last,
                const std::array<bool, 4>& openingSuits) {
    const auto passAt = [&](int at) { return at < int(calls.size()) && StrToBid(calls[at]) == PassCode; };
    Set(tfcOC, SeatFromFixed(F, seat));
    // Five steps make a level: over 1H the difference is 0 for 1S, 5 for 2S and 10 for 3S, which
    // gives jumps of 0, 1 and 2.
    const int jump = std::min((code - last - 1) / 5, 2);
    // New suits start at 1, notrump at 4 and suits already bid by the opening side at 7, each plus
    // the jump. A double is 11 when the bid it doubled became the doubled final contract or two
    // passes followed, otherwise 10.
    int type;
    if (code == DoubleCode)
      type = (Dbl > 0 && B == last) || (passAt(i + 1) && passAt(i + 2)) ? 11 : 10;
    else if (ContractStrain(code) == NT)
      type = 4 + jump;
    else
      type = (openingSuits[ContractStrain(code)] ? 7 : 1) + jump;
    Set(tfcOCType, type);
    // Adds 1 when the opponents declare and 2 when our side overcalled.
    Set(tfcOCDec, (weDeclare ? 0 : 1) + (SameSide(seat, F) ? 2 : 0));
    // With the dealer opening, 1H P P X gives 1, 1H P 2H X gives 0 and 1H X gives 2; a fifth or
    // later call without two passes just before it gives 3.
    int position;
    if (i >= 4 && passAt(i - 1) && passAt(i - 2))
      position = 1;
    else if (i == 4 && opener == rec.DealerSeat)
      position = 0;
    else
      position = i < 5 ? 2 : 3;
    Set(tfcSeat, position);
  }

  int ContractClass() const {
    // The tests below check only upper ends, so they need a real bid and their rising order. Class
    // 0 is kept for passed-out deals.
    CheckRange(B, Bid1C, Bid7NT, "final contract");
    if (B < Bid1NT) return 1;
    if (B == Bid1NT) return 2;
    if (B <= Bid2NT) return 3;
    if (B <= Bid3S) return 4;
    if (B == Bid3NT) return 5;
    if (B <= Bid4D) return 6;
    if (B <= Bid4S) return 7;
    if (B == Bid4NT) return 8;
    if (B <= Bid5D) return 9;
    if (B <= Bid5S) return 10;
    if (B == Bid5NT) return 11;
    return B < Bid7C ? 12 : 13;
  }

  void HandCodes() {
    const THand partner = PartnerOf(D);
    // A negative count shares 23 with hands above 22.
    const auto points = [&](int p) { return p >= 0 && p <= 22 ? p : 23; };
    Set(tfcOHCP, points(rec.SeatPoints[opener]));
    Set(tfcRHCP, points(rec.SeatPoints[responder]));
    // 19 Zar points or fewer give 0, 44 or more give 25.
    Set(tfcOZar, std::clamp(rec.ZarPoints[opener] - 19, 0, 25));
    for (int suit = club; suit <= spade; ++suit) {
      // Needs the length codes of each hand to follow one another in suit order, clubs first.
      Set(tFilterCode(tfcOLenC + suit), std::min(rec.CardCounts[opener][suit], 7));
      Set(tFilterCode(tfcRlenC + suit), std::min(rec.CardCounts[responder][suit], 7));
    }
    Set(tfcOFFHCP, std::max(std::min(rec.SeatPoints[D] + rec.SeatPoints[partner], 37) - 10, 0));
  }

  void LeadCodes() {
    const CardCode lead = rec.PlayList.size() > 1 && rec.PlayList[1].size() == 2 ? StrToCard(rec.PlayList[1]) : 0;
    // Without a readable lead the other lead codes keep their '-'.
    if (lead == 0) {
      Set(tfcDDLead, 0);
      return;
    }
    const TSuit suit = SuitOfCard(lead);
    const THand leader = NextSeat(D);
    Set(tfcLeadSuit, T == NT ? 0 : 1);
    // The "-1" that CalcDDLeads stores for an invalid deal counts as 0.
    Set(tfcDDLead, std::max(int(StrToIntDef(rec.Lead, 0)), 0));
    Set(tfcLeadNT, T != NT && T == suit ? 1 : 0);
    // A singleton gives 0, five cards or more give 4.
    Set(tfcLen, std::clamp(rec.CardCounts[leader][suit], 1, 5) - 1);
    Set(tfcLeadType, LeadType(RankOfCard(lead), leader, suit));
  }

  // Ranks run up to 14 for the ace, and the first pattern that fits wins, so the order of the
  // tests is part of the result.
  int LeadType(int r, THand leader, TSuit suit) const {
    const auto h = [&](int n) { return rec.NthHighestRank(leader, suit, n); };
    const int h1 = h(1), h2 = h(2), h3 = h(3);
    // an honour from a solid sequence headed by the ace
    if (((r == 14 || r == 13) && h2 == 13) || (r == 12 && h3 == 12) || (r == 11 && h(4) == 11) ||
        (r == 10 && h(5) == 10))
      return 0;
    // The king or queen from K Q 10, or any of the three from Q J 10.
    if (h1 >= 10 && h2 == h1 - 1 && ((h3 >= h1 - 3 && r >= h2) || (h3 == h1 - 2 && r >= h3))) return 1;
    // Two touching honours without a third near enough: the king or queen from K Q 5.
    if (h1 >= 11 && h2 == h1 - 1 && r >= h2) return 2;
    // A sequence below a gap: the jack or ten from K J 10, the nine from K 10 9.
    if ((h1 >= 12 && r == h2 && h3 == r - 1 && r >= 10) || (h1 >= 12 && r == h3 && h2 == r + 1 && r >= 9) ||
        (r > 9 && r == h3 && h2 == r + 1 && h1 == h2 + 2))
      return 3;
    // Other honours: ace 4, king 5, queen 6, jack 7.
    if (r >= 11) return 4 + 14 - r;
    if (h1 < 11) return 12;
    // A low card by the suit's top card: 8 under the ace to 11 under the jack, with 12 above for
    // suits headed by a ten or less.
    return 22 - h1;
  }

  bool WithoutScores() const {
    const std::string& scoring = rec.Scoring;
    if (scoring == "BAM") return true;
    if (scoring.starts_with("M") && rec.ScoreMP == "?" && rec.ScorePercentage == "?") return true;
    if (scoring.starts_with("I") && rec.ScoreIMP == "?") return true;
    if (rec.ScoreIMP.empty() && rec.ScoreMP.empty() && rec.ScorePercentage.empty()) return true;
    return IsUnknownValue(rec.Score);
  }

  int Where() const {
    if (rec.Event.find("Teams", 1) != std::string::npos) return 2;
    if (rec.Event == "BBO Tourney" || rec.Site == "Tourney") return 1;
    return rec.Site == "On line" ? 0 : 3;
  }

  int OurResult() const {
    const int sign = IsNorthSouth(F) ? 1 : -1;
    const int s = sign * rec.ScoreValue, p = sign * rec.SideScoreInt(rec.OptimumScore);
    if (s == p) return 1;
    // A gap of exactly 10, as between 420 and 430, has its own code in either direction.
    if (std::abs(s - p) == 10) return 2;
    return s > p ? 0 : 3;
  }

  int DDPlay() const {
    const int dd = rec.DDTable[D][T];
    if (rec.ResultTricks == dd) return 1;
    const int value = rec.ResultTricks < dd ? 2 : 3;
    // Subtracting from 5 swaps 2 and 3 for the defenders, so 2 means our side did worse than
    // double dummy and 3 better.
    return weDeclare ? value : 5 - value;
  }

  TFillRecord& rec;
  const THand F, D;
  const ContractCode C;
  const BidCode B;
  const int L;
  const tTrump T;
  const int Dbl;
  const bool weDeclare;
  THand opener, responder, lastDoubler;
};

}  // namespace

void ComputeFilterCodes(TFillRecord& Rec) { TFilterCodeFiller(Rec).Fill(); }
