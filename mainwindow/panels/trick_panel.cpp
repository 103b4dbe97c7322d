/*
 * Shows the recorded play as a grid of one title row and thirteen tricks, one column for each seat
 * in TrickColumnSeats. FillTrickGrid writes the cards, ShowOver sizes panel and grid to the table,
 * and the grid calls TrkGridGetCellFormat for the look of a cell. TrickColumnSeats must be set
 * before filling, since titles, cards and winner marks all go by it.
 */
#include "mainwindow/panels/trick_panel.h"

#include "core/dd_changes.h"
#include "core/hand_text.h"
#include "core/seats.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "mainwindow/panels/design_places.h"

namespace {

constexpr TColor ChangedCardColor = 0xDDDDFB;
constexpr TColor ChangedCardFrame = 0x026464EB;

// A card of the record ("SK") with its rank as the hands show it: the language's letters, "10".
std::string ShownCard(const std::string& card) {
  // The card needs at least two characters, which FillTrickGrid checks before calling. A rank
  // outside 2 to 14 leaves the text as it is.
  const int rank = LetterToRank(card[1], 0);
  if (rank < 2 || rank > 14) return card;
  return card.substr(0, 1) + (rank == 10 ? std::string("10") : RankLetters.substr(size_t(rank), 1)) + card.substr(2);
}

}  // namespace

TTrickPanel::TTrickPanel(QWidget* parent) : QFrame(parent) {
  setAutoFillBackground(true);
  TrkGrid = MakeDesigned<TBridgeGrid>("TrkGrid", this);
  TrkGrid->SetColCount(4);
  TrkGrid->SetRowCount(14);
  TrkGrid->SetFixedRows(1);
  TrkGrid->SetFixedCols(0);
  TrkGrid->SetScrollBars(ssNone);
  TrkGrid->OnGetCellFormat = [this](TBridgeGrid* g, int c, int r, TFormatOptions& f) { TrkGridGetCellFormat(g, c, r, f); };
}

bool TTrickPanel::FillTrickGrid(TFillRecord& rec, std::string& badCard) {
  TrkGrid->Clean();
  TrkGrid->SetRowCount(14);
  TrkGrid->Columns.assign(4, {});
  for (int i = 0; i < 4; ++i) {
    TrkGrid->Columns[i].Title.Caption = SeatNames[TrickColumnSeats[i]];
    TrkGrid->Columns[i].Title.Color = PanelColor;
    TrkGrid->Columns[i].Title.Font = TrkGrid->font();
    TrkGrid->Columns[i].Font = TrkGrid->font();
  }
  TrkGrid->ColumnsChanged();
  bool held;
  {
    // the check runs on the play state: the play at the table goes on as it was
    const TKeptPlayState kept(rec);
    held = rec.CheckPlay(badCard, true);
  }
  // Returns before any card is written, with badCard as the check left it.
  if (!held) return false;
  for (int trick = 1; trick <= 13; ++trick)
    for (int c = 0; c < 4; ++c) {
      const std::string& text = rec.PlayGrid[trick - 1][TrickColumnSeats[c]];
      // The "!" makes a shown card at least three characters long, and TrkGridGetCellFormat tells
      // cards from the blank " " by that length.
      TrkGrid->SetCells(c, trick, text.size() > 1 && text != "- " ? "!" + ShownCard(text) : " ");
    }
  return true;
}

void TTrickPanel::ShowOver(const QWidget* table) {
  setGeometry(table->x(), table->y(), table->width(), table->height() + 15);
  TrkGrid->setGeometry(0, 0, width(), height());
  // Fourteen equal rows within the height less 2: a panel 422 high gets rows of 30. Division drops
  // the remainder.
  TrkGrid->SetDefaultRowHeight((height() - 2) / 14);
  for (int c = 0; c < 4; ++c) TrkGrid->SetColWidths(c, (width() - 2) / 4);
  TrkGrid->SetCurrent(-1, -1);
}

void TTrickPanel::TrkGridGetCellFormat(TBridgeGrid* Sender, int ACol, int ARow, TFormatOptions& Format) {
  Format.HAlign = 2;
  if (ARow == 0) {
    Format.Font.setBold(true);
    Format.FontColor = 0xFFFFFF;
    Format.CellColor = TableColor;
    Format.Raised = true;
    return;
  }
  if (!BridgeFile || ACol > 3 || ARow < 1 || ARow > 13) return;
  // the record's card, in English letters as the changes are kept
  const std::string& card = BridgeFile->DealRec.PlayGrid[ARow - 1][TrickColumnSeats[ACol]];
  // Leaves blank cells without marks and makes sure the two-character key below can be cut.
  if (Sender->Cells(ACol, ARow).size() < 3 || card.size() < 2) return;
  if (BridgeFile->DDCards.count(card.substr(0, 2))) {
    Format.CellColor = ChangedCardColor;
    Format.BorderMode = 1;
    Format.BorderColor = ChangedCardFrame;
  }
  if (TrickColumnSeats[ACol] == BridgeFile->DealRec.TrickWinners[ARow - 1]) Format.Font.setUnderline(true);
}
