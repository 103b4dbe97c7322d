/*
 * Lets the user narrow the deals by ticking options on pages to include or exclude, and shows how
 * many deals each option has. The ticks live in FilterLists, and RecalculateBtnClick is the hub:
 * it builds WhereClause from them, sets the base selection on BridgeFile, counts the current page
 * and refills the grid. Menus, tabs, most ticks and the sequence window all end in that call.
 * FormShow has to run first, since it saves the filter in force and lifts the block on counting.
 * Closing goes through done and ApplyFilter, which either put the ticked selection on BridgeFile
 * or restore the saved one.
 */
#include "reports/filter_report.h"

#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/screen_scale.h"
#include "core/text_utils.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "database/statistics/bid_sequences.h"
#include "database/statistics/filter_counts.h"
#include "database/statistics/filter_report_csv.h"
#include "database/statistics/filter_selection.h"
#include "database/statistics/player_table.h"
#include "display/bc_button.h"
#include "display/bridge_grid.h"
#include "display/check_pictures.h"
#include "display/color_progress.h"
#include "display/color_values.h"
#include "display/command_slot.h"
#include "display/file_dialogs.h"
#include "display/font_map.h"
#include "display/gauge_progress_sink.h"
#include "display/import_messages.h"
#include "display/menu_commands.h"
#include "display/wait_cursor.h"
#include "reports/auctions.h"
#include "reports/window_selector.h"

namespace {

constexpr TColor White = 0xFFFFFF;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor Green = 0x00FF00;
constexpr TColor Red = 0x0000FF;
// The fixed player's deals: the base of every filter this window makes.
const std::string FixedPlayersFilter = "(FP>=1) ";
constexpr int DesignRowHeight = 19;

// Rounds halves away from zero: with a ScreenScale of 1.5, a row of 19 becomes 28.5 and then 29
// pixels.
int Scaled(int designPixels) { return int(std::lround(ScreenScale * designPixels)); }

bool IsCheckCol(int col) { return col == TFilterReport::IncludeCol || col == TFilterReport::ExcludeCol; }

// Total points and an unset method (0) count the same.
int PointMethod(int method) { return method >= 2 && method <= 4 ? method : 1; }

// A row of page tabs painted in the window's colours: the selected tab, the others, and the
// first one apart.
class TTabRow final : public QTabBar {
 public:
  using QTabBar::QTabBar;
  QColor Back, Tab, Selected, First;  // First invalid: the first tab is like the others
  int Height = 24;

 protected:
  // Height doubles as the side padding, so it grows with the zoom: a caption of 60 pixels in a row
  // 24 high gives a tab of 84 by 24.
  QSize tabSizeHint(int index) const override {
    return {fontMetrics().horizontalAdvance(tabText(index)) + Height, Height};
  }
  // With the minimum equal to the full hint, captions are not squeezed, and ZoomControls can take
  // the row's size hint as the width the window needs.
  QSize minimumTabSizeHint(int index) const override { return tabSizeHint(index); }
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Back);
    for (int i = 0; i < count(); ++i) {
      // A one-pixel outline is drawn just outside the right and bottom of its rectangle, so the
      // rectangle is made one smaller to keep the outline within the tab.
      const QRect r = tabRect(i).adjusted(0, 0, -1, -1);
      painter.fillRect(r, i == currentIndex() ? Selected : i == 0 && First.isValid() ? First : Tab);
      painter.setPen(Back);
      painter.drawRect(r);
      painter.setPen(Qt::black);
      painter.drawText(r, Qt::AlignCenter, tabText(i));
    }
  }
};

// An option without deals shows no total and no average; an empty cell is painted as a blank,
// so it takes its column's colour.
class TFilterGrid final : public TBridgeGrid {
 public:
  using TBridgeGrid::TBridgeGrid;

 protected:
  // Changes only what is painted; Cells still returns the stored text, which the tests on NameCol
  // and DealsCol elsewhere rely on. Title rows are left out of the zero rule by the FixedRows
  // test.
  std::string ShownText(int col, int row) const override {
    if ((col == TFilterReport::TotalCol || col == TFilterReport::AverageCol) && row >= FixedRows() &&
        TrimControls(Cells(TFilterReport::DealsCol, row)) == "0")
      return " ";
    std::string text = Cells(col, row);
    return text.empty() ? " " : text;
  }
};

}  // namespace

TFilterReport::TFilterReport(TAuctions& auctions)
    : TDialogFrame({.Zoom = &TOption::ZoomFilter, .Rect = &TOption::FilterRect}, nullptr), Auctions(auctions) {
  setObjectName("FilterReport");
  Caption(this, "Filter Deals");
  // Holds RecalculateBtnClick back until FormShow has prepared the lists and saved the filter.
  FilterNotShown = true;
  FilterPage = tfpSum;
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);

  MainMenu1 = NewMenuBar(this, outer, "MainMenu1");
  // The tag is read back as Measure in ChooseScoring and as EvalMethod in PointClick, so the
  // numbers given here have to match the ones tested there, such as 2 for Declarer Advantage and 4
  // for LTC.
  auto group = [this](std::initializer_list<std::pair<QAction*, int>> items) {
    auto* exclusive = new QActionGroup(this);
    for (auto [action, tag] : items) {
      action->setCheckable(true);
      action->setData(tag);
      exclusive->addAction(action);
    }
  };
  FileBtn = NewMenu(MainMenu1, "FileBtn", "File");
  CopyCSVBtn = NewCommand(FileBtn, "CopyCSVBtn", "Save to Spreadsheet (CSV) File", Qt::Key_F11);
  CompareWith = NewMenu(MainMenu1, "CompareWith", "Compared with");
  ActualImps = NewCommand(CompareWith, "ActualImps", "Actual IMPs");
  IMPsVsPar = NewCommand(CompareWith, "IMPsVsPar", "IMPs vs. Par");
  DecAdv = NewCommand(CompareWith, "DecAdv", "Declarer Advantage");
  group({{ActualImps, 0}, {IMPsVsPar, 1}, {DecAdv, 2}});
  DecAdv->setChecked(true);
  PtsShown = NewMenu(MainMenu1, "PtsShown", "Points Shown");
  TotPts = NewCommand(PtsShown, "TotPts", "Total points");
  KR = NewCommand(PtsShown, "KR", "K-R");
  HCP = NewCommand(PtsShown, "HCP", "HCP");
  LTCmenu = NewCommand(PtsShown, "LTCmenu", "LTC");
  group({{TotPts, 1}, {KR, 2}, {HCP, 3}, {LTCmenu, 4}});
  aShow = NewMenu(MainMenu1, "aShow", "Show");
  Fixed = NewCommand(aShow, "Fixed", "Bottom Player");
  All = NewCommand(aShow, "All", "All");
  aShow->menuAction()->setVisible(false);  // the filter always holds the fixed player's deals
  AuctionFilter =
      NewCommand(MainMenu1, "AuctionFilter", "Filter by Bidding Sequence", QKeySequence(Qt::CTRL | Qt::Key_F));
  HelpBtn = NewCommand(MainMenu1, "HelpBtn", "Help", Qt::Key_F1);
  connect(CopyCSVBtn, &QAction::triggered, this, Guarded(this, &TFilterReport::CopyCSVBtnClick));
  // triggered comes from the user's choice and not from setChecked, so the handlers can tick their
  // own item without being called again.
  for (QAction* measure : {ActualImps, IMPsVsPar, DecAdv})
    connect(measure, &QAction::triggered, this, Guarded([this, measure] { ChooseScoring(measure); }));
  for (QAction* points : {TotPts, KR, HCP, LTCmenu})
    connect(points, &QAction::triggered, this, Guarded([this, points] { PointClick(points); }));
  connect(AuctionFilter, &QAction::triggered, this, Guarded(this, &TFilterReport::AuctionFilterClick));
  connect(HelpBtn, &QAction::triggered, this, Guarded(this, &TFilterReport::HelpBtnClick));

  for (auto [tabs, name] : {std::pair{&Tab1, "Tab1"}, {&Tab2, "Tab2"}}) {
    // StyleTabs casts both bars to TTabRow, so they have to be created as that type.
    QTabBar* bar = *tabs = new TTabRow(this);
    bar->setObjectName(name);
    bar->setExpanding(true);
    bar->setUsesScrollButtons(false);
    bar->setDrawBase(false);
    bar->setFocusPolicy(Qt::NoFocus);
    // tabBarClicked also fires for the tab that is already current. That matters because the row
    // without the page still has a current tab, which must answer a click; and the setCurrentIndex
    // calls made in code start no recount.
    connect(bar, &QTabBar::tabBarClicked, this, Guarded([this, bar](int index) { TabClick(bar, index); }));
    outer->addWidget(bar);
  }

  Grid = new TFilterGrid(this);
  Grid->setObjectName("Grid");
  Grid->SetColCount(6);
  Grid->SetFixedCols(0);
  Grid->SetFixedRows(1);
  Grid->SetRowCount(2);
  Grid->SetDefaultRowHeight(Scaled(DesignRowHeight));
  Grid->SetScrollBars(ssAutoVertical);
  Grid->OnGetCellFormat = [this](TBridgeGrid*, int col, int row, TFormatOptions& format) {
    GridGetCellFormat(col, row, format);
  };
  Grid->OnHeaderClick = [this](TGridView*, bool isColumn, int index) {
    if (isColumn) GridHeaderClick(index);
  };
  Grid->viewport()->installEventFilter(this);
  Grid->installEventFilter(this);
  outer->addWidget(Grid, 1);

  BottomPanel = new QWidget(this);
  BottomPanel->setObjectName("BottomPanel");
  BottomPanel->setAutoFillBackground(true);
  auto* bottom = new QVBoxLayout(BottomPanel);
  bottom->setContentsMargins(8, 4, 8, 8);
  BidSeqLabel = new QLabel(BottomPanel);
  BidSeqLabel->setObjectName("BidSeqLabel");
  bottom->addWidget(BidSeqLabel);
  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(0);
  bottom->addLayout(buttons);
  ClearPageBtn = NewControl<TBCButton>("ClearPageBtn", "Clear Page", BottomPanel);
  ResetAllBtn = NewControl<TBCButton>("ResetAllBtn", "Clear All Pages", BottomPanel);
  RecalculateBtn = NewControl<TBCButton>("RecalculateBtn", "Recalculate", BottomPanel);
  ScoreboardBtn = NewControl<TBCButton>("ScoreboardBtn", "Scoreboard", BottomPanel);
  OKBtn = NewControl<TBCButton>("OKBtn", "OK", BottomPanel);
  for (QPushButton* b : {ClearPageBtn, ResetAllBtn, RecalculateBtn, ScoreboardBtn, OKBtn}) {
    b->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(b);
  }
  buttons->addStretch(1);  // equal gaps, at the edges too
  outer->addWidget(BottomPanel);
  connect(ClearPageBtn, &QPushButton::clicked, this, Guarded(this, &TFilterReport::ClearPageBtnClick));
  connect(ResetAllBtn, &QPushButton::clicked, this, Guarded(this, &TFilterReport::ResetAllBtnClick));
  // The lambda supplies the default argument, which a plain member pointer would not carry.
  connect(RecalculateBtn, &QPushButton::clicked, this, Guarded([this] { RecalculateBtnClick(); }));
  connect(ScoreboardBtn, &QPushButton::clicked, this, Guarded(this, &TFilterReport::ScoreboardBtnClick));
  connect(OKBtn, &QPushButton::clicked, this, Guarded(this, &TFilterReport::OKBtnClick));

  // Belongs to no layout; PointClick places it over the window and raises it when the player table
  // is rebuilt.
  PBar = new TColorProgress(this);
  PBar->setObjectName("PBar");
  PBar->hide();
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setSingleShot(true);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, Guarded(this, &TFilterReport::Timer1Timer));
  // Coming back to the program, a hint of before is stale.
  connect(qApp, &QApplication::applicationStateChanged, this, Guarded([this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) Grid->setToolTip(QString());
  }));
  resize(Scaled(860), Scaled(720));
}

TFilterReport::~TFilterReport() { FreeFilterLists(); }

TReportShape TFilterReport::Shape() const { return {Measure, OnlyShow, EvalMethod}; }

// An empty first list means that the storage has not been set up yet, so there are no ticks to
// clear.
void TFilterReport::ClearPage(tFilterPage page) {
  if (!FilterLists[tfcWho].empty()) ClearFilterPage(page);
}

// TabsInFirstRow is the index of the first row's last tab, one less than the number of tabs there.
// If it were 7, index 2 in the second row would be page 2 + 7 + 1 = 10.
tFilterPage TFilterReport::GetFilterTab(const QTabBar* tabs, int index) const {
  return tFilterPage(tabs == Tab1 ? index : index + TabsInFirstRow + 1);
}

// Including one kind of scoring and excluding the other mean the same. The result is 1 for IMPs
// only, 2 for matchpoints only, and 0 when neither or both are asked for; including IMPs while
// excluding matchpoints still gives 1.
int TFilterReport::GetOnlyShow() const {
  const std::vector<TFilterRec>& scoring = FilterLists[tfcIMPs];
  if (scoring.size() < 2) return 0;
  const bool imps = scoring[0].Include || scoring[1].Exclude;
  const bool matchpoints = scoring[1].Include || scoring[0].Exclude;
  return imps == matchpoints ? 0 : imps ? 1 : 2;
}

void TFilterReport::SetupStorage() {
  SetupFilterLists();
  OnlyShow = 0;
}

void TFilterReport::FormShow() {
  // PointClick and ChooseScoring below each end in a recalculation. This flag turns those into
  // no-ops, so the page is counted once, after everything is set.
  Showing = true;
  WhereClause.clear();
  // the collection may have changed since the last showing
  Counts.Forget();
  SequenceMarks.Forget();
  // Lists that already exist are kept, so ticks can carry over from one showing to the next.
  if (FilterLists[tfcWho].empty()) SetupStorage();
  SetThemeColors(Options.BackgroundColor);
  Grid->Color = Grid->FixedColor = FormColor;
  FillWithColor(*BottomPanel, TableColor);
  QPalette label = BidSeqLabel->palette();
  label.setColor(QPalette::WindowText, ToQColor(TextColorOn(TableColor)));
  BidSeqLabel->setPalette(label);
  Grid->SetCells(IncludeCol, 0, Msg("sb_include", "Include"));
  Grid->SetCells(ExcludeCol, 0, Msg("sb_exclude", "Exclude"));
  Grid->SetCells(DealsCol, 0, Msg("sb_deals", "Deals"));
  ActualImps->setText(QString::fromStdString(Msg("sb_actimps", "Actual IMPs")));
  IMPsVsPar->setText(QString::fromStdString(Msg("sb_aveimpsvspar", "Average IMPs vs. Par")));
  DecAdv->setText(QString::fromStdString(Msg("sb_decadvantage", "Declarer Advantage")));
  PtsShown->setTitle(QString::fromStdString(Msg("sb_points", "Points")));
  HCP->setText(QString::fromStdString(Msg("sb_hcp", "HCP")));
  TotPts->setText(QString::fromStdString(Msg("sb_totpts", "TP")));
  KR->setText(QString::fromStdString(Msg("sb_kr", "K-R")));
  // One blank plus one for each digit of the deal count: 1234 deals give five blanks.
  CountPad = " " + std::string(IntToStr(BridgeFile->SelCount).size(), ' ');
  CurrentPage = FilterPage;
  // Has to be taken before the recalculation below, which overwrites BridgeFile->Filter;
  // ApplyFilter puts this value back on cancel.
  SavedFilter = BridgeFile->Filter;
  NextForm = 3;
  FilterNotShown = false;
  Options.ShowFixed = true;
  Fixed->setText(QString::fromStdString(Options.FixedPlayer));
  // The item picked here carries the method already in force, so PointClick skips the rebuild of
  // the player table and only ticks the item and renews the tabs.
  const int method = PointMethod(EvalMethod);
  PointClick(method == 2 ? KR : method == 3 ? HCP : method == 4 ? LTCmenu : TotPts);
  ChooseScoring(Measure == 1 ? IMPsVsPar : Measure == 2 ? DecAdv : ActualImps);
  Showing = false;
  RecalculateBtnClick();
  if (CurrentPage == tfpSum && BridgeFile->GetDataValue("0", "FilterNote", "") != "mmmNo" &&
      TrimControls(Grid->Cells(DealsCol, 23)) != "0" && TrimControls(Grid->Cells(DealsCol, 24)) != "0")
    Timer1->start();
}

void TFilterReport::Timer1Timer() {
  Timer1->stop();
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != this && window->windowTitle() == AutoCloseTitle) window->close();
  // FormShow tests this value, so once it is written the timer is not started again while it stays
  // in the file.
  BridgeFile->SetDataValue("0", "FilterNote", "mmmNo");
}

void TFilterReport::SetupTabs() {
  for (QTabBar* bar : {Tab1, Tab2}) {
    // Both rows have TabsInFirstRow + 1 tabs. With 8 in a row, the second starts at page 8, and
    // page 10 is its tab 10 % 8 = 2.
    const int first = bar == Tab1 ? 0 : TabsInFirstRow + 1;
    while (bar->count() > 0) bar->removeTab(0);
    for (int page = first; page < first + TabsInFirstRow + 1; ++page)
      bar->addTab(QString::fromStdString(FilterTabNames[size_t(page)]));
  }
  (FilterPage <= TabsInFirstRow ? Tab1 : Tab2)->setCurrentIndex(FilterPage % (TabsInFirstRow + 1));
  StyleTabs();
}

void TFilterReport::StyleTabs() {
  const bool firstRow = CurrentPage <= TabsInFirstRow;
  QFont font = BoldTextFont(MappedFont("Tahoma", false));
  font.setPointSize(ScalePercent(9, AppliedZoom()));
  for (QTabBar* bar : {Tab1, Tab2}) {
    auto& row = static_cast<TTabRow&>(*bar);
    // True for the row that contains CurrentPage: the first row when the page is in it, the second
    // when it is not.
    const bool holdsPage = (bar == Tab1) == firstRow;
    row.Height = ScalePercent(Scaled(24), AppliedZoom());
    row.Back = ToQColor(TableColor);
    row.Tab = ToQColor(PanelColor);
    // The row without the page shows no tab as selected.
    row.Selected = ToQColor(holdsPage ? White : PanelColor);
    row.First = bar == Tab1 ? ToQColor(Yellow) : QColor();
    row.setFont(font);
    // The other row keeps the current index it had, since a QTabBar with tabs cannot simply show
    // none as chosen; its Selected colour hides it.
    if (holdsPage) row.setCurrentIndex(CurrentPage % (TabsInFirstRow + 1));
    row.update();
  }
}

void TFilterReport::SetupCBBoxes() {
  SetCheckPictures(Grid->FormatOptions, ScalePercent(Scaled(13), AppliedZoom()));
  Grid->viewport()->update();
}

void TFilterReport::ZoomControls() {
  SetupCBBoxes();
  // Must come before the size hints are read, because it sets the font and Height from which the
  // tabs work out their width.
  StyleTabs();
  // every tab readable on its row
  setMinimumWidth(std::max(Tab1->sizeHint().width(), Tab2->sizeHint().width()));
}

void TFilterReport::FormResize() {
  // Column widths depend on the font, so the zoom has to be in place before they are fitted.
  ApplyPendingZoom();
  Grid->AutoSizeColumns({});
}

void TFilterReport::ShowScoreLabels() {
  Grid->SetCells(NameCol, 0, FilterTabNames[CurrentPage]);
  const std::string label = MeasureLabel(Shape());
  Grid->SetCells(TotalCol, 0, label);
  Grid->SetCells(AverageCol, 0, label + " " + MeasurePerBoardWord());
  setWindowTitle(QString::fromStdString(BridgeFile->FileCaption()));
}

// No column has index -1, so GridGetCellFormat paints every title white.
void TFilterReport::WhiteTitles() { SortedCol = -1; }

void TFilterReport::ApplySelection(const std::string& where) {
  // The fixed player's condition is kept in front of whatever is ticked; an empty clause leaves it
  // alone, without a dangling AND.
  BridgeFile->Filter = FixedPlayersFilter + (where.empty() ? "" : " AND " + where);
  // Comes after the line above so that Apply works on a file whose Filter is already the new one.
  // When it reports true, counts taken before no longer hold and are dropped.
  if (SequenceMarks.Apply(*BridgeFile)) Counts.Forget();
  BidSeqLabel->setText(QString::fromStdString(Msg("sb_bidseq", "Bidding Sequences") + " ~ " +
                                              IntToStr(int(SequenceList.size()))));
}

// Does the counting for the current page. With refill false the counts are brought up to date but
// the grid stays blank. It returns at once before the first showing, during FormShow's setup, or
// without a file.
void TFilterReport::RecalculateBtnClick(bool refill) {
  if (Showing || FilterNotShown || !BridgeFile) return;
  ShowScoreLabels();
  TWaitCursor hourglass;
  WhiteTitles();
  Grid->FormatOptions.LastSortedCol = -1;
  Grid->ClearCells(0);
  Grid->SetRowCount(2);
  // Only kept for later: the ticks do not go into BridgeFile->Filter here but reach the counting
  // through FilterLists. ApplyFilter is what joins this clause to the selection.
  WhereClause = BuildWhereClause(FilterLists);
  // Counted within what OK would select: the fixed player's deals and the saved sequences.
  ApplySelection("");
  // Needs the Filter that ApplySelection has just set, and runs before FillReportGrid, which reads
  // the lists.
  Counts.For(*BridgeFile, BridgeFile->Filter, FilterLists, Measure).CountPage(FilterLists, CurrentPage);
  CountsPending = false;
  if (refill) FillGrid(FillReportGrid(FilterLists, CurrentPage, Shape()));
  Grid->AutoSizeColumns({});
  StyleTabs();
}

void TFilterReport::TabClick(QTabBar* tabs, int index) {
  // Qt passes -1 for a click on the bar beside the tabs, which would otherwise be taken for a
  // page.
  if (index < 0) return;
  CurrentPage = GetFilterTab(tabs, index);
  RecalculateBtnClick();
}

void TFilterReport::FillGrid(const std::vector<TReportRow>& rows) {
  // The title row and at least one line below it remain, even with nothing to show.
  Grid->SetRowCount(std::max(int(rows.size()) + 1, 2));
  const std::string totals = Msg("sb_totals", "Totals");
  for (size_t i = 0; i < rows.size(); ++i) {
    // A copy, so the padding stays out of the caller's rows.
    TReportRow row = rows[i];
    // The underline above "Totals" spans the wider numbers below it.
    if (i + 1 < rows.size() && rows[i + 1][NameCol] == totals && !row[NameCol].empty()) {
      // With 1234 deals CountPad is five blanks, so the three cells get five, six and seven in
      // front. The blanks are underlined with the numbers.
      row[DealsCol] = CountPad + row[DealsCol];
      row[TotalCol] = CountPad + " " + row[TotalCol];
      row[AverageCol] = CountPad + "  " + row[AverageCol];
    }
    for (int col = 0; col < 6; ++col) Grid->SetCells(col, int(i) + 1, row[size_t(col)]);
  }
  if (IsNamePage(CurrentPage)) {  // sorted by count, largest first
    // The rows arrive in this order and nothing is sorted here; the grid's sort state and the
    // green title are only made to agree with it.
    Grid->FormatOptions.LastSortedCol = DealsCol;
    Grid->Descending = 1;
    SortedCol = DealsCol;
    SortTitleColor = Green;
  }
}

void TFilterReport::GridGetCellFormat(int col, int row, TFormatOptions& format) const {
  if (row == 0) {
    format.Font = BoldTextFont(MappedFont("Tahoma", false));
    format.Font.setPointSizeF(Grid->font().pointSizeF());
    format.CellColor = TableColorOf(Options.BackgroundColor);
    format.FontColor = col == SortedCol ? SortTitleColor : White;
    format.HAlign = 2;
    return;
  }
  format.CellColor = PanelColor;
  format.FontColor = TextColorOn(PanelColor);
  if (IsCheckCol(col)) {
    // Rows without a name are spacers: they get no box, and GridMouseUp ignores them by the same
    // test.
    if (!Grid->Cells(NameCol, row).empty()) format.FormatKind = fkPicture;
    format.HAlign = 2;
    return;
  }
  format.HAlign = col == NameCol ? 4 : 3;
  // Same condition as the padding in FillGrid, so the row that was widened is the one underlined.
  if (row + 1 < Grid->RowCount() && Grid->Cells(NameCol, row + 1) == Msg("sb_totals", "Totals") &&
      !Grid->Cells(NameCol, row).empty())
    format.Font.setUnderline(true);
}

// Toggles the option behind a check cell, for a click as well as for Space. The grid stores no
// link from a row to its option, so the option is worked out from the row number or, on name
// pages, from the name.
void TFilterReport::GridMouseUp(int col, int row) {
  // Set ahead of the checks, so a tick that is not counted at once is remembered for
  // ScoreboardBtnClick. Recalculating resets it.
  CountsPending = true;
  if (!IsCheckCol(col) || row < 1 || row >= Grid->RowCount() || Grid->Cells(NameCol, row).empty()) return;
  // Each criterion covers its options' rows and the empty row after them.
  int first = 1;
  tFilterCode code = PageFirstCode(CurrentPage);
  for (; code <= LastCodeOfPage(CurrentPage); code = tFilterCode(code + 1)) {
    const int options = int(FilterLists[code].size());
    if (row < first + options) break;
    first += options + 1;
  }
  // Past the page's last criterion there is no option to tick.
  if (code > LastCodeOfPage(CurrentPage)) return;
  std::vector<TFilterRec>& list = FilterLists[code];
  auto option = list.begin() + (row - first);
  if (IsNamePage(CurrentPage))  // the rows are sorted
    option = std::find_if(list.begin(), list.end(),
                          [&](const TFilterRec& o) { return o.Name == Grid->Cells(NameCol, row); });
  if (option == list.end()) return;
  // A reference into FilterLists, so the toggle is at once what BuildWhereClause will read.
  bool& flag = col == IncludeCol ? option->Include : option->Exclude;
  flag = !flag;
  if (flag) (col == IncludeCol ? option->Exclude : option->Include) = false;
  if (IsNamePage(CurrentPage)) {
    // Name pages are updated in place: a recount would refill the grid and lose the order the user
    // sorted it into. The counts stay pending, and ApplyFilter builds its clause afresh, so the
    // tick is not lost.
    Grid->SetCells(IncludeCol, row, option->Include ? "1" : "0");
    Grid->SetCells(ExcludeCol, row, option->Exclude ? "1" : "0");
    Grid->viewport()->update();
    return;
  }
  // Shape passes this value on to the labels and rows, so it has to be renewed before the
  // recalculation below.
  OnlyShow = GetOnlyShow();
  // Whoever declares, bids or doubles, the deal was not passed out.
  if (option->Include && (code == tfcDeclarer || code == tfcPGS || code == tfcMade || code == tfcDbl)) {
    // Runs only on ticking Include; taking that tick away later leaves this exclusion standing.
    FilterLists[tfcWho][2].Exclude = true;
    FilterLists[tfcWho][2].Include = false;
  }
  RecalculateBtnClick();
}

void TFilterReport::GridHeaderClick(int col) {
  // Comes before the page test, so a click on a page that cannot be sorted still leaves all titles
  // white.
  WhiteTitles();
  if (!IsNamePage(CurrentPage) || col < NameCol || col > AverageCol) return;
  // Indexed by col - NameCol, so the entries have to follow the order of the columns from NameCol
  // to AverageCol.
  static constexpr int Kinds[] = {1, 8, 8, 4};  // text, integers, integers, real numbers
  Grid->CompareKind = Kinds[col - NameCol];
  Grid->SortColumn(col);
  SortedCol = col;
  // Read after SortColumn, so the colour shows the direction now in force: green for descending,
  // red for ascending.
  SortTitleColor = Grid->Descending == 1 ? Green : Red;
  Grid->FormatOptions.SortCol = col;
  Grid->viewport()->update();
}

void TFilterReport::ChooseScoring(QAction* item) {
  item->setChecked(true);
  Measure = item->data().toInt();
  RecalculateBtnClick();
}

void TFilterReport::PointClick(QAction* item) {
  const int method = item->data().toInt();
  // The table is rebuilt only for a real change of method. An EvalMethod of 0 counts as 1, so
  // choosing total points then does no work.
  if (PointMethod(EvalMethod) != method) {
    // The method is stored here and in the file before BuildPlayerTable runs, since it is not
    // passed to that call.
    EvalMethod = method;
    BridgeFile->SetDataValue("0", "PtType", IntToStr(method));
    // Two thirds of the window's width, centred: in a window 900 wide the bar starts at 150 and is
    // 600 long.
    PBar->setGeometry(width() / 6, (height() - PBar->height()) / 2, width() * 4 / 6, Scaled(22));
    PBar->raise();
    GaugeProgressSink gauge(PBar, nullptr);
    Counts.Forget();
    SequenceMarks.Forget();
    BuildPlayerTable(*BridgeFile, gauge);
    ShowImportReport(BridgeFile->TakeTablesReport());
    PBar->hide();
    // Choosing another method sets the filter lists up anew and resets OnlyShow; choosing the
    // present one leaves both alone.
    SetupStorage();
  }
  item->setChecked(true);
  const std::string hcp = HCP->text().toStdString(), chosen = item->text().toStdString();
  // Starts from FilterTabText each time and not from the names in use: once "HCP" had been
  // replaced by "K-R", a second replacement would find no "HCP" left.
  for (tFilterPage page : {tfpHCP, tfpHCPr, tfpDecHCP}) FilterTabNames[page] = ReplaceAll(FilterTabText(page), hcp, chosen);
  SetupTabs();
  RecalculateBtnClick();
}

void TFilterReport::AuctionFilterClick() {
  Auctions.exec();
  // Done however the sequence window was closed; ApplySelection then goes by the SequenceList that
  // is in force.
  RecalculateBtnClick();
}

void TFilterReport::HelpBtnClick() { ShowHelpTopic(ProgramDir + "VortanixHelp.chm", 2000); }

void TFilterReport::CopyCSVBtnClick() {
  std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
  dialog->Save = true;
  dialog->Filter = "CSV File|*.csv";
  dialog->DefaultExt = "csv";
  dialog->FileName = WithoutExtension(BridgeFile->FileName) + ".csv";
  const std::string fileName = ChooseFileToWrite(*dialog);
  // An empty name means no file was chosen, and nothing is written.
  if (fileName.empty()) return;
  {
    TWaitCursor hourglass;
    // Uses the same filter, lists and measure as the counting for the grid.
    SaveFilterReport(fileName, FilterReportLines(Counts.For(*BridgeFile, BridgeFile->Filter, FilterLists, Measure),
                                                 FilterLists, Shape(), FilterTabNames, CurrentPage));
  }
  RecalculateBtnClick();
}

void TFilterReport::ClearPageBtnClick() {
  ClearPage(CurrentPage);
  // The scoring options may have been among those just cleared, so the value is worked out again
  // from what is left.
  OnlyShow = GetOnlyShow();
  RecalculateBtnClick();
}

void TFilterReport::ResetAllBtnClick() {
  for (int page = 0; page < FilterPageCount; ++page) ClearPage(tFilterPage(page));
  OnlyShow = 0;
  // Asked only when there are sequences. On a no they stay in force, although the ticks on all
  // pages are gone.
  if (!SequenceList.empty() && AskYesNo(Msg("sb_removebids", "Remove bidding sequences from filter?")))
    SequenceList.clear();
  RecalculateBtnClick();
}

void TFilterReport::ScoreboardBtnClick() {
  // Ticks on name pages are not counted when made, so the counts are caught up before leaving.
  if (CountsPending) RecalculateBtnClick();
  NextForm = 0;
  done(mrOK);
  if (isVisible()) NextForm = 3;  // the filter selected nothing: the window stays
}

// OK with deals closes the window; OK without deals leaves it open. If applying the filter fails,
// ran is false and the saved filter is put back before closing. Cancel goes through ApplyFilter
// once, and the result test keeps it from being repeated. A window that is no longer visible skips
// all this and just closes.
void TFilterReport::done(int result) {
  if (isVisible() && BridgeFile) {
    bool selected = false;
    const bool ran = RunCommand([&] { selected = ApplyFilter(result); });
    // Only OK keeps the window when its selection finds no deal, for the player to change it; any
    // other way out, and any failure, closes it on the selection it had before.
    if (ran && !selected && result == mrOK) return;
    if (!selected && result != mrCancel) RunCommand([&] { ApplyFilter(mrCancel); });
  }
  TDialogFrame::done(result);
}

// Returns whether the selection now on BridgeFile has a deal. With mrCancel the ticks are ignored
// and SavedFilter is used, but the same check and the same message apply.
bool TFilterReport::ApplyFilter(int result) {
  TWaitCursor hourglass;
  // Remembered on cancel too, so the next FormShow opens on this page.
  FilterPage = CurrentPage;
  if (result != mrCancel) {
    // A partner ticked since the last counts is in the selection too.
    WhereClause = BuildWhereClause(FilterLists);
    ApplySelection(WhereClause);
  } else {
    BridgeFile->Filter = SavedFilter;
  }
  if (BridgeFile->HasDeals(BridgeFile->Filter)) {
    // Only the selection's statement and its first row: the window shown next reads the list
    // again with its own columns, and an export steps through the statement's rows.
    BridgeFile->OpenDeals(BridgeFile->DealList, "ID, Deal", BridgeFile->Filter, BridgeFile->OrderBy, 1);
    return true;
  }
  ShowMessage(SequenceList.empty() ? Msg("sbnullset", "No deals in this data set.")
                                   : Msg("snotice", "Notice") + " ... " + Msg("sb_bidseq", "Bidding Sequences") +
                                         "  " + IntToStr(int(SequenceList.size())));
  WhereClause.clear();
  return false;
}

bool TFilterReport::eventFilter(QObject* watched, QEvent* event) {
  return GuardedAnswer(true, [&] {
    // The release is acted on but not swallowed; it goes on to the base class below, unlike Space.
    if (watched == Grid->viewport() && event->type() == QEvent::MouseButtonRelease) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      int col, row;
      if (mouse->button() == Qt::LeftButton &&
          Grid->MouseToCell(int(mouse->position().x()), int(mouse->position().y()), col, row))
        GridMouseUp(col, row);
    } else if (watched == Grid && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
      // Space works on the grid's current cell and relies on GridMouseUp to ignore cells without a
      // box.
      GridMouseUp(Grid->Col(), Grid->Row());
      return true;
    } else if (watched == Grid && event->type() == QEvent::Enter) {
      // Chosen anew whenever the pointer enters the grid. Declarer Advantage takes precedence, so
      // on a name page the sorting hint appears only with another measure; an empty text shows no
      // hint.
      const std::string hint = Measure == 2                ? Msg("sb_decadv", "Declarer advantage = Tricks won by actual declarer less tricks won by DD declarer")
                               : IsNamePage(CurrentPage) ? Msg("sb_clickcol", "Click column title to sort")
                                                         : std::string();
      Grid->setToolTip(QString::fromStdString(hint));
    }
    return TDialogFrame::eventFilter(watched, event);
  });
}
