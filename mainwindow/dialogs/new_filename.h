#pragma once
// The name dialog of a merge: the chosen files with their deals, earliest date and bottom player,
// and the proposed name of the merged file.
#include <string>
#include <vector>

#include "database/merge/merge_name.h"
#include "display/dialog_frame.h"

class QLineEdit;
class QTableWidget;

class TNewFilename : public TDialogFrame {
  Q_OBJECT
 public:
  explicit TNewFilename(QWidget* parent = nullptr);
  // Given by the merge before showing.
  std::vector<std::string> FileList;
  // The chosen name, always with ".sql"; set by OK.
  std::string NewName;
  // What FormShow read of each file; the PBN and LIN files' databases built for the merge go with it.
  std::vector<TMergeFileRow> Rows;
  // The rows in the order the grid lists them.
  std::vector<const TMergeFileRow*> ListedRows() const;

  // Fills the grid and the proposed name; a file of another kind ends the dialog with No (7).
  void FormShow() override;
  void OKClick();
  void GridHeaderClick(int index);

  QTableWidget* Grid;
  QLineEdit* Edit1;
};
