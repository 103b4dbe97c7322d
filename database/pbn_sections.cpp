// The sections of the PBN reader: the lines after an Auction, Play or table tag, each section stored
// as one value of its tag.
#include <algorithm>
#include <array>
#include <utility>

#include "core/calls.h"
#include "core/comma_text.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/pbn_keys.h"
#include "core/text_utils.h"
#include "database/pbn_reader.h"

using namespace std::literals;

namespace {

bool CharIn(char c, std::string_view set) {
  for (char member : set)
    if (c == member) return true;
  return false;
}

bool IsCallSuffix(const std::string& item) { return !item.empty() && CharIn(item[0], "=$!?"); }

// Two characters: suit letter, then rank.
bool IsCardText(std::string_view text) {
  // By character: 1 for a suit letter, 2 for a rank; every card of a play is looked at.
  static constexpr std::array<unsigned char, 256> kinds = [] {
    std::array<unsigned char, 256> table{};
    for (char suit : std::string_view("CDHS")) table[(unsigned char)suit] |= 1;
    for (char rank : std::string_view("23456789TJQKA")) table[(unsigned char)rank] |= 2;
    return table;
  }();
  return text.size() == 2 && (kinds[(unsigned char)text[0]] & 1) && (kinds[(unsigned char)text[1]] & 2);
}

// Nearly every line of a play: no quotes, commas, braces or NUL, so that its items are just the runs
// of non-blanks, as the comma-text split would give them.
bool IsPlainLine(std::string_view line) {
  for (char c : line)
    if (c == '"' || c == ',' || c == '{' || c == '\0') return false;
  return true;
}

char UpperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

// Nearly every line of a play holds only cards, two characters each between blanks: they are
// appended to cards upper-cased, each after a comma, as the comma text of the play will hold them,
// without a text of their own nor the look at each item that other lines need. False, cards as
// they were, for any other line.
bool AddCardLine(std::string_view line, std::string& cards) {
  // The usual line, a trick of four cards with one blank between them, in one step: a line of this
  // shape that the look below would refuse has a card here that is none.
  if (line.size() == 11 && line[2] == ' ' && line[5] == ' ' && line[8] == ' ') {
    char trick[12];
    for (int k = 0; k < 4; ++k) {
      char* card = trick + 3 * k;
      card[0] = ',';
      card[1] = UpperAsciiChar(line[3 * k]);
      card[2] = UpperAsciiChar(line[3 * k + 1]);
      if (!IsCardText({card + 1, 2})) return false;
    }
    cards.append(trick, sizeof trick);
    return true;
  }
  const size_t before = cards.size();
  // Room for the most cards the line can hold, three characters each with their comma.
  cards.resize(before + (line.size() + 1) / 3 * 3 + 3);
  char* at = cards.data() + before;
  for (size_t i = 0, n = line.size(); i < n;) {
    if ((unsigned char)line[i] <= ' ' && line[i] != '\0') {  // a NUL ends the items: not for here
      ++i;
      continue;
    }
    at[0] = ',';
    at[1] = UpperAsciiChar(line[i]);
    at[2] = i + 1 < n ? UpperAsciiChar(line[i + 1]) : ' ';
    if ((i + 2 < n && (unsigned char)line[i + 2] > ' ') || !IsCardText({at + 1, 2})) {
      cards.resize(before);
      return false;
    }
    at += 3;
    i += 2;
  }
  cards.resize(size_t(at - cards.data()));
  return true;
}

// A plain call in capitals in its usual spelling ("p" gives "Pass", "1n" gives "1NT"); false for
// anything else.
bool PlainCall(std::string_view item, std::string& call) {
  const auto upper = [&](size_t i) { return UpperAsciiChar(item[i]); };
  const size_t n = item.size();
  if ((n == 1 && upper(0) == 'P') ||
      (n == 4 && upper(0) == 'P' && upper(1) == 'A' && upper(2) == 'S' && upper(3) == 'S')) {
    call = "Pass";
    return true;
  }
  if (n <= 2 && upper(0) == 'X' && (n == 1 || upper(1) == 'X')) {
    call.assign(n, 'X');
    return true;
  }
  if (n < 2 || n > 3 || item[0] < '1' || item[0] > '7') return false;
  const char strain = upper(1);
  if (strain == 'N' && (n == 2 || upper(2) == 'T')) {
    call = {item[0], 'N', 'T'};
    return true;
  }
  if (n != 2 || !CharIn(strain, "CDHS")) return false;
  call = {item[0], strain};
  return true;
}

// A note reference, "=" and a number and "=", as a call's own text keeps it.
bool IsNoteReference(std::string_view item) {
  return item.size() >= 3 && item.front() == '=' && item.back() == '=' &&
         std::all_of(item.begin() + 1, item.end() - 1, [](char c) { return c >= '0' && c <= '9'; });
}

// Nearly every line of an auction holds only plain calls, some with a note reference after them:
// they are added to the section as the reading of any line would give them, without the look at
// annotations and marks that other lines need. False, the section as it was, for any other line.
bool AddPlainCalls(std::string_view line, std::vector<std::string>& section) {
  const size_t before = section.size();
  bool referenced = true;  // no call of this line yet to take a reference
  for (size_t i = 0, n = line.size(); i < n;) {
    if ((unsigned char)line[i] <= ' ' && line[i] != '\0') {  // a NUL ends the items: not for here
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < n && (unsigned char)line[i] > ' ') ++i;
    const std::string_view item = line.substr(start, i - start);
    bool plain;
    if (item.starts_with('=')) {
      plain = !referenced && IsNoteReference(item);
      if (plain) section.back() += item;
      referenced = true;
    } else {
      plain = !item.empty() && PlainCall(item, section.emplace_back());
      referenced = false;
    }
    if (!plain) {
      section.resize(before);
      return false;
    }
  }
  return true;
}

// The cards of AddCardLine as items of the section.
void MoveCards(std::string& cards, std::vector<std::string>& section) {
  for (size_t i = 1; i < cards.size(); i += 3) section.emplace_back(cards, i, 2);
  cards.clear();
}

// The characters of the call before its marks.
size_t CallProperLength(const std::string& call) {
  if (call.size() == 1 || (call[0] == 'X' && (call.size() < 2 || call[1] != 'X'))) return 1;
  if (call.size() >= 3 && call.compare(1, 2, "NT") == 0) return 3;
  if (call.starts_with("Pass")) return 4;
  return 2;
}

// A note reference or an annotation written as its own item belongs to the call before it.
void JoinCallSuffixes(std::vector<std::string>& items, std::vector<std::string>& section) {
  if (std::none_of(items.begin(), items.end(), IsCallSuffix)) return;
  if (!items.empty() && items[0].starts_with('=')) {
    section.back() += items[0];
    items.erase(items.begin());
  }
  // Joined in place, so that the items keep their room for the next line.
  size_t kept = 0;
  for (size_t k = 0; k < items.size(); ++k) {
    if (IsCallSuffix(items[k]) && kept > 0)
      items[kept - 1] += items[k];
    else
      std::swap(items[kept++], items[k]);
  }
  items.resize(kept);
}

}  // namespace

// Case does not decide where an item ends, so the items are upper-cased after the split.
void TPbnReader::SplitUpperItems(std::string_view line) {
  if (!IsPlainLine(line)) {
    SplitCommaText(line, items_);
    for (std::string& item : items_) MakeUpperAscii(item);
    return;
  }
  // The runs of non-blanks, upper-cased as they are copied into the room of the items before.
  size_t count = 0;
  for (size_t i = 0, n = line.size(); i < n;) {
    if ((unsigned char)line[i] <= ' ') {
      ++i;
      continue;
    }
    if (count == items_.size()) items_.emplace_back();
    std::string& item = items_[count++];
    item.clear();
    for (; i < n && (unsigned char)line[i] > ' '; ++i) item.push_back(UpperAsciiChar(line[i]));
  }
  items_.resize(count);
}

void TPbnReader::ReadAuctionLine(std::string_view text) {
  std::string_view calls = text;
  if (text.find('{') != std::string_view::npos) {  // the calls are the line without its comments
    std::string& line = auctionLine_;
    line.clear();
    size_t from = 0;
    for (size_t open; (open = text.find('{', from)) != std::string::npos;) {
      line.append(text.substr(from, open - from));
      const size_t close = text.find('}', open);
      if (close == std::string::npos) {
        OpenBraceComment(text.substr(open));
        from = text.size();
        break;
      }
      AddComment(text.substr(open, close - open + 1));
      from = close + 1;
    }
    line.append(text.substr(from));
    calls = line;
  }
  if (!AddPlainCalls(calls, section_)) {
    SplitUpperItems(calls);
    JoinCallSuffixes(items_, section_);
    for (std::string& item : items_) {
      if (item.empty()) continue;
      if (item == "^I") {  // an insufficient bid: the mark of the bid after it, which takes the seat
        pendingMark_ = item;
        continue;
      }
      std::string call = NormalizeCallText(std::move(item));  // the items are in capitals already
      if (call.starts_with('-')) {  // a seat that did not call yet: the auction starts one seat later
        section_.assign(1, SeatLetter(NextSeat(StrToSeat(section_[0]))));
        continue;
      }
      call = SplitCallMarks(std::move(call));
      if (!pendingMark_.empty())
        call.insert(std::min(CallProperLength(call), call.size()), std::exchange(pendingMark_, {}));
      section_.push_back(std::move(call));
    }
  }
  if (state_ != stBraceComment && AuctionComplete(section_)) FinishAuction();
}

std::string TPbnReader::NormalizeCallText(std::string s) {
  if (s.empty()) return s;
  if (s.starts_with("PASS") || s[0] == 'P') {
    s.replace(0, s.starts_with("PASS") ? 4 : 1, "Pass");
    return s;
  }
  if (s.size() == 1) return s;
  if (s[1] == 'N' && (s.size() < 3 || s[2] != 'T')) {
    s.replace(1, 1, "NT");
    return s;
  }
  if (!s.starts_with('X') && s != "AP" && !CharIn(s[1], "CDHNS")) {
    ReportImportError(Msg("spbn_illegalcontract", "Illegal contract "));
    return "?";
  }
  return s;
}

// The call proper, its note reference, then its annotation numbers as "$n": "2H=1=?!" gives "2H=1=$6".
std::string TPbnReader::SplitCallMarks(std::string call) {
  const size_t length = CallProperLength(call);
  if (length >= call.size()) return call;  // the call alone, as most are
  const std::string proper = call.substr(0, length);
  std::string rest = call.substr(length);

  std::string reference;
  const size_t equals = rest.find('=');
  if (equals != std::string::npos) {
    const size_t end = rest.find('=', equals + 1);
    reference = rest.substr(equals, end == std::string::npos ? std::string::npos : end - equals + 1);
    rest.erase(equals, reference.size());
  }
  if (rest.find_first_of("!?") != std::string::npos) {
    static const std::pair<std::string_view, int> marks[] = {{"!!", 3}, {"??", 4}, {"!?", 5},
                                                             {"?!", 6}, {"!", 1},  {"?", 2}};
    for (const auto& [mark, nag] : marks) {
      const size_t at = rest.find(mark);
      if (at == std::string::npos) continue;
      rest.erase(at, mark.size());
      callNags_.push_back(ZeroPad(nag, 2));
    }
  }
  if (rest == "*" && reference.empty()) {
    rest.clear();
    callNags_.push_back("00");
  } else if (!rest.empty() && rest[0] != '$') {
    rest.clear();
  }
  for (size_t dollar = rest.find('$'); dollar != std::string::npos;) {
    const size_t next = rest.find('$', dollar + 1);
    const std::string number =
        rest.substr(dollar + 1, next == std::string::npos ? std::string::npos : next - dollar - 1);
    const long long nag = TryStrToInt(number).value_or(0);
    callNags_.push_back(ZeroPad(nag >= 0 && nag <= 9999 ? nag : 0, 2));
    dollar = next;
  }
  std::sort(callNags_.begin(), callNags_.end());
  std::string annotations;
  for (const std::string& nag : callNags_) {
    annotations += "$" + IntToStr(StrToIntDef(nag, 0));
    dealNags_.push_back(nag);
  }
  callNags_.clear();
  return proper + reference + annotations;
}

void TPbnReader::FinishAuction() {
  const bool hasCalls = section_.size() > 1;
  // An auction left open is taken as ending in passes; one without any call stays without.
  if (hasCalls)
    while (!AuctionComplete(section_)) section_.push_back("Pass");
  StoreDealTag(tagName_, CommaText(section_));
  state_ = stTags;
  if (hasCalls && contractText_ == "?") {
    // "AP" and "+" end the auction with passes; a final call that cannot be read names no contract.
    std::vector<std::string> calls = section_;
    for (std::string& call : calls)
      if (call == "AP" || call == "+") call = "Pass";
    TFillRecord& rec = rec_;
    rec.DealerSeat = StrToSeat(section_[0]);
    const ::ContractCode contract = rec.ContractFromAuction(calls);
    // A passed-out deal gets the PBN form of its contract, "Pass".
    if (contract == PassCode)
      StoreDealTag("Contract", "Pass");
    else if (ContractLevel(contract) > 0)
      StoreDealTag("Contract", ContractToStr(contract));
  }
  section_.clear();
}

std::string TPbnReader::ReadContractTag(std::string_view value) {
  if (value == "P") {
    ReportImportError(Msg("spbn_illegalcontractp", "Illegal Contract "));
    return "Pass";
  }
  std::string upper(value);
  MakeUpperAscii(upper);
  return NormalizeCallText(std::move(upper));
}

void TPbnReader::ReadPlayLine(std::string_view text) {
  if (AddCardLine(text, playCards_)) {
    if (state_ != stBraceComment && PlayComplete()) FinishPlay();
    return;
  }
  MoveCards(playCards_, section_);  // the items that follow may belong to them
  if (IsPlainLine(text)) {
    for (size_t i = 0, n = text.size(); i < n;) {
      if ((unsigned char)text[i] <= ' ') {
        ++i;
        continue;
      }
      const size_t start = i;
      while (i < n && (unsigned char)text[i] > ' ') ++i;
      std::string& item = section_.emplace_back();  // upper-cased as it is copied: cards are short
      for (size_t k = start; k < i; ++k)
        item.push_back(text[k] >= 'a' && text[k] <= 'z' ? char(text[k] - 32) : text[k]);
      SettlePlayItem();
    }
    if (state_ != stBraceComment && PlayComplete()) FinishPlay();
    return;
  }
  std::string_view line = text;  // comments keep their case
  SplitUpperItems(line);
  for (size_t k = 0; k < items_.size(); ++k) {
    std::string& item = items_[k];
    if (!item.empty() && item[0] == '{') {
      const size_t open = line.find('{');
      const size_t close = open == std::string::npos ? open : line.find('}', open);
      if (close == std::string::npos) {
        if (open != std::string::npos) OpenBraceComment(line.substr(open));
        break;
      }
      AddComment(line.substr(open, close - open + 1));
      line.remove_prefix(close + 1);
      SplitUpperItems(line);
      k = size_t(-1);  // read the rest from its first item
      continue;
    }
    section_.push_back(std::move(item));
    SettlePlayItem();
  }
  if (state_ != stBraceComment && PlayComplete()) FinishPlay();
}

void TPbnReader::SettlePlayItem() {
  std::string& item = section_.back();
  if (item.empty() || item[0] == '=') {  // a note reference leaves the play; its note goes to the card
    if (!item.empty() && section_.size() > 2) NoteCardReference(item, section_[section_.size() - 2]);
    section_.pop_back();
    return;
  }
  if (const size_t joined = item.find('=', 2); item.size() > 2 && joined != std::string::npos)
    NoteCardReference(std::string_view(item).substr(joined), item);
  if (CharIn(item[0], "$!?") && section_.size() > 2) {
    section_[section_.size() - 2] += item;  // an annotation written apart from its card
    section_.pop_back();
    return;
  }
  // A revoke or a lead out of turn: the mark of the card after it. A second mark before the card
  // stays where it stands, no card, and is reported with the play.
  if ((item == "^R"sv || item == "^L"sv) && pendingMark_.empty()) {
    pendingMark_ = item;
    section_.pop_back();
    return;
  }
  if (item == "+"sv) item = "-";  // a card not given yet
  if (!pendingMark_.empty() && item.size() >= 2 && IsCardText(item.substr(0, 2)))
    item.insert(2, std::exchange(pendingMark_, {}));
}

namespace {

// Note numbers compare as numbers where they are: "01" is note 1.
std::string NoteNumberKey(std::string_view number) {
  number = TrimControls(number);
  const bool digits =
      !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits)
    while (number.size() > 1 && number[0] == '0') number.remove_prefix(1);
  return std::string(number);
}

}  // namespace

void TPbnReader::NoteCardReference(std::string_view reference, const std::string& cardItem) {
  if (cardItem.size() < 2 || !IsCardText(cardItem.substr(0, 2))) return;
  const size_t close = reference.find('=', 1);
  const std::string number = NoteNumberKey(reference.substr(1, close == std::string_view::npos ? close : close - 1));
  if (!number.empty()) playNoteCards_[number].push_back(cardItem.substr(0, 2));
}

std::vector<std::string> TPbnReader::TakeNotedCards(const std::string& number) {
  std::vector<std::string> cards;
  const auto named = playNoteCards_.find(NoteNumberKey(number));
  if (named == playNoteCards_.end()) return cards;
  for (const std::string& card : named->second) {
    // A card keeps the first note that names it; a later one stays under its number.
    if (std::find(notedCards_.begin(), notedCards_.end(), card) != notedCards_.end()) continue;
    notedCards_.push_back(card);
    cards.push_back(card);
  }
  // Another note of that number would find each of them noted already.
  playNoteCards_.erase(named);
  return cards;
}

// The play holds all 52 cards or is ended by "*".
bool TPbnReader::PlayHasEnd() const {
  const size_t items = section_.size() + playCards_.size() / 3;
  return items >= 53 || items <= 1 || (playCards_.empty() && section_.back().starts_with('*'));
}

bool TPbnReader::PlayComplete() const {
  return PlayHasEnd() || closing_ || NextLineEmpty();
}

void TPbnReader::FinishPlay() {
  if (!playCards_.empty() && section_.size() == 1 && !section_[0].empty()) {
    // Lines of cards only, as nearly every play is: the comma text is there but for its ends.
    std::string play = CommaText(section_) + playCards_;
    if (!PlayHasEnd()) play += ",*";
    cardsOfPlay_ = int(playCards_.size() / 3);
    playCards_.clear();
    StoreDealTag(tagName_, play);
    state_ = stTags;
    section_.clear();
    return;
  }
  MoveCards(playCards_, section_);
  if (!PlayHasEnd()) section_.push_back("*");
  for (size_t k = 1; k < section_.size(); ++k) {
    const std::string& entry = section_[k];
    if (IsCardText(entry) || entry == "*" || entry == "-" || entry == "--" ||
        (entry.size() > 2 && CharIn(entry[2], "=$!?*-+^")))
      continue;
    ReportImportError(Msg("spbn_playcard", "Play card error "));
    section_.resize(1);
    section_.push_back("*");
    break;
  }
  StoreDealTag(tagName_, CommaText(section_));
  cardsOfPlay_ =
      int(std::count_if(section_.begin() + 1, section_.end(), [](const std::string& item) { return item != "*"; }));
  state_ = stTags;
  section_.clear();
}

// Each table starts empty: a row it lacks must not show a figure of another deal.
void TPbnReader::OpenOptimumResultTable() {
  rec_.DDTable = {};
  expectedRows_ = 21;
}

void TPbnReader::ReadOptimumResultRow(std::string_view text) {
  const std::vector<std::string> items = SplitCommaText(text);
  if (items.size() == 3) {
    section_.emplace_back(text);
    // A row that names no seat or no strain enters nothing.
    const std::string seat = UpperAscii(items[0]);
    if (!seat.empty() && CharIn(seat[0], "NESW0123") && !items[1].empty()) {
      const tAllTrump strain = StrToStrain(items[1]);
      if (strain <= NT) rec_.DDTable[StrToSeat(seat)][strain] = int(StrToIntDef(items[2], 0));
    }
  } else {
    section_.push_back("0 0 0");
    ReportImportError(Msg("spbn_optimumrow", "Optimum Result Table needs 3 values per line "));
  }
  if (section_.size() == size_t(expectedRows_) && state_ == stOptimumResultTable) {
    StoreDealTag(tagName_, DDTableToText(rec_.DDTable));
    state_ = stTags;
    section_.clear();
  }
}

void TPbnReader::ReadOptimumPlayRow(std::string_view text) {
  section_.emplace_back(text);
  if (section_.size() == size_t(expectedRows_) + 1) {
    StoreDealTag(tagName_, CommaText(section_));
    state_ = stTags;
    section_.clear();
  }
}

void TPbnReader::ReadTableRow(std::string_view text) {
  if (!text.empty()) section_.emplace_back(text);
}

void TPbnReader::FinishTable() {
  std::string value;
  for (const std::string& entry : section_) value += entry + "\r\n";
  StoreDealTag(tagName_, value);
  state_ = stTags;
  section_.clear();
}
