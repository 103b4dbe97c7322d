#pragma once
// The file dialogs of the program: the open dialog (one file or several), the save dialogs.
// Tests put their own maker in place to answer them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/file_dialog.h"

class TMainFileDialog : public TFileDialog {
 public:
  bool Save = false;          // a save dialog: the name need not exist
  bool MultiSelect = false;   // the open dialog may return several files
  std::string Caption;
  std::vector<std::string> Files;  // every chosen file after Execute; FileName is the first
};

using TFileDialogMaker = std::function<std::unique_ptr<TMainFileDialog>()>;
// Makes the dialog the window shows; the Qt dialog unless a test has put another in place.
std::unique_ptr<TMainFileDialog> MakeFileDialog();
void SetFileDialogMaker(TFileDialogMaker maker);
