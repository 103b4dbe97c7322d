// Every road by which a collection reaches the main window: the open dialog, the recent files,
// dropped files, the command line and the hand-history import all end in OpenFiles.
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <utility>

#include "core/file_names.h"
#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/run_command.h"
#include "database/statistics/filter_lists.h"
#include "database/hand_history.h"
#include "database/statistics/sort_by_date.h"
#include "database/team_cards/team_matches.h"
#include "display/command_slot.h"
#include "display/import_messages.h"
#include "display/menu_commands.h"
#include "display/pass_input_guard.h"
#include "display/program_options.h"
#include "display/recent_files.h"
#include "display/wait_cursor.h"
#include "display/file_dialogs.h"
#include "mainwindow/dialogs/new_filename.h"
#include "mainwindow/window/vortanix_window.h"
#include "acquisition/cust_dealer.h"
#include "reports/fixed_player.h"
#include "reports/window_selector.h"

namespace fs = std::filesystem;

namespace {

// The file a road reads for a chosen name: a PBN or LIN file is read again only when the player
// agrees to replace the database made from it before, with any plays saved in it; else that
// database is opened as it stands.
std::string FileToRead(const std::string& name) {
  const std::string database = DatabaseNameOf(name);
  return database != name && FileExists(database) && !AgreesToReplace(database) ? database : name;
}

}  // namespace

void TVortanix::CreateFileCommands(QMenu* file) {
  NewCommand(file, "OpenBridgeFile1", "Open Bridge File", QKeySequence(Qt::CTRL | Qt::Key_B), this,
             &TVortanix::OpenBridgeFile1Click);
  QMenu* recent = Openrecentbridgefile1 = NewMenu(file, "Openrecentbridgefile1", "Open recent bridge file");
  recent->menuAction()->setObjectName("Openrecentbridgefile1Item");
  connect(recent, &QMenu::aboutToShow, this, Guarded(this, &TVortanix::Openrecentbridgefile1Click));
  for (int i = 0; i < 8; ++i) {
    QAction* item = RecentItems[i] = recent->addAction(QString());
    const QString name = QString("F%1").arg(i);
    item->setObjectName(name);
    item->setShortcutContext(Qt::WindowShortcut);
    if (i == 0) {
      item->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
      addAction(item);  // the key works while the submenu is closed
    }
    connect(item, &QAction::triggered, this, Guarded([this, name] { RecentFileClick(name); }));
  }
  NewCommand(file, "DownloadBBOddb", "Open BBO.ddb file", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_B), this,
             &TVortanix::DownloadBBOddbClick);
  NewCommand(file, "InputHandrecord1", "Input Custom Deal", QKeySequence(Qt::Key_F5), this,
             &TVortanix::InputHandrecord1Click);
  QAction* download = NewCommand(file, "BBODownload", "Download &Results", QKeySequence(Qt::CTRL | Qt::Key_R), this,
                                 &TVortanix::BBODownloadClick);
  download->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::Key_F9)});
  SortOnDate = NewCommand(file, "SortOnDate", "Sort SQL file by Date", QKeySequence(Qt::CTRL | Qt::Key_D), this,
                          &TVortanix::SortOnDateClick);
  SortOnDate->setEnabled(false);
  file->addSeparator();
  Jumptodeal = NewCommand(file, "Jumptodeal", "Jump to Deal", QKeySequence(Qt::CTRL | Qt::Key_J), this,
                          &TVortanix::JumptodealClick);
  Jumptodeal->setEnabled(false);
  ErrMsg = new QLabel(this);
  ErrMsg->setObjectName("ErrMsg");
  ErrMsg->hide();
  Caption(ErrMsg, "ErrMsg", "Invalid deals in file");
  setAcceptDrops(true);
}

void TVortanix::EnableFileCommands(bool on) {
  Jumptodeal->setEnabled(on);
  Scoreboard1->setEnabled(on);
  SortOnDate->setEnabled(on);
  FilterDeals1->setEnabled(on);
  PrintThisDeal->setEnabled(on);
  if (!on) PrintManyHands1->setEnabled(false);
  EnableSaveCommands(on);
  if (!on) EnableDealMoves(false, false, false);
}

void TVortanix::OpenBridgeFile1Click() {
  std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
  dialog->Caption = "Open Bridge File";
  dialog->InitialDir = InitDir;
  dialog->Filter = "Bridge Files|*.pbn;*.lin;*.sql";
  dialog->MultiSelect = true;
  if (!dialog->Execute()) return;
  OpenDialogFiles = dialog->Files.empty() ? std::vector<std::string>{dialog->FileName} : dialog->Files;
  OpenFiles();
}

void TVortanix::Openrecentbridgefile1Click() {
  for (int i = 0; i < 8; ++i) {
    RecentItems[i]->setText(QString::fromStdString(Options.RecentFiles[i]));
    RecentItems[i]->setVisible(!Options.RecentFiles[i].empty());
  }
}

void TVortanix::RecentFileClick(const QString& itemName) {
  const int index = itemName.size() > 1 ? itemName[1].digitValue() : -1;
  if (index < 0 || index > 7) return;
  const std::string name = Options.RecentFiles[index];
  if (name.empty() || !FileExists(name)) {
    ShowMessage(Msg("sb_nolonger", "File no longer exists!"));
    return;
  }
  OpenDialogFiles = {name};
  OpenFiles();
}

void TVortanix::DownloadBBOddbClick() {
  std::unique_ptr<TMainFileDialog> source = MakeFileDialog();
  source->Caption = "Open BBO.ddb file";
  source->FileName = "BBO.ddb";
  source->Filter = "BBO downloads|*.ddb";
  source->InitialDir = Options.DownloadFolder;
  if (!source->Execute()) return;
  std::unique_ptr<TMainFileDialog> target = MakeFileDialog();
  target->Save = true;
  target->FileName = Options.FixedPlayer;
  target->InitialDir = InitDir;
  target->DefaultExt = ".sql";
  target->Filter = "Bridge Files (*.sql)|*.sql";
  const std::string targetName = ChooseDatabaseToWrite(*target);
  if (targetName.empty()) return;
  EnableFileCommands(false);
  TImportReport report;
  const bool made = ImportHandHistory(source->FileName, targetName, *target, report);
  ShowImportReport(report);
  if (!made) return;
  OpenDialogFiles = {BridgeFile ? BridgeFile->FileName : targetName};
  OpenFiles();
  SaveOptions();
}

void TVortanix::InputHandrecord1Click() {
  const std::string before = BridgeFile ? BridgeFile->FileName : std::string();
  // The deals dealt show once their bottom player is chosen: closing that choice goes back to the
  // dealer, on the same file, the deals saved.
  for (bool back = false; ShowCustomDealer(this, back) == TDialogFrame::mrOK && BridgeFile; back = true) {
    FileBefore = before == BridgeFile->FileName ? std::string() : before;
    bool choiceClosed = false;
    FileWasOpened(&choiceClosed);
    if (!choiceClosed) return;
    ShowMessage(Msg("sb_nobottomdealt", "No bottom player was chosen, so the deals cannot be shown yet. They are "
                                        "saved in:") +
                "\r\n" + BridgeFile->FileName + "\r\n\r\n" +
                Msg("sb_backtodealer", "Back to the dealer: its OK chooses the bottom player again."));
  }
  ReopenFile(before);
}

// A file that cannot be shown gives the screen back to the one open before, unless it was that one.
void TVortanix::BackToFileBefore(const std::string& failed) {
  const std::string before = std::exchange(FileBefore, std::string());
  ReopenFile(SameFile(before, DatabaseNameOf(failed)) ? std::string() : before);
}

void TVortanix::ReopenFile(const std::string& name) {
  BridgeFile.reset();
  EnableFileCommands(false);
  if (name.empty() || !FileExists(name)) return;
  OpenDialogFiles = {name};
  OpenFiles();
}

void TVortanix::SortOnDateClick() {
  if (!BridgeFile) return;
  std::unique_ptr<TMainFileDialog> target = MakeFileDialog();
  target->Save = true;
  target->FileName = WithoutExtension(BridgeFile->ShortFileName) + " by date.sql";
  target->InitialDir = InitDir;
  target->DefaultExt = ".sql";
  target->Filter = "Bridge Files (*.sql)|*.sql";
  const std::string name = ChooseDatabaseToWrite(*target);
  if (name.empty()) return;
  // A copy over the open file itself would lose it: the copy reads from it.
  if (SameFile(name, BridgeFile->FileName)) {
    ShowMessage(Msg("sb_sortself", "A file cannot be sorted into itself: ") + name);
    return;
  }
  repaint();
  EscPressed = false;
  {
    TWaitCursor wait;
    if (!SortDatabaseByDate(name, ImportProgress())) return;  // the reason is shown
  }
  OpenDialogFiles = {name};
  OpenFiles();
}

void TVortanix::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TVortanix::dropEvent(QDropEvent* event) {
  std::vector<std::string> names;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) names.push_back(url.toLocalFile().toStdString());
  event->acceptProposedAction();
  // The messages and dialogs of the opening come after the drop has ended.
  QMetaObject::invokeMethod(this, Guarded([this, names] { FormDropFiles(names); }), Qt::QueuedConnection);
}

void TVortanix::FormDropFiles(const std::vector<std::string>& names) {
  OpenDialogFiles.clear();
  for (const std::string& name : names) {
    // A folder is no file, whatever its name ends with.
    if (IsBridgeFileName(name) && !DirectoryExists(name)) OpenDialogFiles.push_back(name);
    else
      ShowMessage(ReplaceAll(Msg("sb_dropignored", "Only .sql, .pbn, and .lin files can be dropped: \r\n\r\n%s will be ignored"),
                             "%s", ExtractFileName(name)));
  }
  if (!OpenDialogFiles.empty()) OpenFiles();
}

void TVortanix::OpenFiles() {
  ResetStopFlags();  // only an Esc during this opening's passes stops them
  FileBefore = BridgeFile && BridgeFile->IsOpen() ? BridgeFile->FileName : std::string();
  // The old collection goes first: a failed opening leaves nothing to browse or save.
  EnableFileCommands(false);
  InvalidMsg->hide();
  Timer1->stop();
  BridgeFile.reset();
  if (OpenDialogFiles.empty()) return;
  if (OpenDialogFiles.size() == 1) {
    std::string name = fs::absolute(OpenDialogFiles[0]).string();
    // Opening a database of a name that is not there would make an empty one.
    if (DirectoryExists(name)) {
      ShowMessage(Msg("sb_isfolder", "This is a folder, not a bridge file:") + "\r\n\r\n" + name);
      return;
    }
    if (!FileExists(name)) {
      ShowMessage(Msg("sb_nolonger", "File no longer exists!") + "\r\n\r\n" + name);
      return;
    }
    if (!IsBridgeFileName(name)) {
      ShowMessage(Msg("sbi_openfailed", "This file could not be opened: ") + name);
      return;
    }
    name = FileToRead(name);
    {
      TWaitCursor wait;
      TPassInputGuard guard;  // a long conversion takes only Esc, which stops it
      InitDir = ExtractFileDir(name);
      try {
        BridgeFile = std::make_unique<TBridgeINI>(name);
        ShowImportReport(BridgeFile->Report);
      } catch (const std::exception& e) {
        BridgeFile.reset();
        ShowMessage(Msg("sbi_openfailed", "This file could not be opened: ") + name + "\r\n\r\n" + e.what());
        return;
      }
    }
    if (!BridgeFile->IsOpen()) {  // its report has said why
      BridgeFile.reset();
      return;
    }
    OpenedName = name;
    FixedPlayerName = BridgeFile->GetDataValue("0", "FixedPlayer", "");
    if (!FixedPlayerName.empty()) Options.FixedPlayer = FixedPlayerName;
  } else {
    if (!MergeFiles()) return;
    OpenedName = BridgeFile->FileName;
  }
  if (BridgeFile->CountRows("Game") == 0) {
    ShowMessage(Msg("s_nodata", "No hand records in this file!"));
    return;
  }
  BridgeFile->InvalidDealCount = BridgeFile->CountInvalidDeals();
  FileWasOpened();
}

bool TVortanix::MergeFiles() {
  TNewFilename dialog(this);
  for (const std::string& name : OpenDialogFiles)
    dialog.FileList.push_back(IsBridgeFileName(name) ? FileToRead(name) : name);
  std::string newName;
  std::vector<const TMergeFileRow*> listed;
  for (;;) {
    if (dialog.exec() != QDialog::Accepted) return false;
    listed = dialog.ListedRows();
    if (listed.empty()) return false;
    InitDir = ExtractFileDir(listed[0]->FullName);
    // a name without a folder goes beside the files merged, where the dialog proposed it
    newName = (fs::path(InitDir) / dialog.NewName).string();
    // Copying the first file over one of the files to merge would lose it.
    bool isSource = false;
    for (const TMergeFileRow* source : listed) isSource = isSource || SameFile(source->FullName, newName);
    if (isSource) {
      ShowMessage(Msg("sb_mergesource", "The merged file must not be one of the files merged:") + "\r\n\r\n" + newName);
      continue;
    }
    if (FileExists(newName) && !AgreesToReplace(newName)) continue;
    break;
  }
  TWaitCursor wait;
  ProgressSink& progress = ImportProgress();
  // The merged file is built under a scratch name: stopped or failed, it leaves every file as it was.
  bool merged = false;
  try {
    TScratchFile building(newName);
    {
      {
        // Copied by the engine, which tells of a disk that fills: a plain copy may end short unsaid.
        TDBSession first;
        first.OpenForReading(listed[0]->Source());
        first.BackupTo(building.Path());
      }
      TBridgeINI file(building);
      ShowImportReport(file.Report);
      if (!file.IsOpen()) return false;
      EscPressed = false;
      progress.SetRange(0, int(listed.size()) - 2);
      progress.Show();
      bool stopped = false;
      for (size_t i = 1; i < listed.size() && !stopped; ++i) {
        progress.SetPosition(int(i) - 1);
        file.AppendFile(listed[i]->Source(), listed[i]->FullName);
        ShowImportReport(file.Report);
        stopped = EscPressed;
      }
      progress.Hide();
      if (stopped) return false;
      file.DealQuery.ExecSQL(
          "DELETE FROM Data where (Key = 'TotalScoreTable' OR Key = 'ScoreTable' OR Key = 'HTMLScores' OR "
          "Key='_HEADER');");
      file.DropTable("Player");
      file.Connection.Vacuum();
    }
    TImportReport opened;
    merged = OpenBuiltDatabase(building, opened);
    ShowImportReport(opened);
  } catch (...) {
    progress.Hide();
    // named as the player gave it, not by its scratch name
    ShowMessage(CommandErrorText(std::current_exception(), newName));
    return false;
  }
  if (!merged) return false;
  // The PBN and LIN files' own databases take their names only now that the merge is whole.
  for (const TMergeFileRow* row : listed)
    if (row->Built) RunCommand([&] { row->Built->Commit(); });
  return true;
}

bool TVortanix::MakeStatistics(bool* choiceClosed) {
  // A collection that cannot be written is found before the player chooses a bottom player.
  if (const std::string refusal = WriteRefusal(*BridgeFile); !refusal.empty()) {
    ShowMessage(Msg("sb_statsreadonly", "This collection cannot be written, so its statistics cannot be made and "
                                        "its deals cannot be shown:") +
                "\r\n" + BridgeFile->FileName + "\r\n\r\n" + refusal);
    return false;
  }
  for (;;) {
    EscPressed = false;
    BridgeFile->DealRec.HasPlayerTable = false;  // set by the pass that makes the table
    TGetFixedPlayer dialog(this);
    // The dialog says OK whatever the pass did.
    const bool chosen = dialog.exec() == 1;
    if (chosen && !EscPressed && BridgeFile->DealRec.HasPlayerTable && BridgeFile->TableExists("Player")) return true;
    // A pass that failed of itself (deals without cards, a full disk) has said why, and would fail
    // again: only the player's own stop or cancel is offered a new try.
    if (chosen && !EscPressed) return false;
    if (!chosen && choiceClosed) {
      *choiceClosed = true;
      return false;
    }
    const std::string question =
        chosen ? Msg("sb_statsstopped",
                     "The statistics of this file were stopped before they were made; its deals show once "
                     "they are made.\r\n\r\nMake the statistics again now?")
               : Msg("sb_nobottomplayer",
                     "No bottom player was chosen; the deals of this file show once the statistics are made from "
                     "the point of view of one.\r\n\r\nChoose the bottom player now?");
    if (!AskYesNo(question)) return false;
  }
}

void TVortanix::FileWasOpened(bool* choiceClosed) {
  FreeFilterLists();  // they were read from the file before
  FilterPage = tfpSum;
  InitDir = ExtractFileDir(BridgeFile->FileName);
  const std::string given = OpenedName.empty() ? BridgeFile->FileName : OpenedName;
  AddRecentFile(given, Options.RecentFiles);
  const std::string database = DatabaseNameOf(given);
  if (database != given) AddRecentFile(database, Options.RecentFiles);
  Openrecentbridgefile1->setEnabled(!Options.RecentFiles[1].empty());
  ListTeamMatches(*BridgeFile);
  TeamScores1->setEnabled(!TeamMatchList.empty());
  if (BridgeFile->CountRows("Game") == 0) {
    ShowMessage(Msg("sb_norecords", "No bridge deals in this file!"));
    return;
  }
  // Without a Player table nothing can be shown: a file whose statistics are not made gives the
  // screen back to the file open before it, so that no deal stays under another file's title.
  if (BridgeFile->CountRows("Player") == 0 && !MakeStatistics(choiceClosed)) {
    if (!choiceClosed || !*choiceClosed) BackToFileBefore(BridgeFile->FileName);
    return;
  }
  FileBefore.clear();
  BridgeFile->DealRec.HasPlayerTable = true;
  BridgeFile->CountSelection();
  BridgeFile->DealRec.ClearNameIds();
  BridgeFile->DealRec.IdNames.clear();
  BridgeFile->OpenDeals(BridgeFile->DealList, "ID, Deal", BridgeFile->Filter, BridgeFile->OrderBy);
  if (BridgeFile->DealList.Eof()) return;  // "No valid deals" has been shown
  BridgeFile->DealList.First();
  EvalMethod = int(StrToIntDef(BridgeFile->GetDataValue("0", "PtType", "0"), 0));
  DDChangesDealID.clear();
  if (BridgeFile->InvalidDealCount > 0) {
    InvalidMsg->setText(QString::number(BridgeFile->InvalidDealCount) + " " + ErrMsg->text());
    InvalidMsg->show();
    Timer1->start();
  }
  DealClickShift = 0;
  EnableFileCommands(true);
  CurrentDealText = BridgeFile->FirstDeal;
  BridgeFile->DealRec.Deal.clear();  // no deal of this file is on screen yet
  AuctionEditID.clear();
  NextDealClick(QString());
  RezoomPending = true;
}
