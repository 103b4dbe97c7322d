/*
 * Turns the text of bridge calls and contracts into integer codes and back, and reads whole
 * auctions. A bid is a code from 3 to 37, five strains to a level; adding 36 marks it doubled and
 * 72 redoubled, while pass, double and redouble as calls have codes of their own. BaseBid takes
 * the doubling off again, and the level, the strain and the longer texts are worked out from what
 * it leaves. StrToBid is the tolerant reader that ContractOfText and DeclarerOfAuction build on;
 * the functions after them write codes or call texts for display.
 */
#include "core/calls.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/numbers.h"
#include "core/range_error.h"
#include "core/text_utils.h"

namespace {

// Seven levels of five strains: 3 is level 1 in strain 0, and 37 is level 7 in strain 4.
bool IsBid(int code) { return code >= 3 && code <= 37; }

std::string LevelDigit(int code) { return std::string(1, char('0' + ContractLevel(code))); }

std::string RemoveChars(std::string text, std::string_view chars) {
  std::erase_if(text, [&](char c) { return chars.find(c) != std::string_view::npos; });
  return text;
}

// The strain of the second character of a call text; NoBid when it names none. The bytes
// $C0..$C8 are what some hand-record programs write for the suit symbols.
tAllTrump StrainOfCallChar(unsigned char c) {
  switch (c) {
    case 'C': case 'c': case 0xC0: return club;
    case 'D': case 'd': case 0xC1: return diamond;
    case 'H': case 'h': case 0xC2: return heart;
    case 'S': case 's': case 0xC3: return spade;
    case 'N': case 'n': case 0xC8: return NT;
    default: return NoBid;
  }
}

}  // namespace

// Level 4 in strain 3, doubled, gives 3 * 5 + 3 + 3 + 36 = 57. Levels above 7 count as 7, and for
// levels -1 and 0 the strain and doubling are checked but then ignored.
ContractCode MakeContract(int level, tTrump strain, int doubling) {
  CheckRange(level, -1, INT32_MAX, "level");
  CheckRange(strain, 0, 4, "strain");
  CheckRange(doubling, 0, 2, "doubling");
  if (level == -1) return EmptyCallCode;
  if (level == 0) return PassCode;
  return (std::min(level, 7) - 1) * 5 + 3 + strain + 36 * doubling;
}

BidCode BaseBid(int code) {
  if (code < 38) return code;
  if (code < 74) return code - 36;
  return code - 72;
}

int ContractLevel(int code) {
  int bid = BaseBid(code);
  return IsBid(bid) ? (bid - 3) / 5 + 1 : 0;
}

// A code that is no bid also answers NT, so callers that must tell the two apart ask ContractLevel
// first.
tTrump ContractStrain(int code) {
  int bid = BaseBid(code);
  return IsBid(bid) ? (bid - 3) % 5 : NT;
}

int DoublingOf(int code) { return code < 39 ? 0 : code < 75 ? 1 : 2; }

// Any doubling is dropped first, so 57 counts as 21 and gives 22. After the highest bid the answer
// stays 37, which is not higher than the bid passed in.
BidCode NextHigherBid(int code) {
  int bid = BaseBid(code);
  if (bid < 3) return 3;
  return std::min(bid + 1, 37);
}

// Strips annotations and notes first, then tries the calls without a strain, and reads what is
// left as level and strain. The order matters: "D" and "P" have to be caught before a single
// character is given up as NoBidCode.
int StrToBid(std::string text) {
  if (text.empty()) return EmptyCallCode;
  if (text == "^S") return PassCode;  // a seat skipped by a call out of rotation made no call
  // An annotation after the call ("X $15", an alerted double, "2D$1") is no part of it.
  if (const size_t annotation = text.find('$'); annotation != std::string::npos && annotation > 0)
    text.erase(annotation);
  text = RemoveChars(std::move(text), "!*$");
  size_t note = text.find('(');
  if (note == std::string::npos) note = text.find('=');
  if (note != std::string::npos && note > 0) {
    text.erase(note);
  } else if (note == 0) {
    // a call written wholly in parentheses is read as the call
    text.erase(0, 1);
    if (text.empty() || text.back() != ')') return NoBidCode;
    text.pop_back();
  }
  text = std::string(TrimControls(text));
  // Files and pages write a double as "x" ("4Sx", "xx"); no call has another use for the letter.
  std::replace(text.begin(), text.end(), 'x', 'X');
  if (text.empty() || text[0] == 'P' || text == "aP" || text[0] == '-') return PassCode;
  if (text[0] == 'D' || text == "X" || text == "XD") return DoubleCode;
  if (text == "XX" || text[0] == 'R' || text == "eR") return RedoubleCode;
  if (text.size() == 1) return NoBidCode;
  tAllTrump strain = StrainOfCallChar((unsigned char)text[1]);
  if (strain == NoBid) return NoBidCode;
  // A 0 counts as level 1, and 8 or 9 as level 7.
  int level = text[0] >= '0' && text[0] <= '9' ? std::clamp(text[0] - '0', 1, 7) : 1;
  int code = 3 + 5 * (level - 1) + strain;
  // The double X has to be looked for first, as a search for one X would find it too and call the
  // contract merely doubled.
  if (text.find("XX", 1) != std::string::npos) return code + 72;
  if (text.find('X', 1) != std::string::npos) return code + 36;
  // Some files write a redoubled contract with an "R" right after the strain ("3NR", "3NTR")
  const size_t after = strain == NT && text.size() > 2 && (text[2] == 'T' || text[2] == 't') ? 3 : 2;
  // The R counts only directly after the strain: at index 2 in "3NR", at index 3 in "3NTR".
  if (text.size() > after && (text[after] == 'R' || text[after] == 'r')) return code + 72;
  return code;
}

// Reads a contract as people type it: blanks and case are dropped, and the words for a passed-out
// deal are caught here because StrToBid would not read "AP" as a pass.
ContractCode ContractOfText(std::string_view text) {
  std::string s;
  for (char c : text)
    if ((unsigned char)c > ' ') s.push_back(c);
  MakeUpperAscii(s);
  if (s == "PASS" || s == "AP" || s == "ALLPASS" || s == "PASSOUT" || s == "PASSEDOUT") return PassCode;
  // The doubling after the strain, as people write it.
  const size_t strainEnd = s.size() > 2 && s[1] == 'N' && s[2] == 'T' ? 3 : 2;
  if (s.size() > strainEnd && s[0] >= '1' && s[0] <= '7' && std::string_view("CDHSN").find(s[1]) != std::string_view::npos) {
    // StrToBid throws asterisks away and passes over a D after the strain, so "4S*" or "4SD" would
    // lose its doubling unless rewritten as "4SX" here. The whole tail has to match.
    static const std::pair<std::string_view, std::string_view> doublings[] = {
        {"*", "X"}, {"D", "X"}, {"DBL", "X"}, {"**", "XX"}, {"DD", "XX"}, {"RD", "XX"}, {"RDBL", "XX"}};
    const std::string_view tail = std::string_view(s).substr(strainEnd);
    for (const auto& [written, doubling] : doublings)
      if (tail == written) {
        s.replace(strainEnd, std::string::npos, doubling);
        break;
      }
  }
  return StrToBid(std::move(s));
}

std::string ContractTagText(ContractCode code) { return code == PassCode ? "Pass" : ContractToStr(code); }

// Stricter than StrToBid: the level has to be 1 to 7 and the strain a capital letter. "Pass" is
// accepted too, with or without a note of one or two characters, as in "Pass(12)".
bool IsBidText(std::string text) {
  text = RemoveChars(std::move(text), "!");
  bool result = true;
  size_t open = text.find('('), close = std::string::npos;
  if (open != std::string::npos) {
    close = text.find(')');
  } else {
    open = text.find('=');
    if (open != std::string::npos) close = text.find('=', open + 1);
  }
  if (open != std::string::npos) {
    result = close != std::string::npos && close > open && (close - open == 2 || close - open == 3);
    if (result) text.erase(open);
  }
  if (result && text == "Pass") return true;
  char first = FirstChar(text, "call");
  if (first < '1' || first > '7') return false;
  if (text.size() < 2) throw RangeError("call text without a strain: " + text);
  return std::string_view("CDHNS").find(text[1]) != std::string_view::npos;
}

// A closing mark ends an auction of any length. Otherwise three passes end it from five entries
// on, the seat letter in front included: N P P P is still open, N 1C P P P is complete.
bool AuctionComplete(const std::vector<std::string>& calls) {
  size_t n = calls.size();
  if (n >= 5 && FirstChar(calls[n - 1], "call") == 'P' && FirstChar(calls[n - 2], "call") == 'P' &&
      FirstChar(calls[n - 3], "call") == 'P')
    return true;
  if (n == 0) return false;
  const std::string& last = calls.back();
  return last == "AP" || last == "*" || last == "+";
}

// Walks back from the last bid, which fixes the strain and the side, and moves to the partner at
// each earlier bid of that strain, ending at whichever of the two named it first. With dealer N
// and 1C P 1S P 2S P 4S the result goes S, N, S. Without a bid it is the dealer. Each entry takes
// one turn, so a skipped seat needs an entry as well.
THand DeclarerOfAuction(const std::vector<std::string>& calls, THand dealer) {
  CheckRange<int>(dealer, 0, 3, "dealer");
  size_t first = 0;
  if (!calls.empty() && calls[0].size() == 1) {
    std::string letter = UpperAscii(calls[0]);
    if (IsSeatLetter(letter)) {
      dealer = StrToSeat(letter);
      first = 1;
    }
  }
  THand result = dealer;
  bool found = false;
  tTrump strain = NT;
  for (size_t i = calls.size(); i-- > first;) {
    // only real bids count: "AP", notes and unreadable entries read as 38 and name no strain
    int code = StrToBid(calls[i]);
    // ContractStrain answers NT for a pass, so without this test passes would be taken for notrump
    // bids.
    if (ContractLevel(code) == 0) continue;
    THand caller = THand((dealer + (i - first)) % 4);
    if (!found) {
      found = true;
      strain = ContractStrain(code);
      result = caller;
    } else if (ContractStrain(code) == strain && caller == PartnerOf(result)) {
      result = caller;
    }
  }
  return result;
}

std::string BidToStr(BidCode code, bool longPass) {
  if (IsBid(code)) return LevelDigit(code) + StrainShortNames[ContractStrain(code)];
  switch (code) {
    case RedoubleCode: return "XX";
    case DoubleCode: return "X";
    case PassCode: return longPass ? "Pass" : "P";
    default: return "??";
  }
}

// BidToStr knows undoubled bids alone, so the doubling comes off first: 57 becomes 21, level 4 in
// strain 3, and gets its X back.
std::string ContractToStr(ContractCode code) {
  if (code >= 74) return BidToStr(code - 72, false) + "XX";
  if (code >= 38) return BidToStr(code - 36, false) + "X";
  return BidToStr(code, false);
}

std::string BidToLongStr(int code, bool marks) {
  if (IsBid(BaseBid(code))) {
    tTrump strain = ContractStrain(code);
    std::string text = LevelDigit(code) + (marks ? "!" + StrainLetters[strain] : StrainShortNames[strain]);
    // These limits are one lower than those in DoublingOf. It makes no difference here, since 38
    // and 74 reduce to 2 and never pass the IsBid test above.
    if (code > 73) return text + "XX";
    if (code >= 38) return text + "X";
    return text;
  }
  switch (code) {
    case RedoubleCode: return "RDbl";
    case DoubleCode: return "Dbl";
    case PassCode: return "Pass";
    case NoBidCode: return "\u2014 \u2014 \u2014 ";
    default: return "????";
  }
}

// The doubling is added to whatever the code already says, so the code should be an undoubled bid:
// 57 with doubling 1 would end in "XX".
std::string BidToWord(int code, int doubling, bool marks) {
  CheckRange(doubling, 0, 2, "doubling");
  switch (code) {
    case RedoubleCode: return "ReDbl";
    case DoubleCode: return "Double";
    case PassCode: return "Pass";
    case NoBidCode: return "No Bid";
    default: return BidToLongStr(code, marks) + std::string(doubling, 'X');
  }
}

// A declarer of 4 means none, and no seat is added. A code without a level, other than the three
// calls, would come out as level 0 in notrump; TableResultText keeps such codes away.
std::string ContractSeatText(ContractCode code, TBidHandtype declarer) {
  CheckRange(declarer, 0, 4, "declarer");
  switch (code) {
    case RedoubleCode: return "XX";
    case DoubleCode: return "X";
    case PassCode: return PassText;
  }
  std::string text = LevelDigit(code) + "!" + StrainLetters[ContractStrain(code)];
  if (code >= 75)
    text += "XX";
  else if (code >= 39)
    text += "X";
  if (declarer < 4) text += " " + SeatLetters[declarer];
  return text;
}

// Level 4 with 11 tricks is 11 - 6 - 4 = 1 and shows " +1"; with 9 it is -1, which brings its own
// minus sign. With tricks at 0 the contract stands alone.
std::string ContractResultText(ContractCode code, TBidHandtype declarer, int tricks) {
  std::string text = ContractSeatText(code, declarer);
  if (code == PassCode || tricks == 0) return text;
  int over = tricks - 6 - ContractLevel(code);
  if (over == 0) return text + " =";
  return text + (over > 0 ? " +" : " ") + IntToStr(over);
}

std::string TableResultText(ContractCode code, TBidHandtype declarer, int tricks) {
  return code == PassCode || ContractLevel(code) > 0 ? ContractResultText(code, declarer, tricks) : "-";
}

std::string BidToMarkup(const std::string& call) {
  if (call.empty()) return call;
  if (call[0] == 'P') return PassText;
  if (call.find('!') == std::string::npos) return call.substr(0, 1) + "!" + call.substr(1);
  return call;
}

std::string AuctionCellText(std::string call, bool symbols) {
  FirstChar(call, "call");
  if (call.starts_with("Pass")) {
    call = ReplaceAll(call, "Pass", PassText);
  } else if (call == "P") {
    call = "Pass";
  } else if (call[0] == 'X') {
    // a double or redouble shows as written
  } else if (call == "AP") {
    call = "All Pass";
  } else if (call == "D") {
    call = "X";
  } else if (call == "R") {
    call = "XX";
  } else {
    bool noTrump = call.size() > 2 && call.compare(1, 2, "NT") == 0;
    if (!symbols) {
      // The T is dropped so that one letter follows the mark: "3NT" becomes "3N" and then "3!N".
      if (noTrump) call = call.substr(0, 2) + call.substr(3, 20);
      call = call.substr(0, 1) + "!" + call.substr(1, 20);
    } else if (noTrump) {
      call = call.substr(0, 1) + StrainWord(NT) + call.substr(3);
    } else if (call.size() > 1) {
      size_t suit = std::string_view("CDHS").find(call[1]);
      call = call.substr(0, 1) + (suit == std::string_view::npos ? call.substr(1, 1) : SuitSymbols[suit]) +
             call.substr(2);
    }
  }
  // A note takes the place of the "#" sign: without symbols "1C$15" ends as "1!C#", but "1C$15=1="
  // ends as "1!C(1)". This has to run before the equals signs are turned into parentheses.
  if (call.find("$15") != std::string::npos)
    call = ReplaceAll(call, "$15", call.find('=') == std::string::npos ? "#" : "");
  return NoteMarksToParens(call);
}

// Converts the first pair of equals signs; a single one without a partner leaves the text as it
// is.
std::string NoteMarksToParens(const std::string& text) {
  size_t open = text.find('=');
  if (open == std::string::npos) return text;
  size_t close = text.find('=', open + 1);
  if (close == std::string::npos) return text;
  return text.substr(0, open) + "(" + text.substr(open + 1, close - open - 1) + ")" + text.substr(close + 1);
}
