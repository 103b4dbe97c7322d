// The auction grid: the seats from the viewer's side, the players, the calls with their
// annotations, and an edited auction stored when the deal is left.
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "core/calls.h"
#include "core/numbers.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "display/bridge_grid.h"
#include "display/bridge_label.h"
#include "mainwindow/vortanix_window.h"

namespace {

const std::string DashCell = " \u2014\u2014";

// The grid opens its cell editor on a click on a call or on F2 (then its own key, not the
// window's command), never on a typed key, which is the window's; Esc leaves the editor. The
// window hears when the editor opens and when a key is typed into it.
class TAuctionEditing : public QObject {
 public:
  TAuctionEditing(TBridgeGrid* grid, std::function<void()> opened, std::function<void()> typed)
      : QObject(grid), grid_(grid), viewport_(grid->viewport()), editor_(grid->Editor()),
        opened_(std::move(opened)), typed_(std::move(typed)) {
    for (QObject* watched : {static_cast<QObject*>(grid_), viewport_, editor_}) watched->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (watched == editor_) {
      if (type == QEvent::Show) opened_();
      if (type == QEvent::KeyPress) typed_();
    } else if (watched == grid_ && (type == QEvent::ShortcutOverride || type == QEvent::KeyPress)) {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
      if (key->key() == Qt::Key_F2 && plain) {
        if (type == QEvent::ShortcutOverride) event->accept();
        return type == QEvent::ShortcutOverride;
      }
      const QString text = key->text();
      return type == QEvent::KeyPress && plain &&
             (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || (!text.isEmpty() && text[0].isPrint()));
    } else if (watched == viewport_ && type == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      int col, row;
      // the press has made the cell under the mouse the current one
      if (mouse->button() == Qt::LeftButton &&
          grid_->MouseToCell(int(mouse->position().x()), int(mouse->position().y()), col, row) &&
          col == grid_->Col() && row == grid_->Row() && row >= grid_->FixedRows())
        grid_->EditorShow();
    }
    return false;
  }

 private:
  TBridgeGrid* grid_;
  QObject *viewport_, *editor_;
  std::function<void()> opened_, typed_;
};

// Each "$" with the digits after it numbers an annotation (none: 1), shown as its text.
std::string CallCellText(const std::string& call, const std::vector<std::string>& nagTexts) {
  std::string text = AuctionCellText(call, false);
  std::string notes;
  for (size_t dollar = text.find('$'); dollar != std::string::npos; dollar = text.find('$')) {
    size_t end = dollar + 1;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    const long long number = end > dollar + 1 ? StrToIntDef(text.substr(dollar + 1, end - dollar - 1), 1) : 1;
    text.erase(dollar, end - dollar);
    // a number without a text stays as written, so the store reads it back
    notes += number < (long long)nagTexts.size() ? " " + nagTexts[number] : "$" + IntToStr(number);
  }
  return text + notes;
}

// The annotation texts at the end of a cell back into their "$" numbers.
std::string CellToCallText(std::string cell, const std::vector<std::string>& nagTexts) {
  std::string marks;
  for (bool found = true; found;) {
    found = false;
    int best = -1;
    for (size_t n = 0; n < nagTexts.size(); ++n) {
      const std::string tail = " " + nagTexts[n];
      if (!nagTexts[n].empty() && cell.ends_with(tail) && (best < 0 || nagTexts[n].size() > nagTexts[best].size()))
        best = int(n);
    }
    if (best >= 0) {
      cell.erase(cell.size() - nagTexts[best].size() - 1);
      marks = "$" + IntToStr(best) + marks;
      found = true;
    }
  }
  return cell + marks;
}

}  // namespace

void TVortanix::SetUpAuctionGrid() {
  BidGrid->Options |= goEditing;
  BidGrid->OnGetCellFormat = [this](TBridgeGrid* g, int c, int r, TFormatOptions& f) { BidGridGetCellFormat(g, c, r, f); };
  new TAuctionEditing(
      BidGrid, [this] { AuctionEditID = BridgeFile ? BridgeFile->DealRec.ID : std::string(); },
      [this] { BidEditing = true; });
}

void TVortanix::FillAuctionGrid() {
  if (!BridgeFile) return;
  const TFillRecord& rec = BridgeFile->DealRec;
  auto seatOfColumn = [this](int col) { return THand((ViewSeat + 1 + col) % 4); };
  auto columnOfSeat = [this](int seat) { return (seat - ViewSeat + 3) % 4; };
  const std::vector<std::string>& list = rec.AuctionList;
  const int before = columnOfSeat(rec.DealerSeat);  // cells before the dealer's first call
  const int cells = list.size() >= 2 ? before + int(list.size()) - 1 : 0;
  const int rows = std::max(list.size() >= 2 ? 2 + (cells + 3) / 4 : 4, 5);
  BidGrid->SetRowCount(rows);
  for (int row = 2; row < rows; ++row)
    for (int col = 0; col < 4; ++col) BidGrid->SetCells(col, row, "");
  for (int col = 0; col < 4; ++col) {
    const THand seat = seatOfColumn(col);
    BidGrid->SetCells(col, 0, SeatNames[seat]);
    BidGrid->SetCells(col, 1, ShortenName(rec.PlayerNames[seat]));
  }
  for (int col = 0; col < before; ++col) BidGrid->SetCells(col, 2, DashCell);
  BidGrid->setEnabled(!list.empty());
  if (list.size() >= 2) {
    int at = before;
    for (size_t i = 1; i < list.size(); ++i, ++at)
      if (!list[i].empty()) BidGrid->SetCells(at % 4, 2 + at / 4, CallCellText(list[i], NagTexts));
  } else {
    BidGrid->SetCells(columnOfSeat(rec.DeclarerSeat), 3, ThisContract->Caption());
  }
  BidGrid->MeasureColumns();
  BidGrid->show();
  SizeGrids();
}

bool TVortanix::BidGridcheck() {
  if (BidGrid->EditorShowing()) {
    BidGrid->SetCells(BidGrid->Col(), BidGrid->Row(), BidGrid->Editor()->text().toStdString());
    BidGrid->EditorHide();
  }
  if (AuctionEditID.empty() || !BridgeFile) return true;
  // The store reads rows West, North, East, South: the cells move by the place of column 0's seat.
  const int shift = (ViewSeat + 2) % 4;
  std::vector<std::array<std::string, 4>> grid(2);
  for (int row = 2; row < BidGrid->RowCount(); ++row)
    for (int col = 0; col < 4; ++col) {
      const int at = (row - 2) * 4 + col + shift;
      if (int(grid.size()) <= 2 + at / 4) grid.resize(3 + at / 4);
      grid[2 + at / 4][at % 4] = CellToCallText(BidGrid->Cells(col, row), NagTexts);
    }
  const bool failed = BridgeFile->SaveAuctionGrid(AuctionEditID, grid);
  if (!failed) BridgeFile->Connection.Commit();
  AuctionEditID.clear();
  PanCtls->setFocus();
  return !failed;
}

void TVortanix::BidGridGetCellFormat(TBridgeGrid* Sender, int, int ARow, TFormatOptions& FormatOptions) {
  if (ARow == 0) {
    FormatOptions.Font.setBold(true);
    FormatOptions.BrushColor = Sender->FixedColor;
    FormatOptions.HAlign = 2;
  } else if (ARow == 1) {
    FormatOptions.Font.setFamily("Times Roman");
    FormatOptions.Font.setItalic(true);
    FormatOptions.Font.setPointSize(10);
    FormatOptions.BrushColor = Sender->FixedColor;
    FormatOptions.HAlign = 2;
  } else {
    FormatOptions.Font.setBold(false);
    FormatOptions.HAlign = 4;
  }
}
