#pragma once
// The notes window: the header, alerts, play notes and tag comments of one deal as lines of a
// one-column grid, stored back into the deal's Data values when the window is left or hidden.
// It holds the notes of CurrentNotesID, whatever deal the main window has moved on to.
#include <string>
#include <vector>

#include "database/deal_notes.h"
#include "display/dialog_frame.h"

class QAction;
class QMenuBar;
class TCommentaryView;
class TBridgeGrid;
class TFormatOptions;

// The ID of the deal whose notes the notes window holds; empty before the first.
extern std::string CurrentNotesID;

class TCommentForm : public TWindowFrame {
  Q_OBJECT
 public:
  explicit TCommentForm(QWidget* parent = nullptr);
  ~TCommentForm() override;

  TBridgeGrid* Memo = nullptr;
  TCommentaryView* HtmlViewer1 = nullptr;  // the deal's own commentary, read-only
  QMenuBar* MainMenu = nullptr;
  QAction *InsertMenu = nullptr, *DeleteMenu = nullptr, *UpMenu = nullptr, *DownMenu = nullptr,
          *SaveMenu = nullptr, *HelpMenu = nullptr;
  std::string AllowedTags;
  std::string LoadedText;  // the grid's text as loaded; "xx" after a row was inserted, deleted or moved
  bool NotesOK = true;
  bool HasOwnCommentary = false;

  // Loads the notes of the open file's current deal, which becomes CurrentNotesID.
  void ShowNotes();
  void LoadNotes();
  // The grid's lines, and its text (the lines joined by CR LF).
  std::vector<std::string> MemoLines() const;
  std::string MemoText() const;

  void FormCreate();
  void FormShow() override;
  void FormResize() override;
  void FormDeactivate();
  void FormHide();
  void FormDestroy();
  void MemoGetCellFormat(TBridgeGrid* sender, int col, int row, TFormatOptions& format);
  void InsertMenuClick();
  void DeleteMenuClick();
  void UpMenuClick();
  void DownMenuClick();
  void SaveMenuClick();
  void HelpMenuClick();
  void SaveMemo();

 protected:
  void hideEvent(QHideEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void NotesToHtml();
  // The commentary's caption, or the notes' with the deal's ID.
  void ShowCaption();
  std::string commentaryCaption_;
  std::string cssNoticeFile_;  // the database whose missing style file was last reported
  // Closes the cell editor and, when the lines changed since they were loaded, stores them.
  void Saving();
  void SetLines(const std::vector<std::string>& lines);
  // After a row command: the lines, the current row, a save forced.
  void RowsChanged(const std::vector<std::string>& lines, int row);
  void LayOut();

  TDealNotes notes_;
  std::string notesFile_;  // the file CurrentNotesID belongs to
  bool saving_ = false;
  // What notesFile_ said when it last refused a save of notes: said once, the lines go to the
  // clipboard; empty while it takes them.
  std::string refusal_;
  bool destroying_ = false;
};
