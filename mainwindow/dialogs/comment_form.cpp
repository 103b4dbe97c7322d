#include "mainwindow/dialogs/comment_form.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QScopedValueRollback>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <cmath>

#include "core/commentary_html.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/platform.h"
#include "core/text_utils.h"
#include "core/theme_colors.h"
#include "database/bridge_file.h"
#include "database/run_command.h"
#include "display/bridge_grid.h"
#include "display/color_values.h"
#include "display/commentary_view.h"
#include "display/import_messages.h"
#include "display/menu_commands.h"
#include "display/window_placement.h"

std::string CurrentNotesID;

namespace {

void ResetCurrentNotesID() { CurrentNotesID.clear(); }
[[maybe_unused]] const bool currentNotesJoined = JoinProgramReset(ResetCurrentNotesID);

constexpr int DesignRowHeight = 24;

}  // namespace

TCommentForm::TCommentForm(QWidget* parent)
    : TWindowFrame({.Zoom = &TOption::ZoomNotes, .Rect = &TOption::CommentsRect, .Maximized = &TOption::CommentsMaximized},
                   parent,
                   // a dialog's kind, so that the window manager keeps it above its owner
                   Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                       Qt::WindowCloseButtonHint) {
  FormCreate();
}

TCommentForm::~TCommentForm() { FormDestroy(); }

void TCommentForm::FormCreate() {
  setObjectName("CommentForm");
  setWindowTitle(QString::fromStdString(Msg("s_comments", "Comments")));
  // Shown for every deal with notes: the main window keeps the keys.
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_QuitOnClose, false);  // the program ends with its main window
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  MainMenu = NewMenuBar(this, layout, "MainMenu1");
  MainMenu->setNativeMenuBar(false);
  InsertMenu = NewCommand(MainMenu, "InsertMenu", "Insert Row", {}, this, &TCommentForm::InsertMenuClick);
  DeleteMenu = NewCommand(MainMenu, "DeleteMenu", "Delete Row", {}, this, &TCommentForm::DeleteMenuClick);
  UpMenu = NewCommand(MainMenu, "UpMenu", "Row Up", {}, this, &TCommentForm::UpMenuClick);
  DownMenu = NewCommand(MainMenu, "DownMenu", "Row Down", {}, this, &TCommentForm::DownMenuClick);
  SaveMenu = NewCommand(MainMenu, "SaveMenu", "Save/Exit", {}, this, &TCommentForm::SaveMenuClick);
  HelpMenu = NewCommand(MainMenu, "HelpMenu", "Help", {}, this, &TCommentForm::HelpMenuClick);

  // The commentary's view loads nothing from anywhere; the page builder fills it.
  HtmlViewer1 = new TCommentaryView(this);
  HtmlViewer1->hide();
  layout->addWidget(HtmlViewer1);

  Memo = new TBridgeGrid(this);
  Memo->setObjectName("Memo");
  Memo->SetColCount(1);
  Memo->SetRowCount(1);
  Memo->SetFixedRows(0);
  Memo->SetFixedCols(0);
  Memo->Options = goVertLine | goHorzLine | goEditing;
  Memo->SetScrollBars(ssAutoVertical);
  Memo->SetDefaultRowHeight(int(std::lround(DesignRowHeight * ScreenScale)));
  Memo->OnGetCellFormat = [this](TBridgeGrid* g, int c, int r, TFormatOptions& f) { MemoGetCellFormat(g, c, r, f); };
  layout->addWidget(Memo, 1);
  resize(420, 520);
}

// At the program's end the window goes without being hidden first: what it holds is stored now.
void TCommentForm::FormDestroy() {
  if (isVisible()) Saving();
  destroying_ = true;
}

void TCommentForm::FormShow() {
  std::string tags = "[Header][Alerts][PlayNotes]";
  for (const std::string& tag : CommentTags) tags += "[" + tag + "]";
  AllowedTags = LowerAscii(tags);
  ShowCaption();
}

// The lines being edited stay: only their look follows the size and the zoom.
void TCommentForm::FormResize() {
  ApplyPendingZoom();
  Memo->show();
  HtmlViewer1->setVisible(HasOwnCommentary);
  LayOut();
}

void TCommentForm::LayOut() {
  Memo->SetColWidths(0, std::max(1, Memo->GridWidth()));
  Memo->viewport()->update();
}

void TCommentForm::changeEvent(QEvent* event) {
  RunCommand([&] {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && isVisible()) FormDeactivate();
  });
}

void TCommentForm::hideEvent(QHideEvent* event) {
  RunCommand([&] {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) FormHide();
  });
}

void TCommentForm::FormDeactivate() {
  KeepPlace();
  Saving();
}

void TCommentForm::FormHide() {
  KeepPlace();
  Saving();
}

void TCommentForm::keyPressEvent(QKeyEvent* event) {
  RunCommand([&] {
    // Never modal, so Esc closes it the way "Save/Exit" does.
    if (event->key() == Qt::Key_Escape) {
      SaveMenuClick();
      return;
    }
    TWindowFrame::keyPressEvent(event);
  });
}

void TCommentForm::ShowNotes() {
  if (!BridgeFile) return;
  if (BridgeFile->FileName != notesFile_) refusal_.clear();
  CurrentNotesID = BridgeFile->DealRec.ID;
  notesFile_ = BridgeFile->FileName;
  NotesToHtml();
  LoadNotes();
  ShowCaption();
  HtmlViewer1->setVisible(HasOwnCommentary);
}

void TCommentForm::ShowCaption() {
  setWindowTitle(QString::fromStdString(HasOwnCommentary ? commentaryCaption_
                                                         : Msg("s_comments", "Comments") + " # " + CurrentNotesID));
}

// The deal's own commentary as a page, in place of nothing when it has none.
void TCommentForm::NotesToHtml() {
  const TBridgeINI& file = *BridgeFile;
  const std::vector<std::string>& values = file.DealRec.DataValues;
  auto value = [&values](const char* key) {
    const int at = IndexOfName(values, key);
    return at < 0 ? std::string() : EntryValue(values[size_t(at)]);
  };
  TCommentarySource source;
  source.Commentary = value("_Vortanix");
  source.CssName = value("CSS");
  source.DatabaseFile = file.FileName;
  source.FromLinFile = file.ReadFromLinFile();
  source.Event = file.DealRec.Event;
  const TCommentaryPage page = ::NotesToHtml(source, cssNoticeFile_);
  ShowImportReport(page.Report);
  HasOwnCommentary = page.HasOwnCommentary;
  commentaryCaption_ = page.Caption;
  HtmlViewer1->ShowPage(page);
}

void TCommentForm::LoadNotes() {
  if (!BridgeFile) return;
  TBridgeINI& file = *BridgeFile;
  const bool withHeader = Options.ShowHeader && !file.MinID.empty() && DealId(file.MinID) == DealId(CurrentNotesID);
  Memo->Color = Memo->FixedColor = Memo->AlternateColor = GridColor;
  SetLines(TDealNotes::NoteLines(file.DealRec.DataValues, withHeader, HasOwnCommentary));
  LoadedText = MemoText();
}

void TCommentForm::SetLines(const std::vector<std::string>& lines) {
  if (Memo->EditorShowing()) Memo->EditorHide();
  Memo->SetRowCount(std::max(1, int(lines.size())));
  Memo->Clean();
  for (size_t i = 0; i < lines.size(); ++i) Memo->SetCells(0, int(i), lines[i]);
  LayOut();
}

std::vector<std::string> TCommentForm::MemoLines() const {
  std::vector<std::string> lines;
  for (int row = 0; row < Memo->RowCount(); ++row) lines.push_back(Memo->Cells(0, row));
  return lines;
}

std::string TCommentForm::MemoText() const {
  std::string text;
  for (const std::string& line : MemoLines()) text += line + "\r\n";
  return text;
}

void TCommentForm::Saving() {
  if (saving_ || destroying_) return;
  QScopedValueRollback guard(saving_, true);  // a message box of the save takes the focus
  if (Memo->EditorShowing()) {
    const std::string typed = Memo->Editor()->text().toStdString();
    const int row = Memo->Row();
    Memo->EditorHide();
    Memo->SetCells(0, row, typed);
  }
  if (MemoText() != LoadedText) SaveMemo();
}

void TCommentForm::SaveMemo() {
  // Notes of a file that is no longer open must not land in the one that is.
  if (!BridgeFile || !BridgeFile->IsOpen() || CurrentNotesID.empty() || BridgeFile->FileName != notesFile_) return;
  TBridgeINI& file = *BridgeFile;
  try {
    NotesOK = notes_.SaveMemo(file, CurrentNotesID, MemoLines(), HasOwnCommentary);
  } catch (const std::exception&) {
    // A full disk or a file that may not be written: the file is as it was. The lines the player
    // typed go to the clipboard, and the window follows the deals again; the file's refusal is
    // said once, naming the file and the reason as every other command's.
    QGuiApplication::clipboard()->setText(QString::fromStdString(MemoText()));
    const std::string reason = CommandErrorText(std::current_exception(), file.FileName);
    if (reason != refusal_)
      ShowMessage(Msg("sdb_filehandling", "File handling error of deal:") + "\n" + CurrentNotesID + "\n\n" + reason +
                  "\n\n" +
                  Msg("sdb_notesonclipboard", "This file takes no notes now: the lines not stored are on the "
                                              "clipboard, and any more that are not stored go there too."));
    NotesOK = false;
    refusal_ = reason;
    LoadedText = MemoText();  // tried once; the next deal's notes take their place
    return;
  }
  refusal_.clear();
  if (file.DealRec.ID == CurrentNotesID) {
    // The deal on screen shows what was stored.
    file.ReadDataValues(CurrentNotesID, file.DealRec.DataValues);
    file.LoadPlayNotes();
  }
  if (!NotesOK) return;  // the lines stay for another try
  LoadedText = MemoText();
  hide();
}

void TCommentForm::SaveMenuClick() {
  NotesOK = true;
  Saving();
  // Refused lines are on the clipboard, and the window closes all the same.
  if (NotesOK || !refusal_.empty()) hide();
}

void TCommentForm::HelpMenuClick() { ShowHelpTopic(ProgramDir + "VortanixHelp.chm", 3000); }

void TCommentForm::MemoGetCellFormat(TBridgeGrid* sender, int col, int row, TFormatOptions& format) {
  const std::string text = sender->Cells(col, row);
  if (text == "-" || text == "+") format.FontColor = format.CellColor;  // shown empty
  if (text.size() > 2 && text[0] == '[') {
    format.Font.setBold(true);
    format.FontColor = TableColor;
  }
}

void TCommentForm::RowsChanged(const std::vector<std::string>& lines, int row) {
  SetLines(lines);
  Memo->SetRow(std::clamp(row, 0, Memo->RowCount() - 1));
  LoadedText = "xx";
  LayOut();
}

void TCommentForm::InsertMenuClick() {
  std::vector<std::string> lines = MemoLines();
  const int row = std::clamp(Memo->Row(), 0, int(lines.size()));
  if (row >= int(lines.size()) - 1) {
    lines.emplace_back();  // at the last row the grid grows
    RowsChanged(lines, int(lines.size()) - 1);
    return;
  }
  lines.insert(lines.begin() + row, std::string());
  RowsChanged(lines, row);
}

void TCommentForm::DeleteMenuClick() {
  std::vector<std::string> lines = MemoLines();
  const int row = Memo->Row();
  if (row < 0 || row >= int(lines.size())) return;
  lines.erase(lines.begin() + row);
  RowsChanged(lines, row);
}

void TCommentForm::UpMenuClick() {
  std::vector<std::string> lines = MemoLines();
  const int row = Memo->Row();
  if (row <= 0 || row >= int(lines.size())) return;
  std::swap(lines[size_t(row)], lines[size_t(row) - 1]);
  RowsChanged(lines, row - 1);
}

void TCommentForm::DownMenuClick() {
  std::vector<std::string> lines = MemoLines();
  const int row = Memo->Row();
  if (row < 0 || row >= int(lines.size())) return;
  if (row == int(lines.size()) - 1) lines.emplace_back();
  std::swap(lines[size_t(row)], lines[size_t(row) + 1]);
  RowsChanged(lines, row + 1);
}

// The main window's side: the notes of each deal shown, and F1.

