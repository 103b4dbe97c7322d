// The score board's commands: date links, jump, CSV, print, the filters and the highlighted deals.
#include <QAction>
#include <QMenu>
#include <QPrinter>
#include <filesystem>

#include "core/comma_text.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/platform.h"
#include "core/program_values.h"
#include "core/text_file_writer.h"
#include "core/text_utils.h"
#include "core/theme_colors.h"
#include "core/web_fetch.h"
#include "core/zoom_steps.h"
#include "database/bridge_file.h"
#include "database/score_board/score_board_rules.h"
#include "database/statistics/filter_lists.h"
#include "display/bridge_grid.h"
#include "display/color_progress.h"
#include "display/desktop_services.h"
#include "display/file_dialogs.h"
#include "display/gauge_progress_sink.h"
#include "display/grid_printing.h"
#include "display/import_messages.h"
#include "display/wait_cursor.h"
#include "reports/score_board.h"
#include "reports/window_selector.h"

namespace {

constexpr int PrintedHeight = 780;  // the tallest window that fits a landscape page

}  // namespace

// Opens the results page and leaves the board open when DateLinkOf finds one. Otherwise the click
// picks the deal and closes with mrOK, where a plain click in another column closes with mrClose;
// the highlights are not cleared here.
void TScoreBoard::FollowDateLink(const std::string& id) {
  const std::string link = BridgeFile->GetDataValue(id, "Link", "");
  const TDateLink target = DateLinkOf(link, BridgeFile->GetGameField(id, "Date", ""), Now());
  if (target.kind != TDateLink::None) {
    OpenWebAddress(target.address);
    return;
  }
  BridgeFile->CurrentID = id;
  done(mrOK);
}

void TScoreBoard::HelpClick() { OpenMakerPage("/VortanixHelp/"); }

void TScoreBoard::JumpMenuClick() {
  // RunJumpDialog is set from outside the board. While it is unset, or when it returns false, the
  // grid is left as it is.
  if (!BridgeFile || !RunJumpDialog || !RunJumpDialog(this)) return;
  TWaitCursor hourglass;
  ShowGrid();  // which puts the grid's current row on CurrentID
}

void TScoreBoard::CopyCSVClick() {
  if (!BridgeFile) return;
  std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
  dialog->Save = true;
  dialog->Filter = "CSV File|*.csv";
  dialog->InitialDir = InitDir;
  dialog->DefaultExt = "csv";
  const std::string name = ExtractFileName(BridgeFile->FileName);
  // Only the last extension is replaced: club.may.db becomes club.may.csv. A name without a dot is
  // kept whole, since substr then runs to the end.
  dialog->FileName = name.substr(0, name.rfind('.')) + ".csv";
  // The file replaced is written whole first: a write that fails keeps it as it was.
  const std::string fileName = ChooseFileToWrite(*dialog);
  if (fileName.empty()) return;
  // Kept across the writing and put back afterwards, no further down than the last row.
  const int row = Grid->Row();
  std::string failure;
  if (SaveGridtoCSV(fileName, failure))
    ShowMessage(ReplaceAll(Msg("sb_pbn", "PBN file written"), "PBN", "CSV") + "\r\n" + fileName);
  else if (!failure.empty())
    ShowMessage(failure);
  Grid->SetRow(std::min(row, Grid->RowCount() - 1));
}

// Writes the list in its present filter and order, with the captions as the headers show them and
// the totals read back from the strip instead of counted anew. A failed write comes back as text
// in failure, so the strip and gauge below are put back in either case.
bool TScoreBoard::SaveGridtoCSV(const std::string& fileName, std::string& failure) {
  if (!BridgeFile) return false;
  std::vector<std::string> captions;
  for (const TGridColumn& column : Grid->Columns) captions.push_back(column.Title.Caption);
  std::vector<TTotalsRow> strip(size_t(ColTots->RowCount()));
  for (size_t r = 0; r < strip.size(); ++r)
    for (size_t c = 0; c < strip[r].size(); ++c) strip[r][c] = ColTots->Cells(int(c), int(r));
  // The gauge takes the strip's place in the panel while the file is written.
  ColTots->hide();
  PlaceGauge(false);
  GaugeProgressSink gauge(PBar, nullptr);
  bool written = true;
  try {
    WriteScoreBoardCSV(fileName, captions, BridgeFile->DealList, strip, gauge);
  } catch (const std::exception& e) {
    failure = CsvWriteErrorText(e);
    written = false;
  }
  PBar->hide();
  ColTots->show();
  Grid->viewport()->update();
  return written;
}

// Prints the window itself: it is turned white, lowered to fit the page, printed and then put
// back. Highlighted rows keep their colour on paper, because GridGetCellFormat tests the highlight
// before it uses white.
void TScoreBoard::PrintPage() {
  if (!BridgeFile) return;
  const std::string proposed =
      UniqueDatedFileName(PrintFileFolder(), ExtractFileName(BridgeFile->FileName) + " [Scoreboard ", "].pdf");
  QPrinter& printer = Printer();
  const TProposedPrintFile kept(printer, proposed);
  printer.setPageOrientation(QPageLayout::Landscape);
  // Asked before the board is changed, so a refusal has nothing to undo. Past this line there is
  // no early return, as the colours and the height must be restored.
  if (!ConfirmPrinting || !ConfirmPrinting(printer, this)) return;
  const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
  // For PDF output the name is read back from the printer, since it may differ from the proposed
  // one by now.
  const std::string written = toFile ? printer.outputFileName().toStdString() : proposed;
  const int height = this->height();
  // The format callbacks read this flag while painting, so it has to be set before the repaint and
  // the printing.
  WhiteForPrint = true;
  Grid->Color = Grid->AlternateColor = 0xFFFFFF;
  if (height > PrintedHeight) resize(width(), PrintedHeight);
  Grid->viewport()->update();
  ColTots->viewport()->update();
  bool printed = false;
  {
    // The inner block ends the wait cursor before a message can appear.
    TWaitCursor hourglass;
    printed = PrintWindowOnPage(this, printer);
  }
  WhiteForPrint = false;
  Grid->Color = Grid->AlternateColor = FormColor;
  // A window 900 high is printed at 780 and gets its 900 back here.
  resize(width(), height);
  Grid->viewport()->update();
  ColTots->viewport()->update();
  if (!printed) ShowPrintFailure(printer);
  else if (toFile || printer.printerName().contains("pdf", Qt::CaseInsensitive))
    ShowMessage(Msg("sfilecreated", "File created") + ": \r\n" + written);
}

void TScoreBoard::FilterMenuClick() {
  // Replaces the 3 set by FormShow, and has to be set before done closes the board.
  NextForm = 2;
  done(mrOK);
}

// The filter pages, the sequence list and the list's SQL are reset along with Filter, and only
// then is the list reopened, counted and shown; ShowGrid reads its totals with the new Filter.
void TScoreBoard::RemoveFiltersClick() {
  if (!BridgeFile) return;
  for (int page = 0; page < FilterPageCount; ++page) ClearFilterPage(tFilterPage(page));
  SequenceList.clear();
  BridgeFile->DealListSQL = DealListSelect;
  // FP is the seat + 1, or 0 where the player does not sit, so this condition lets both kinds of
  // row through.
  BridgeFile->Filter = "FP>=0";
  BridgeFile->OpenDeals(BridgeFile->DealList, ScoreBoardListFields, BridgeFile->Filter, BridgeFile->OrderBy);
  BridgeFile->CountSelection();
  ShowGrid();
}

void TScoreBoard::RemoveHiLitesClick() {
  Grid->FormatOptions.ClearSelection();
  Grid->viewport()->update();
}

std::vector<std::string> TScoreBoard::Highlighted() const {
  // whole numbers only: the list goes into the file's statements
  std::vector<std::string> ids;
  // An ID that does not parse as a whole number is dropped, and the others are written out anew
  // from their value.
  for (const std::string& id : Grid->FormatOptions.SelectedIds)
    if (TryStrToInt(id)) ids.push_back(IntToStr(*TryStrToInt(id)));
  return ids;
}

std::string TScoreBoard::PhraseOf(const char* name, const char* english) const {
  return ReplaceAll(CaptionOf(name, english), "xxx", IntToStr(Grid->FormatOptions.SelectedIds.size()));
}

void TScoreBoard::DeleteClick() {
  if (!BridgeFile) return;
  // Named before the question, which shows the user where the copy will go.
  const std::string backup =
      UniqueDatedFileName(InitDir, ExtractFileName(BridgeFile->FileName) + " [Backup]", ".sql");
  if (!AskYesNo(PhraseOf("LabDelete", "Delete the xxx highlighted deals from this file?") + "\r\n" +
                Msg("sb_backupmade", "A backup copy of this file will be made before deleting.") + "\r\n\r\n" + backup))
    return;
  try {
    BridgeFile->BackupTo(backup);
  } catch (const std::exception& error) {
    // Without a finished copy nothing is deleted; a part-written copy is no backup.
    std::error_code ignored;
    // With an error code remove does not throw, so a failed clean-up cannot take the place of the
    // backup's own error.
    std::filesystem::remove(backup, ignored);
    ShowMessage(Msg("sb_backupfailed", "The backup copy could not be made, so no deal was deleted.") + "\r\n" +
                backup + "\r\n" + error.what());
    return;
  }
  // Reached only after BackupTo has returned without an exception. The IDs must be taken before
  // the selection is cleared.
  BridgeFile->DeleteDeals(Highlighted());
  Grid->FormatOptions.ClearSelection();
  HighLight->setEnabled(false);
  // FormResize compares SelCount with the visible rows for the scroll bar, so the deals are
  // counted again after the deletion.
  BridgeFile->CountSelection();
  BridgeFile->OpenDeals(BridgeFile->DealList, ScoreBoardListFields, BridgeFile->Filter, BridgeFile->OrderBy);
  ShowGrid();
  // The current deal may be among those deleted, so the grid goes to its first deal. With one
  // header row and no deals left, this is row 0.
  Grid->SetRow(std::min(Grid->FixedRows(), Grid->RowCount() - 1));
}

// Narrows the open list to the highlighted deals for the export and then reopens it with the
// board's own filter.
void TScoreBoard::SaveDealsClick() {
  if (!BridgeFile) return;
  if (!AskYesNo(PhraseOf("LabSave", "Save the xxx highlighted deals to a new file?"))) return;
  const std::vector<std::string> ids = Highlighted();
  std::string list;
  // IDs 12, 15 and 18 become 12,15,18; the comma goes before each one but the first.
  for (const std::string& id : ids) list += (list.empty() ? "" : ",") + id;
  BridgeFile->Lines = {list};
  ColTots->hide();
  PlaceGauge(true);
  // The condition is passed for this opening only. BridgeFile->Filter keeps its value, which is
  // what the second opening below goes back to.
  BridgeFile->OpenDeals(BridgeFile->DealList, ScoreBoardListFields, "ID in (" + list + ")", BridgeFile->OrderBy);
  {
    std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
    dialog->Save = true;
    GaugeProgressSink gauge(PBar, nullptr);
    BridgeFile->ExportBridgeFile(*dialog, "SQL", gauge);
    ShowImportReport(BridgeFile->TakeTablesReport());
  }
  BridgeFile->OpenDeals(BridgeFile->DealList, ScoreBoardListFields, BridgeFile->Filter, BridgeFile->OrderBy);
  PBar->hide();
  ColTots->show();
  Grid->FormatOptions.ClearSelection();
  HighLight->setEnabled(false);
  BridgeFile->CountSelection();
  ShowGrid();
}

void TScoreBoard::ZoomMenuClick() { ZoomWithKey(ZoomKeyPlus); }

void TScoreBoard::PlaceGauge(bool overStrip) {
  // over the strip while it is hidden: a fifth from the left, three fifths wide
  const int width = Panel1->width();
  // In a panel 1000 wide the gauge runs from 200 to 800.
  if (overStrip) PBar->setGeometry(width / 5, 0, width * 3 / 5, Panel1->height());
  else PBar->setGeometry(0, 0, width, Panel1->height());
  PBar->show();
  // The strip and the gauge are children of the same panel, so the gauge is brought to the front.
  PBar->raise();
}
