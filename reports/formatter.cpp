/*
 * Lays out deals of the open bridge file as a sheet, shows it in a window, and prints it or writes
 * it to a spreadsheet file. The filling starts from a copy of the file's current deal record, and
 * paging refills the same Sheet from another start ID. Screen and printer share one layout
 * routine, which takes the text widths as an argument, so the printer gets a sheet of its own
 * while the file export writes the one on screen. CaptionWords must be split from its label before
 * the first filling, since each layout receives it.
 */
#include "reports/formatter.h"

#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/text_utils.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "database/formatter/sheet_files.h"
#include "display/command_slot.h"
#include "display/file_dialogs.h"
#include "display/grid_printing.h"
#include "display/desktop_services.h"
#include "display/menu_commands.h"
#include "display/wait_cursor.h"
#include "display/window_captions.h"
#include "display/window_placement.h"
#include "reports/formatter_options.h"
#include "reports/formatter_painter.h"
#include "reports/formatter_sheet_view.h"

int PrintDealCount = 1;
TPrintForm* PrintForm = nullptr;

// Initialising this constant is what registers the reset; its value is not read here, hence
// maybe_unused.
[[maybe_unused]] const bool printDealCountJoined = JoinProgramReset([] { PrintDealCount = 1; });

TPrintForm::TPrintForm(QWidget* owner) : TDialogFrame({.Rect = &TOption::PrintDealsRect}, owner) {
  setObjectName("PrintForm");
  Caption(this, "Bridge Formatter");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  MainMenu1 = NewMenuBar(this, layout, "MainMenu1");
  OptionsItem = NewCommand(MainMenu1, "Options", "Options", {}, this, &TPrintForm::OptionsClick);
  CopyToXLS = NewCommand(MainMenu1, "CopyToXLS", "Copy to spreadsheet", {}, this, &TPrintForm::CopytoXLSClick);
  Prior25 = NewCommand(MainMenu1, "Prior25", "Prior 25", {}, this, &TPrintForm::Prior25Click);
  Next25 = NewCommand(MainMenu1, "Next25", "Next 25", {}, this, &TPrintForm::Next25Click);
  Print = NewCommand(MainMenu1, "Print", "Print", {}, this, &TPrintForm::PrintClick);
  for (QAction* item : {OptionsItem, CopyToXLS, Prior25, Next25, Print}) {
    const std::string english = item->text().toStdString();
    item->setText(QString::fromStdString(CaptionText("TPrintForm", item->objectName().toStdString(), english)));
  }
  // Both stay off until a layout reports whether there are deals before or after the sheet.
  Prior25->setEnabled(false);
  Next25->setEnabled(false);

  Grid = new TSheetView(Sheet, this);
  layout->addWidget(Grid);
  LabelPanel = new QWidget(this);
  LabelPanel->setObjectName("LabelPanel");
  // The labels on this hidden panel only hold texts: Labels reads them into the sheet's headings,
  // and FormShow splits DDT's into words.
  LabelPanel->hide();
  LabBoard = NewControl<QLabel>("LabBoard", "Board", LabelPanel);
  LabDealer = NewControl<QLabel>("LabDealer", "Dealer", LabelPanel);
  LabVul = NewControl<QLabel>("LabVul", "Vul", LabelPanel);
  LabMPs = NewControl<QLabel>("LabMPs", "MPs", LabelPanel);
  LabIMPs = NewControl<QLabel>("LabIMPs", "IMPs", LabelPanel);
  LabResult = NewControl<QLabel>("LabResult", "Result", LabelPanel);
  LabScore = NewControl<QLabel>("LabScore", "NS Score", LabelPanel);
  LabPar = NewControl<QLabel>("LabPar", "Par", LabelPanel);
  LabParScore = NewControl<QLabel>("LabParScore", "NS Par Score", LabelPanel);
  DDT = NewControl<QLabel>("DDT", "Double Dummy Tricks", LabelPanel);
}

TSheetLabels TPrintForm::Labels(const TSheetTextWidth& width, int pageWidth) const {
  auto text = [](const QLabel* l) { return l->text().toStdString(); };
  // Filled by position, so the order here must follow the fields of TSheetLabels.
  return {text(LabBoard), text(LabDealer), text(LabVul),      text(LabMPs), text(LabIMPs),    text(LabResult),
          text(LabScore), text(LabPar),    text(LabParScore), CaptionWords, width,            pageWidth};
}

// Writes only to the sheet and record passed in, so printing can lay out copies without disturbing
// the screen. BridgeFile must be open, as it is dereferenced here.
TSheetLayout TPrintForm::LayOut(TSheet& sheet, TFillRecord& record, const TSheetTextWidth& width,
                                int pageWidth) const {
  TSheetLayout layout =
      ::FillTheseHands(sheet, *BridgeFile, SheetStartID, PrintDealCount, record, Labels(width, pageWidth));
  // With several deals the sheet is cut to the layout's EndRow; a single deal keeps the row count
  // it was given.
  if (PrintDealCount != 1) sheet.SetRowCount(layout.EndRow);
  return layout;
}

void TPrintForm::FormShow() {
  Grid->SetFixedColor(PanelColorOf(Options.BackgroundColor));
  CaptionWords = SplitToList(' ', DDT->text().toStdString());
  FillFirst();
}

void TPrintForm::FillFirst() {
  if (!BridgeFile) return;
  Record = BridgeFile->DealRec;
  // An ID that is not a number counts as 0.
  OpeningID = StrToIntDef(Record.ID, 0);
  FillTheseHands(OpeningID);
}

void TPrintForm::FillTheseHands(long long StartID) {
  if (!BridgeFile) return;
  TWaitCursor hourglass;
  // Stored before the layout, which reads its start from this member; the paging commands also
  // step from it.
  SheetStartID = StartID;
  Layout = LayOut(Sheet, Record, SheetTextWidth(Grid->viewport(), {}));
  setWindowTitle(QString::fromStdString(Layout.Caption));
  Next25->setEnabled(Layout.Next);
  Prior25->setEnabled(Layout.Prior);
  Grid->SheetChanged();
  Grid->ShowRow(0);
}

// The step is 25 IDs whatever PrintDealCount is, and never goes below 1: from 20 it gives 1, not
// -5.
void TPrintForm::Prior25Click() { FillTheseHands(std::max(SheetStartID - 25, 1LL)); }

void TPrintForm::Next25Click() { FillTheseHands(SheetStartID + 25); }

void TPrintForm::PrintClick() {
  QPrinter& printer = Printer();
  const TProposedPrintFile proposed(printer, ProposedPrintFile(".pdf"));
  printer.setPageOrientation(QPageLayout::Portrait);  // the screen print leaves it in landscape
  // Without a confirmation hook nothing is printed, just as when the user declines.
  if (!ConfirmPrinting || !ConfirmPrinting(printer, this)) return;
  TWaitCursor hourglass;
  // The sheet on screen again, its notes wrapped at the printer's widths within the page.
  const bool printed = PrintIntoFile(printer, [&] {
    return PrintWorksheetGrid(printer, Record.Event, [this](const TSheetTextWidth& width, int pageWidth) {
             TSheet sheet;
             // The layout may change the record it fills from, so it gets a copy and Record stays
             // as the screen left it.
             TFillRecord record = Record;
             LayOut(sheet, record, width, pageWidth);
             return sheet;
           }) > 0;
  });
  if (!printed) ShowPrintFailure(printer);
}

void TPrintForm::CopytoXLSClick() {
  std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
  dialog->Save = true;
  dialog->Filter = "Open Office Calc|*.ods|Excel File|*.xls";
  dialog->InitialDir = InitDir;
  dialog->DefaultExt = ".xls";
  // The name alone: the dialog opens in InitDir, not in the file's own folder.
  if (BridgeFile) dialog->FileName = ExtractFileName(WithoutExtension(BridgeFile->FileName)) + ".xls";
  const std::string name = ChooseFileToWrite(*dialog);
  if (name.empty()) return;
  try {
    WriteSheetFile(Sheet, name);
  } catch (const std::exception& error) {
    ShowMessage(Msg("sb_errorraised", "Error raised, with message : ") + error.what());
    return;
  }
  ShowMessage(ReplaceAll(Msg("sb_pbn", "PBN file written"), "PBN", UpperAscii(LowerExtension(name))) + "\n" + name);
}

void TPrintForm::OptionsClick() {
  PrintOptionsUnit::TPrintOptions dialog(this);
  PrintOptions = &dialog;
  const int result = dialog.exec();
  PrintOptions = nullptr;
  // Starts again at the deal the window opened with, not at the page reached by Prior or Next.
  if (result == mrOK) FillTheseHands(OpeningID);
}

void TPrintForm::showEvent(QShowEvent* event) {
  TDialogFrame::showEvent(event);
  // A stored rectangle narrower than a sheet widens to show one, as far as the work area allows,
  // and the frame's drag goes no narrower: the window comes back at the width the player leaves.
  const int wanted = width() - Grid->width() + Grid->WidthForSheet();
  if (width() < wanted) {
    resize(wanted, height());
    KeepOnWorkArea(this);
  }
  // Taken after the fitting to the work area, so the minimum never exceeds the width the window
  // really has.
  setMinimumWidth(std::min(wanted, width()));
}

void TPrintForm::mouseReleaseEvent(QMouseEvent* event) {
  RunCommand([&] {
    if (event->button() == Qt::LeftButton) OptionsClick();
  });
}
