/*
 * Shows the program's name, version, years and credits above a two-column grid of languages and
 * translators, and sizes the box to those texts. The constructor builds the controls once;
 * FormShow fills them and sets the grid's column widths. ZoomControls derives the width and height
 * of the box from the grid, so it needs the rows and widths FormShow left. FormResize applies a
 * pending zoom and then puts the box at its owner's top right corner.
 */
#include "mainwindow/dialogs/about_box.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/messages.h"
#include "core/options.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/seats.h"
#include "core/theme_colors.h"
#include "display/bridge_cell.h"
#include "display/bridge_grid.h"
#include "display/command_slot.h"
#include "display/window_placement.h"

// Every entry is "?", which FormShow takes as no credit and gives no row.
const std::array<std::string, LanguageCount> TranslatorCredits = [] {
  std::array<std::string, LanguageCount> credits;
  credits.fill("?");
  return credits;
}();

const std::string YearsText = "2006-2025";

TAboutBox::TAboutBox(QWidget* parent) : TDialogFrame({.Zoom = &TOption::ZoomAbout, .FormColored = true}, parent) {
  setObjectName("AboutBox");
  Caption(this, "About Vortanix");
  auto* layout = new QVBoxLayout(this);
  ProductName = NewControl<QLabel>("ProductName", nullptr, this);
  ProductName->setText("Vortanix");
  QFont big = ProductName->font();
  // Scales the label's own default, so 10 points become 16.
  big.setPointSizeF(big.pointSizeF() * 1.6);
  big.setBold(true);
  ProductName->setFont(big);
  VersionNumber = NewControl<QLabel>("VersionNumber", nullptr, this);
  Years = NewControl<QLabel>("Years", nullptr, this);
  ProgramCredit = NewControl<QLabel>("ProgramCredit", "Program by Corvane", this);
  SolverCredit = NewControl<QLabel>("SolverCredit", "Double-dummy solver by Bo Haglund and Soren Hein", this);
  TransBy = NewControl<QLabel>("TransBy", "Translations by", this);
  // Its text serves as the heading of the grid's second column, so the label itself stays hidden
  // and outside the layout.
  TransBy->hide();
  for (QLabel* l : {ProductName, VersionNumber, Years, ProgramCredit, SolverCredit, TransBy})
    l->setAlignment(Qt::AlignHCenter);
  Trans = new TBridgeGrid(this);
  Trans->setObjectName("Trans");
  Trans->SetColCount(2);
  Trans->SetRowCount(1);
  Trans->SetFixedRows(1);
  Trans->SetFixedCols(0);
  Trans->SetScrollBars(ssNone);
  Trans->OnGetCellFormat = [this](TBridgeGrid* grid, int col, int row, TFormatOptions& format) {
    TransGetCellFormat(grid, col, row, format);
  };
  FromBCBtn = NewControl<QPushButton>("FromBCBtn", "from Corvane", this);
  connect(FromBCBtn, &QPushButton::clicked, this, Guarded(this, &TAboutBox::MateClick));
  for (QWidget* w : std::initializer_list<QWidget*>{ProductName, VersionNumber, Years, ProgramCredit, SolverCredit})
    layout->addWidget(w);
  layout->addWidget(Trans, 0, Qt::AlignHCenter);
  layout->addWidget(FromBCBtn, 0, Qt::AlignHCenter);
  // Height to spare stays below the button: the grid keeps its place, so FormResize, which
  // measures from it, gives the same height at every resize.
  layout->addStretch();
}

void TAboutBox::FormShow() {
  // Drops the rows of an earlier showing, since the loop below appends.
  Trans->SetRowCount(1);
  Trans->SetCells(0, 0, Msg("s_language", "Language"));
  Trans->SetCells(1, 0, TransBy->text().toStdString());
  Years->setText(QString::fromStdString(YearsText));
  const QFontMetrics metrics(Trans->font());
  QFont bold = Trans->font();
  bold.setBold(true);
  const QFontMetrics header(bold);  // the header row is bold
  int widestName = header.horizontalAdvance(QString::fromStdString(Msg("s_language", "Language")));
  int widestCredit = header.horizontalAdvance(TransBy->text());
  for (TLang lang = 0; lang < LanguageCount; ++lang) {
    if (TranslatorCredits[lang] == "?") continue;
    const int row = Trans->RowCount();
    Trans->SetRowCount(row + 1);
    Trans->SetCells(0, row, LanguageNames[lang]);
    Trans->SetCells(1, row, TranslatorCredits[lang]);
    if (lang == LanguageNo) Trans->SetRow(row);
    widestName = std::max(widestName, metrics.horizontalAdvance(QString::fromStdString(LanguageNames[lang])));
    widestCredit = std::max(widestCredit, metrics.horizontalAdvance(QString::fromStdString(TranslatorCredits[lang])));
  }
  // A widest name of 70 px gives 82, raised to 90; one of 85 gives 97.
  Trans->SetColWidths(0, std::max(widestName + 12, 90));
  Trans->SetColWidths(1, widestCredit + 12);
  VersionNumber->setText(QString::fromStdString(Msg("s_version", "Version") + " " + ProgramVersion));
  Trans->Color = GridColor;
  Trans->FixedColor = PanelColor;
  Trans->setFixedWidth(Trans->ColWidths(0) + Trans->ColWidths(1) + 2 * Trans->frameWidth() + 2);
}

// The grid has no scroll bars, so it is made high enough for all its rows: three of 24 px with a 1
// px frame need 3 * 24 + 2 + 2 = 76.
void TAboutBox::ZoomControls() {
  Trans->setFixedHeight(Trans->RowCount() * Trans->DefaultRowHeight() + 2 * Trans->frameWidth() + 2);
  // the last step's size no longer holds: the box takes the size its texts need at this step
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // Brings the size hint up to date before the width is taken from it; the second activate, after
  // the width is fixed, puts the grid where the height below is measured from.
  layout()->activate();
  setFixedWidth(std::max(80 + Trans->ColWidths(0) + Trans->ColWidths(1), sizeHint().width()));
  adjustSize();
  layout()->activate();
  // never below its layout's least, whose margins grow with the step past the 20 px below the button
  setFixedHeight(std::max(Trans->y() + Trans->height() + FromBCBtn->height() + 20 + layout()->spacing(),
                          layout()->totalMinimumSize().height()));
}

void TAboutBox::FormResize() {
  // Comes first because it may change width() and height(), from which the place is worked out.
  ApplyPendingZoom();
  if (QWidget* owner = parentWidget()) {
    // its frame at the owner's top right corner, placed by its client as every window is
    const QRect main = owner->frameGeometry();
    const TFrameMargins frame = FrameMarginsOf(this);
    // QRect::right() is the last pixel inside, hence the 1: an owner at 100 and 800 wide, with a
    // right frame of 8 and a box of 300, gives 899 + 1 - 8 - 300 = 592.
    const int left = main.right() + 1 - frame.Right - width();
    PlaceOnWorkArea(this, QRect(left, main.top() + frame.Top, width(), height()));
  }
}

// FormShow measures the header in bold and the other rows in the plain font; its column widths fit
// only while this agrees.
void TAboutBox::TransGetCellFormat(TBridgeGrid*, int, int row, TFormatOptions& format) {
  format.Font.setBold(row == 0);
}

void TAboutBox::MateClick() {
  OpenMakerPage("/index.html");
}
