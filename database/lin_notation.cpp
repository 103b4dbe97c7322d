// The pieces of the LIN notation that every reader of LIN data shares.
#include <algorithm>
#include <array>
#include <string_view>

#include "core/calls.h"
#include "core/comma_text.h"
#include "core/numbers.h"
#include "core/play_state.h"
#include "core/range_error.h"
#include "core/result_range.h"
#include "core/text_utils.h"
#include "database/lin_reader.h"

namespace {

const std::vector<std::string> LinTagNames = {"vg", "rs", "pn", "nt", "qx", "md", "sv", "pg", "mb", "pc", "mc",
                                              "an", "st", "rh", "ah", "pw", "mp", "bn", "mn", "sa", "cr"};

char UpperChar(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

// The suit a hand's text names by its letter; -1 for any other character.
int SuitOfLetter(char c) {
  switch (UpperChar(c)) {
    case 'S': return spade;
    case 'H': return heart;
    case 'D': return diamond;
    case 'C': return club;
    default: return -1;
  }
}

// "N", "E", "S" or "W" alone: the dealer's letter that a stored auction begins with.
bool IsSeatLetterText(const std::string& text) {
  return text.size() == 1 && std::string_view("NESW").find(text[0]) != std::string_view::npos;
}

}  // namespace

int LinTagIndex(std::string_view tag) {
  static const TNameIndex index(LinTagNames);
  return index.Find(tag);
}

std::vector<std::string> SplitCommaList(std::string_view text) {
  std::vector<std::string> items;
  if (text.empty()) return items;
  size_t at = 0;
  for (;;) {
    std::string item;
    size_t comma;
    if (text[at] == '"') {
      // What follows the closing quote up to the next comma is dropped.
      comma = text.find(',', ReadQuotedItem(text, at, item));
    } else {
      comma = text.find(',', at);
      item = std::string(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at));
    }
    items.push_back(std::move(item));
    if (comma == std::string_view::npos || items.size() == LinListMost) break;
    at = comma + 1;
    if (at == text.size()) {
      items.emplace_back();
      break;
    }
  }
  return items;
}

std::vector<std::string> SplitNameList(const std::string& value) {
  std::vector<std::string> items = SplitCommaList(value);
  if (items.size() % 4 == 0) return items;
  std::vector<std::string> names;
  for (std::string& item : items) {
    if (!names.empty() && item.starts_with(' '))
      names.back() += "," + item;
    else
      names.push_back(std::move(item));
  }
  return names;
}

std::string LinCallText(const std::string& call) {
  switch (FirstChar(call, "call")) {
    case 'D': return "X" + call.substr(1);
    case 'R': return "XX" + call.substr(1);
    default: break;
  }
  if (call == "PASS" || call == "P") return "Pass";
  // A bid's "N" strain becomes "NT"; a call that already reads "NT" stays as it is.
  if (call.size() >= 2 && call[1] == 'N' && call.compare(1, 2, "NT") != 0)
    return call.substr(0, 1) + "NT" + call.substr(2);
  return call;
}

std::vector<std::string> LinCalls(const std::string& value) {
  std::string call = UpperAscii(value);
  std::vector<std::string> calls;
  if (call.find("PPP") != std::string::npos) {
    for (size_t i = 0; i < call.size(); ++i) {
      const char c = call[i];
      if (c >= '1' && c <= '7') {
        if (i + 1 == call.size()) throw RangeError("packed calls end in a level: " + call);
        calls.push_back(LinCallText(call.substr(i, 2)));
        ++i;
      } else if (c == 'P') {
        calls.emplace_back("Pass");
      } else if (c == 'D') {
        calls.emplace_back("X");
      } else if (c == 'R') {
        calls.emplace_back("XX");
      }
    }
    return calls;
  }
  const bool alerted = call.find('!') != std::string::npos;
  // the marks go before the call is read, so that "p@" is a pass as "p" is
  std::erase_if(call, [](char c) { return c == '!' || c == '@'; });
  call = LinCallText(call);
  if (alerted) call += " $15";
  if (call == "-") return calls;
  calls.push_back(std::move(call));
  return calls;
}

THand LinDealerSeat(char digit) {
  const int d = digit >= '0' && digit <= '9' ? digit - '0' : 1;
  // "1" is South: the seat two places clockwise after digit - 1 counted from North.
  return THand((CheckRange(d, 1, 4, "dealer digit") - 1 + 2) % 4);
}

DealHoldings ReadLinHands(std::string_view hands) {
  DealHoldings deal{};
  // With commas each "," moves to the next hand; without any each "S" after the first starts one.
  const bool commas = hands.find(',') != std::string_view::npos;
  int seat = South, suit = spade;
  bool begun = false;
  for (size_t i = 0; i < hands.size(); ++i) {
    const char c = hands[i];
    const int letter = SuitOfLetter(c);
    if (commas ? c == ',' : letter == spade && begun) {
      if (seat == East) break;  // East is the rest of the pack in any case
      seat = NextSeat(seat);
      deal[seat] = {};
      suit = spade;
      if (commas) continue;
    }
    if (letter >= 0) {
      suit = letter;
      begun = true;
    } else if (c == '1' && i + 1 < hands.size() && hands[i + 1] == '0') {
      deal[seat][suit] |= RankMask(1) << 10;  // "10", the ten
      ++i;
    } else {
      deal[seat][suit] |= RankBitOfText(std::string(1, UpperChar(c)));
    }
  }
  for (int s = club; s <= spade; ++s)
    deal[East][s] = (FullSuitMask ^ deal[South][s] ^ deal[West][s] ^ deal[North][s]) & FullSuitMask;
  return deal;
}

std::string LinVulText(const std::string& value) {
  if (value.size() != 1) return "None";
  switch (UpperChar(value[0])) {
    case 'N': return "NS";
    case 'E': return "EW";
    case 'B':
    case 'A': return "All";
    default: return "None";  // "0" and "O" too
  }
}

int LinClaim(const std::string& value) {
  const long long tricks = StrToIntDef(value, 0);
  return IsTrickCount(tricks) ? int(tricks) : -1;
}

CardCode LinCardToCode(const std::string& text) {
  char rank;
  if (text.size() == 2)
    rank = UpperChar(text[1]);
  else if (text.size() == 3 && text.compare(1, 2, "10") == 0)
    rank = 'T';
  else
    return 0;
  const tAllTrump suit = StrToStrain(text.substr(0, 1));
  if (suit == NoBid) throw RangeError("no suit letter in the card \"" + text + "\"");
  if (suit == NT) return 0;
  const size_t at = std::string_view("23456789TJQKA").find(rank);
  if (at == std::string_view::npos) return 0;
  return MakeCard(TSuit(suit), int(at) + 2);
}

int PlayToTricks(int claim, TFillRecord& rec) {
  if (rec.PlayList.empty()) return 0;
  std::array<std::array<std::string, 4>, 13> grid;
  for (auto& trick : grid) trick.fill("-");
  rec.Trump = ContractStrain(rec.ContractCode);
  const THand leader = NextSeat(rec.DeclarerSeat);
  int seat = leader, tricks = 0;
  const size_t cards = std::min<size_t>(rec.PlayList.size(), 52);
  for (size_t i = 0; i < cards; ++i) {
    const size_t position = i % 4;
    SelectedCard = LinCardToCode(UpperAscii(rec.PlayList[i]));
    if (SelectedCard != 0) grid[i / 4][seat] = CardToSuitFirstStr(SelectedCard);
    const TSuit suit = SuitOfCard(SelectedCard);
    if (position == 0) {
      WinningCard = SelectedCard;
      TrickWinner = THand(seat);
      WinningSuit = SuitLed = suit;
    } else if (BeatsWinningCard(suit, rec.Trump)) {
      WinningCard = SelectedCard;
      WinningSuit = suit;
      TrickWinner = THand(seat);
    }
    if (position == 3) {
      seat = TrickWinner;
      if ((TrickWinner + rec.DeclarerSeat) % 2 == 0) ++tricks;
    } else {
      seat = NextSeat(seat);
    }
  }
  if (claim >= 0) tricks = claim;
  rec.Result = IntToStr(tricks);

  rec.PlayList = {SeatLetter(leader)};
  for (size_t trick = 0; trick <= (cards - 1) / 4; ++trick)
    for (int k = 0; k < 4; ++k) rec.PlayList.push_back(grid[trick][(leader + k) % 4]);
  if (rec.PlayList.size() != 53) rec.PlayList.push_back("*");
  return tricks;
}

std::string AuctionToContract(const std::vector<std::string>& auction, THand dealer, TFillRecord& rec,
                              THand& declarer) {
  std::vector<std::string> calls;
  for (const std::string& call : auction)
    if (!call.starts_with('=')) calls.push_back(call);
  // A stored auction begins with the dealer's letter; the dealer's call follows it.
  const size_t first = !calls.empty() && IsSeatLetterText(calls[0]) ? 1 : 0;
  if (calls.size() == first) return "";
  int doubles = 0;  // doubles and redoubles after the last bid
  rec.Doubled = 0;
  for (size_t i = calls.size(); i-- > first;) {
    const int code = StrToBid(calls[i]);
    if (code == PassCode) {
      rec.ContractCode = PassCode;
    } else if (code > PassCode) {
      // a bid, or a call that cannot be read
      rec.ContractCode = code;
      rec.Trump = ContractStrain(code);
      // The first of the declaring side to name the strain.
      for (size_t j = i + 2; j >= first + 2; j -= 2) {
        const int bid = StrToBid(calls[j - 2]);
        if (ContractLevel(bid) != 0 && ContractStrain(bid) == rec.Trump)
          declarer = THand((j - 2 - first + dealer) % 4);
      }
      if (doubles == 1 || doubles == 2) {
        rec.Doubled = doubles;
        rec.ContractCode += 36 * doubles;
      }
      break;
    } else {
      ++doubles;
    }
  }
  return ContractToStr(rec.ContractCode);
}
