/*
 * Builds the team match window and keeps its controls in step with card_, the card that holds the
 * match's rows, names and captions. Showing the window looks up the match of the deal on screen; a
 * match command, a menu entry or a par view then has card_ refilled through FillCard. ShowCard
 * copies card_ into the labels and grids, and FormResize lines up the heads and the grid columns,
 * so a change to card_ is seen only after ShowCard. A press in the grid records a cell in
 * ClickedCol and ClickedRow, and the release opens the deal recorded there.
 */
#include "reports/team_score_card.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/messages.h"
#include "core/platform.h"
#include "core/progress.h"
#include "core/program_values.h"
#include "core/screen_scale.h"
#include "core/text_utils.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "database/team_cards/team_matches.h"
#include "display/bridge_grid.h"
#include "display/color_values.h"
#include "display/command_slot.h"
#include "display/file_dialogs.h"
#include "display/font_map.h"
#include "display/import_messages.h"
#include "display/menu_commands.h"
#include "display/pass_input_guard.h"
#include "display/widget_fields.h"
#include "display/window_placement.h"
#include "reports/window_selector.h"

namespace {

// The lowest byte is red and the highest blue, so 0x0000FF is red here, unlike an HTML colour.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;
constexpr TColor Red = 0x0000FF;

// Design sizes in pixels at 100 %.
constexpr int DesignWidth = 850, DesignHeight = 381, DesignMinHeight = 380;
// NameRowHeight serves the rows of the main grid as well as the players' names. HeadLeftWidth
// counts only while the card is empty; a filled card measures its board column instead.
constexpr int TitleHeight = 38, TeamsHeight = 34, HeadsHeight = 68, HeadLeftWidth = 60, NameRowHeight = 20;
// A pixel above the layout's 13, so that digits stand 10 pixels high.
constexpr int GridFontHeight = 14;
// What a grid cell keeps free beside its text, on both sides together.
constexpr int CellPadding = 8;

// Rounds to the nearest pixel, halves upwards: at a ScreenScale of 1.25 the 38 pixel title band
// becomes 47.5 and so 48.
int Scaled(int pixels) { return int(std::lround(pixels * ScreenScale)); }

// The size is set last, so it holds whatever size the mapped or bold font came with. It is in
// pixels to fit the bands, whose heights are scaled pixels too.
QFont PixelFont(const char* family, int pixels, bool bold) {
  QFont font = MappedFont(family, false);
  if (bold) font = BoldTextFont(font);
  font.setPixelSize(Scaled(pixels));
  return font;
}

// Team 2's columns, counted from the first room column: its East-West scores and contracts in the
// open room, its North-South ones in the closed room, and its IMPs.
TColor TeamColor(int index) {
  // Index 2 to 5 are grid columns 3 to 6 and index 9 is grid column 10, since the caller passes
  // the column less one.
  return index == 2 || index == 3 || index == 4 || index == 5 || index == 9 ? PanelColor : FormColor;
}

// A QLabel leaves its background unpainted unless auto fill is on, so that comes first.
void SetLabelColors(QLabel* label, TColor background, TColor text) {
  label->setAutoFillBackground(true);
  SetWindowColor(*label, ToQColor(background));
  // Copied after the background is set, so that putting the copy back does not undo it.
  QPalette palette = label->palette();
  // the nearest colour legible on the label, whatever the theme
  palette.setColor(QPalette::WindowText, ToQColor(LegibleOn(background, text)));
  label->setPalette(palette);
}

}  // namespace

// Creates the controls once, without any match in them; FormShow supplies the contents. The object
// names matter: FormShow looks up the commands' translated captions by them.
TTeamScoreCard::TTeamScoreCard(QWidget* parent)
    : TDialogFrame({.Zoom = &TOption::ZoomTeam, .Rect = &TOption::TeamScoreRect}, parent) {
  setObjectName("TeamScoreCard");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  Caption(this, "Team Score Card");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  // Menus. Every key belongs to this window: F1 is "Next Match" here whatever it is elsewhere.
  MainMenu = NewMenuBar(this, layout, "MainMenu1");
  // Keeps the bar inside the window on platforms with a global menu bar. MatchTitleClick takes the
  // File menu's width from this bar.
  MainMenu->setNativeMenuBar(false);
  File1 = NewMenu(MainMenu, "File1", "File");
  Caption(File1, "&File");
  NextMatch1 = NewCommand(File1, "NextMatch1", "Next Match", Qt::Key_F1, this, &TTeamScoreCard::PlusClick);
  PriorMatch1 = NewCommand(File1, "PriorMatch1", "Prior Match", Qt::Key_F2, this, &TTeamScoreCard::MinusClick);
  Print1 = NewCommand(File1, "Print1", "Print", Qt::Key_F10, this, &TTeamScoreCard::Print1Click);
  CopytoCSV1 = NewCommand(File1, "CopytoCSV1", "Save team results to CSV File", Qt::Key_F11, this,
                          &TTeamScoreCard::CopytoCSV1Click);
  Help1 = NewCommand(File1, "Help1", "Help", {}, this, &TTeamScoreCard::Help1Click);
  SelectMatch = NewMenu(MainMenu, "SelectMatch", "*** SELECT MATCH ***");
  Caption(SelectMatch, "*** SELECT MATCH ***");
  // A placeholder without a handler, so that the menu is not empty; BuildMatchMenus clears it.
  SelectMatch->addAction("Select Match");
  ActualClosedRoomResults1 =
      NewCommand(MainMenu, "ActualClosedRoomResults1", "Actual Results", {}, this, &TTeamScoreCard::FillGrid);
  // The caption tells which room is compared, not the object name: rm_open here, rm_closed in the
  // next command.
  ParResultsinClosedRoom1 = NewCommand(MainMenu, "ParResultsinClosedRoom1", "Open Room vs. Par Results", {}, this,
                                       [this] { ParResultBtnClick(rm_open); });
  ClosedRoomvsParResults1 = NewCommand(MainMenu, "ClosedRoomvsParResults1", "Closed Room vs. Par Results", {}, this,
                                       [this] { ParResultBtnClick(rm_closed); });
  // The English captions are noted now because FormShow replaces the texts. Each later lookup then
  // starts from English again and not from the last language shown.
  for (QAction* command : {NextMatch1, PriorMatch1, Print1, CopytoCSV1, Help1, ActualClosedRoomResults1,
                           ParResultsinClosedRoom1, ClosedRoomvsParResults1})
    actionCaptions_.emplace_back(command, command->text().toStdString());
  PopupMenu1 = new QMenu(this);
  PopupMenu1->setObjectName("PopupMenu1");

  // Child widgets normally let their parent show through; auto fill lets ApplyColors give each
  // panel a colour of its own.
  auto panel = [this](QWidget* parent, const char* name) {
    auto* widget = NewControl<QWidget>(name, nullptr, parent);
    widget->setAutoFillBackground(true);
    return widget;
  };
  // A label whose caption is the match's (caption null) or a head's.
  auto label = [this](QWidget* parent, const char* name, const char* caption, const QFont& font, Qt::Alignment align) {
    auto* text = NewControl<QLabel>(name, caption, parent);
    text->setFont(font);
    text->setAlignment(align);
    return text;
  };
  MatchPanel = panel(this, "MatchPanel");
  MatchPanel->setFixedHeight(Scaled(TitleHeight));
  QFont titleFont = PixelFont("Tahoma", 20, true);
  titleFont.setUnderline(true);
  MatchTitle = label(MatchPanel, "MatchTitle", nullptr, titleFont, Qt::AlignCenter);
  MatchTitle->setCursor(Qt::PointingHandCursor);
  // A QLabel has no clicked signal, so eventFilter picks the mouse release out of its events.
  MatchTitle->installEventFilter(this);
  auto* titleBox = new QVBoxLayout(MatchPanel);
  titleBox->setContentsMargins(0, 0, 0, 0);
  titleBox->addWidget(MatchTitle);
  layout->addWidget(MatchPanel);

  PanTop = panel(this, "PanTop");
  PanTop->setFixedHeight(Scaled(TeamsHeight));
  QFont teamFont = PixelFont("Tahoma", 16, true);
  teamFont.setItalic(true);
  Team1 = label(PanTop, "Team1", nullptr, teamFont, Qt::AlignCenter);
  Team2 = label(PanTop, "Team2", nullptr, teamFont, Qt::AlignCenter);
  // Both team names stay greyed until ShowCard has a card with rows to show.
  Team1->setEnabled(false);
  Team2->setEnabled(false);
  layout->addWidget(PanTop);

  PanMid = panel(this, "PanMid");
  PanMid->setFixedHeight(Scaled(HeadsHeight));
  PanelLeft = panel(PanMid, "PanelLeft");
  PanelMid = panel(PanMid, "PanelMid");
  PanelRight = panel(PanMid, "PanelRight");
  PanOR = panel(PanelMid, "PanOR");
  PanCR = panel(PanelMid, "PanCR");
  PanelIMP = panel(PanelRight, "PanelIMP");
  PanelPar = panel(PanelRight, "PanelPar");
  const QFont headFont = PixelFont("Tahoma", GridFontHeight, true);
  const Qt::Alignment bottom = Qt::AlignHCenter | Qt::AlignBottom;
  DealNumLabel = label(PanelLeft, "DealNumLabel", "Deal", headFont, bottom);
  ORPanel = label(PanOR, "ORPanel", "Open Room", headFont, Qt::AlignCenter);
  CRPanel = label(PanCR, "CRPanel", "Closed Room", headFont, Qt::AlignCenter);
  IMPLab = label(PanelIMP, "IMPLab", "IMPs Won", headFont, bottom);
  IMPLab->setWordWrap(true);  // two narrow columns: a word a line
  // The font of this label is shared: the names grids, the board column and the totals row use it,
  // and FormResize and BoardColumnWidth measure with it. A change here alters column widths too.
  ParLab = label(PanelPar, "ParLab", "Par", headFont, bottom);
  // Makes a grid of two by two cells, a column per team, for one room's players. It has no scroll
  // bars or focus, and FormResize gives it the height of exactly two rows.
  auto names = [this](QWidget* parent, const char* name) {
    auto* grid = new TBridgeGrid(parent);
    grid->setObjectName(name);
    grid->SetColCount(2);
    grid->SetRowCount(2);
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    grid->Options = 0;
    grid->SetScrollBars(ssNone);
    grid->SetDefaultRowHeight(Scaled(NameRowHeight));
    grid->setFocusPolicy(Qt::NoFocus);
    grid->setFrameShape(QFrame::NoFrame);
    grid->OnGetCellFormat = [this](TBridgeGrid* g, int c, int r, TFormatOptions& f) { NamesGetCellFormat(g, c, r, f); };
    return grid;
  };
  ORNames = names(PanOR, "ORNames");
  CRNames = names(PanCR, "CRNames");
  // The room serves as array index, so rm_open and rm_closed have to stay 0 and 1; ShowCard also
  // counts from one to the other.
  NameGrids[rm_open] = ORNames;
  NameGrids[rm_closed] = CRNames;
  layout->addWidget(PanMid);

  TeamGrid = new TBridgeGrid(this);
  TeamGrid->setObjectName("TeamGrid");
  TeamGrid->SetColCount(TeamCardCols);
  TeamGrid->SetRowCount(1);
  TeamGrid->SetFixedRows(0);
  TeamGrid->SetFixedCols(0);
  TeamGrid->Options = 0;
  TeamGrid->setFont(PixelFont("Tahoma", GridFontHeight, false));
  TeamGrid->SetDefaultRowHeight(Scaled(NameRowHeight));
  TeamGrid->setFrameShape(QFrame::NoFrame);
  // ShowCard fills these two columns like the others, but they are not displayed.
  TeamGrid->FormatOptions.HiddenCols.set(tcOpenID).set(tcClosedID);
  TeamGrid->OnGetCellFormat = [this](TBridgeGrid*, int c, int r, TFormatOptions& f) { TeamGridGetCellFormat(c, r, f); };
  // Mouse events of a scrolling view arrive at its viewport, so a filter on the grid itself would
  // miss them.
  TeamGrid->viewport()->installEventFilter(this);
  // The bands above have fixed heights, so the stretch gives the grid whatever height is left.
  layout->addWidget(TeamGrid, 1);

  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // The prompt has to come after SelectMatches has called ShowCard, which writes the title label.
  // A timeout is delivered from the event loop, thus after that call.
  Timer1->setSingleShot(true);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, Guarded(this, &TTeamScoreCard::Timer1Timer));

  setMinimumSize(Scaled(DesignWidth), Scaled(DesignMinHeight));
  resize(Scaled(DesignWidth), Scaled(DesignHeight));
}

// Runs at each showing and starts from a cleared card, so that no match from an earlier showing
// remains. Colours come before SelectMatches, whose ShowCard already paints with them.
void TTeamScoreCard::FormShow() {
  NextForm = 3;
  // The menus' texts and the grid's hint follow the interface language.
  TeamGrid->setToolTip(QString::fromStdString(CaptionOf("TeamGrid.Hint", "Click to display this deal")));
  for (const auto& [action, english] : actionCaptions_)
    action->setText(QString::fromStdString(CaptionOf(action->objectName().toUtf8().constData(), english.c_str())));
  // Presets the answer to the deal on screen, so that closing without a click on a board leaves
  // the main window's deal selected.
  if (BridgeFile) BridgeFile->CurrentID = BridgeFile->DealRec.ID;
  ClickedCol = ClickedRow = -1;
  card_.Clear();
  ApplyColors();
  SelectMatches();
}

// SetThemeColors stands first, ahead of the lines that read TableColor, FormColor and PanelColor.
void TTeamScoreCard::ApplyColors() {
  SetThemeColors(Options.BackgroundColor);
  ParColumnColor = GridColorOf(Options.BackgroundColor);
  FillWithColor(*this, TableColor);
  FillWithColor(*MatchPanel, PanelColorOf(Options.BackgroundColor));
  for (QWidget* widget : {PanMid, PanelLeft, PanelMid, PanelRight, PanOR, PanCR, PanelIMP, PanelPar})
    FillWithColor(*widget, TableColor);
  SetLabelColors(Team1, FormColor, Black);
  SetLabelColors(Team2, PanelColor, Black);
  for (QLabel* head : {DealNumLabel, ORPanel, CRPanel, IMPLab, ParLab}) SetLabelColors(head, TableColor, White);
  // The same colour twice means no striping between odd and even rows.
  TeamGrid->Color = TeamGrid->AlternateColor = TableColor;
  for (TBridgeGrid* grid : NameGrids) grid->setFont(ParLab->font());
}

// Looks for the match of the deal on screen, identified by its date and event, in the file's list.
// Found, it is filled in; otherwise the card stays empty and the timer brings the prompt.
void TTeamScoreCard::SelectMatches() {
  if (!BridgeFile) return;
  const TFillRecord& rec = BridgeFile->DealRec;
  card_.MatchText = TeamMatchLine(rec.Date, rec.Event);
  BuildMatchMenus();  // also without matches: none of another file's stays
  if (TeamMatchList.empty()) {
    Timer1->start();
  } else {
    const auto found = std::find_if(TeamMatchList.begin(), TeamMatchList.end(),
                                    [&](const std::string& line) { return SameTextAscii(line, card_.MatchText); });
    if (found == TeamMatchList.end()) {
      Timer1->start();
    } else {
      // The search ignores case, but Change looks for the text exactly. Taking over the list's
      // spelling lets Next and Prior find their place.
      card_.MatchText = *found;
      FillGrid();
    }
    KeepFormOnScreen(this);
  }
  // Needed where no match was found: FillGrid has not run then, and the controls may still show an
  // earlier match.
  ShowCard();
}

// Gives the menu bar and the title's popup the same entries. The entries hold positions in
// TeamMatchList, so the menus have to be rebuilt when the list changes.
void TTeamScoreCard::BuildMatchMenus() {
  SelectMatch->clear();
  PopupMenu1->clear();
  for (size_t i = 0; i < TeamMatchList.size(); ++i) {
    // The word stands in for an empty line in the menu only; MatchClick takes the real, empty text
    // from the list.
    const QString caption = QString::fromStdString(TeamMatchList[i].empty() ? "unknown" : TeamMatchList[i]);
    for (QMenu* menu : {SelectMatch, PopupMenu1}) {
      QAction* item = menu->addAction(caption);
      item->setCheckable(true);
      item->setChecked(true);
      item->setData(int(i));
      // The index is captured by value, because the loop variable is gone when the entry is
      // chosen.
      connect(item, &QAction::triggered, this, Guarded([this, i] { MatchClick(int(i)); }));
    }
  }
  SelectMatch->menuAction()->setVisible(!TeamMatchList.empty());
  EnableMatchMenus();
}

void TTeamScoreCard::EnableMatchMenus() {
  for (QMenu* menu : {SelectMatch, File1}) menu->menuAction()->setEnabled(!TeamMatchList.empty());
}

// Also the handler of "Actual Results", which thereby leads back from a par view to both rooms'
// results.
void TTeamScoreCard::FillGrid() {
  if (!BridgeFile) return;
  FillCard([this](TImportReport& report) { card_.Fill(*BridgeFile, report); });
}

// The common path for actual results and par views. Callers check BridgeFile first, as it is used
// here without a test.
void TTeamScoreCard::FillCard(const std::function<void(TImportReport&)>& fill) {
  TImportReport report;
  {
    // The results page may be fetched: the window paints and Esc ends the fetch.
    const TPassInputGuard guard(this);
    // Cleared before the fill so that an earlier Esc does not end this fetch, and again afterwards
    // so that an Esc pressed here does not stop a later job.
    EscPressed = StopExport = false;
    fill(report);
    EscPressed = StopExport = false;
  }
  // Messages the file gathered itself join those of the fill, so the user gets one report. The
  // guard's block has ended by then.
  report.Take(BridgeFile->TakeTablesReport());
  ShowImportReport(report);
  ShowCard();
}

// Passes the par head's text on to the card, so its wording follows the label.
void TTeamScoreCard::ParResultBtnClick(TRoom compared) {
  if (!BridgeFile) return;
  FillCard([&](TImportReport& report) { card_.ShowPar(*BridgeFile, compared, ParLab->text().toStdString(), report); });
}

void TTeamScoreCard::ShowCard() {
  MatchTitle->setText(QString::fromStdString(card_.Title));
  // Puts the title back to black text after Timer1Timer may have made it red.
  SetLabelColors(MatchTitle, PanelColorOf(Options.BackgroundColor), Black);
  const int rows = int(card_.Rows.size());
  // An empty card still leaves one blank row. FormResize relies on this: more than one row means a
  // filled card, with boards above a totals row.
  TeamGrid->SetRowCount(std::max(1, rows));
  TeamGrid->Clean();
  // An empty cell is shown as a blank, which the painter fills with its column's colour.
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < TeamCardCols; ++c) {
      const std::string& text = card_.Rows[size_t(r)][size_t(c)];
      TeamGrid->SetCells(c, r, text.empty() ? " " : text);
    }
  if (card_.CurrentRow >= 0) TeamGrid->SetCurrent(tcBoard, card_.CurrentRow);
  for (int room = rm_open; room <= rm_closed; ++room)
    for (int c = 0; c < 2; ++c)
      for (int r = 0; r < 2; ++r) NameGrids[room]->SetCells(c, r, card_.Names[size_t(room)][size_t(c)][size_t(r)]);
  // Without rows the team names and the window title keep what they had.
  if (rows > 0) {
    Team1->setText(QString::fromStdString(card_.Team1));
    Team2->setText(QString::fromStdString(card_.Team2));
    Team1->setEnabled(true);
    Team2->setEnabled(true);
    TeamGrid->AutoSizeColumns({});
    if (BridgeFile) setWindowTitle(QString::fromStdString(BridgeFile->ShortFileName));
  }
  for (QWidget* grid : {TeamGrid->viewport(), ORNames->viewport(), CRNames->viewport()}) grid->update();
  // Comes last because the column widths depend on the texts and row count just set.
  FormResize();
}

// The range check also covers a menu entry whose index no longer exists in the list.
void TTeamScoreCard::MatchClick(int index) {
  if (index < 0 || index >= int(TeamMatchList.size())) return;
  card_.MatchText = TeamMatchList[size_t(index)];
  FillGrid();
}

// Steps through the list and stops at its ends. With three matches, Next on the last gives index
// 3, clamped to 2, and fills that match again. A text not in the list counts as -1, so Next gives
// 0, and Prior gives -2, clamped to 0 as well.
void TTeamScoreCard::Change(int delta) {
  if (TeamMatchList.empty()) return;
  const auto at = std::find(TeamMatchList.begin(), TeamMatchList.end(), card_.MatchText);
  const int index = at == TeamMatchList.end() ? -1 : int(at - TeamMatchList.begin());
  MatchClick(std::clamp(index + delta, 0, int(TeamMatchList.size()) - 1));
}

// Opens the popup near the title's left end, moved right by the File menu's width and a margin. At
// zoom 100 and a File menu of 40 pixels, that is 50 pixels right of the title's corner and 2 above
// it.
void TTeamScoreCard::MatchTitleClick() {
  const int zoom = AppliedZoom();
  const int fileWidth = MainMenu->actionGeometry(File1->menuAction()).width();
  const QPoint at(MatchTitle->x() + ScalePercent(fileWidth + ScalePercent(10, zoom), zoom),
                  MatchTitle->y() + ScalePercent(-2, zoom));
  // The title's position is relative to MatchPanel, so that panel converts it to the screen
  // coordinates popup expects.
  PopupMenu1->popup(MatchPanel->mapToGlobal(at));
}

// Puts a red prompt in place of the match title; the text depends on whether the file has matches
// to choose from.
void TTeamScoreCard::Timer1Timer() {
  const bool matches = !TeamMatchList.empty();
  EnableMatchMenus();
  SetLabelColors(MatchTitle, PanelColorOf(Options.BackgroundColor), Red);
  MatchTitle->setText(QString::fromStdString(
      matches ? Msg("stc_selectmatch", "Select a match from drop-down menu.")
              : Msg("stc_nomatches", "No team matches found in this SQL file.")));
}

void TTeamScoreCard::TeamGridMouseDown(int x, int y) {
  // Each press decides anew: a press elsewhere than on a board's room leaves nothing to open.
  ClickedCol = ClickedRow = -1;
  int col, row;
  // A cell without a deal leaves both at -1, so the release that follows opens nothing.
  if (!TeamGrid->MouseToCell(x, y, col, row) || card_.DealAt(col, row).empty()) return;
  ClickedCol = col;
  ClickedRow = row;
}

// Uses the cell of the press, not the one under the pointer at release. It counts on DealAt
// returning an empty id for -1.
void TTeamScoreCard::TeamGridClick() {
  const std::string id = card_.DealAt(ClickedCol, ClickedRow);
  if (id.empty() || !BridgeFile) return;
  // Set before the dialog ends, since the main window reads the id afterwards.
  BridgeFile->CurrentID = id;
  done(mrOK);
}

void TTeamScoreCard::Print1Click() { TeamGrid->Print(this); }

void TTeamScoreCard::Help1Click() { ShowHelpTopic(ProgramDir + "VortanixHelp.chm", 1500); }

// Exports card_ as it stands, so after a par command it is the par view that is handed over.
void TTeamScoreCard::CopytoCSV1Click() {
  if (!BridgeFile) return;
  std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
  dialog->Save = true;
  ExportTeamCard(card_, BridgeFile->DealRec.Date, BridgeFile->DealRec.Event, *dialog);
}

// Decides a cell's look from its position: the last row is the totals row, and with the board
// column it takes the heads' colours and font. The other cells have black text on their team's
// colour or the par colour.
void TTeamScoreCard::TeamGridGetCellFormat(int col, int row, TFormatOptions& format) {
  const int totals = TeamGrid->RowCount() - 1;
  if (row == totals) {
    format.BorderMode = 1;
    format.BorderColor = White;
    format.BorderSides = 1;
    format.VAlign = 1;
  }
  format.LastVisibleCol = tcPar;
  if (col != tcBoard && row != totals) {
    format.CellColor = col == tcPar ? ParColumnColor : TeamColor(col - 1);
    format.FontColor = Black;
  } else {
    format.CellColor = TableColor;
    format.Font = ParLab->font();
    format.FontColor = White;
  }
  const bool contract = col == 1 || col == 3 || col == 5 || col == 7;
  // Contracts are drawn as calls, but a carry-over entry in such a column is ordinary text and
  // keeps the plain format.
  if (contract && TeamGrid->Cells(col, row).find(Msg("stc_carryover", "Carry Over")) == std::string::npos)
    format.FormatKind = fkCall;
  format.HAlign = contract ? 4 : col == tcPar ? 0 : 3;
}

void TTeamScoreCard::NamesGetCellFormat(TBridgeGrid* grid, int col, int row, TFormatOptions& format) {
  // The teams change sides between the rooms, so team 2 is in the right column in the open room
  // and in the left one in the closed room.
  const bool team2 = (grid == ORNames && col == 1) || (grid == CRNames && col == 0);
  format.CellColor = team2 ? PanelColor : FormColor;
  // Follows the team colour so that white wins for the fixed player.
  if (card_.IsFixedPlayerCell(grid == ORNames ? rm_open : rm_closed, col, row)) format.CellColor = White;
  format.FontColor = Black;
}

// Places the heads first and derives the grid's columns from them. The order matters:
// BoardColumnWidth measures the texts whose widths are used next, and SetColumnWidths reads the
// finished panels and name columns.
void TTeamScoreCard::FormResize() {
  ApplyPendingZoom();
  const int width = this->width();
  const bool filled = TeamGrid->RowCount() > 1;
  const int left = filled ? BoardColumnWidth() : ScalePercent(Scaled(HeadLeftWidth), AppliedZoom());
  // The heads line up over the grid's columns: placed here, not by a layout.
  const int height = PanMid->height();
  // At a width of 850 the right part gets 153 pixels and its IMP head 61, which leaves 92 for par.
  int right = int(std::lround(0.18 * width)), imps = int(std::lround(0.4 * right));
  if (filled) {
    // Zoomed, two IMP columns of their share can be too narrow for a total: they widen, the par gives way.
    const QFontMetrics totals(ParLab->font());  // the totals row's
    int widest = std::max(TeamGrid->FormatOptions.CellWidths[tcImps1], TeamGrid->FormatOptions.CellWidths[tcImps2]);
    for (int col : {tcImps1, tcImps2})
      widest = std::max(widest, totals.horizontalAdvance(QString::fromStdString(card_.Rows.back()[size_t(col)])));
    // With a widest text of 40 pixels this is 2 * 48 = 96. The right part grows by 35 to 188 and
    // the IMP head to 96; the par head stays at 92 and the rooms lose the 35.
    const int need = 2 * (widest + CellPadding);
    right += std::max(0, need - imps);
    imps = std::max(imps, need);
  }
  PanelLeft->setGeometry(0, 0, left, height);
  PanelRight->setGeometry(width - right, 0, right, height);
  PanelMid->setGeometry(left, 0, std::max(0, width - left - right), height);
  PanOR->setGeometry(0, 0, PanelMid->width() / 2, height);
  PanCR->setGeometry(PanOR->width(), 0, PanelMid->width() - PanOR->width(), height);
  PanelIMP->setGeometry(0, 0, imps, height);
  PanelPar->setGeometry(imps, 0, right - imps, height);
  // Team 1's name spans the board column and the open room, team 2's the rest of the width.
  Team1->setGeometry(0, 0, PanOR->width() + left, PanTop->height());
  Team2->setGeometry(Team1->width(), 0, width - Team1->width(), PanTop->height());
  for (QWidget* head : {DealNumLabel, IMPLab, ParLab}) head->setGeometry(0, 0, head->parentWidget()->width(), height - 2);
  const int names = 2 * ORNames->DefaultRowHeight();
  for (TRoom room : {rm_open, rm_closed}) {
    QWidget* panel = room == rm_open ? PanOR : PanCR;
    QLabel* caption = room == rm_open ? ORPanel : CRPanel;
    TBridgeGrid* grid = NameGrids[room];
    caption->setGeometry(0, 0, panel->width(), height - names);
    grid->setGeometry(0, height - names, panel->width(), names);
    grid->SetColWidths(0, grid->width() / 2);
    // The second column takes the odd pixel: 301 is split into 150 and 151.
    grid->SetColWidths(1, grid->width() - grid->width() / 2);
  }
  if (filled) SetColumnWidths();
  // A scroll bar appears only when the rows are higher than the grid.
  const bool bar = TeamGrid->height() < TeamGrid->DefaultRowHeight() * TeamGrid->RowCount();
  TeamGrid->SetScrollBars(bar ? ssAutoVertical : ssNone);
}

int TTeamScoreCard::BoardColumnWidth() {
  TBridgeGrid& grid = *TeamGrid;
  // Refreshes CellWidths for the sum below and also for FormResize, which reads the IMP columns'
  // widths right after this call.
  grid.MeasureColumns();
  int measured = 0;
  for (int c = 0; c < TeamCardCols; ++c) measured += grid.FormatOptions.CellWidths[c];
  // A window too narrow for the measured texts takes nothing from the board column's own room.
  const int spare = std::max(0, (grid.width() - measured) / 13);
  const QFontMetrics metrics(ParLab->font());
  return spare + metrics.horizontalAdvance(QString::fromStdString(Msg("sb_totals", "Totals") + " "));
}

// Fits the grid's columns under the heads. With name columns of 150 and an open room of 300,
// columns 1 to 4 become 100, 49, 100 and 50.
void TTeamScoreCard::SetColumnWidths() {
  const int o = ORNames->ColWidths(0), q = CRNames->ColWidths(0);
  int c[TeamCardCols] = {};
  c[0] = PanelLeft->width();
  c[1] = c[3] = 2 * o / 3;
  c[2] = o - c[1] - 1;
  c[4] = PanOR->width() - c[1] - c[2] - c[3] - 1;
  c[5] = c[7] = 2 * q / 3;
  c[6] = q - c[5] - 1;
  int rooms = 0;
  for (int k = 0; k <= 7; ++k) rooms += c[k];
  // Takes what remains up to the right edge of the closed room, so the rounding of the earlier
  // columns ends here and the IMP columns start under their head.
  c[8] = PanelLeft->width() + PanelMid->width() - rooms;
  c[9] = c[10] = PanelIMP->width() / 2;
  // The par column takes the rest of the grid's width.
  c[13] = TeamGrid->width() - (rooms + c[8]) - c[9] - c[10] + 3;
  // Columns not set above, 11 and 12, keep width 0, and a window too narrow gives 0 instead of a
  // negative width.
  for (int k = 0; k < TeamCardCols; ++k) TeamGrid->SetColWidths(k, std::max(0, c[k]));
}

bool TTeamScoreCard::eventFilter(QObject* watched, QEvent* event) {
  return GuardedAnswer(true, [&] {
    // Any mouse button opens the match popup, and the event goes no further.
    if (watched == MatchTitle && event->type() == QEvent::MouseButtonRelease) {
      MatchTitleClick();
      return true;
    }
    const bool press = event->type() == QEvent::MouseButtonPress, release = event->type() == QEvent::MouseButtonRelease;
    // The press and release are noted here but still passed on below, so the grid's own mouse
    // handling goes on working.
    if (watched == TeamGrid->viewport() && (press || release)) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() == Qt::LeftButton) {
        if (press) TeamGridMouseDown(int(mouse->position().x()), int(mouse->position().y()));
        else TeamGridClick();
      }
    }
    return TDialogFrame::eventFilter(watched, event);
  });
}
