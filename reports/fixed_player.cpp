#include "reports/fixed_player.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "core/messages.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/seats.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "display/radio_group.h"
#include "display/wait_cursor.h"

namespace {

constexpr int kBottomPlayerItem = 4;
constexpr int kDeclarerItem = 5;

QStringList SeatItems() {
  return {QString::fromStdString(Msg("s_north", "North")), QString::fromStdString(Msg("s_east", "East")),
          QString::fromStdString(Msg("s_south", "South")), QString::fromStdString(Msg("s_west", "West"))};
}

}  // namespace

TGetFixedPlayer::TGetFixedPlayer(QWidget* parent) : TDialogFrame({}, parent) {
  setObjectName("GetFixedPlayer");
  auto* layout = new QVBoxLayout(this);
  NameGrid = new QListWidget(this);
  NameGrid->setObjectName("NameGrid");
  BSeat = new TRadioGroup("Select Fixed Seat", 1, this);
  BSeat->setObjectName("BSeat");
  auto* body = new QHBoxLayout;
  body->addWidget(NameGrid, 1);
  body->addWidget(BSeat);
  layout->addLayout(body);
  auto* buttons = new QHBoxLayout;
  SelectPlayerBtn = new QPushButton("Select Bottom Player", this);
  SelectPlayerBtn->setObjectName("SelectPlayerBtn");
  SelectPlayerBtn->setEnabled(false);  // until the names are read
  CancelBtn1 = new QPushButton("Cancel", this);
  CancelBtn1->setObjectName("CancelBtn1");
  // Enter is the dialog's own key: a button with the focus must not take it as its click.
  SelectPlayerBtn->setAutoDefault(false);
  CancelBtn1->setAutoDefault(false);
  buttons->addStretch();
  buttons->addWidget(SelectPlayerBtn);
  buttons->addWidget(CancelBtn1);
  layout->addLayout(buttons);
  connect(SelectPlayerBtn, &QPushButton::clicked, this, &TGetFixedPlayer::SelectPlayerBtnClick);
  connect(CancelBtn1, &QPushButton::clicked, this, &TGetFixedPlayer::CancelBtnClick);
  connect(NameGrid, &QListWidget::itemDoubleClicked, this, [this] {
    BSeat->SetItemIndex(kBottomPlayerItem);
    SelectPlayerBtnClick();
  });
  Timer2 = new QTimer(this);
  Timer2->setObjectName("Timer2");
  Timer2->setSingleShot(true);
  Timer2->setInterval(25);
  connect(Timer2, &QTimer::timeout, this, [this] {
    SetupNameGrid();
    SelectPlayerBtn->setEnabled(true);
  });
}

void TGetFixedPlayer::FormShow() {
  setWindowTitle(QString::fromStdString(Msg("sb_selectbottom", "Select Bottom Player")));
  Timer2->start();
}

// On the press: the release of a Return that closed the dialog before belongs to that one. Enter
// selects whichever control has the focus, once the names are read.
void TGetFixedPlayer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (SelectPlayerBtn->isEnabled()) SelectPlayerBtnClick();
  } else TDialogFrame::keyPressEvent(event);
}

std::vector<TGetFixedPlayer::TNameCount> TGetFixedPlayer::PlayerCounts(TBridgeINI& file) {
  std::map<std::string, int> counts;
  for (TRowSet rows = file.Connection.Select("SELECT North, East, South, West FROM Game"); !rows.Eof(); rows.Next())
    for (int seat = 0; seat < 4; ++seat) {
      const std::string& name = rows.Field(seat);
      if (!name.empty() && name != "?" && name != "-") ++counts[name];
    }
  std::vector<TNameCount> names;
  for (const auto& [name, hands] : counts) names.push_back({name, hands});
  std::stable_sort(names.begin(), names.end(), [](const TNameCount& a, const TNameCount& b) {
    if (a.Hands != b.Hands) return a.Hands > b.Hands;
    return LowerAscii(a.Name) < LowerAscii(b.Name);
  });
  return names;
}

void TGetFixedPlayer::SetupNameGrid() {
  NameGrid->clear();
  names_.clear();
  QStringList items = SeatItems();
  if (BridgeFile) names_ = PlayerCounts(*BridgeFile);
  if (!names_.empty()) {
    items << QString::fromStdString(Msg("sb_bottomplayer", "Bottom Player"))
          << QString::fromStdString(Msg("s_declarer", "Declarer"));
    BSeat->SetItems(items);
    for (const TNameCount& entry : names_)
      NameGrid->addItem(QString::fromStdString(entry.Name) + "  (" + QString::number(entry.Hands) + ")");
    NameGrid->setEnabled(true);
    BSeat->SetItemIndex(kBottomPlayerItem);
    NameGrid->setCurrentRow(0);
    for (size_t row = 0; row < names_.size(); ++row)
      if (SameTextAscii(names_[row].Name, Options.FixedPlayer)) {
        NameGrid->setCurrentRow(int(row));
        // The user's own name is in the file: he is the fixed player unless the file says otherwise.
        if (!SameTextAscii(FixedPlayerName, Options.FixedPlayer)) QTimer::singleShot(0, this, &TGetFixedPlayer::SelectPlayerBtnClick);
        break;
      }
  } else {
    BSeat->SetItems(items);
    NameGrid->setEnabled(false);
    BSeat->SetItemIndex(Options.BottomSeat >= 0 && Options.BottomSeat <= 3 ? Options.BottomSeat : 2);
  }
}

void TGetFixedPlayer::SelectPlayerBtnClick() {
  if (!isVisible() || !BridgeFile) return;
  const int index = BSeat->ItemIndex();
  if (index < 0) return;
  const int row = NameGrid->currentRow();
  if (index == kBottomPlayerItem && (row < 0 || row >= int(names_.size()))) return;
  Options.BottomSeat = index;
  FixedPlayerName = index == kBottomPlayerItem ? names_[row].Name
                    : index == kDeclarerItem   ? FixedPlayerName
                                               : "**" + SeatNameConst[index] + "**";
  SelectPlayerBtn->setEnabled(false);
  hide();
  try {
    TWaitCursor wait;
    BuildPlayerTable(*BridgeFile);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  done(mrOK);
}

void TGetFixedPlayer::CancelBtnClick() { done(mrCancel); }

void TGetFixedPlayer::BuildPlayerTable(TBridgeINI& file) {
  file.SetFixedPlayer(FixedPlayerName, false);
  file.CreatePlayerTable();
  // The seat form "**South**" fixes a seat; a name is looked for at each table.
  int fixedSeat = -1;
  for (int seat = 0; seat < 4; ++seat)
    if (FixedPlayerName == "**" + SeatNameConst[seat] + "**") fixedSeat = seat;
  const bool byDeclarer = Options.BottomSeat == kDeclarerItem;
  for (TRowSet rows = file.Connection.Select("SELECT ID, North, East, South, West, Declarer FROM Game ORDER BY ID");
       !rows.Eof(); rows.Next()) {
    int seat = fixedSeat;
    if (byDeclarer) {
      const std::string& declarer = rows.Field("Declarer");
      seat = 2;
      for (int s = 0; s < 4; ++s)
        if (!declarer.empty() && declarer[0] == SeatLetterConst[s][0]) seat = s;
    }
    if (seat < 0)
      for (int s = 0; s < 4 && seat < 0; ++s)
        if (SameTextAscii(rows.Field(1 + s), FixedPlayerName)) seat = s;
    const bool atTable = seat >= 0;
    if (seat < 0) seat = 2;  // not at this table: seen from South
    auto name = [&](int offset) { return SqlValue(rows.Field(1 + (seat + offset) % 4)); };  // from the seat
    auto at = [&](int s) { return SqlValue(rows.Field(1 + s)); };
    file.Connection.Exec(
        "INSERT INTO Player (IDNo, Bottom, Partner, Opp1, Opp2, PNorth, PEast, PSouth, PWest, FP) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {rows.FieldAsInt("ID"), SqlValue(SeatLetterConst[seat]), name(2), name(1), name(3), at(0),
         at(1), at(2), at(3), SqlValue(atTable ? 1LL : 0LL)});
  }
  file.Connection.Commit();
}
