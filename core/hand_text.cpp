/*
 * Lays a hand out as text cells, one row per suit, and sizes the columns that show them.
 * HandTextCells takes each rank's letters from HoldingToText and, for cards the seat may play now,
 * appends the DDMarkText of the mark its finder returns. Whose turn it is and which suit was led
 * come from the shared play state, so the result holds just for that moment.
 */
#include "core/hand_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "core/holding_text.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/play_state.h"
#include "core/range_error.h"
#include "core/screen_scale.h"
#include "core/table_layout.h"

std::string SuperscriptNumber(int n) {
  static const std::array<const char*, 10> digits = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string text = n < 0 ? "⁻" : "";
  // Widening before taking the magnitude keeps the lowest int from overflowing. The digits are
  // strings because each takes several bytes in UTF-8.
  for (char c : IntToStr(std::llabs((long long)n))) text += digits[c - '0'];
  return text;
}

std::string DDMarkText(int ddTricks) {
  if (ddTricks == NoDDMark) return "";
  if (ddTricks == 0) return "˭";
  if (ddTricks < -9) return "∞";
  // The sign is dropped: 3 and -3 both give "³".
  return SuperscriptNumber(std::abs(ddTricks));
}

int LetterToRank(char letter, TLang language) {
  if (letter == '1' || letter == 'T') return 10;
  if (letter >= '2' && letter <= '9') return letter - '0';
  CheckRange(language, 0, LanguageCount - 1, "language");
  const std::string& honours = HonorLetterTable[language > 9 ? 0 : language];
  // The honours stand from jack upwards, so position 0 is rank 11. The search is case-sensitive.
  const size_t at = honours.find(letter);
  return at == std::string::npos ? 0 : int(at) + 11;
}

THandText HandTextCells(const TSeat& seat, TLang language, const TCardMarkFinder& markOf) {
  static constexpr TSuit rowSuits[4] = {spade, heart, diamond, club};
  static const char* const suitNames[4] = {"Club", "Diamond", "Heart", "Spade"};
  const bool toPlay = seat.Seat == SeatToPlay;
  const bool voidInLed = (seat.Suits[SuitLed].Holding & FullSuitMask) == 0;
  THandText text;
  for (int row = 0; row < 4; ++row) {
    const TSuit suit = rowSuits[row];
    const RankMask holding = seat.Suits[suit].Holding & FullSuitMask;
    text.Cells.push_back({0, row, std::string("!") + "CDHS"[suit]});
    // The usual rule of following suit: any card when leading or when out of the suit led,
    // otherwise that suit alone.
    const bool playable = toPlay && (TrickPosition == 1 || suit == SuitLed || voidInLed);
    // one cell per rank: a jack written with two letters keeps one cell
    int col = 1;
    for (int rank = 14; rank >= 2 && col <= 13; --rank) {
      if (!(holding & (RankMask(1) << rank))) continue;
      std::string cell = rank == 10 ? "10" : HoldingToText(RankMask(1) << rank, language, "");
      if (playable) {
        const TCardMark* mark = markOf ? markOf(MakeCard(suit, rank)) : nullptr;
        if (!mark) {
          // The unmarked card is still written, but the rest of its row and the rows below are
          // not.
          text.Cells.push_back({col, row, cell});
          text.Error = Msg("serrorshowing", "Error showing ") + SeatNames[seat.Seat] + " " + suitNames[suit] +
                       "s: " + HoldingToText(holding, language, "");
          return text;
        }
        cell += DDMarkText(mark->DDTricks);
      }
      text.Cells.push_back({col++, row, cell});
    }
    for (; col <= 13; ++col) text.Cells.push_back({col, row, " "});
  }
  return text;
}

int HandTextFirstColumnWidth(int zoom) { return ScalePercent(22, zoom); }

int HandTextColumnWidth(const TSeat& seat, int handWidth, int zoom) {
  // an empty hand has no longest suit to share the width among
  const int longest = std::max(1, LongestSuitLength(seat));
  // The extra 9 for the seat to play is added before the cap, so no column passes 30; 30 * 0.75 =
  // 22.5 then rounds to 22.
  const int width = std::min(30, (handWidth - ScalePercent(22, zoom)) / longest + (seat.Seat == SeatToPlay ? 9 : 0));
  return ScalePercent(int(RoundHalfEven(width * 0.75)), zoom);
}
