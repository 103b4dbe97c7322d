#include "mainwindow/panels/auction_grid.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

#include "core/calls.h"
#include "core/numbers.h"
#include "core/text_utils.h"
#include "core/deal_record.h"
#include "mainwindow/panels/design_places.h"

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

TAuctionGrid::TAuctionGrid(QWidget* parent) : TBridgeGrid(parent) {
  // A column per seat, the seat names and the players' names as fixed rows.
  SetColCount(4);
  SetRowCount(2);
  SetFixedRows(2);
  SetFixedCols(0);
  SetScrollBars(ssNone);
  Options |= goEditing;
  OnGetCellFormat = [this](TBridgeGrid* g, int c, int r, TFormatOptions& f) { BidGridGetCellFormat(g, c, r, f); };
  new TAuctionEditing(this, [this] { emit EditorOpened(); }, [this] { emit EditorTyped(); });
}

void TAuctionGrid::FillAuction(const TFillRecord& rec, THand viewSeat, const std::vector<std::string>& nagTexts,
                               const std::string& contract) {
  auto seatOfColumn = [viewSeat](int col) { return THand((viewSeat + 1 + col) % 4); };
  auto columnOfSeat = [viewSeat](int seat) { return (seat - viewSeat + 3) % 4; };
  const std::vector<std::string>& list = rec.AuctionList;
  const int before = columnOfSeat(rec.DealerSeat);  // cells before the dealer's first call
  const int cells = list.size() >= 2 ? before + int(list.size()) - 1 : 0;
  const int rows = std::max(list.size() >= 2 ? 2 + (cells + 3) / 4 : 4, 5);
  SetRowCount(rows);
  for (int row = 2; row < rows; ++row)
    for (int col = 0; col < 4; ++col) SetCells(col, row, "");
  for (int col = 0; col < 4; ++col) {
    const THand seat = seatOfColumn(col);
    SetCells(col, 0, SeatNames[seat]);
    SetCells(col, 1, ShortenName(rec.PlayerNames[seat]));
  }
  for (int col = 0; col < before; ++col) SetCells(col, 2, DashCell);
  setEnabled(!list.empty());
  if (list.size() >= 2) {
    int at = before;
    for (size_t i = 1; i < list.size(); ++i, ++at)
      if (!list[i].empty()) SetCells(at % 4, 2 + at / 4, CallCellText(list[i], nagTexts));
  } else {
    SetCells(columnOfSeat(rec.DeclarerSeat), 3, contract);
  }
  MeasureColumns();
  show();
}

void TAuctionGrid::ShowSeatTitles() {
  for (int col = 0; col < 4; ++col) SetCells(col, 0, SeatNames[(col + 3) % 4]);
}

void TAuctionGrid::CloseEditor() {
  if (!EditorShowing()) return;
  SetCells(Col(), Row(), Editor()->text().toStdString());
  EditorHide();
}

std::vector<std::array<std::string, 4>> TAuctionGrid::AuctionRows(THand viewSeat,
                                                                  const std::vector<std::string>& nagTexts) const {
  // The store reads rows West, North, East, South: the cells move by the place of column 0's seat.
  const int shift = (viewSeat + 2) % 4;
  std::vector<std::array<std::string, 4>> grid(2);
  for (int row = 2; row < RowCount(); ++row)
    for (int col = 0; col < 4; ++col) {
      const int at = (row - 2) * 4 + col + shift;
      if (int(grid.size()) <= 2 + at / 4) grid.resize(3 + at / 4);
      grid[2 + at / 4][at % 4] = CellToCallText(Cells(col, row), nagTexts);
    }
  return grid;
}

void TAuctionGrid::FitColumnsToTexts(int zoom) {
  auto z = [zoom](int n) { return ZoomMargin(n, zoom); };
  // each column as wide as its widest text in the font it is painted in, with the cell's padding;
  // the players' names apart, since they give way where the room is short
  std::vector<int> calls(size_t(ColCount()), 0), names(size_t(ColCount()), 0);
  for (int c = 0; c < ColCount(); ++c)
    for (int r = 0; r < RowCount(); ++r) {
      PrepareCellFormat(c, r);
      const QFontMetrics metrics(FormatOptions.Font);
      int& widest = r == 1 ? names[size_t(c)] : calls[size_t(c)];
      widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(Cells(c, r))) + z(10));
    }
  const int bar = ScrollBars() == ssVertical ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  auto columnWidth = [&](int c, int nameWidth) { return std::max(calls[size_t(c)], std::min(names[size_t(c)], nameWidth)); };
  auto gridWidth = [&](int nameWidth) {
    int texts = width() - GridWidth() + bar;
    for (int c = 0; c < ColCount(); ++c) texts += columnWidth(c, nameWidth) + GridLineWidth();
    return texts;
  };
  // the widest names that leave the grid within its room; the painter shortens the others
  int lo = 0, hi = names.empty() ? 0 : *std::max_element(names.begin(), names.end());
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (gridWidth(mid) <= width()) lo = mid;
    else hi = mid - 1;
  }
  const int nameWidth = lo;
  resize(std::min(gridWidth(nameWidth), width()), height());
  for (int c = 0; c < ColCount(); ++c) SetColWidths(c, columnWidth(c, nameWidth));
}

void TAuctionGrid::BidGridGetCellFormat(TBridgeGrid* Sender, int, int ARow, TFormatOptions& FormatOptions) {
  if (ARow == 0) {
    FormatOptions.Font.setBold(true);
    FormatOptions.BrushColor = Sender->FixedColor;
    FormatOptions.HAlign = 2;
  } else if (ARow == 1) {
    FormatOptions.Font.setFamily("Times Roman");
    FormatOptions.Font.setItalic(true);
    // 10 points as designed, zoomed with the grid's own font
    const double designed = QApplication::font(Sender).pointSizeF(), zoomed = Sender->font().pointSizeF();
    FormatOptions.Font.setPointSizeF(designed > 0 && zoomed > 0 ? 10 * zoomed / designed : 10);
    FormatOptions.BrushColor = Sender->FixedColor;
    FormatOptions.HAlign = 2;
  } else {
    FormatOptions.Font.setBold(false);
    FormatOptions.HAlign = 4;
  }
}
