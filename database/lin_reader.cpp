#include "database/lin_reader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "core/calls.h"
#include "core/comma_text.h"
#include "core/dates.h"
#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/range_error.h"
#include "core/result_range.h"
#include "core/scoring.h"
#include "core/text_utils.h"

std::string LinFileName;
[[maybe_unused]] const bool linFileNameJoined = JoinProgramReset([] { LinFileName.clear(); });

namespace {

// LIN lists seats South, West, North, East.
const std::array<std::string, 4> LinSeatTags = {"South", "West", "North", "East"};
const std::array<tPBNKey, 4> LinSeatKeys = {tpSouth, tpWest, tpNorth, tpEast};

std::string SitoutToRobot(const std::string& name) {
  return UpperAscii(name).find("SITOUT") != std::string::npos ? "Robot" : name;
}

// "yyyy.mm.dd" naming a day that exists.
bool IsLinDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '.' || text[7] != '.') return false;
  for (size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (text[i] < '0' || text[i] > '9') return false;
  return IsValidDate(std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)));
}

// Up to 15 significant digits, "." as separator.
std::string GeneralFloatText(double value) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15).ptr;
  return std::string(text, end);
}

// The call with its first `count` alert marks "$15" gone, each from the text the one before left;
// in one pass, as a call may take a great many explanations.
std::string DropAlertMarks(const std::string& call, size_t count) {
  std::string text;
  text.reserve(call.size());
  for (const char c : call) {
    text += c;
    if (count > 0 && text.ends_with("$15")) {
      text.resize(text.size() - 3);
      --count;
    }
  }
  return text;
}

const std::string& Item(const std::vector<std::string>& list, size_t index, const char* what) {
  if (index >= list.size()) throw RangeError(std::string("no ") + what + " for item " + IntToStr(index + 1));
  return list[index];
}

class TLinImport {
 public:
  TLinImport(TBDB& db, TFillRecord& rec, const std::string& date, TImportReport& report)
      : db_(db), rec_(rec), report_(report), currentId_(DealId(db.LastID())), firstId_(currentId_), importDate_(date) {}
  void Run(const std::vector<std::string>& lines);

 private:
  struct TTable {  // a finished board that waits for the other table of its board
    long long id;
    int board;
    TVul vul;
    int score;
  };

  void ReadText(const std::vector<std::string>& lines);
  void HandleLinTag(const std::string& tag, const std::string& value);
  // Before the first board header, and under the cr mark, each deal makes a board of its own.
  bool DealsMakeBoards() const { return headersRead_ == 0 || crMark_; }
  // In those texts a tag that describes the deal in hand a second time (its hands, names,
  // vulnerability or heading) begins the next deal, whatever the order of a deal's tags.
  void DescribeDeal(TLinTag tag);
  std::string IdText() const { return IntToStr(currentId_); }
  void Store(const std::string& key, const std::string& value);
  void StartLinBoard(std::string value);
  void FinishLinBoard();
  void StoreDate(const std::string& date);
  void StoreScoring();
  void ClearBoard();
  void DiscardBoard();
  void ReadVugraphHeader(const std::string& value);
  void ReadLinNames(const std::string& value);
  void ReadLinPlayers(const std::string& value);
  void FindPairSides(const std::vector<std::string>& names);
  void ReadLinScores(const std::string& value);
  void ReadLinDeal(const std::string& value);
  void ReadLinBid(const std::string& value);
  void ReadLinAlert(const std::string& value);
  // Puts the note marks of the call read last on it: before the next call, and when the board ends.
  void CloseCall();
  void ReadHeading(const std::string& value);
  void AddComment(const std::string& text);
  bool LinContract();
  void ContractSoFar();
  std::optional<std::string> BoardResult() const;
  int TricksFromResults() const;
  bool WriteBoardScore(bool fixedNorthSouth);
  void WriteLinScore(bool fixedNorthSouth, const std::string& text);
  void PairTables(bool scored);
  std::string FieldText() const;  // the field being read, as the text shows it
  void ReportBadData(const std::exception& error) const;

  TBDB& db_;
  TFillRecord& rec_;
  TImportReport& report_;
  long long currentId_;  // the deal being built
  long long firstId_;    // the highest ID before this import
  bool crMark_ = false;
  bool boardOpen_ = false;  // the board in hand has taken its deal ID
  bool boardHasHeader_ = false;
  unsigned described_ = 0;  // bits of the TLinTag values DescribeDeal saw for the deal in hand
  bool auctionPhase_ = false;  // a board header was read and no card since
  int boardNumber_ = 1;
  int headersRead_ = 0;
  int boardsWritten_ = 0;
  int claim_ = -1;  // the declaring side's tricks by a claim; -1 for none
  THand dealer_ = North;
  THand declarer_ = North;
  std::array<std::array<std::string, 4>, 2> names_;  // by room, seats South, West, North, East
  std::string eventName_, round_, scoringLetter_, scoring_, team1_, team2_, roomText_;
  int carryOver1_ = 0, carryOver2_ = 0;
  int firstBoard_ = 0;  // of the vugraph header; the results list holds two items a board from it
  std::string importDate_;
  bool dateGiven_ = false;  // importDate_ is the text's own, not the caller's stand-in
  std::optional<TTable> previous_;
  int pairBoards_ = 0;
  std::vector<std::string> auction_, notes_, auctionComments_, playComments_, results_, scores_, sides_;
  // The note marks "=n=" of the call read last, and how many of its alert marks they take.
  std::string callMarks_;
  size_t alertsExplained_ = 0;
  std::string tag_, field_;  // the tag name read last and the field being read
  bool readingTag_ = true;   // field_ is a tag name
};

void TLinImport::Run(const std::vector<std::string>& lines) {
  ProgressSink& progress = ImportProgress();
  progress.SetRange(0, std::max(0, int(lines.size()) - 1));
  progress.SetPosition(0);
  progress.Show();
  struct THideAtEnd {
    ProgressSink& sink;
    ~THideAtEnd() { sink.Hide(); }
  } hide{progress};  // also when the database fails
  rec_.PlayList.clear();
  const TReadingInto reading(db_, report_);
  try {
    ReadText(lines);
    tag_.clear();
    field_.clear();
    FinishLinBoard();
  } catch (const std::logic_error& error) {
    // Data the rules cannot read: the deals before it stay, the one in hand goes.
    DiscardBoard();
    ReportBadData(error);
  }
}

void TLinImport::ReadText(const std::vector<std::string>& lines) {
  ProgressSink& progress = ImportProgress();
  for (size_t n = 0; n < lines.size(); ++n) {
    progress.SetPosition(int(n));
    const std::string& line = lines[n];
    size_t at = 0;
    // The lines run on into each other; every "|" ends a field, tag names and values in turn.
    for (size_t bar; (bar = line.find('|', at)) != std::string::npos; at = bar + 1) {
      field_.append(line, at, bar - at);
      db_.TickReading(field_.size() + 1);
      if (readingTag_) {
        tag_ = LowerAscii(std::string(TrimControls(field_)));  // a name of no tag does nothing
      } else {
        HandleLinTag(tag_, field_);
      }
      readingTag_ = !readingTag_;
      field_.clear();
    }
    field_.append(line, at);
    // A comment also ends with its line; the text on the next line is another one.
    if (!readingTag_ && tag_ == "nt" && !field_.empty()) {
      HandleLinTag(tag_, field_);
      field_.clear();
    }
  }
  if (TrimControls(field_).empty()) return;
  if (lines.back().find('|') == std::string::npos) {
    // A last line without any "|" is a comment.
    tag_ = "nt";
    HandleLinTag(tag_, field_);
  } else {
    report_.Note(Msg("slin_file", "File:") + LinFileName + "\r\n" +
                Msg("slin_textcut", "The LIN text ends inside a field, which is left out: ") + FieldText());
  }
}

void TLinImport::HandleLinTag(const std::string& tag, const std::string& value) {
  switch (LinTagIndex(tag)) {
    case ltVugraph: ReadVugraphHeader(value); break;
    case ltResults: results_ = SplitCommaText(value, ',', LinListMost); break;
    case ltNames: ReadLinNames(value); break;
    case ltPlayers: ReadLinPlayers(value); break;
    case ltNote: AddComment(value); break;
    case ltBoardHeader: StartLinBoard(value); break;
    case ltDeal: ReadLinDeal(value); break;
    case ltVulnerable: {
      DescribeDeal(ltVulnerable);
      const std::string vul = LinVulText(value);
      Store("Vulnerable", vul);
      rec_.VulCode = StrToVul(vul);
      break;
    }
    case ltCall: ReadLinBid(value); break;
    case ltAlert: ReadLinAlert(value); break;
    case ltCard:
      rec_.PlayList.emplace_back(TrimControls(value));
      LinCardToCode(UpperAscii(rec_.PlayList.back()));  // a text without a suit letter stops here
      auctionPhase_ = false;
      break;
    case ltClaim:
      claim_ = LinClaim(value);
      if (claim_ < 0) db_.ReportImpossibleValue(IdText(), "Result", value);
      break;
    case ltScores: ReadLinScores(value); break;
    case ltMatchName:
      if (eventName_.empty()) eventName_ = value;
      break;
    case ltHeading: ReadHeading(value); break;
    case ltCr: crMark_ = true; break;
    default: break;  // "st", "rh", "sa", "pg", "bn" and names that are no tag
  }
}

void TLinImport::Store(const std::string& key, const std::string& value) {
  if (!boardOpen_) {
    boardOpen_ = true;
    ++currentId_;
  }
  db_.StoreTag(IdText(), key, value, rec_);
}

void TLinImport::StartLinBoard(std::string value) {
  FinishLinBoard();
  auctionPhase_ = true;
  const size_t comma = value.find(',', 1);
  if (comma != std::string::npos) value.erase(comma);
  // A header without a board number ("o") is board 1.
  const std::optional<long long> number = TryStrToInt(value.substr(std::min<size_t>(1, value.size()), 3));
  boardNumber_ = number && *number >= 1 ? int(*number) : 1;
  ++headersRead_;
  boardHasHeader_ = true;
  if (eventName_.empty()) eventName_ = "Bridge Base Online";
  Store("Event", eventName_);
  Store("Site", "BBO");
  if (!round_.empty()) {
    Store("Round", round_);
    if (IsLinDate(round_)) {
      importDate_ = round_;
      dateGiven_ = true;
    }
  }
  if (!importDate_.empty()) StoreDate(importDate_);
  Store("Board", IntToStr(boardNumber_));
  roomText_ = value.starts_with('c') ? "Closed" : "Open";
  Store("Room", roomText_);
  StoreScoring();
  if (!team1_.empty()) Store("TeamNS", team1_);
  if (!team2_.empty()) Store("TeamEW", team2_);
  if (carryOver1_ != 0 || carryOver2_ != 0) {
    Store("CarryOver", IntToStr(carryOver1_) + "," + IntToStr(carryOver2_));
    carryOver1_ = carryOver2_ = 0;
  }
}

// A date the text does not give (the file's, the day of the reading) is one the views can sort by,
// not the deal's own.
void TLinImport::StoreDate(const std::string& date) {
  if (!dateGiven_) Store(AssumedValueKey("Date"), date);
  Store("Date", date);
}

// A board of no scoring is scored as IMPs, which the text did not say.
void TLinImport::StoreScoring() {
  if (scoring_.empty()) Store(AssumedValueKey("Scoring"), "IMP");
  Store("Scoring", scoring_.empty() ? "IMP" : scoring_);
}

void TLinImport::FinishLinBoard() {
  CloseCall();
  // Nothing of a deal yet: a file header, or no text at all. Comments wait for the first board.
  if (!boardOpen_ && auction_.empty() && rec_.PlayList.empty() && claim_ < 0) return;
  if (!boardHasHeader_) {
    // A deal of its own, as single-game downloads and hand-viewer links give it.
    Store("Event", eventName_.empty() ? "Single Game Download" : eventName_);
    Store("Site", "BBO");
    StoreDate(importDate_.empty() ? FormatPbnDate(Now()) : importDate_);
    StoreScoring();
  }
  const int room = boardHasHeader_ && roomText_ == "Closed" ? 1 : 0;
  rec_.RoomCode = room;

  bool fixedNorthSouth = true;
  if (rec_.Tags[tpNorth] != "xx") {
    const auto& seats = names_[room];
    for (int k = 0; k < 4; ++k) Store(LinSeatTags[k], SitoutToRobot(seats[k]));
    fixedNorthSouth = FixedPlayerName.empty() ||
                      !(SameTextAscii(seats[1], FixedPlayerName) || SameTextAscii(seats[3], FixedPlayerName));
  }
  if (!auctionComments_.empty()) Store("_Auction", CommaText(auctionComments_));
  if (!auction_.empty()) {
    Store("Auction", SeatLetter(dealer_) + "," + CommaText(auction_));
    for (size_t i = 0; i < notes_.size(); ++i) Store("Note" + IntToStr(i + 1), notes_[i]);
  }
  if (!playComments_.empty()) Store("_Play", CommaText(playComments_));

  bool scored = false;
  const bool contract = LinContract();
  if (contract || !rec_.PlayList.empty() || claim_ >= 0) {
    if (!contract) ContractSoFar();
    rec_.DeclarerSeat = declarer_;
    const size_t cards = rec_.PlayList.size();
    const int counted = PlayToTricks(claim_, rec_);
    int tricks = contract ? TricksFromResults() : -1;
    if (tricks < 0 && claim_ >= 0) tricks = claim_;
    // A play that stops short without a claim gives no result.
    if (tricks < 0 && cards >= 52) tricks = counted;
    if (contract && rec_.ContractCode == PassCode) {
      Store("Contract", "Pass");
    } else if (contract) {
      Store("Contract", ContractToStr(rec_.ContractCode));
      Store("Declarer", SeatLetter(declarer_));
    }
    if (!rec_.PlayList.empty()) Store("Play", CommaText(rec_.PlayList));
    if (tricks >= 0) Store("Result", IntToStr(tricks));
    if (contract && tricks >= 0) {
      rec_.ScoreValue = ContractScore(rec_.ContractCode, declarer_, tricks, IsVulnerable(rec_.VulCode, declarer_));
      Store("Score", IntToStr(rec_.ScoreValue));
      scored = true;
    }
  }
  if (!scored) rec_.ScoreValue = 0;
  if (!WriteBoardScore(fixedNorthSouth)) PairTables(scored);

  db_.FlushGameRow(IdText(), rec_, true);
  ++boardsWritten_;
  ClearBoard();
}

void TLinImport::ClearBoard() {
  auction_.clear();
  callMarks_.clear();
  alertsExplained_ = 0;
  notes_.clear();
  auctionComments_.clear();
  playComments_.clear();
  rec_.PlayList.clear();
  claim_ = -1;
  described_ = 0;
  boardOpen_ = boardHasHeader_ = auctionPhase_ = false;
}

void TLinImport::DiscardBoard() {
  if (!boardOpen_) return;
  db_.FlushGameRow(IdText(), rec_, true);
  db_.DeleteDeals({IdText()});
  ClearBoard();
}

std::string TLinImport::FieldText() const {
  return (readingTag_ ? "" : tag_ + "|") + ShortenedText(field_, 60) + "|";
}

void TLinImport::ReportBadData(const std::exception& error) const {
  const std::string where = field_.empty() && tag_.empty() ? Msg("slin_textend", "the end of the text") : FieldText();
  report_.Note(Msg("slin_file", "File:") + LinFileName + "\r\n" +
              Msg("slin_baddata", "The reading stopped at LIN data it cannot read: ") + where + "\r\n" + error.what() +
              "\r\n" + IntToStr(boardsWritten_) + Msg("slin_dealskept", " deal(s) read before it are kept."));
}

void TLinImport::ReadVugraphHeader(const std::string& value) {
  std::vector<std::string> items = SplitCommaList(value);
  while (items.size() < 9) items.emplace_back(".");
  eventName_ = items[0];
  round_ = items[1];
  scoringLetter_ = UpperAscii(items[2].substr(0, 1));
  scoring_ = scoringLetter_ == "I"                          ? "IMP"
             : scoringLetter_ == "M" || scoringLetter_ == "P" ? "MP"
             : scoringLetter_ == "B"                        ? "BAM"
                                                            : items[2];
  firstBoard_ = int(std::max(0LL, StrToIntDef(items[3], 0)));
  team1_ = items[5];
  carryOver1_ = int(StrToIntDef(items[6], 0));
  team2_ = items[7];
  carryOver2_ = int(StrToIntDef(items[8], 0));
  // The items after the ninth, in one message for the header.
  if (items.size() <= 9) return;
  const std::vector<std::string> extra(items.begin() + 9, items.end());
  report_.Note(Msg("slin_file", "File:") + LinFileName + "\r\n" + Msg("slin_unknownvg", "Unknown VG data: ") +
              ShortenedText(CommaText(extra), 200) +
              (extra.size() == 1 ? "" : " (" + IntToStr((long long)extra.size()) + Msg("slin_vgcount", " passed over)")));
}

void TLinImport::DescribeDeal(TLinTag tag) {
  if (!DealsMakeBoards()) return;
  const unsigned bit = 1u << tag;
  if (described_ & bit) FinishLinBoard();
  described_ |= bit;
}

void TLinImport::ReadLinNames(const std::string& value) {
  DescribeDeal(ltNames);
  std::vector<std::string> names = SplitNameList(value);
  if (names.size() > 8) names.resize(8);
  if (names.size() == 4) {
    // A single table: its names hold for the boards that follow.
    for (int k = 0; k < 4; ++k) {
      names_[rm_open][k] = names[k];
      rec_.Tags[LinSeatKeys[k]] = names[k];
    }
    return;
  }
  for (size_t i = 0; i < names.size(); ++i) names_[i / 4][i % 4] = names[i];
}

void TLinImport::ReadLinPlayers(const std::string& value) {
  std::vector<std::string> names = SplitNameList(value);
  for (size_t i = 0; i < names.size() && i < 8; ++i) {
    if (i >= 4 && names[i].empty()) names[i] = names[i - 4];  // the same seat at the other table
    names_[i / 4][i % 4] = names[i];
  }
  if (scoringLetter_ == "P") FindPairSides(names);
}

void TLinImport::FindPairSides(const std::vector<std::string>& names) {
  // Follows one player through the boards, one group of four names a board: the first of the
  // first table's players who is also at the last board.
  pairBoards_ = int(names.size() / 4);
  sides_.clear();
  for (size_t k = 0; k < 4 && pairBoards_ > 0; ++k) {
    sides_.clear();
    std::string side;
    bool foundLast = false;
    for (int board = 0; board < pairBoards_; ++board) {
      foundLast = false;
      for (int seat = 0; seat < 4; ++seat) {
        if (names[4 * board + seat] == names[k]) {
          side = seat % 2 == 0 ? "NS" : "EW";
          foundLast = true;
        }
      }
      sides_.push_back(side);
    }
    if (foundLast) break;
  }
}

void TLinImport::ReadLinScores(const std::string& value) {
  scores_ = SplitCommaList(value);
  if (scores_.size() % 2 != 0) scores_.emplace_back("0.0");
  if (CommaText(scores_).find('%') == std::string::npos) {
    scoring_ = "IMP";
    return;
  }
  scoring_ = "MP";
  // Percentages of the followed pair: two items a board, North-South's first.
  std::vector<std::string> percents;
  for (int board = 0; board < pairBoards_; ++board) {
    const std::string& item = Item(scores_, 2 * size_t(board), "score");
    const size_t percent = item.find('%');
    double share = TryStrToFloat(percent != std::string::npos && percent > 0 ? item.substr(0, percent) : item)
                       .value_or(0);
    if (sides_[board] == "EW") share = 100 - share;
    percents.push_back(FormatPercent(share, false));
    percents.push_back(FormatPercent(share, true));
  }
  scores_ = std::move(percents);
}

void TLinImport::ReadLinDeal(const std::string& value) {
  if (value.size() < 50) return;
  DescribeDeal(ltDeal);
  const THand dealer = LinDealerSeat(value[0]);
  const DealHoldings deal = ReadLinHands(std::string_view(value).substr(1));
  dealer_ = dealer;
  Store("Dealer", SeatLetter(dealer_));
  Store("Deal", DealToPbn(dealer_, deal));
}

void TLinImport::ReadLinBid(const std::string& value) {
  std::vector<std::string> calls = LinCalls(value);
  if (calls.empty()) return;
  CloseCall();
  for (std::string& call : calls) auction_.push_back(std::move(call));
}

void TLinImport::ReadLinAlert(const std::string& value) {
  if (auction_.empty()) throw RangeError("an explanation before any call");
  std::string note = ReplaceAll(value, "\\'", "'");
  note = ReplaceAll(note, "\\", "\\\\");
  notes_.push_back(ReplaceAll(note, "\"", "\\\""));
  ++alertsExplained_;
  callMarks_ += "=" + IntToStr(notes_.size()) + "=";
}

void TLinImport::CloseCall() {
  if (alertsExplained_ == 0) return;
  auction_.back() = DropAlertMarks(auction_.back(), alertsExplained_) + callMarks_;
  callMarks_.clear();
  alertsExplained_ = 0;
}

void TLinImport::ReadHeading(const std::string& value) {
  const size_t at = value.find("Board");
  if (at == std::string::npos) return;
  std::string_view number = TrimControls(std::string_view(value).substr(at + 5));
  number = number.substr(0, number.find(' '));
  if (number.empty()) return;
  DescribeDeal(ltHeading);
  Store("Board", std::string(number));
}

void TLinImport::AddComment(const std::string& text) {
  if (text.empty()) return;
  (auctionPhase_ ? auctionComments_ : playComments_).push_back(text);
}

bool TLinImport::LinContract() {
  rec_.ContractCode = NoBidCode;  // not known
  rec_.Doubled = 0;
  declarer_ = dealer_;
  if (auction_.size() >= 4) {
    AuctionToContract(auction_, dealer_, rec_, declarer_);
  } else if (const std::optional<std::string> result = BoardResult()) {
    // No auction to speak of: the contract the results list gives, "4SNX-1" or "P".
    const std::string r = UpperAscii(*result);
    if (r.empty() || r[0] == 'P') {
      rec_.ContractCode = PassCode;
    } else if (r.size() >= 3 && r[0] >= '1' && r[0] <= '7' && StrToStrain(r.substr(1, 1)) <= NT) {
      rec_.Doubled = r.compare(3, 2, "XX") == 0 ? 2 : r.size() > 3 && r[3] == 'X' ? 1 : 0;
      rec_.Trump = StrToStrain(r.substr(1, 1));
      rec_.ContractCode = MakeContract(r[0] - '0', rec_.Trump, rec_.Doubled);
      declarer_ = StrToSeat(r.substr(2, 1));
    }
  }
  return rec_.ContractCode == PassCode || ContractLevel(rec_.ContractCode) > 0;
}

// Fewer than four calls reach no contract to store; the calls so far still tell who leads and what
// is trumps when cards were played. Without a bid the dealer's left-hand opponent leads.
void TLinImport::ContractSoFar() {
  rec_.ContractCode = NoBidCode;
  rec_.Doubled = 0;
  declarer_ = dealer_;
  AuctionToContract(auction_, dealer_, rec_, declarer_);
}

std::optional<std::string> TLinImport::BoardResult() const {
  if (boardHasHeader_ && firstBoard_ > 0) {
    // Two items a board from the vugraph header's first board, the open room's first.
    const long long at = 2LL * (boardNumber_ - firstBoard_) + (roomText_ == "Closed" ? 1 : 0);
    if (at < 0 || at >= (long long)results_.size() || results_[at].empty()) return std::nullopt;
    return results_[at];
  }
  // Otherwise one item a deal of this import.
  const long long k = std::max(1LL, currentId_ - firstId_);
  if ((long long)results_.size() < k) return std::nullopt;
  if (results_[k - 1].empty() && k > 1) return results_[k - 2];
  return results_[k - 1];
}

int TLinImport::TricksFromResults() const {
  if (rec_.ContractCode == PassCode) return 0;
  const std::optional<std::string> r = BoardResult();
  if (!r || r->empty()) return -1;
  const size_t level = std::string_view("1234567").find((*r)[0]);
  if (level == std::string_view::npos) return -1;  // no contract: the list and the auction disagree
  const size_t plus = r->size() > 4 ? r->find('+') : std::string::npos;
  const size_t minus = r->size() > 4 ? r->find('-') : std::string::npos;
  const size_t by = plus != std::string::npos ? plus : minus;
  return TricksMade(7 + int(level), by == std::string::npos ? 0 : StrToIntDef(r->substr(by + 1), 0), by == plus)
      .value_or(-1);
}

bool TLinImport::WriteBoardScore(bool fixedNorthSouth) {
  const size_t board = size_t(boardNumber_);
  if (scores_.size() < 2 * board) return false;
  std::string text;
  if (scoringLetter_ == "P" && scoring_ == "MP") {
    text = Item(sides_, board - 1, "pair side") == "NS" ? scores_[2 * board - 1] : scores_[2 * board - 2];
  } else {
    text = scores_[2 * board - 2];
    if (text.empty()) {
      // Only East-West's item: its negation.
      text = scores_[2 * board - 1];
      text = text.starts_with('-') ? text.substr(1) : "-" + text;
    }
  }
  WriteLinScore(fixedNorthSouth, text);
  return true;
}

void TLinImport::WriteLinScore(bool fixedNorthSouth, const std::string& text) {
  const size_t percent = text.find('%');
  if (percent == std::string::npos) {
    Store("Scoring", "IMP");
    Store("ScoreIMP", text);
    return;
  }
  Store("Scoring", "MP");
  std::string share = text.substr(0, percent);
  if (!fixedNorthSouth) share = GeneralFloatText(100 - TryStrToFloat(share).value_or(0));
  Store("ScoreMP", share);
}

void TLinImport::PairTables(bool scored) {
  // The two tables of one board follow each other; the second gets the IMPs of the difference and
  // the first their negation.
  if (!scored || !boardHasHeader_ || crMark_) {
    previous_.reset();
    return;
  }
  if (previous_ && previous_->board == boardNumber_ && previous_->vul == rec_.VulCode) {
    const int imps = ImpsOf(rec_.ScoreValue - previous_->score);
    Store("ScoreIMP", IntToStr(imps));
    db_.UpdateGameField(IntToStr(previous_->id), "ScoreIMP", IntToStr(-imps));
    previous_.reset();
    return;
  }
  previous_ = TTable{currentId_, boardNumber_, rec_.VulCode, rec_.ScoreValue};
}

}  // namespace

void ImportLin(const std::vector<std::string>& lines, TBDB& db, const std::string& date, TFillRecord& rec,
               TImportReport& report) {
  TLinImport(db, rec, date, report).Run(lines);
}

void ImportLinFile(const std::string& fileName, TBDB& db, const std::vector<std::string>& lines, TFillRecord& rec,
                   TImportReport& report) {
  LinFileName = ExtractFileName(fileName);
  std::string date;
  try {
    date = NormalizeDate(LinFileName);
  } catch (const DateConversionError&) {
    // a date in the name that cannot exist: the file's own date instead
  }
  if (date.empty()) {
    const TDateTime changed = FileDateOf(fileName);
    if (changed != 0) date = FormatPbnDate(changed);
  }
  EscPressed = false;  // only an Esc pressed during the reading stops it
  ImportLin(lines, db, date, rec, report);
  db.IndexDeals();  // in the rows' transaction, which it commits
}
