#include "reports/formatter.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QVBoxLayout>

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
#include "display/wait_cursor.h"
#include "display/window_captions.h"
#include "reports/formatter_options.h"
#include "reports/formatter_painter.h"
#include "reports/formatter_sheet_view.h"

int PrintDealCount = 1;
TPrintForm* PrintForm = nullptr;

[[maybe_unused]] const bool printDealCountJoined = JoinProgramReset([] { PrintDealCount = 1; });

TPrintForm::TPrintForm(QWidget* owner) : TDialogFrame({.Rect = &TOption::PrintDealsRect}, owner) {
  setObjectName("PrintForm");
  Caption(this, "Bridge Formatter");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  MainMenu1 = new QMenuBar(this);
  MainMenu1->setObjectName("MainMenu1");
  layout->setMenuBar(MainMenu1);
  auto item = [this](const char* name, const char* caption, void (TPrintForm::*handler)()) {
    QAction* action = MainMenu1->addAction(caption);
    action->setObjectName(name);
    action->setText(QString::fromStdString(CaptionText("TPrintForm", name, caption)));
    connect(action, &QAction::triggered, this, Guarded(this, handler));
    return action;
  };
  OptionsItem = item("Options", "Options", &TPrintForm::OptionsClick);
  CopyToXLS = item("CopyToXLS", "Copy to spreadsheet", &TPrintForm::CopytoXLSClick);
  Prior25 = item("Prior25", "Prior 25", &TPrintForm::Prior25Click);
  Next25 = item("Next25", "Next 25", &TPrintForm::Next25Click);
  Print = item("Print", "Print", &TPrintForm::PrintClick);
  Prior25->setEnabled(false);
  Next25->setEnabled(false);

  Grid = new TSheetView(Sheet, this);
  layout->addWidget(Grid);
  LabelPanel = new QWidget(this);
  LabelPanel->setObjectName("LabelPanel");
  LabelPanel->hide();
  auto label = [this](const char* name, const char* caption) {
    auto* l = new QLabel(caption, LabelPanel);
    l->setObjectName(name);
    Caption(l, caption);
    return l;
  };
  LabBoard = label("LabBoard", "Board");
  LabDealer = label("LabDealer", "Dealer");
  LabVul = label("LabVul", "Vul");
  LabMPs = label("LabMPs", "MPs");
  LabIMPs = label("LabIMPs", "IMPs");
  LabResult = label("LabResult", "Result");
  LabScore = label("LabScore", "NS Score");
  LabPar = label("LabPar", "Par");
  LabParScore = label("LabParScore", "NS Par Score");
  DDT = label("DDT", "Double Dummy Tricks");
}

TSheetLabels TPrintForm::Labels() const {
  auto text = [](const QLabel* l) { return l->text().toStdString(); };
  return {text(LabBoard),  text(LabDealer), text(LabVul),        text(LabMPs),
          text(LabIMPs),   text(LabResult), text(LabScore),      text(LabPar),
          text(LabParScore), CaptionWords,  [](const std::string& line, const TSheetFont& font) {
            return QFontMetrics(SheetQFont(font, 1)).horizontalAdvance(QString::fromStdString(line));
          }};
}

void TPrintForm::FormShow() {
  Grid->SetFixedColor(PanelColorOf(Options.BackgroundColor));
  CaptionWords = SplitToList(' ', DDT->text().toStdString());
  FillFirst();
}

void TPrintForm::FillFirst() {
  if (!BridgeFile) return;
  Record = BridgeFile->DealRec;
  OpeningID = StrToIntDef(Record.ID, 0);
  FillTheseHands(OpeningID);
}

void TPrintForm::FillTheseHands(long long StartID) {
  if (!BridgeFile) return;
  TWaitCursor hourglass;
  SheetStartID = StartID;
  Layout = ::FillTheseHands(Sheet, *BridgeFile, StartID, PrintDealCount, Record, Labels());
  setWindowTitle(QString::fromStdString(Layout.Caption));
  Next25->setEnabled(Layout.Next);
  Prior25->setEnabled(Layout.Prior);
  if (PrintDealCount != 1) Sheet.SetRowCount(Layout.EndRow);
  Grid->SheetChanged();
  Grid->ShowRow(0);
}

void TPrintForm::Prior25Click() { FillTheseHands(std::max(SheetStartID - 25, 1LL)); }

void TPrintForm::Next25Click() { FillTheseHands(SheetStartID + 25); }

void TPrintForm::PrintClick() {
  QPrinter& printer = Printer();
  printer.setDocName(windowTitle());
  printer.setPageOrientation(QPageLayout::Portrait);  // the screen print leaves it in landscape
  if (!ConfirmPrinting || !ConfirmPrinting(printer, this)) return;
  TWaitCursor hourglass;
  PrintWorksheetGrid(Sheet, printer, Record.Event);
}

void TPrintForm::CopytoXLSClick() {
  std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
  dialog->Save = true;
  dialog->Filter = "Open Office Calc|*.ods|Excel File|*.xls";
  dialog->InitialDir = InitDir;
  dialog->DefaultExt = ".xls";
  // The name alone: the dialog opens in InitDir, not in the file's own folder.
  if (BridgeFile) dialog->FileName = ExtractFileName(WithoutExtension(BridgeFile->FileName)) + ".xls";
  if (!dialog->Execute()) return;
  const std::string name = dialog->FileName;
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
  if (result == mrOK) FillTheseHands(OpeningID);
}

void TPrintForm::mouseReleaseEvent(QMouseEvent* event) {
  RunCommand([&] {
    if (event->button() == Qt::LeftButton) OptionsClick();
  });
}
