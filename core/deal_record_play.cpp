// The auction, the cards and the play of the deal record, and its double-dummy table and par.
#include "core/deal_record.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "core/comma_text.h"
#include "core/dd_records.h"
#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/play_state.h"
#include "core/range_error.h"
#include "core/text_utils.h"

namespace {

bool IsSeatChar(char c) { return std::string_view("NESW").find(c) != std::string_view::npos; }

// The seat at the table; the main window creates the four before any deal is loaded.
TSeat& TableSeat(int seat) {
  CheckRange(seat, 0, 3, "seat");
  if (!Seats[seat]) throw RangeError("the seats at the table are not created");
  return *Seats[seat];
}

// Clears the two lowest bits of the card code. What is left lines up with the holdings masks,
// where rank r is bit r, so a king is bit 13; code 0 gives no bit at all.
RankMask RankBit(CardCode card) { return RankMask(card) & ~RankMask(3); }

}  // namespace

void TFillRecord::NormalizeAuction() {
  // A bad dealer item is only reported; the calls are still normalized below.
  if (!AuctionList.empty() && (AuctionList[0].empty() || !IsSeatChar(AuctionList[0][0])))
    ShowMessage(Msg("srec_invaliddealer", "Invalid dealer: ") + CommaText(AuctionList));
  WorkList.clear();
  // Item 0 goes through the same loop as the calls. "N,1S,D,*" becomes "N,1S,X,Pass,Pass,Pass"; a
  // "*" anywhere but last is kept as it stands.
  for (size_t i = 0; i < AuctionList.size(); ++i) {
    const std::string& item = AuctionList[i];
    if (item.empty()) continue;
    if (item == "P")
      WorkList.push_back("Pass");
    else if (item[0] == 'D')
      WorkList.push_back("X" + item.substr(1));
    else if (item == "*" && i + 1 == AuctionList.size())
      WorkList.insert(WorkList.end(), 3, "Pass");
    else
      WorkList.push_back(item);
  }
  Auction = CommaText(WorkList);
  AuctionList = SplitCommaText(Auction);
}

::ContractCode TFillRecord::ContractFromAuction(const std::vector<std::string>& list) {
  Doubled = 0;
  ::ContractCode contract = PassCode;  // passed out
  // Only the first of two partners to name a strain is marked. With North 1H, South 4H, the second
  // bid finds North's mark, so North declares and South gets none; a later heart bid by either
  // still leads to North.
  std::array<std::array<bool, 5>, 4> named{};  // which seat has named which strain
  THand seat = DealerSeat;
  DeclarerSeat = DealerSeat;
  // Starts at 1 because item 0 is the dealer's letter. An empty list therefore gives a passed-out
  // deal with the dealer as declarer.
  for (size_t i = 1; i < list.size(); ++i) {
    const int code = StrToBid(list[i]);
    if (code == DoubleCode || code == RedoubleCode) {
      Doubled = std::min(Doubled + 1, 2);  // a stray third double must not leave an undoubled code
    } else if (code != PassCode) {
      // a bid, and also a call that cannot be read
      Doubled = 0;
      contract = code;
      const tTrump strain = ContractStrain(code);
      if (named[PartnerOf(seat)][strain]) {
        DeclarerSeat = PartnerOf(seat);
      } else {
        named[seat][strain] = true;
        DeclarerSeat = seat;
      }
    }
    seat = NextSeat(seat);
  }
  Declarer = SeatLetter(DeclarerSeat);
  return Doubled == 1 ? contract + 36 : Doubled == 2 ? contract + 72 : contract;
}

void TFillRecord::ClearDealtCards() {
  HandTexts = {};
  CardMasks = {};
  CardCounts = {};
}

bool TFillRecord::SetDeal(std::string text) {
  // Cleared before any test, so a refused text leaves no cards of the deal before. Deal itself
  // keeps the refused text.
  ClearDealtCards();
  Deal.assign(TrimControls(text));
  // The shortest full text has 69 characters: "N:" is 2, four hands of 13 cards and 3 dots are 64,
  // and 3 blanks part the hands.
  if (Deal.size() <= 68 || !IsSeatChar(Deal[0]) || Deal[1] != ':' || Deal[2] == ' ') return false;
  const THand first = StrToSeat(Deal.substr(0, 1));
  if (IsUnknownValue(Dealer)) DealerSeat = first;
  // One seat early, because the loop begins at the ':' and that already moves on to the first
  // hand.
  THand seat = PrevSeat(first);
  int suit = spade;
  int count = 0;
  for (size_t at = 1; at < Deal.size() && count < 52; ++at) {
    const char c = Deal[at];
    if (c == ':' || c == ' ') {
      seat = NextSeat(seat);
      HandTexts[seat].assign(Deal, at + 1, 16);
      suit = spade;
    } else if (c == '.') {
      // Suits run from spades down to clubs. A dot after clubs wraps to spades, which keeps the
      // index within the four suits.
      suit = suit == club ? spade : suit - 1;
    } else {
      // the ranks and letters as RankBitOfText reads them, without a text of their own: a pass over
      // every deal reads 52 of them a deal
      RankMask bit;
      if (c >= '0' && c <= '9') {
        bit = RankMask(1) << (c - '0');
      } else if ((unsigned char)c > '9') {
        // The position in "TJQKA" plus 10 is the rank: K stands at 3 and gives bit 13, the ace bit
        // 14.
        const size_t letter = std::string_view("TJQKA").find(c);
        bit = RankMask(1) << (letter == std::string_view::npos ? 9 : 10 + letter);
      } else {
        try {
          bit = RankBitOfText(std::string(1, c));
        } catch (const std::invalid_argument&) {  // a character that is neither a rank nor a letter
          ClearDealtCards();
          return false;
        }
      }
      CardMasks[seat][suit] |= bit;
      // A card given twice raises the count but not the mask, so the two agree only for different
      // cards.
      ++CardCounts[seat][suit];
      ++count;
    }
  }
  // Reached only for an accepted text, so after a false return the seats still have their former
  // holdings. The four seats must exist by now, or TableSeat throws.
  for (int s = THand::North; s <= THand::West; ++s)
    for (int i = club; i <= spade; ++i) TableSeat(s).Suits[i].Holding = CardMasks[s][i];
  return true;
}

bool TFillRecord::CardNotHeld(int seat, const std::string& card) const {
  CheckRange(seat, 0, 3, "seat");
  // A one-character mark such as "-" or "*" is a gap in the play, not a card that is missing from
  // the hand.
  if (card.size() < 2) return false;
  const CardCode code = StrToCard(card);  // 0 for a text that is no card: that is held by nobody
  return code == 0 || (CardMasks[seat][SuitOfCard(code)] & RankBit(code)) == 0;
}

int TFillRecord::NthHighestRank(int seat, TSuit suit, int n) const {
  CheckRange(seat, 0, 3, "seat");
  CheckRange<int>(suit, club, spade, "suit");
  // Too few cards give 2, the lowest rank, and n below 1 gives 14. With K, J and 5, n = 2 counts
  // down at 13 and reaches zero at 11.
  if (CardCounts[seat][suit] < n) return 2;
  if (n < 1) return 14;
  for (int rank = 14; rank >= 2; --rank)
    if ((CardMasks[seat][suit] & (RankMask(1) << rank)) && --n == 0) return rank;
  return 2;
}

void TFillRecord::ClearPlayGrid() {
  for (auto& trick : PlayGrid) trick.fill("-");
  PlayList.clear();
}

void TFillRecord::ReadPlayList(size_t most) {
  if (IsUnknownValue(Play)) {
    PlayList.clear();
    return;
  }
  std::string text = Play;
  // Works on a copy, so Play keeps its marks. Only the "=" goes: "SA=1=" becomes "SA1", and
  // FillPlayGrid cuts that to "SA".
  std::erase(text, '=');  // note marks
  SplitCommaText(text, PlayList, ',', most);  // the list of the deal before lends its room
}

void TFillRecord::FillPlayGrid() {
  ClearPlayGrid();
  ReadPlayList();
  if (PlayList.empty()) return;
  // Every trick stands in the seat order that starts with the opening leader.
  THand seat = StrToSeat(PlayList[0]);
  // The leader's letter and 52 cards; a longer list would run past the 13 tricks of the grid.
  const size_t items = std::min<size_t>(PlayList.size(), 53);
  for (size_t i = 1; i < items; ++i) {
    // With West leading, item 6 goes to trick index 1 and seat North, whoever won the first trick.
    PlayGrid[(i - 1) / 4][seat] = PlayList[i].substr(0, 2);
    seat = NextSeat(seat);
  }
}

bool TFillRecord::CheckPlay(std::string& badCard, bool dealtCards) {
  // RecordedContract, DeclarerSeat and PlayGrid must be set before this runs, as trumps, the first
  // leader and the cards come from them.
  badCard.clear();
  const tTrump trump = ContractStrain(RecordedContract);
  // The cards each seat still holds; a card leaves when it is played, so none is played twice.
  DealHoldings held = CardMasks;
  if (!dealtCards)
    for (int seat = THand::North; seat <= THand::West; ++seat)
      for (int suit = club; suit <= spade; ++suit) held[seat][suit] = TableSeat(seat).Suits[suit].Holding;
  THand leader = NextSeat(DeclarerSeat);
  for (int trick = 0; trick < 13; ++trick) {
    THand winner = leader;
    THand seat = leader;
    for (int place = 0; place < 4; ++place, seat = NextSeat(seat)) {
      const std::string item(TrimControls(PlayGrid[trick][seat]));
      // Set before the tests, so it names the failing card on return. After success it merely
      // holds the last item looked at.
      badCard = item;
      // SelectedCard, like SuitLed, WinningCard and WinningSuit below, is neither a local nor a
      // member of the record, so a check changes it for other code too, even when the check fails.
      SelectedCard = StrToCard(item);
      // Gaps do not fail the check, so a play that stops early can pass. A trick of gaps alone
      // counts its leader as winner and leaves its TrickLeaders entry unchanged.
      if (item == "-" || item == "*") continue;
      const TSuit suit = SuitOfCard(SelectedCard);
      if (SelectedCard == 0 || (held[seat][suit] & RankBit(SelectedCard)) == 0) return false;
      held[seat][suit] &= ~RankBit(SelectedCard);
      if (place == 0) {
        SuitLed = suit;
        TrickLeaders[trick] = seat;
      }
      // The first card wins without a comparison, since WinningCard still belongs to the trick
      // before.
      if (place == 0 || BeatsWinningCard(suit, trump)) {
        WinningCard = SelectedCard;
        WinningSuit = suit;
        winner = seat;
      }
    }
    TrickWinners[trick] = winner;
    // The next trick is walked from this winner, because the grid stores cards by seat and not by
    // playing order.
    leader = winner;
  }
  return true;
}

bool TFillRecord::PlayFollowsRecord() const {
  for (int i = 0; i < CardsPlayed; ++i)
    if (CardToSuitFirstStr(PlayedCards[i].Card) != PlayGrid[i / 4][PlayedCards[i].Seat]) return false;
  return true;
}

void TFillRecord::StorePlayedCards() {
  std::array<std::string, 52> positions;
  positions.fill("*");
  const THand first = PlayedCards[0].Seat;
  // Puts each trick back into the fixed seat order FillPlayGrid expects. With West first, a North
  // card gives 0 - 3 = -3, which FloorMod turns into place 1.
  for (int i = 0; i < CardsPlayed; ++i)
    positions[(i / 4) * 4 + FloorMod(PlayedCards[i].Seat - first, 4)] = CardToSuitFirstStr(PlayedCards[i].Card);
  PlayList.clear();
  // The letter comes from DeclarerSeat but the places from the first card's seat. Both must mean
  // the same seat, or FillPlayGrid would put the cards in other columns.
  PlayList.push_back(SeatLetter(NextSeat(DeclarerSeat)));
  for (const std::string& card : positions) {
    PlayList.push_back(card);
    // The "*" of the first gap is itself stored and ends the list.
    if (card == "*") break;  // what follows the first gap is not kept
  }
  Play = CommaText(PlayList);
}

void TFillRecord::LoadDDTable() {
  // Four seats with five strains each make the 20 characters.
  if (OptimumResultTable.size() == 20) {
    DDTableFromText();
  } else {
    ClearDDTable();
    OptimumResultTable.clear();
  }
}

// DealerSeat, SeatPoints and CardCounts must be up to date first, since the par declarer may be
// chosen from them.
void TFillRecord::LoadDDAndPar() {
  LoadDDTable();
  if (OptimumResult.size() < 4) {
    ParText.clear();
    ParDeclarer = DealerSeat;
    OptimumResult.clear();
    OptimumScore.clear();
    ParContract = PassCode;
    ParTricks = ParScore = 0;
  } else {
    ParseOptimumResult();
  }
}

// "4S-NS+1", "3NX-EW-2" or a text beginning with "p" for passed out.
void TFillRecord::ParseOptimumResult() {
  const std::string& r = OptimumResult;
  ParText = r[0] == 'p' || r[0] == 'P' ? r : r.substr(0, 1) + "!" + r.substr(1);
  ParContract = StrToBid(r.substr(0, 3));
  ParTricks = ContractLevel(ParContract) + 6;
  ParScore = SideScoreInt(OptimumScore);
  std::string rest;
  // Without an X the side starts at character 3: "4S-NS+1" leaves "NS+1", so the tricks are 4 + 6
  // + 1 = 11 and the side is "NS".
  if (r.find('X') == std::string::npos) {
    rest = r.substr(3);
    const size_t plus = rest.find('+');
    if (plus != std::string::npos) {
      ParTricks += int32_t(StrToIntDef(rest.substr(plus), 0));
      rest.erase(plus);
    }
  } else {
    // The X moves the side on by one: "3NX-EW-2" leaves "EW-2", so the tricks are 9 - 2 = 7.
    rest = r.size() > 4 ? r.substr(4) : "";
    const size_t minus = rest.find('-');
    ParTricks += int32_t(StrToIntDef(minus == std::string::npos ? rest : rest.substr(minus), -10));
    if (ParTricks < -10) ShowMessage(Msg("srec_parerror", "Error: ") + r);
    if (minus != std::string::npos) rest.erase(minus);
  }
  if (rest.size() == 1) {
    ParDeclarer = StrToSeat(rest);
  } else if (rest.size() >= 2) {
    // a side: the hand with more points, on equal points the longer in the trump suit
    const THand a = StrToSeat(rest.substr(0, 1)), b = StrToSeat(rest.substr(1, 1));
    const tTrump strain = ContractStrain(ParContract);
    const bool longer = strain != NT && CardCounts[b][strain] > CardCounts[a][strain];
    // When points and trump length do not decide for the second seat, the first one named
    // declares; in no trump, length does not count.
    ParDeclarer = SeatPoints[b] > SeatPoints[a] || (SeatPoints[b] == SeatPoints[a] && longer) ? b : a;
  } else {
    ParDeclarer = DealerSeat;
  }
}

void TFillRecord::DDTableFromText() {
  // A text of another length leaves DDTable as it was; LoadDDTable clears the table itself in that
  // case.
  if (OptimumResultTable.size() != 20) return;
  for (int hand = THand::North; hand <= THand::West; ++hand)
    for (tTrump strain = club; strain <= NT; ++strain) DDTable[hand][strain] = DDTricksFromText(hand, strain);
}

int TFillRecord::DDTricksFromText(int hand, tTrump strain) const {
  CheckRange(hand, 0, 3, "hand");
  CheckRange(strain, 0, 4, "strain");
  if (OptimumResultTable.size() != 20) return -1;
  // Each seat has a block of five, clubs to no trump: East in spades is 1 * 5 + 3, character 8.
  // Digits are tricks, A to D are 10 to 13, and other characters give -1.
  const char c = OptimumResultTable[hand * 5 + strain];
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'D') return 10 + c - 'A';
  return -1;
}

bool TFillRecord::BuildLeadDeal(tTrump strain) {
  // Both early returns come before DDLibDeal is reset, so a false result leaves the former solver
  // deal in place.
  if (PlayList.size() < 2 || PlayList[1].size() < 2) return false;
  const std::string& lead = PlayList[1];
  const tAllTrump suit = StrToStrain(lead);
  if (suit >= NT) return false;
  DDLibDeal = {};
  for (int hand = THand::North; hand <= THand::West; ++hand)
    for (int s = club; s <= spade; ++s) DDLibDeal.remainCards[hand][3 - s] = CardMasks[hand][s];
  // The caller must have set SeatToPlay to the opening leader; PlayList item 0 is not consulted
  // here.
  const THand leader = SeatToPlay;
  // A lead the leader was not dealt becomes the leader's lowest card of that suit.
  const int rank =
      CardNotHeld(leader, lead) ? LowestRank(CardMasks[leader][suit] & FullSuitMask) : RankOfCard(StrToCard(lead));
  DDLibDeal.trump = StrainToDDLib(strain);
  DDLibDeal.first = leader;
  DDLibDeal.currentTrickSuit[0] = 3 - suit;
  DDLibDeal.currentTrickRank[0] = rank;
  // The solver expects a card already in the current trick to be gone from the hand. A rank below
  // 2 is no card, so there is nothing to take out.
  if (rank >= 2) DDLibDeal.remainCards[leader][3 - suit] &= ~(1u << rank);
  return true;
}
