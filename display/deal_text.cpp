/*
 * Writes the open file's current deal as fixed-width plain text. DealAsText builds one string from
 * top to bottom: the header, North's block, West and East side by side, South's block, then the
 * auction and the numbered notes. The header comes from the file's record but the cards come from
 * the seats at the table, so the deal must already have been put into the seats.
 */
#include "display/deal_text.h"

#include "core/hand_seats.h"
#include "core/holding_text.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/seats.h"
#include "core/suit_marks.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"

namespace {

const std::string CrLf = "\r\n";

// Widths count bytes, as the clipboard text is laid out for a fixed-width font.
std::string PadRight(std::string text, size_t width) {
  // A text already at or past the width is left whole, which pushes later columns to the right
  // instead of losing letters.
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}
std::string PadLeft(const std::string& text, size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

const TSeat& SeatAt(int seat) {
  if (!Seats[seat]) throw RangeError("the seats at the table are not created");
  return *Seats[seat];
}

// The suit's symbol, a blank and its ranks; a void gives the symbol and the blank alone.
std::string SuitLineText(int seat, TSuit suit) {
  return SuitSymbols[suit] + " " + HoldingToText(SeatAt(seat).Suits[suit].Holding, LanguageNo, "");
}

constexpr TSuit SuitsFromSpades[] = {spade, heart, diamond, club};

std::string HandTextBlock(int seat, int indent) {
  const std::string blanks(indent, ' ');
  std::string text = blanks + SeatNames[seat] + CrLf;
  for (TSuit suit : SuitsFromSpades) text += blanks + SuitLineText(seat, suit) + CrLf;
  return text;
}

// One auction cell padded to a visible width of 12.
std::string AuctionCellText(std::string cell) {
  cell = ReplaceAll(std::move(cell), "\u2014", "-");  // the dash of the long call texts
  size_t visible = cell.size();
  if (cell.find("!N") != std::string::npos) {
    cell = ReplaceAll(std::move(cell), "!N", "NT");
    visible = cell.size();
  } else if (cell.find('!') != std::string::npos) {
    cell = SuitMarksToSymbols(cell);
    // Padding goes by columns, not bytes. A suit symbol of three UTF-8 bytes fills one column, so
    // two bytes are taken off: a 1 and a symbol are 4 bytes, count as 2 and get 10 blanks. This
    // holds for one symbol in a cell.
    visible = cell.size() >= 2 ? cell.size() - 2 : 0;
  }
  if (visible < 12) cell.append(12 - visible, ' ');
  return cell;
}

}  // namespace

std::string DealAsText(const TAuctionCells& grid, int firstSeatBefore) {
  if (!BridgeFile) return "";
  CheckRange(firstSeatBefore, int(North), int(West), "seat");
  const TFillRecord& rec = BridgeFile->DealRec;
  std::string text = rec.Event + "  -  " + rec.Site + "  -  " + rec.Date + CrLf;
  text += PadRight(Msg("sb_board", "Board"), 10) + PadLeft(rec.Board, 8) + CrLf;
  text += PadRight(Msg("sb_dealer", "Dealer"), 10) + PadLeft(rec.Dealer, 8) + CrLf;
  text += PadRight(Msg("sb_vul", "Vulnerable"), 10) + PadLeft(rec.Vulnerable, 8) + CrLf;
  text += CrLf;
  text += HandTextBlock(North, 12);
  text += PadRight(SeatNames[West], 12) + PadLeft(SeatNames[East], 15) + CrLf;
  // The 26 bytes include West's suit symbol, so with a three-byte symbol East's cards start 24
  // columns in.
  for (TSuit suit : SuitsFromSpades) text += PadRight(SuitLineText(West, suit), 26) + SuitLineText(East, suit) + CrLf;
  text += HandTextBlock(South, 12);
  if (grid.size() <= 2) return text;

  text += CrLf;
  for (size_t row = 0; row < grid.size(); ++row) {
    for (int column = 0; column < 4; ++column) {
      // Seat numbers wrap after West: firstSeatBefore 3 gives 0, 1, 2, 3, and 1 gives 2, 3, 0, 1.
      // Row 0 of the grid is not read.
      const std::string cell = row == 0 ? SeatNames[(firstSeatBefore + 1 + column) % 4] : grid[row][column];
      text += AuctionCellText(cell);
    }
    text += CrLf;
  }
  BridgeFile->LoadNotes();
  for (size_t i = 0; i < BridgeFile->Lines.size(); ++i)
    text += CrLf + "(" + IntToStr(i + 1) + ") " + SuitMarksToSymbols(BridgeFile->Lines[i]);
  return text;
}
