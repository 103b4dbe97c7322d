/*
 * Compares the final contract's double-dummy score with par and with what each side could have
 * made, and turns the difference into one verdict code. The constructor does the groundwork in a
 * fixed order: the contract's scores, par seen from declarer's side, each side's best and highest
 * makeable contracts, and last the sacrifice test, which needs those scores. Verdict settles the
 * passed-out and par cases and hands the rest to DeclarersVerdict or DefendersVerdict, depending
 * on whether declarer's side fell short of par. DDBiddingVerdict stores the outcome in the record.
 */
#include "database/statistics/dd_bidding_verdict.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/messages.h"
#include "core/scoring.h"

namespace {

// Index 1 is the declaring side, 0 the defenders.
constexpr int Declaring = 1, Defending = 0;

// Serves one verdict and keeps only a reference to the record, which must outlive it. DDValueDef
// and ParDef are declarer's figures negated, so a larger value is better for the side it belongs
// to.
class TVerdict {
 public:
  explicit TVerdict(const TFillRecord& rec) : rec(rec) {
    C = rec.ContractCode;
    passedOut = C == PassCode;
    // a passed-out deal is judged for the fixed player's side
    D = passedOut ? rec.FixedSeat : rec.DeclarerSeat;
    L = ContractLevel(C);
    T = ContractStrain(C);
    B = BaseBid(C);
    Dbl = DoublingOf(C);
    defVul = IsVulnerable(rec.VulCode, NextSeat(D));
    DDT = passedOut ? 0 : rec.DDTable[D][T];
    // A failing contract is valued as at least doubled: 4S one down, not vulnerable, has a DDValue
    // of -100, while DDActual keeps the undoubled -50.
    DDValue = passedOut ? 0 : Score(B, DDT < L + 6 ? std::max(Dbl, 1) : Dbl, D, DDT);
    DDValueDef = -DDValue;
    DDActual = passedOut ? 0 : Score(B, Dbl, D, DDT);
    ParDecl = IsNorthSouth(D) ? rec.ParScore : -rec.ParScore;
    ParDef = -ParDecl;
    ParB = BaseBid(rec.ParContract);
    onParSide = SameSide(D, rec.ParDeclarer);
    // One of the two is 0 and the other 11, so adding Offset puts the verdict on declarer's side
    // and adding Other puts it on the defenders.
    Offset = SameSide(rec.FixedSeat, D) ? 0 : TheyVerdictOffset;
    Other = TheyVerdictOffset - Offset;
    BestContracts(D);
    BestContracts(NextSeat(D));
    couldSacrifice = DefendersCouldSacrifice();
  }

  // NoDDVerdict when the deal fits none of the cases.
  int Verdict() const {
    if (passedOut) {
      if (ParDecl == 0) return ddkParBid;
      // The fixed player's side is charged when its highest makeable contract is above the
      // opponents' or both have the same best contract; otherwise the opponents are.
      const int s = BestContract[Declaring] == BestContract[Defending] || Highest[Defending] < Highest[Declaring]
                        ? Declaring
                        : Defending;
      const int offset = s == Declaring ? Offset : Other;
      const bool gameOnly = BestContract[s] == Bid3NT && Highest[1 - s] < Bid3NT;
      return offset + MissKind(gameOnly ? BestContract[s] : Highest[s], s);
    }
    if (DDValue == ParDecl && (DDValue > 0 || Dbl > 0) && Highest[Defending] < B && !couldSacrifice)
      return OneLevelSacrificeMissed() ? Other + ddkMissedSacrifice : ddkParBid;
    // The real doubling decides here: a contract that goes down undoubled can still beat par, and
    // then the defenders answer for it.
    if (DDActual < ParDecl) return DeclarersVerdict();
    return DefendersVerdict();
  }

 private:
  // The declaring side did worse than par.
  int DeclarersVerdict() const {
    const BidCode best = BestContract[Declaring], highest = Highest[Declaring];
    if (WrongSide()) return Offset + ddkWrongSide;
    if (onParSide && (B == ParB || B == best || SameScore(B, best))) {
      if (HighScore[Declaring] - DDValue <= 80 || B == ParB) return Offset + MissKind(highest, Declaring);
      if (best <= B) return Overbid();
      return Offset + MissKind(best, Declaring);
    }
    if (SameScore(best, highest) && best <= B && B < highest) return Offset + MissKind(highest, Declaring);
    if (B < best) return Offset + MissKind(best, Declaring);
    // The contract is above everything the side can make, so it was either a sacrifice that missed
    // its mark or an overbid.
    if (B > highest) {
      const bool belowPar = ParDecl < 0 && B < ParB;
      if (belowPar && onParSide) return Offset + ddkMissedSacrifice;
      if (belowPar && (DDValue > -BestScore[Defending] || HigherBidBetter())) return Offset + ddkMissedSacrifice;
      if (!onParSide)
        return best < B && B < ParB && DDValue > 0 ? Offset + MissKind(best, Declaring) : Overbid();
      return ParDecl < 0 && CheaperSacrifice() ? Offset + ddkMissedSacrifice : Overbid();
    }
    if (BidKind(C) < BidKind(best)) return Offset + MissKind(best, Declaring);
    return Offset + MissKind(B <= ParB ? highest : ParB, Declaring);
  }

  // The declaring side did at least par: the defenders are judged.
  int DefendersVerdict() const {
    if (Dbl > 0 && DDValue >= 1) return Other + ddkDoubledMaking;
    // An undoubled contract that would bring the defenders more, when doubled, than their own best
    // contract skips this block and ends as a missed double.
    if (Dbl > 0 || DDValueDef <= BestScore[Defending]) {
      if (B < BestContract[Defending]) return Other + MissKind(BestContract[Defending], Defending);
      if (B >= Highest[Defending]) {
        if (couldSacrifice || (ParDef > DDValueDef && ParDef < 0)) return Other + ddkMissedSacrifice;
        // After the tests above this holds only when B equals the defenders' best contract; the
        // user is told and no filter code is set.
        if (B <= BestContract[Defending]) {
          ShowMessage(Msg("sddb_nocase", "Shouldn't get here. Deal #: ") + rec.ID);
          return NoDDVerdict;
        }
      } else {
        if (Dbl > 0 && DDValueDef == ParDef && C == rec.ParContract) return ddkParBid;
        if (DDValueDef <= HighScore[Defending]) return Other + MissKind(Highest[Defending], Defending);
      }
    }
    return Other + ddkMissedDouble;
  }

  // The score of a bid for the side of seat, with the seat's vulnerability.
  int Score(BidCode bid, int doubling, int seat, int tricks) const {
    if (bid < 3 || bid > Bid7NT) return 0;
    // Doubling is coded in steps of 36 above the plain bid.
    return DeclarerScore(bid + 36 * doubling, seat, tricks, IsVulnerable(rec.VulCode, seat));
  }

  int SideTricks(int seat, tTrump strain, THand& bySeat) const { return rec.SideDDTricks(seat, strain, bySeat); }
  int SideTricks(int seat, tTrump strain) const {
    THand bySeat;
    return SideTricks(seat, strain, bySeat);
  }

  // Ten tricks in spades and eleven in diamonds, not vulnerable, give BestContract 4S for 420 but
  // Highest 5D for 400. Equal scores go to the higher strain, and a side without seven tricks in
  // any strain keeps PassCode and 0.
  void BestContracts(THand seat) {
    const int s = SameSide(seat, D) ? Declaring : Defending;
    BestContract[s] = Highest[s] = PassCode;
    BestScore[s] = HighScore[s] = 0;
    for (tTrump strain = club; strain <= NT; ++strain) {
      const int t = SideTricks(seat, strain);
      if (t < 7) continue;
      const BidCode bid = MakeContract(t - 6, strain, 0);
      const int score = Score(bid, 0, seat, t);
      if (score >= BestScore[s]) {
        BestScore[s] = score;
        BestContract[s] = bid;
      }
      if (bid >= Highest[s]) {
        Highest[s] = bid;
        HighScore[s] = score;
      }
    }
  }

  int MissKind(int code, int s) const {
    const int DS = s == Declaring ? DDValue : DDValueDef, PS = s == Declaring ? ParDecl : ParDef;
    // Playing 3NT for 400 when par is 420 in 4S fits here: both are games and less than 80 points
    // apart.
    if (s == Declaring && std::abs(PS - DS) <= 80 && !passedOut && BidKind(C) == BidKind(BestContract[Declaring]) &&
        DS > 0)
      return ddkMissedBestContract;
    if (DS < 0 && B == BestContract[s] && Highest[s] <= B && Highest[s] >= Bid5C &&
        HighScore[s] == BestScore[s] && rec.DDTable[PartnerOf(D)][T] > rec.DDTable[D][T])
      return ddkWrongSide;
    // Relies on the order of the verdict kinds: contract kinds 0 to 3 become 1 to 4, missed
    // partial to missed grand slam.
    return ddkMissedPartial + ContractKind(BaseBid(code), 0);
  }

  // the deal's doubling counts for every bid compared
  int BidKind(int code) const { return ContractKind(BaseBid(code), Dbl); }

  bool SameScore(BidCode c1, BidCode c2) const {
    return c1 == c2 || Score(c1, 0, D, SideTricks(D, ContractStrain(c1))) ==
                           Score(c2, 0, D, SideTricks(D, ContractStrain(c2)));
  }

  int Overbid() const { return Offset + (Dbl > 0 ? ddkOverbidDoubled : ddkOverbidUndoubled); }

  // Scores the same contract from the seat W that SideTricks reports, undoubled if it makes there.
  // The seat is to blame only if that score reaches both DDValue and par, and the side's best
  // contract either scores no more or is not above B.
  bool WrongSide() const {
    THand W;
    const int t = SideTricks(D, T, W);
    if (W == D) return false;
    const int s = Score(B, t >= L + 6 ? 0 : std::max(Dbl, 1), W, t);
    return s >= DDValue && s >= ParDecl && (s >= BestScore[Declaring] || BestContract[Declaring] <= B);
  }

  // The defenders' strain with most tricks among first..NT, ties to the later.
  tTrump DefendersBestStrain(tTrump first) const {
    tTrump best = first;
    for (tTrump strain = first; strain <= NT; ++strain)
      if (SideTricks(NextSeat(D), strain) >= SideTricks(NextSeat(D), best)) best = strain;
    return best;
  }

  // Over a vulnerable 4S with hearts as the defenders' best strain, needed is 11, so 5H is priced:
  // nine tricks doubled, not vulnerable, cost 300, which beats conceding 620.
  bool DefendersCouldSacrifice() const {
    if (Dbl > 0 && DDValue > ParDecl) return false;
    tTrump strain = DefendersBestStrain(club);
    // in the contract's own strain the defenders must bid a level higher
    int needed = strain > T ? L + 6 : L + 7;
    // There is no eighth level, so over a seven-level contract only the strains above its own
    // remain, at the same level.
    if (needed > 13) {
      if (T == NT) return false;
      strain = DefendersBestStrain(T + 1);
      needed = L + 6;
    }
    THand seat;
    const int b = SideTricks(NextSeat(D), strain, seat);
    if (b > needed) return false;
    return Score(MakeContract(needed - 6, strain, 0), 1, seat, b) > DDValueDef;
  }

  // One down doubled, not vulnerable, costs 100, so it pays only when the contract is worth more
  // than that to declarer. Six tricks in one strain that can still be bid up to 1NT are enough.
  bool OneLevelSacrificeMissed() const {
    if (B < MakeContract(1, club, 0) || B > Bid1S || BestContract[Defending] != PassCode || DDValueDef >= -100 ||
        defVul)
      return false;
    for (BidCode bid = B + 1; bid <= Bid1NT; ++bid)
      if (SideTricks(NextSeat(D), ContractStrain(bid)) == 6) return true;
    return false;
  }

  bool HigherBidBetter() const {
    // Five steps up visit each strain once, at the cheapest level that outbids the contract; near
    // 7NT fewer are left.
    for (BidCode bid = B + 1; bid <= std::min(B + 5, Bid7NT); ++bid) {
      THand seat;
      const int t = SideTricks(D, ContractStrain(bid), seat);
      const int sc = Score(bid, t >= ContractLevel(bid) + 6 ? 0 : 1, seat, t);
      if (sc > DDValue && sc > -BestScore[Defending]) return true;
    }
    return false;
  }

  bool CheaperSacrifice() const {
    const int hl = ContractLevel(Highest[Declaring]);
    const tTrump hs = ContractStrain(Highest[Declaring]);
    if (L < hl || (hl == L && hs > T)) return true;
    // The cheapest level at which hs outbids the contract: over 5D, hearts need level 5 and clubs
    // level 6.
    const int level = hs <= T ? L + 1 : L;
    if (level > 7) return false;
    if (ParB > PassCode && ParB <= Bid7NT && ContractStrain(ParB) == hs && ContractLevel(ParB) < level) return false;
    THand seat;
    // Called only to fill seat; the tricks are taken from hl below.
    SideTricks(D, hs, seat);
    const int sc = Score(MakeContract(level, hs, 0), 1, seat, hl + 6);
    return sc > -BestScore[Defending] && sc >= ParDecl;
  }

  const TFillRecord& rec;
  ContractCode C = PassCode;
  bool passedOut = false, defVul = false, onParSide = false, couldSacrifice = false;
  THand D = THand::North;
  int L = 0, Dbl = 0;
  tTrump T = NT;
  BidCode B = PassCode, ParB = PassCode;
  int DDT = 0, DDValue = 0, DDValueDef = 0, DDActual = 0, ParDecl = 0, ParDef = 0, Offset = 0, Other = 0;
  // Indexed by Declaring and Defending.
  std::array<BidCode, 2> BestContract{}, Highest{};
  std::array<int, 2> BestScore{}, HighScore{};
};

}  // namespace

int ContractKind(BidCode bid, int doubling) {
  if (bid >= Bid7C) return 3;
  if (bid >= Bid6C) return 2;
  if (bid == Bid3NT || (bid >= Bid4H && bid <= Bid5NT)) return 1;
  // 2H doubled counts 120 trick points and so is a game, while 2D doubled stops at 80; redoubled,
  // 1H reaches 120 and 1D only 80.
  return (doubling == 1 && bid >= MakeContract(2, heart, 0)) || (doubling == 2 && bid > MakeContract(1, diamond, 0))
             ? 1
             : 0;
}

void DDBiddingVerdict(TFillRecord& Rec) {
  Rec.DDBiddingCode = TVerdict(Rec).Verdict();
  if (Rec.DDBiddingCode != NoDDVerdict) Rec.SetFilterCode(tfcDDBidding, Rec.DDBiddingCode);
}
