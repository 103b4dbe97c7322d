#include "database/custom_dealer/paste_hand_record.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/cards.h"
#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/text_utils.h"
#include "core/utf8_text.h"

namespace {

constexpr size_t MaxPastedBytes = 800;
constexpr int ErrorsThatStopReading = 4;
constexpr std::string_view EmDash = "\u2014";

// The caption of the dealer window's hidden label, which its translation carries.
std::string ShortLineText() { return Msg("tcustdealer.shortline.caption", "Pasted line is too short"); }
std::string InvalidDealText() { return Msg("scd_invaliddeal", "Invalid deal"); }

// The rank index 2..14 of a card character, "1" standing for the ten; 0 for any other character.
int RankOfChar(char c) {
  if (c == '1') return 10;
  const size_t at = RankChars.find(c);
  return at == std::string_view::npos || at < 2 ? 0 : int(at);
}

// What a paste found wrong, told in one message when it ends; illegal characters are counted.
class TPasteFaults {
 public:
  void Add(std::string line) { lines_.push_back(std::move(line)); }
  // Notes the character that starts at the byte position, whole, and gives its size in bytes.
  size_t IllegalCharacter(std::string_view text, size_t at) {
    const size_t size = Utf8CharSize(text, at);
    if (illegal_++ == 0) firstIllegal_ = text.substr(at, size);
    return size;
  }
  int Count() const { return int(lines_.size()) + illegal_; }
  void Show() const {
    if (Count() == 0) return;
    std::string message = Msg("scd_nothingpasted", "Nothing was pasted; the hands are as they were:");
    if (illegal_ > 0) {
      message += "\n" + Msg("scd_illegalchar", "Illegal character") + " \"" + firstIllegal_ + "\"";
      if (illegal_ > 1) message += " + " + IntToStr(illegal_ - 1) + " " + Msg("scd_illegalmore", "more");
    }
    for (const std::string& line : lines_) message += "\n" + line;
    ShowMessage(message);
  }

 private:
  std::vector<std::string> lines_;
  int illegal_ = 0;
  std::string firstIllegal_;
};

// A deal as the final test sees it: the cards of the four hands, placeholders counting, and each
// suit's cards held by any hand.
struct TDealCards {
  int Cards = 0;
  std::array<RankMask, 4> Suits{};
};

TDealCards CardsOfSeats() {
  TDealCards deal;
  for (const auto& seat : Seats) {
    deal.Cards += seat->TotalCards();
    for (int suit = club; suit <= spade; ++suit) deal.Suits[suit] |= seat->Suits[suit].Holding;
  }
  return deal;
}

// All 52 cards, then each suit complete. The suits' holdings are united, not added: a card held twice
// with another missing adds up to a whole suit as well.
void TestWholeDeal(const TDealCards& deal, TPasteFaults& faults) {
  if (deal.Cards != 52) faults.Add(Msg("scd_not52dealt", "All 52 cards were not dealt"));
  if (faults.Count() > 0) return;
  std::string broken;
  for (int suit = club; suit <= spade; ++suit)
    if (deal.Suits[suit] != FullSuitMask) broken += (broken.empty() ? "" : ", ") + StrainNames[suit];
  if (!broken.empty()) faults.Add(InvalidDealText() + " - " + broken);
}

DealHoldings HoldingsOfSeats() {
  DealHoldings held{};
  for (int seat = North; seat <= West; ++seat)
    for (int suit = club; suit <= spade; ++suit) held[seat][suit] = Seats[seat]->Suits[suit].Holding;
  return held;
}

void GiveSeatsHoldings(const DealHoldings& held) {
  for (int seat = North; seat <= West; ++seat)
    for (int suit = club; suit <= spade; ++suit) Seats[seat]->Suits[suit].Holding = held[seat][suit];
}

// A PBN deal replaces the four hands: it becomes the saved holdings, placeholders and void marks
// cleared, from which the dealer rebuilds its hands. A text that is no valid deal places nothing.
void PastePbnDeal(std::string text, TFillRecord& record, const TPasteTarget& target, TPasteFaults& faults) {
  if (text[1] != ':') text = "N:" + text;
  // Reading a deal text gives the seats at the table their holdings, so it is tried on a record of
  // its own and the seats get theirs back when it fails.
  const DealHoldings before = HoldingsOfSeats();
  TFillRecord probe;
  probe.Deal = text;
  if (!probe.DealIsValid()) {
    GiveSeatsHoldings(before);
    TDealCards pasted;
    for (int seat = North; seat <= West; ++seat)
      for (int suit = club; suit <= spade; ++suit) {
        pasted.Cards += probe.CardCounts[seat][suit];
        pasted.Suits[suit] |= probe.CardMasks[seat][suit];
      }
    TestWholeDeal(pasted, faults);
    if (faults.Count() == 0) faults.Add(InvalidDealText());  // a hand without thirteen cards, say
    return;
  }
  record.SetDeal(text);
  for (int seat = North; seat <= West; ++seat)
    for (TSuitData& suit : Seats[seat]->Suits) {
      suit.SavedHolding = record.CardMasks[seat][suit.Suit];
      suit.SavedSmallCount = 0;
      suit.SavedVoid = false;
    }
  target.ResetCustomHands();
}

// A PBN deal in which some hands are not given ("-"), seat first: the hands given, or nothing when
// the text is no such deal.
std::optional<DealHoldings> GivenHands(std::string_view text) {
  if (text.size() < 2 || text[1] != ':' || std::string_view("NESW").find(text[0]) == std::string_view::npos)
    return std::nullopt;
  std::vector<std::string_view> hands;
  for (size_t at = 2; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    if (end > at) hands.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (hands.size() != 4 || std::ranges::find(hands, "-") == hands.end()) return std::nullopt;
  DealHoldings held{};
  const THand first = StrToSeat(std::string(1, text[0]));
  for (size_t i = 0; i < hands.size(); ++i) {
    if (hands[i] == "-") continue;
    const THand seat = THand((first + int(i)) % 4);
    int suit = spade;
    for (const char c : hands[i]) {
      if (c == '.' && suit > club) {
        --suit;
      } else if (const int rank = RankOfChar(c); rank != 0) {
        held[seat][suit] |= RankMask(1) << rank;
      } else {
        return std::nullopt;
      }
    }
    if (suit != club) return std::nullopt;
  }
  return held;
}

// The hands given become the saved holdings, the others empty, for the dealer to complete. Each
// given hand holds thirteen cards, and no card is in two of them.
void PasteGivenHands(const DealHoldings& held, const TPasteTarget& target, TPasteFaults& faults) {
  std::array<RankMask, 4> seen{};
  bool whole = true;
  for (int seat = North; seat <= West; ++seat) {
    int cards = 0;
    for (int suit = club; suit <= spade; ++suit) {
      cards += std::popcount(held[seat][suit]);
      whole = whole && (seen[suit] & held[seat][suit]) == 0;
      seen[suit] |= held[seat][suit];
    }
    whole = whole && (cards == 0 || cards == 13);
  }
  if (!whole) {
    faults.Add(InvalidDealText());
    return;
  }
  for (int seat = North; seat <= West; ++seat)
    for (TSuitData& suit : Seats[seat]->Suits) {
      suit.SavedHolding = held[seat][suit.Suit];
      suit.SavedSmallCount = 0;
      suit.SavedVoid = false;
    }
  target.ResetCustomHands();
}

// Hands written with suit symbols, one after another: North, West, East, South, each opening with
// its spades. Blanks and line ends carry no meaning.
void PasteSymbolText(std::string text, const TPasteTarget& target, TPasteFaults& faults) {
  std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '\t' || c == ' ' || c == '0'; });
  for (int suit = club; suit <= spade; ++suit) text = ReplaceAll(text, SuitSymbols[suit], StrainLetters[suit]);
  text = ReplaceAll(text, "NONE", "");
  const size_t header = text.find("DR?");
  if (header != std::string::npos) text.erase(0, header + 3);
  // Each spade symbol opens the next hand; the cards before the first one are South's clubs.
  constexpr std::array<THand, 4> HandAfter = {West, South, North, East};  // by seat
  THand seat = South;
  TSuit suit = club;
  for (size_t at = 0; at < text.size() && faults.Count() < ErrorsThatStopReading;) {
    const char c = text[at];
    const size_t suitLetter = std::string_view("CDHS").find(c);
    if (suitLetter != std::string_view::npos) {
      suit = TSuit(suitLetter);
      if (suit == spade) seat = HandAfter[seat];
      ++at;
    } else if (const int rank = RankOfChar(c); rank != 0) {
      target.DealCard(seat, suit, rank);
      ++at;
    } else {
      at += faults.IllegalCharacter(text, at);
    }
  }
}

// A hand record laid out in lines, one suit a line from spades down: North's four lines, four lines
// each with a West suit and an East suit side by side, South's four lines. A suit letter may open a
// line; "-" or an em dash marks an empty suit. A line ends with CR LF, a lone LF or a lone CR.
void PastePlainText(std::string_view text, const TPasteTarget& target, TPasteFaults& faults) {
  THand seat = North;
  int suit = spade;
  bool atSuitStart = true, beforeFirstCard = true;
  char previous = '\n';
  for (size_t at = 0; at < text.size() && faults.Count() < ErrorsThatStopReading;) {
    char c = text[at];
    size_t size = 1;
    if (text.substr(at).starts_with(EmDash)) {
      c = '-';
      size = EmDash.size();
    }
    const bool lineEnd = c == '\r' || (c == '\n' && previous != '\r');
    const bool afterLineEnd = previous == '\n' || previous == '\r';
    if (c == '-') {
      atSuitStart = false;
      if (seat == West) seat = East;  // West's empty suit ends West's part of the line
    } else if (std::string_view("0CDHS").find(c) != std::string_view::npos) {
      atSuitStart = true;
    } else if (const int rank = RankOfChar(c); rank != 0) {
      atSuitStart = false;
      target.DealCard(seat, TSuit(suit), rank);
      beforeFirstCard = false;
    } else if ((c == ' ' && atSuitStart) || (lineEnd && (beforeFirstCard || afterLineEnd))) {
      // leading blanks, lines before the first card and empty lines
    } else if (seat == West && !atSuitStart && ((c == ' ' && previous == ' ') || c == '\t')) {
      atSuitStart = true;  // a gap of blanks or a tab: East's suit follows
      seat = East;
    } else if (lineEnd) {
      atSuitStart = true;
      if (suit == club) {
        if (seat == South) break;
        suit = spade;
        seat = seat == North ? West : seat == East ? South : East;
      } else {
        --suit;
        if (seat == East) seat = West;
      }
    } else if (c == ' ' || c == '\t' || c == '\n') {
      // a gap between cards, the LF of CR LF
    } else {
      size = faults.IllegalCharacter(text, at);
    }
    previous = c;
    at += size;
  }
}

// The dealer's Quiet while a text reader places cards.
class TQuietPlacing {
 public:
  explicit TQuietPlacing(bool* quiet) : quiet_(quiet) {
    if (quiet_) *quiet_ = true;
  }
  ~TQuietPlacing() {
    if (quiet_) *quiet_ = false;
  }
  TQuietPlacing(const TQuietPlacing&) = delete;
  TQuietPlacing& operator=(const TQuietPlacing&) = delete;

 private:
  bool* quiet_;
};

// The text as the readers see it: its first 800 bytes (no character cut in two), letters a..z in
// capitals, without blanks and control characters at both ends, each "10" written "T".
std::string PreparePastedText(std::string_view text) {
  size_t end = std::min(text.size(), MaxPastedBytes);
  while (end > 0 && end < text.size() && (uint8_t(text[end]) & 0xC0) == 0x80) --end;
  return ReplaceAll(UpperAscii(std::string(TrimControls(text.substr(0, end)))), "10", "T");
}

// A deal tag copied from a PBN file ([Deal "N:..."], among other tags or alone), or the tag's value
// in its quotes: the value. Any other text as it is.
std::string DealTagValue(const std::string& text) {
  size_t from = std::string::npos;
  for (size_t tag = text.find("[DEAL"); tag != std::string::npos; tag = text.find("[DEAL", tag + 1))
    if (const size_t next = tag + 5; next < text.size() && (text[next] == ' ' || text[next] == '\t' || text[next] == '"')) {
      from = text.find('"', next);
      break;
    }
  if (from == std::string::npos && text.starts_with('"')) from = 0;
  const size_t to = from == std::string::npos ? from : text.find('"', from + 1);
  if (to == std::string::npos) return text;
  return std::string(TrimControls(std::string_view(text).substr(from + 1, to - from - 1)));
}

enum class TPasteReader { Pbn, TooShort, Symbols, Plain };

// TooShort: a text that looks like a PBN deal of the wrong length.
TPasteReader ChoosePasteReader(std::string_view text) {
  const size_t length = text.size();
  const bool seatFirst = length > 1 && text[1] == ':';
  if ((length == 69 || length == 73) && seatFirst) return TPasteReader::Pbn;
  // Without its seat a deal is known by its length alone, which the shortest hand records in lines
  // can have too: a deal text is one line.
  if ((length == 67 || length == 71) && text.find_first_of("\r\n") == std::string_view::npos)
    return TPasteReader::Pbn;
  if (seatFirst) return TPasteReader::TooShort;
  if (text.find(SuitSymbols[spade]) != std::string_view::npos) return TPasteReader::Symbols;
  return TPasteReader::Plain;
}

void Paste(const std::string& text, TFillRecord& record, const TPasteTarget& target, TPasteFaults& faults) {
  if (const std::optional<DealHoldings> given = GivenHands(text)) {
    PasteGivenHands(*given, target, faults);
    return;
  }
  switch (ChoosePasteReader(text)) {
    case TPasteReader::TooShort:
      faults.Add(ShortLineText() + " \"" + text + "\"");
      return;
    case TPasteReader::Pbn:
      PastePbnDeal(text, record, target, faults);
      return;
    case TPasteReader::Symbols: {
      const TQuietPlacing quiet(target.Quiet);
      PasteSymbolText(text, target, faults);
      break;
    }
    case TPasteReader::Plain: {
      const TQuietPlacing quiet(target.Quiet);
      PastePlainText(text, target, faults);
      break;
    }
  }
  TestWholeDeal(CardsOfSeats(), faults);
}

}  // namespace

int PasteHandRecord(std::string_view clipboardText, TFillRecord& record, const TPasteTarget& target) {
  TPasteFaults faults;
  Paste(DealTagValue(PreparePastedText(clipboardText)), record, target, faults);
  faults.Show();
  return faults.Count();
}
