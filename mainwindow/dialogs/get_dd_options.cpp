/*
 * Builds the options dialog, loads its controls from Options at each show and copies them back
 * when OK is pressed. The check boxes are driven by one table of member pointers, so creation,
 * loading and storing walk the same rows. Item positions in the two radio groups are themselves
 * the stored values for card style and theme. A theme choice is previewed on the dialog at once
 * but enters Options at OK, and a zoom reset waits for OK in the same way. Changing the bottom
 * player takes a path of its own, which ends the dialog without storing the other controls.
 */
#include "mainwindow/dialogs/get_dd_options.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/messages.h"
#include "core/theme_colors.h"
#include "core/zoom_steps.h"
#include "database/bridge_file.h"
#include "display/bc_button.h"
#include "display/bottom_seat_text.h"
#include "display/command_slot.h"
#include "display/panel_button.h"
#include "display/program_options.h"
#include "display/radio_group.h"
#include "display/widget_fields.h"
#include "reports/fixed_player.h"

namespace {

// One row ties a check box member to a bool of TOption. A new option needs only its two members
// and a row here, since FormCreate, FormShow and OKbtnClick loop over the table.
struct TOptionBox {
  QCheckBox* TGetDDOptions::*Box;
  const char* Name;
  // A doubled ampersand stands for one on screen, because Qt takes a single one as the mark of a
  // shortcut key.
  const char* Caption;
  bool TOption::*Option;
};
// The check boxes in the order they stand, each with the option it edits.
const TOptionBox OptionBoxes[] = {
    {&TGetDDOptions::CB2, "CB2", "Red card for every non-DD play", &TOption::NonDDPlayRed},
    {&TGetDDOptions::CB3, "CB3", "Slide cards onto table", &TOption::SlidingCards},
    {&TGetDDOptions::CB4, "CB4", "Show all comments", &TOption::ShowComments},
    {&TGetDDOptions::CB7, "CB7", "Display HCP", &TOption::DisplayHCP},
    {&TGetDDOptions::CB8, "CB8", "Show DD Bidding and DD Play", &TOption::ShowDDBidding},
    {&TGetDDOptions::CB9, "CB9", "Automatically make opponents plays", &TOption::AutoPlay},
    {&TGetDDOptions::CB10, "CB10", "Allow screen zooming with Ctrl +/-", &TOption::Zooming},
    {&TGetDDOptions::CB11, "CB11", "Expand area at left of table", &TOption::WestArea},
    {&TGetDDOptions::CB5, "CB5", "Show all 4 hands", &TOption::Show4Hands},
    {&TGetDDOptions::CB12, "CB12", "Automatically remove duplicate && invalid deals", &TOption::RemoveErrors},
    {&TGetDDOptions::CB13, "CB13", "Show Event on main screen", &TOption::ShowEvent},
    {&TGetDDOptions::CB14, "CB14", "4 Color suit symbols", &TOption::Suits4Color},
};

// The position is the value kept in Options.CardStyle and also ends the caption's message ID: "New
// Cards" is 2 and "CardStyleRGItem2". Reordering would change the meaning of stored options.
const char* const CardStyleNames[] = {"Letters", "Old Cards", "New Cards", "Symbols"};

struct TThemeName {
  const char* Id;
  const char* English;
};
// The index is the theme number handed to the colour functions and kept in
// Options.BackgroundColor, so "Teal" is theme 2. The order must stay in step with those functions.
const TThemeName ThemeNames[ThemeCount] = {{"sb_gray", "Gray"}, {"sb_green", "Green"}, {"sb_teal", "Teal"},
                                           {"sb_blue", "Sky blue"}, {"sb_tan", "Tan"},  {"sb_lilac", "Lilac"},
                                           {"sb_seablue", "Taupe"}};

// A swatch shows, in order, the theme's table, panel, window and grid colour.
TColor SwatchColor(int theme, int swatch) {
  switch (swatch) {
    case 0: return TableColorOf(theme);
    case 1: return PanelColorOf(theme);
    case 2: return FormColorOf(theme);
    default: return GridColorOf(theme);
  }
}

}  // namespace

TGetDDOptions::TGetDDOptions(QWidget* parent)
    : TDialogFrame({.Zoom = &TOption::ZoomOpt, .Rect = &TOption::OptionsRect, .DeckFollowsZoom = true}, parent) {
  FormCreate();
}

void TGetDDOptions::FormCreate() {
  setObjectName("GetDDOptions");
  Caption(this, "Get Vortanix Options");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(10);
  auto* top = new QHBoxLayout;
  top->setSpacing(12);
  layout->addLayout(top, 1);

  GroupBox1 = NewControl<QGroupBox>("GroupBox1", "Vortanix Options", this);
  auto* boxes = new QVBoxLayout(GroupBox1);
  boxes->setSpacing(6);
  for (const TOptionBox& row : OptionBoxes) {
    auto* box = NewControl<QCheckBox>(row.Name, row.Caption, GroupBox1);
    boxes->addWidget(box);
    // Fills the member behind the pointer; the connect to CB10 after the loop relies on it being
    // set.
    this->*row.Box = box;
  }
  top->addWidget(GroupBox1, 1);
  connect(CB10, &QCheckBox::toggled, this, Guarded(this, &TGetDDOptions::CB10Change));

  auto* right = new QVBoxLayout;
  right->setSpacing(10);
  top->addLayout(right, 1);
  CardStyleRG = NewControl<TRadioGroup>("CardStyleRG", "Card Style", "", 2, this);
  // Blank items hold the four places until FormShow supplies the captions in the current wording.
  CardStyleRG->SetItems(QStringList(std::size(CardStyleNames), ""));
  right->addWidget(CardStyleRG);

  ColorGroup = NewControl<TRadioGroup>("ColorGroup", "Color Scheme", "", 1, this);
  ColorGroup->SetItems(QStringList(ThemeCount, ""));
  connect(ColorGroup, &TRadioGroup::Click, this, Guarded(this, &TGetDDOptions::ColorGroupClick));
  for (int theme = 0; theme < ThemeCount; ++theme) {
    // The row of swatches stands beside its theme's name.
    auto* row = new QWidget(ColorGroup);
    row->setObjectName(QString("cp%1").arg(theme));
    auto* swatches = new QHBoxLayout(row);
    swatches->setContentsMargins(0, 0, 0, 0);
    swatches->setSpacing(4);
    for (int swatch = 0; swatch < SwatchCount; ++swatch) {
      auto* panel = new TPanelButton(row);
      // Theme 3, swatch 2 is named "c32". ColorClick reads the theme back from the first digit, so
      // theme numbers must stay below 10.
      panel->setObjectName(QString("c%1%2").arg(theme).arg(swatch));
      panel->setFixedSize(40, 24);
      panel->SetBevelOuter(TPanelButton::bvLowered);
      panel->setCursor(Qt::PointingHandCursor);
      connect(panel, &TPanelButton::Click, this, Guarded([this, panel] { ColorClick(panel); }));
      swatches->addWidget(panel);
      Swatches[theme][swatch] = panel;
    }
    ColorRows[theme] = row;
    // The grid row equals the theme number, which keeps the swatches level with the radio button
    // of the same index.
    ColorGroup->Grid()->addWidget(row, theme, 1);
  }
  ColorGroup->Grid()->setColumnStretch(0, 1);
  right->addWidget(ColorGroup, 1);  // both columns end at one line

  OptPanel = NewControl<QWidget>("OptPanel", nullptr, this);
  auto* bottom = new QHBoxLayout(OptPanel);
  bottom->setContentsMargins(10, 8, 10, 8);
  bottom->setSpacing(10);
  ChangeBottomBtn = NewControl<TBCButton>("ChangeBottomBtn", "Change Bottom Player", OptPanel);
  connect(ChangeBottomBtn, &QPushButton::clicked, this, Guarded(this, &TGetDDOptions::ChangeBottomClick));
  BP = NewControl<QLabel>("BP", "Bottom Player", OptPanel);
  BP->hide();  // its caption serves as a word
  BottomPlayer = NewControl<QLabel>("BottomPlayer", nullptr, OptPanel);
  OKBtn = NewControl<TBCButton>("OKBtn", "OK", OptPanel);
  connect(OKBtn, &QPushButton::clicked, this, Guarded(this, &TGetDDOptions::OKbtnClick));
  CancelBtn = NewControl<TBCButton>("CancelBtn", "Cancel", OptPanel);
  connect(CancelBtn, &QPushButton::clicked, this, Guarded(this, &TGetDDOptions::CancelBtnClick));
  for (auto [button, width] : {std::pair{ChangeBottomBtn, 170}, {OKBtn, 100}, {CancelBtn, 100}}) {
    button->setFixedSize(width, 34);
    // Otherwise Qt would let a focused button take over Enter; this way Enter stays with OK, the
    // default set below.
    button->setAutoDefault(false);
  }
  OKBtn->setDefault(true);
  bottom->addWidget(ChangeBottomBtn);
  bottom->addWidget(BottomPlayer, 1);
  bottom->addWidget(OKBtn);
  bottom->addWidget(CancelBtn);
  layout->addWidget(OptPanel);
}

void TGetDDOptions::FormShow() {
  // The dialog object is reused, so a reset left pending by a cancelled visit would otherwise zero
  // the zoom steps at the next OK.
  ZoomResetPending = false;
  QStringList styles;
  for (int i = 0; i < int(std::size(CardStyleNames)); ++i)
    styles << QString::fromStdString(CaptionOf(("CardStyleRGItem" + std::to_string(i)).c_str(), CardStyleNames[i]));
  CardStyleRG->SetItems(styles);
  for (int theme = 0; theme < ThemeCount; ++theme)
    for (int swatch = 0; swatch < SwatchCount; ++swatch) Swatches[theme][swatch]->SetColor(SwatchColor(theme, swatch));
  QStringList themes;
  for (const TThemeName& name : ThemeNames) themes << QString::fromStdString(Msg(name.Id, name.English));
  ColorGroup->SetItems(themes);

  const bool fileOpen = BridgeFile != nullptr;
  ChangeBottomBtn->setEnabled(fileOpen);
  BottomPlayer->setText(fileOpen ? BP->text() + "  -  " + QString::fromStdString(BottomSeatText()) : "");

  {
    // Setting the zoom box is no change of the user's.
    QSignalBlocker quiet(CB10);
    // CB10 alone needs quieting, being the one check box with a connected handler.
    for (const TOptionBox& row : OptionBoxes) (this->*row.Box)->setChecked(Options.*row.Option);
  }
  CardStyleRG->SetItemIndex(Options.CardStyle);
  ColorGroup->SetItemIndex(Options.BackgroundColor);
  ChangeColors();
}

void TGetDDOptions::FormResize() {
  // Worked out anew each time from the present heights: a button of 34 and a colour group of 300
  // give 3 * 34 + 300 = 402, so a dialog 380 high grows to 402.
  const int least = 3 * CancelBtn->height() + ColorGroup->height();
  if (height() < least) resize(width(), least);
  ApplyPendingZoom();
}

// A preview of the chosen theme.
void TGetDDOptions::ChangeColors() {
  // Read from the group and not from Options, so the preview follows a choice not yet stored.
  const int theme = ColorGroup->ItemIndex();
  FillWithColor(*this, FormColorOf(theme));
  FillWithColor(*OptPanel, PanelColorOf(theme));
  SetTextColor(*BottomPlayer, Qt::white);
}

void TGetDDOptions::ColorGroupClick() { ChangeColors(); }

// All four swatches of a row choose the same theme.
void TGetDDOptions::ColorClick(const QWidget* clicked) {
  const QString name = clicked->objectName();
  for (QChar c : name)
    if (c.isDigit()) {
      // Stopping at the first digit matters: for "c32" the theme is 3, and going on would select
      // 2, the swatch number.
      ColorGroup->SetItemIndex(c.digitValue());
      break;
    }
  ChangeColors();
}

// Ticking the box again before OK withdraws the reset.
void TGetDDOptions::CB10Change() {
  // The steps are reset when OK takes the choice, so that Cancel and Esc keep them.
  ZoomResetPending = !CB10->isChecked();
}

void TGetDDOptions::ChangeBottomClick() {
  if (!BridgeFile) return;
  BridgeFile->DealRec.HasPlayerTable = false;
  // The lambda bounds the life of the inner dialog: it is destroyed before this one updates its
  // text and closes.
  const int chosen = [this] {
    TGetFixedPlayer dialog(this);
    return dialog.exec();
  }();
  BottomPlayer->setText(BP->text() + "  -  " + QString::fromStdString(BottomSeatText()));
  // The options dialog closes with the choice's result, its own controls not applied.
  done(chosen == mrOK ? mrOK : mrCancel);
}

void TGetDDOptions::OKbtnClick() {
  for (const TOptionBox& row : OptionBoxes) Options.*row.Option = (this->*row.Box)->isChecked();
  // DDCardsOn has no box of its own and follows CB8.
  Options.DDCardsOn = Options.ShowDDBidding;
  // Nothing chosen: the option held a value no item stands for, and keeps it.
  if (CardStyleRG->ItemIndex() >= 0) Options.CardStyle = CardStyleRG->ItemIndex();
  // The same rule as for the card style: an index of -1 leaves the stored theme alone.
  if (ColorGroup->ItemIndex() >= 0) Options.BackgroundColor = ColorGroup->ItemIndex();
  if (ZoomResetPending) {
    // Each window keeps its own step, so a window with a new zoom option must be added to this
    // list to be reset too.
    for (int TOption::*zoom : {&TOption::ZoomMain, &TOption::ZoomOpt, &TOption::ZoomScoreBoard, &TOption::ZoomTeam,
                               &TOption::ZoomContract, &TOption::ZoomFilter, &TOption::ZoomAuction,
                               &TOption::ZoomDownload, &TOption::ZoomAbout, &TOption::ZoomBP, &TOption::ZoomNotes})
      Options.*zoom = 0;
    SavedZoom = 0;
    ZoomTo(0);  // the rectangle kept is the dialog's own size
  }
  // Comes after the reset, so that the zeroed steps are among the options saved.
  SaveOptions();
  done(mrOK);
}

// Options needs no restoring, as the controls were never copied to it; the next FormShow
// overwrites whatever they hold.
void TGetDDOptions::CancelBtnClick() { done(mrCancel); }
