#include "reports/fixed_player.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "core/grid_sort.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/seats.h"
#include "core/text_utils.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "display/bc_button.h"
#include "display/bridge_grid.h"
#include "display/command_slot.h"
#include "display/import_messages.h"
#include "display/radio_group.h"
#include "display/wait_cursor.h"
#include "reports/player_table_form.h"

namespace {

constexpr TColor SelectedRowColor = 0xF0CAA6;
constexpr int CellPadding = 8;  // the text's margins on both sides and the grid line

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The name of a "name=id" entry of the player list.
std::string EntryName(const std::string& entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

TGetFixedPlayer::TGetFixedPlayer(QWidget* parent)
    : TDialogFrame({.Zoom = &TOption::ZoomBP, .Rect = &TOption::FixedPlayerRect}, parent) {
  setObjectName("GetFixedPlayer");
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  FixedPanel = NewControl<QWidget>("FixedPanel", nullptr, this);
  auto* body = new QGridLayout(FixedPanel);
  Label1 = NewControl<QLabel>("Label1", "Select Bottom Player", FixedPanel);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  NameGrid = new TBridgeGrid(FixedPanel);
  NameGrid->setObjectName("NameGrid");
  NameGrid->SetColCount(2);
  NameGrid->SetRowCount(1);
  NameGrid->SetFixedRows(1);
  NameGrid->SetFixedCols(0);
  NameGrid->Options |= goRowSelect;
  NameGrid->Sortable = true;
  NameGrid->SetScrollBars(ssAutoVertical);
  NameGrid->setMinimumHeight(200);
  NameGrid->OnCompareCells = [this](TBridgeGrid*, int aCol, int aRow, int bCol, int bRow, int& result) {
    NameGridCompareCells(aCol, aRow, bCol, bRow, result);
  };
  NameGrid->OnSelection = [this](TGridView*, int col, int row) { NameGridSelection(col, row); };
  // the names on white like the hands, the row chosen marked across
  NameGrid->OnGetCellFormat = [](TBridgeGrid* grid, int, int row, TFormatOptions& format) {
    if (row >= grid->FixedRows()) format.CellColor = row == grid->Row() ? SelectedRowColor : grid->Color;
  };
  NameGrid->viewport()->installEventFilter(this);
  NameGrid->installEventFilter(this);
  Label3 = NewControl<QLabel>("Label3", "or", FixedPanel);
  BSeat = NewControl<TRadioGroup>("BSeat", "Select Fixed Seat", QString(), 1, FixedPanel);

  GroupBox1 = NewControl<QGroupBox>("GroupBox1", "Change Player name in .sql file", FixedPanel);
  auto* rename = new QGridLayout(GroupBox1);
  rename->addWidget(NewControl<QLabel>("Label2", "Current Name", GroupBox1), 0, 0);
  rename->addWidget(CurrentName = NewControl<QLineEdit>("CurrentName", nullptr, GroupBox1), 0, 1);
  rename->addWidget(NewControl<QLabel>("Label4", "New Name", GroupBox1), 1, 0);
  rename->addWidget(NewName = NewControl<QLineEdit>("NewName", nullptr, GroupBox1), 1, 1);
  for (QLineEdit* field : {CurrentName, NewName}) field->setMinimumWidth(160);
  ChangeNameBtn = NewControl<TBCButton>("ChangeNameBtn", "Change Name", GroupBox1);
  ChangeNameBtn->setAutoDefault(false);
  rename->addWidget(ChangeNameBtn, 2, 1, Qt::AlignRight);

  body->addWidget(Label1, 0, 0);
  body->addWidget(NameGrid, 1, 0);
  body->addWidget(Label3, 1, 1, Qt::AlignTop | Qt::AlignHCenter);
  body->addWidget(BSeat, 1, 2, Qt::AlignTop);
  body->addWidget(GroupBox1, 0, 3, 2, 1, Qt::AlignTop);
  body->setColumnStretch(0, 1);
  body->setRowStretch(1, 1);
  outer->addWidget(FixedPanel, 1);

  BotPan = NewControl<QWidget>("BotPan", nullptr, this);
  auto* buttons = new QHBoxLayout(BotPan);
  buttons->addStretch();
  SelectPlayerBtn = NewControl<TBCButton>("SelectPlayerBtn", "Select Bottom Player", BotPan);
  CancelBtn1 = NewControl<TBCButton>("CancelBtn1", "Cancel", BotPan);
  for (QPushButton* b : {SelectPlayerBtn, CancelBtn1}) {
    // Enter is the dialog's own key: a button with the focus must not take it as its click.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  SelectPlayerBtn->setEnabled(false);  // until the names are read
  outer->addWidget(BotPan);

  connect(SelectPlayerBtn, &QPushButton::clicked, this, Guarded(this, &TGetFixedPlayer::SelectPlayerBtnClick));
  connect(CancelBtn1, &QPushButton::clicked, this, Guarded(this, &TGetFixedPlayer::CancelBtnClick));
  connect(ChangeNameBtn, &QPushButton::clicked, this, Guarded(this, &TGetFixedPlayer::ChangeNameBtnClick));
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setSingleShot(true);
  Timer2->setInterval(25);
  connect(Timer2, &QTimer::timeout, this, Guarded(this, &TGetFixedPlayer::Timer2Timer));
}

void TGetFixedPlayer::FormShow() {
  CurrentName->clear();
  NewName->clear();
  FillWithColor(*FixedPanel, FormColor);
  FillWithColor(*BotPan, TableColor);
  setWindowTitle(Label1->text());
  // the window is painted before the player list, which may take a while, is read
  Timer2->start();
}

void TGetFixedPlayer::Timer2Timer() {
  Timer2->stop();
  SetupNameGrid();
  SelectPlayerBtn->setEnabled(true);
}

void TGetFixedPlayer::FormResize() {
  const int least = GroupBox1->height() + 3 * GroupBox1->mapTo(this, QPoint(0, 0)).y();
  if (height() < least) resize(width(), least);
  ApplyPendingZoom();
  FitNameGrid();
}

void TGetFixedPlayer::FitNameGrid() {
  NameGrid->MeasureColumns();
  const TFormatOptions& f = NameGrid->FormatOptions;
  auto need = [&](int col) { return std::max(f.HeaderWidths[col], f.CellWidths[col]) + CellPadding; };
  // wide enough for every name and title at the zoom step, within reason; the dialog widens with it
  const int least = need(0) + need(1) + 2 * NameGrid->frameWidth() + NameGrid->verticalScrollBar()->sizeHint().width();
  NameGrid->setMinimumWidth(std::min(least, std::max(ScreenMaxWidth / 2, 300)));
  // the hands as wide as their title, the names the rest beside the scroll bar
  NameGrid->SetColWidths(1, need(1));
  NameGrid->SetColWidths(0, std::max(need(0), NameGrid->viewport()->width() - need(1)));
}

void TGetFixedPlayer::SetupNameGrid() {
  TWaitCursor wait;
  setEnabled(false);
  std::vector<TListEntry> players;
  if (BridgeFile) {
    BridgeFile->LoadScoreTables(BridgeFile->DealRec);
    ShowImportReport(BridgeFile->DealRec.ResultsTableReport);
    players = BridgeFile->DealRec.NameIds;
  }
  // By name ignoring case; names that differ only in case stay apart, so that each is one row.
  std::stable_sort(players.begin(), players.end(), [](const TListEntry& a, const TListEntry& b) {
    if (!SameTextAscii(a.Text, b.Text)) return LessTextAscii()(a.Text, b.Text);
    return a.Text < b.Text;
  });

  NameGrid->Clean();
  NameGrid->SetRowCount(1);
  NameGrid->SetCells(0, 0, CaptionOf("NameGridTitle0", "Name"));
  NameGrid->SetCells(1, 0, CaptionOf("NameGridTitle1", "Hands Played"));
  QStringList items{Q(SeatNames[North]), Q(SeatNames[East]), Q(SeatNames[South]), Q(SeatNames[West])};
  bool takeAtOnce = false;
  if (!players.empty()) {
    BSeat->SetItems(items << Q(Msg("sb_bottomplayer", "Bottom Player")) << Q(Msg("s_declarer", "Declarer")));
    BSeat->SetItemIndex(BottomPlayerItem);
    NameGrid->SetRowCount(int(players.size()) + 1);
    int row = 0;
    std::string previous;
    for (const TListEntry& entry : players) {
      const std::string name = EntryName(entry.Text);
      if (row == 0 || name != previous) NameGrid->SetCells(0, ++row, name);
      previous = name;
      // an entry without a number stands for a pair's line of a score table
      const long long hands = StrToIntDef(NameGrid->Cells(1, row), 0) + (entry.Object ? entry.Object->Number : 2);
      NameGrid->SetCells(1, row, IntToStr(hands));
    }
    NameGrid->SetRowCount(row + 1);
    NameGrid->setEnabled(true);
    NameGrid->Descending = 1;
    NameGrid->FormatOptions.LastSortedCol = -1;  // both sorts keep the descending order
    NameGrid->SortColumn(0);
    NameGrid->SortColumn(1);
    NameGrid->SetCurrent(0, 1);
    SelectedRow = 1;
    for (int r = 1; r < NameGrid->RowCount(); ++r)
      if (SameTextAscii(NameGrid->Cells(0, r), Options.FixedPlayer)) {
        NameGrid->SetCurrent(0, r);
        SelectedRow = r;
        // the user's own name is in the file while another one is fixed: he is meant
        takeAtOnce = !SameTextAscii(FixedPlayerName, Options.FixedPlayer);
        break;
      }
  } else {
    BSeat->SetItems(items);
    NameGrid->setEnabled(false);
    BSeat->SetItemIndex(Options.BottomSeat >= North && Options.BottomSeat <= West ? Options.BottomSeat : South);
  }
  FitNameGrid();
  FillWithColor(*this, TableColorOf(Options.BackgroundColor));
  setEnabled(true);
  // from the event loop, so that the setup has ended whoever ran it
  if (takeAtOnce) QTimer::singleShot(0, this, Guarded(this, &TGetFixedPlayer::SelectPlayerBtnClick));
}

void TGetFixedPlayer::SelectPlayerBtnClick() {
  // once taken the dialog is hidden; a second Enter or a queued click finds nothing to do
  if (!isVisible()) return;
  const int index = BSeat->ItemIndex();
  if (index < 0 || (index == BottomPlayerItem && (SelectedRow < 1 || SelectedRow >= NameGrid->RowCount()))) return;
  Options.BottomSeat = index;
  FixedPlayerName = index == BottomPlayerItem ? NameGrid->Cells(0, SelectedRow)
                    : index == DeclarerItem   ? DeclarerFixedName
                                              : "**" + SeatNameConst[size_t(index)] + "**";
  SelectPlayerBtn->setEnabled(false);
  hide();
  if (PlayerTableForm) PlayerTableForm->exec();
  done(mrOK);
}

void TGetFixedPlayer::CancelBtnClick() { done(mrCancel); }

void TGetFixedPlayer::ChangeNameBtnClick() {
  const std::string current = CurrentName->text().toStdString(), renamed = NewName->text().toStdString();
  if (current.empty() || renamed.empty()) {
    ShowMessage(Msg("sb_insertbothnames", "Please insert both Current and New Names"));
    SetupNameGrid();
    return;
  }
  if (!BridgeFile) return;
  RunCommand([&] {
    long long total = 0;
    for (const std::string& column : SeatNameConst) {
      total += BridgeFile->Connection.Select("SELECT count(ID) as K from Game WHERE " + column + "=?", {current})
                   .FieldAsInt("K");
      BridgeFile->Connection.Exec("UPDATE Game SET " + column + "=? WHERE " + column + "=?", {renamed, current});
    }
    // the user is told the names are changed: a cancel or the next file must not lose them
    BridgeFile->Connection.Commit();
    ShowMessage(IntToStr(total) + " " + Msg("sb_namerecords", "name records now =") + " '" +
                ReplaceAll(renamed, "'", "''") + "'");
  });
  SetupNameGrid();
}

void TGetFixedPlayer::NameGridMouseUp(Qt::MouseButton Button, int X, int Y) {
  int col, row;
  if (!NameGrid->MouseToCell(X, Y, col, row) || col != 0 || row < NameGrid->FixedRows()) return;
  const QString name = Q(NameGrid->Cells(col, row));
  if (Button == Qt::LeftButton) CurrentName->setText(name);
  else if (Button == Qt::RightButton) NewName->setText(name);
}

void TGetFixedPlayer::NameGridCompareCells(int ACol, int ARow, int BCol, int BRow, int& Result) const {
  auto name = [this](int row) { return NameGrid->Cells(0, row); };
  if (ACol == 1) {
    const long long difference =
        StrToIntDef(NameGrid->Cells(ACol, ARow), 0) - StrToIntDef(NameGrid->Cells(BCol, BRow), 0);
    Result = difference < 0 ? -1 : difference > 0 ? 1 : -CollateTexts(name(ARow), name(BRow), false);
  } else {
    Result = CollateTexts(NameGrid->Cells(ACol, ARow), NameGrid->Cells(BCol, BRow), false);
  }
  if (NameGrid->Descending == 1) Result = -Result;
}

// On the press: the release of a Return that closed the dialog before belongs to that one.
void TGetFixedPlayer::keyPressEvent(QKeyEvent* event) {
  RunCommand([&] {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) EnterPressed();
    else TDialogFrame::keyPressEvent(event);
  });
}

void TGetFixedPlayer::EnterPressed() {
  if (SelectPlayerBtn->isEnabled()) SelectPlayerBtnClick();
}

bool TGetFixedPlayer::eventFilter(QObject* watched, QEvent* event) {
  return GuardedAnswer(true, [&] {
    if (watched == NameGrid->viewport() && event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      NameGridMouseUp(mouse->button(), int(mouse->position().x()), int(mouse->position().y()));
    } else if (watched == NameGrid->viewport() && event->type() == QEvent::Resize) {
      FitNameGrid();
    } else if (watched == NameGrid && event->type() == QEvent::KeyPress) {
      // the grid would keep Enter for its editor, which this grid has not
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        EnterPressed();
        return true;
      }
    }
    return TDialogFrame::eventFilter(watched, event);
  });
}
