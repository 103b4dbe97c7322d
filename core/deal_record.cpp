#include "core/deal_record.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/comma_text.h"
#include "core/hand_seats.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/play_state.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/result_range.h"
#include "core/scoring.h"
#include "core/text_utils.h"

namespace {

using NamedField = std::string TFillRecord::*;

// The named field that mirrors each tag; none for Heading, Inc and Data.
const std::array<NamedField, PBNKeyCount> NamedFields = {
    nullptr,
    &TFillRecord::ID,
    &TFillRecord::Event,
    &TFillRecord::Site,
    &TFillRecord::Date,
    &TFillRecord::Board,
    &TFillRecord::West,
    &TFillRecord::North,
    &TFillRecord::East,
    &TFillRecord::South,
    &TFillRecord::Dealer,
    &TFillRecord::Vulnerable,
    &TFillRecord::Deal,
    &TFillRecord::Scoring,
    &TFillRecord::Declarer,
    &TFillRecord::Contract,
    &TFillRecord::Result,
    &TFillRecord::Auction,
    &TFillRecord::Play,
    &TFillRecord::Room,
    &TFillRecord::Score,
    &TFillRecord::ScoreIMP,
    &TFillRecord::ScoreMP,
    &TFillRecord::ScorePercentage,
    nullptr,
    &TFillRecord::OptimumResult,
    &TFillRecord::OptimumScore,
    &TFillRecord::OptimumResultTable,
    &TFillRecord::Lead,
    nullptr};

}  // namespace

long long DealId(const std::string& id) {
  auto value = TryStrToInt(id);
  if (!value) throw RangeError("deal ID is not a whole number: " + id);
  return *value;
}

bool IsUnknownValue(const std::string& value) { return value.empty() || value == "?"; }

namespace {

// The number of a score text, from North-South's side, whatever its size.
double ScoreNumber(const std::string& text) {
  if (text.empty()) return 0;
  // the first two words are all it reads, into room kept: a pass reads a score of every deal
  thread_local std::vector<std::string> words;
  SplitCommaText(text, words, ',', 2);
  if (words.empty()) return 0;
  const double value = TryStrToFloat(words.size() >= 2 ? words[1] : words[0]).value_or(0);
  return words.size() >= 2 && words[0] == "EW" ? -value : value;
}

}  // namespace

TFillRecord::TFillRecord() {
  // "?" is a tag that is not known; heading, ID and Data start empty
  for (int key = 0; key < PBNKeyCount; ++key) Tags[key] = key >= tpEvent && key <= tpDDLead ? "?" : "";
  ClearPlayGrid();
}

void TFillRecord::Reset() { *this = TFillRecord(); }

void TFillRecord::FillFromQuery(const TRowSet& query) {
  if (!query.Eof()) ReadTagsFromQuery(query);
  FillFromTags(!query.Eof(), AuctionBlob);
}

void TFillRecord::FillFromTags(bool rowFound, const std::string& auction, TFillDepth depth) {
  if (rowFound) {
    Valid = DealIsValid();
  } else {
    Valid = false;
    ClearDealtCards();  // rebuilt by every load, so nothing of the deal before stays
  }
  if (!Valid) {
    ClearPlayGrid();
    return;
  }

  Auction = auction;
  SplitCommaText(Auction, AuctionList);
  Tags[tpAuction] = Auction;
  if (AuctionList.size() == 2 && AuctionList[1].empty()) AuctionList.clear();  // the dealer's letter alone

  ScoreTableLoaded = false;
  LoadHTMLScores();
  LoadScoreTable();

  if (IsUnknownValue(Board)) Board = ID;
  if (IsUnknownValue(Scoring)) Scoring = "IMP";
  // Without a Dealer tag the dealer is the deal text's first seat, as SetDeal has set it.
  if (!IsUnknownValue(Dealer)) DealerSeat = StrToSeat(Dealer);

  LoadDDTable();  // the declarer may come from it
  DeclarerSeat = IsUnknownValue(Declarer) ? DeclarerFromDDTable() : StrToSeat(Declarer);
  ResultTricks = DeclarerTricksOf(Result, DeclarerSeat).value_or(0);

  // A lead stored without its play becomes the first card of the play.
  if (IsUnknownValue(Play) && Lead.size() > 1) {
    Play = SeatLetter(NextSeat(DeclarerSeat)) + "," + Lead;
    Lead.clear();
  }

  Contract = ReplaceAll(Contract, "NT", "N");
  Tags[tpContract] = Contract;
  ContractCode = ContractOfText(Contract);
  RecordedContract = ContractCode;
  RecordedDeclarer = DeclarerSeat;
  RecordedStrain = ContractStrain(RecordedContract);
  Trump = ContractStrain(ContractCode);
  Level = uint8_t(ContractLevel(ContractCode));

  for (int seat = THand::North; seat <= THand::West; ++seat) {
    TSeat& hand = *Seats[seat];  // SetDeal has found the seats created
    hand.Trump = RecordedStrain;
    if (depth == TFillDepth::Shown)
      hand.EvaluateHand();
    else
      hand.EvaluatePoints();
    SeatPoints[seat] = int32_t(RoundHalfEven(hand.ShownPoints));
    ZarPoints[seat] = hand.Zar;
  }

  LoadDDAndPar();
  if (depth == TFillDepth::Shown)
    FillPlayGrid();
  else
    ReadPlayList(2);  // the leader and the lead
  Doubled = DoublingOf(ContractCode);
  ScoreValue = CalcScoreIfMissing();
  ImplyTricksFromScore();
  RoomCode = Room == "Open" ? 0 : 1;
  ContractText = ContractResultText(ContractCode);
  IMPValue.reset();
  if (!IsUnknownValue(ScoreIMP)) IMPValue = SideScoreReal(ScoreIMP);
  PercentNS.reset();
  if (IsMatchPoints()) {
    IsMP = 1;
    const std::string& percent = IsUnknownValue(ScorePercentage) ? ScoreMP : ScorePercentage;
    if (!IsUnknownValue(percent)) PercentNS = PercentForNS(percent);
  } else {
    IsMP = 0;
  }
}

void TFillRecord::ReadTagsFromQuery(const TRowSet& query) {
  for (int key = tpID; key <= tpDDLead; ++key) Tags[key] = query.Field(PBNKeyNames[key]);
  TagsRead();
}

void TFillRecord::TagsRead() {
  for (int key : {tpScore, tpOptScore, tpResult})
    if (IsImpossibleResultValue(key, Tags[key])) {
      Tags[key] = "?";
      ReadImpossible = true;
    }
  if (!Tags[tpID].empty()) CopyTagsToFields();
}

void TFillRecord::CopyTagsToFields() {
  for (int key = 0; key < PBNKeyCount; ++key)
    if (NamedFields[key]) this->*NamedFields[key] = Tags[key];
  IDNumber = int32_t(CheckRange<long long>(DealId(ID), INT32_MIN, INT32_MAX, "deal ID"));
  VulCode = StrToVul(Vulnerable);
  ResultTricks = DeclarerTricksOf(Result, StrToSeat(Declarer)).value_or(0);
  PlayerNames = {North, East, South, West};
}

void TFillRecord::FieldsToTags() {
  for (int key = 0; key < PBNKeyCount; ++key)
    if (NamedFields[key]) Tags[key] = this->*NamedFields[key];
}

bool TFillRecord::DealIsValid() {
  // SetDeal also clears the cards of the deal before when this one is not known.
  if (!SetDeal(Deal)) return false;
  // Only 52 card characters can make a deal: SetDeal stops reading after the 52nd.
  int characters = 0;
  for (size_t at = 1; at < Deal.size(); ++at)
    if (Deal[at] != ':' && Deal[at] != ' ' && Deal[at] != '.') ++characters;
  if (characters != 52) return false;
  // Each suit complete with no card twice, each hand thirteen cards: a card held twice with
  // another missing adds up to the full suit as well, so the masks are united, not added.
  for (int suit = club; suit <= spade; ++suit) {
    RankMask all = 0;
    for (int seat = THand::North; seat <= THand::West; ++seat) all |= CardMasks[seat][suit];
    if (all != FullSuitMask) return false;
  }
  for (const auto& counts : CardCounts)
    if (counts[0] + counts[1] + counts[2] + counts[3] != 13) return false;
  return true;
}

bool TFillRecord::IsMatchPoints() const {
  const size_t semicolon = Scoring.find(';');
  if (semicolon != std::string::npos) {
    const std::string head = Scoring.substr(0, semicolon);
    return head == "MP" || head == "MatchPoints";
  }
  return Scoring == "MatchPoints" || Scoring.starts_with("MP");
}

double TFillRecord::SideScoreValue(const std::string& text) const {
  const double value = ScoreNumber(text);
  return std::abs(value) > MaxDealScore ? 0 : value;
}

int32_t TFillRecord::SideScoreInt(const std::string& text) const {
  return int32_t(RoundHalfEven(SideScoreValue(text)));
}

double TFillRecord::SideScoreReal(const std::string& text) const { return SideScoreValue(text); }

double TFillRecord::PercentForNS(const std::string& text) const {
  std::string number = text;
  std::erase(number, '%');
  double value = SideScoreValue(number);
  if (value < 0)
    value += 100;
  else if (value == 0 && text.find("EW") != std::string::npos)
    value = 100;
  return value;
}

std::string TFillRecord::ContractResultText(::ContractCode code) const {
  if (code == PassCode) return "Pass out";
  if (IsUnknownValue(Score)) return "-";
  // codes such as 38 (an unreadable call) lie among the contracts but name none
  const int level = ContractLevel(code);
  if (level == 0) return "-";
  std::string text = ContractToStr(code);
  text.insert(1, "!");
  if (text.size() >= 4) {
    const size_t t = text.find('T');
    if (t != std::string::npos) text.erase(t, 1);
  }
  if (Score == "0") return text;
  text += " " + SeatNameConst[DeclarerSeat].substr(0, 1);
  if (!HasTricks()) return text;  // the contract without a result, never one of no tricks
  const int over = ResultTricks - 6 - level;
  if (over == 0) return text + " =";
  return text + (over > 0 ? " +" : " ") + IntToStr(over);
}

int32_t TFillRecord::CalcScoreIfMissing() {
  int32_t score = SideScoreInt(Score);
  // Only a contract with a known trick count has a score to compute.
  const std::optional<int> tricks = DeclarerTricksOf(Result, DeclarerSeat);
  if (score == 0 && ContractLevel(ContractCode) > 0 && tricks) {
    score = ContractScore(ContractCode, DeclarerSeat, *tricks, IsVulnerable(VulCode, DeclarerSeat));
    Score = IntToStr(score);
    Modified = true;
  }
  return score;
}

bool TFillRecord::HasTricks() const { return DeclarerTricksOf(Result, DeclarerSeat).has_value(); }

bool TFillRecord::HasScore() const { return !IsUnknownValue(Score) || ContractCode == PassCode; }

void TFillRecord::ImplyTricksFromScore() {
  if (HasTricks() || IsUnknownValue(Score) || IsImpossibleResultValue(tpScore, Score)) return;
  if (const std::optional<int> tricks = TricksOfScore(ContractCode, DeclarerSeat, VulCode, ScoreValue)) {
    ResultTricks = *tricks;
    Result = IntToStr(*tricks);
  }
}

THand TFillRecord::DeclarerFromDDTable() const {
  // Side 0 is the dealer's, side 1 the next seat's; each keeps its highest makeable contract.
  std::array<int, 2> best = {-1, -1};
  std::array<THand, 2> from{};
  for (int side = 0; side < 2; ++side) {
    const THand first = THand((DealerSeat + side) % 4);
    for (tTrump strain = club; strain <= NT; ++strain) {
      THand seat;
      const int tricks = SideDDTricks(first, strain, seat);
      const int value = tricks >= 7 ? MakeContract(tricks - 6, strain, 0) : PassCode;
      if (value >= best[side]) {
        best[side] = value;
        from[side] = seat;
      }
    }
  }
  if (best[0] != best[1]) return best[0] > best[1] ? from[0] : from[1];
  // the first of the two going clockwise from the dealer
  return FloorMod(from[0] - DealerSeat, 4) <= FloorMod(from[1] - DealerSeat, 4) ? from[0] : from[1];
}

void TFillRecord::ClearDDTable() { DDTable = {}; }

int TFillRecord::SideDDTricks(int seat, tTrump strain, THand& bestSeat) const {
  CheckRange(strain, 0, 4, "strain");
  const THand partner = PartnerOf(seat);
  const int own = DDTable[seat][strain], partners = DDTable[partner][strain];
  bestSeat = partners > own ? partner : THand(seat);
  return std::max(own, partners);
}

bool TFillRecord::DefendersOnPlay() const { return OnOpposingSides(SeatToPlay, DeclarerSeat) != 0; }

THand TFillRecord::SeatFromWord(const std::string& text) {
  static const std::vector<std::string> words = {"North", "East", "South", "West"};
  const int seat = IndexOfText(text, words, 3);
  return seat < 0 ? THand::South : THand(seat);
}

int SeatOfSeatForm(const std::string& name) {
  if (name.size() < 5 || !name.starts_with("**") || !name.ends_with("**")) return -1;
  const std::string inner = name.substr(2, name.size() - 4);
  for (int s = THand::North; s <= THand::West; ++s)
    if (SameTextAscii(inner, SeatNameConst[s]) || SameTextAscii(inner, SeatNames[s])) return s;
  return -1;
}

bool FindFixedSeat(const tPlayerNames& names, THand& seat, THand declarer) {
  seat = South;
  if (FixedPlayerName.empty()) return false;
  if (SameTextAscii(FixedPlayerName, DeclarerFixedName)) {
    seat = declarer;
    return true;
  }
  if (const int form = SeatOfSeatForm(FixedPlayerName); form >= 0) {
    seat = THand(form);
    return true;
  }
  for (int s = THand::North; s <= THand::West; ++s)
    if (SameTextAscii(names[s], FixedPlayerName)) {
      seat = THand(s);
      return true;
    }
  return false;
}

namespace {
constexpr int NamedBottomSeat = 4, DeclarerBottomSeat = 5;  // Options.BottomSeat
}  // namespace

bool FixedResultSideReadsTwins() { return Options.BottomSeat == NamedBottomSeat; }

TResultSide FixedResultSide(const TFillRecord& rec, int fixedSeat, int seatElsewhere) {
  const int bottom = Options.BottomSeat;
  if (bottom >= North && bottom <= West) return {!IsNorthSouth(bottom), false};
  if (bottom == DeclarerBottomSeat) return {!IsNorthSouth(rec.DeclarerOrSouth()), false};
  if (fixedSeat >= North && fixedSeat <= West) return {!IsNorthSouth(fixedSeat), false};
  // Teammates play the board's other room from the other side; a pairs event has none.
  if (bottom == NamedBottomSeat && seatElsewhere >= North && seatElsewhere <= West && !rec.IsMatchPoints())
    return {IsNorthSouth(seatElsewhere), true};
  return {};
}

THand TFillRecord::FixedPlayerSeat() const {
  THand seat;
  return FindFixedSeat(PlayerNames, seat, DeclarerOrSouth()) ? seat : SeatFromWord(FixedPlayerName);
}

THand TFillRecord::DeclarerOrSouth() const { return ContractLevel(ContractCode) > 0 ? DeclarerSeat : THand::South; }

std::string TFillRecord::DataValue(std::string_view key) const {
  const int at = IndexOfName(DataValues, key);
  return at < 0 ? std::string() : EntryValue(DataValues[at]);
}
