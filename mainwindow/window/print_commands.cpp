// The commands that hand the deal, the file or the window to others: copying the deal as text,
// printing the window to a PDF file, saving deals, the help pages and documents, the about box.
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "display/bc_button.h"
#include "display/bridge_grid.h"
#include "display/command_slot.h"
#include "display/deal_text.h"
#include "display/desktop_services.h"
#include "display/file_dialogs.h"
#include "display/grid_printing.h"
#include "display/import_messages.h"
#include "display/menu_commands.h"
#include "display/wait_cursor.h"
#include "display/window_captions.h"
#include "mainwindow/dialogs/about_box.h"
#include "mainwindow/panels/auction_grid.h"
#include "mainwindow/window/table_hands.h"
#include "mainwindow/window/vortanix_window.h"
#include "reports/formatter.h"

namespace {

// Qt's own PDF output has no printer name; it makes a PDF file all the same.
bool IsPdfPrinter(const QPrinter& printer) {
  // The name match is case-sensitive: "Microsoft Print to PDF" passes, while a printer named "pdf
  // writer" would not.
  return printer.outputFormat() == QPrinter::PdfFormat || printer.printerName().contains("PDF");
}

// The solver library's documents lie in the program's folder.
void OpenSolverDocument(const std::string& name) {
  // The name is appended as it stands, so ProgramDir has to end in a path separator.
  const std::string path = ProgramDir + name;
  if (!FileExists(path)) {
    ShowMessage(Msg("sb_nodocument", "This document is not in the program's folder:") + "\n" + path);
    return;
  }
  OpenDocument(path);
}

// The deal formatter of that many deals, modal.
void ShowFormatter(QWidget* owner, int dealCount) {
  // Set before the form is constructed, so the count is in place from the form's first line on.
  PrintDealCount = dealCount;
  TPrintForm form(owner);
  // PrintForm points to a local object and is valid only while exec runs; it goes back to null
  // before the form is destroyed, so no dangling pointer is left behind.
  PrintForm = &form;
  form.exec();
  PrintForm = nullptr;
}

}  // namespace

// Commands that depend on a deal to save go into SaveCommands, which EnableSaveCommands switches
// as one group. The two deal-printing commands stay outside it, in members of their own, and start
// disabled. Print1 is in neither set, so nothing here turns it off.
void TVortanix::CreatePrintCommands(QMenu* file) {
  file->addSeparator();
  QAction* copyDeal = NewCommand(file, "Copydealtoclipboard1", "Copy deal to clipboard", {}, this,
                                 &TVortanix::Copydealtoclipboard1Click);
  Caption(copyDeal, "Copydealtoclipboard1", "Copy deal to clipboard");
  SaveCommands.push_back(copyDeal);
  QAction* print = NewCommand(file, "Print1", "Print Screen to PDF", {}, this, &TVortanix::Print1Click);
  Caption(print, "Print1", "Print Screen to PDF");
  PrintThisDeal = NewCommand(file, "PrintThisDeal", "Print this deal", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P),
                             this, &TVortanix::PrintThisDealClick);
  Caption(PrintThisDeal, "PrintThisDeal", "Print this deal");
  PrintManyHands1 = NewCommand(file, "PrintManyHands1", "Print Deals", QKeySequence(Qt::CTRL | Qt::Key_P), this,
                               &TVortanix::PrintManyHands1Click);
  Caption(PrintManyHands1, "PrintManyHands1", "Print Deals");
  PrintThisDeal->setEnabled(false);  // until a file is open
  PrintManyHands1->setEnabled(false);  // until a deal is shown
  // One submenu per row. Which becomes the last character of its command names, and a Key of 0
  // leaves its items without shortcuts.
  struct TSaveMenu {
    const char* Name;
    const char* Caption;
    char Which;
    Qt::Key Key;
  };
  for (const TSaveMenu& save : {TSaveMenu{"SaveEntireFile", "Save entire file", 'A', Qt::Key_F10},
                                TSaveMenu{"SaveFilteredFile", "Save filtered file", 'F', Qt::Key_F11},
                                TSaveMenu{"SaveDeal", "Save Deal", '1', Qt::Key(0)}}) {
    QMenu* menu = NewMenu(file, save.Name, save.Caption);
    Caption(menu, save.Name, save.Caption);
    const QKeySequence none;
    const bool keyed = save.Key != 0;
    // The row's key is shared by the formats through modifiers: for 'F' with F11, SQL gets F11,
    // PBN gets Shift+F11 and CSV gets Ctrl+F11.
    for (auto [kind, keys] : {std::pair{"SQL", keyed ? QKeySequence(save.Key) : none},
                              std::pair{"PBN", keyed ? QKeySequence(Qt::SHIFT | save.Key) : none},
                              std::pair{"CSV", keyed ? QKeySequence(Qt::CTRL | save.Key) : none}}) {
      // A single deal has no CSV entry, so the three submenus hold 3 + 3 + 2 = 8 items.
      if (save.Which == '1' && std::string(kind) == "CSV") continue;
      // The command name is also the argument of SaveFile, which cuts it after three characters:
      // "PBN" and '1' give "PBN1". A new format therefore needs a three-letter kind. The lambda
      // copies the name, because it outlives this loop pass.
      const QString name = QString(kind) + QChar(save.Which);
      QAction* item = NewCommand(menu, name.toLatin1().constData(), kind, keys, this, [this, name] { SaveFile(name); });
      SaveCommands.push_back(item);
    }
  }
  QAction* altPbn = NewCommand(file, "SaveAltPBN", "Save entire file as PBN for other programs",
                               QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_J), this, &TVortanix::SaveAltPBNClick);
  Caption(altPbn, "SaveAltPBN", "Save entire file as PBN for other programs");
  SaveCommands.push_back(altPbn);
}

void TVortanix::CreateHelpMenu() {
  QMenu* help = NewMenu(menuBar(), "Help1", "Help");
  Caption(help, "Help1", "Help");
  struct THelpCommand {
    const char* Name;
    const char* Caption;
    void (TVortanix::*Handler)();
    QKeySequence Keys;
  };
  for (const THelpCommand& c :
       {THelpCommand{"UserGuide1", "User Guide", &TVortanix::UserGuide1Click, QKeySequence(Qt::CTRL | Qt::Key_H)},
        THelpCommand{"DLLDocumentation", "DLL Documentation", &TVortanix::DLLDocumentationClick, {}},
        THelpCommand{"DLLAlgorithms1", "DLL Algorithms", &TVortanix::DLLAlgorithms1Click, {}},
        THelpCommand{"Reportproblems1", "Report Problems", &TVortanix::Reportproblems1Click, {}},
        THelpCommand{"About", "About Vortanix", &TVortanix::AboutClick, {}}})
    Caption(NewCommand(help, c.Name, c.Caption, c.Keys, this, c.Handler), c.Name, c.Caption);
}

// Also reaches the play-saving entries that CreateSavePlayCommands adds to the same list.
void TVortanix::EnableSaveCommands(bool on) {
  for (QAction* command : SaveCommands) command->setEnabled(on);
}

// Takes the auction from the grid's cells, not from the deal record, so the copied text follows
// the bidding on display. Cells are addressed column first, and a grid without rows passes on an
// empty auction.
void TVortanix::Copydealtoclipboard1Click() {
  TAuctionCells grid;
  for (int row = 0; row < BidGrid->RowCount(); ++row) {
    std::array<std::string, 4> cells;
    for (int col = 0; col < 4; ++col) cells[col] = BidGrid->Cells(col, row);
    grid.push_back(cells);
  }
  QGuiApplication::clipboard()->setText(QString::fromStdString(DealAsText(grid, TableHands->ViewSeat)));
}

void TVortanix::Print1Click() {
  if (!SelectPdfPrinter()) {
    ShowMessage(Msg("sb_nopdfprinter", "\"Microsoft Print to PDF\" or another PDF printer should be installed"));
    return;
  }
  QPrinter& printer = Printer();
  // A named local, so it lives through the confirmation and the printing until the method returns.
  const TProposedPrintFile proposed(printer, ProposedPrintFile(".pdf"));
  printer.setPageOrientation(QPageLayout::Landscape);
  // Without a confirmation handler, or when it declines, the command ends silently.
  if (!ConfirmPrinting || !ConfirmPrinting(printer, this)) return;
  // Tested only after the confirmation, which receives the printer and may leave it set
  // differently from what SelectPdfPrinter found.
  if (!IsPdfPrinter(printer)) {
    ShowMessage(Msg("sb_choosepdf", "Choose a PDF printer like \"Microsoft Print to PDF\""));
    return;
  }
  bool printed = false;
  {
    // The inner block destroys the wait cursor before either message below is shown.
    TWaitCursor hourglass;
    printed = PrintWindowOnPage(this, printer);
  }
  if (printed)
    ShowMessage(Msg("sb_pdfcreated", "PDF Filed created"));
  else
    ShowPrintFailure(printer);
}

void TVortanix::PrintThisDealClick() {
  if (BridgeFile) ShowFormatter(this, 1);
}

void TVortanix::PrintManyHands1Click() {
  if (!BridgeFile) return;
  // A copy of the ID, not a reference, because the record may hold another deal once the formatter
  // has closed.
  const std::string shown = BridgeFile->DealRec.ID;
  ShowFormatter(this, 25);
  // The formatter is modal and runs its own event loop, so the file is tested again before the
  // reference to it is taken.
  if (!BridgeFile) return;
  TBridgeINI& file = *BridgeFile;
  file.DealList.Locate("ID", shown);
  // The deal text is read again from the file under the remembered ID, then NextDealClick brings
  // that deal back on screen.
  CurrentDealText = file.GetGameField(shown, "Deal", "");
  NextDealClick(QString());
}

// Splits the four-character name into format and selection, reopens DealList with all columns for
// that selection, lets ExportBridgeFile write it, then puts record and list back. "CSVF", for
// example, gives the kind "CSV" and the selection 'F', which uses the current filter. A name of
// any other length is ignored.
void TVortanix::SaveFile(const QString& itemName) {
  if (!BridgeFile || itemName.size() != 4) return;
  const std::string kind = itemName.left(3).toStdString();
  const char which = itemName[3].toLatin1();
  TBridgeINI& file = *BridgeFile;
  // The writers load every deal they write into the record: the deal on screen is kept aside.
  const TFillRecord shown = file.DealRec;
  std::string where;
  if (which == 'A')
    where = "CAST(FP AS INTEGER) > 0";  // the column may hold the text "0", which is above any number
  else if (which == 'F')
    where = file.Filter;
  else
    where = "ID = " + IntToStr(DealId(shown.ID));
  file.OpenDeals(file.DealList, "*", where, "ID ASC", 1);  // the writers step through the rest
  // An empty selection opens no dialog and writes nothing, but still falls through to the
  // restoring steps below.
  if (!file.DealList.Eof()) {
    std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
    dialog->Save = true;
    dialog->Caption = CaptionText("TVortanix", "SaveDialog1", "Save as");
    file.ExportBridgeFile(*dialog, kind, ImportProgress());
    ShowImportReport(file.TakeTablesReport());
  }
  // The record comes back first, then the list is reopened with its usual columns, filter and
  // order. If the filter does not contain the shown deal, the list stands on its first row.
  file.DealRec = shown;
  file.OpenDeals(file.DealList, "ID, Deal", file.Filter, file.OrderBy);
  if (!file.DealList.Locate("ID", shown.ID)) file.DealList.First();
}

void TVortanix::SaveAltPBNClick() {
  if (!BridgeFile) return;
  // The flag lives on the file object and has to be set only around this one export, otherwise
  // later PBN saves would see it too. "PBNA" stands for PBN format and the entire file.
  BridgeFile->AltPBNExport = true;
  SaveFile("PBNA");
  // SaveFile runs a dialog, so the file pointer is tested again before the flag is cleared.
  if (BridgeFile) BridgeFile->AltPBNExport = false;
}

void TVortanix::UserGuide1Click() { OpenMakerPage("/VortanixHelp/"); }

void TVortanix::DLLDocumentationClick() { OpenSolverDocument("dll-description.pdf"); }

void TVortanix::DLLAlgorithms1Click() { OpenSolverDocument("Alg-dds_x.pdf"); }

// Only shows the text with the address from the options; nothing is sent from here.
void TVortanix::Reportproblems1Click() {
  ShowMessage(Msg("s_report",
                  "Please send a sample SQL or PBN file, together with a description of how the error came about, "
                  "to:") +
              " " + Options.SupportAddress);
}

void TVortanix::DonateBtnClick() { OpenMakerPage("/Donation.html"); }

void TVortanix::DDPanelClick() { DonateBtnClick(); }

void TVortanix::AboutClick() {
  TAboutBox AboutBox(this);
  AboutBox.exec();
}
