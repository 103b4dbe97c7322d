// "Download Results": the download dialog, then what its result asks for.
#include "acquisition/bbo_form.h"
#include "core/file_names.h"
#include "core/program_values.h"
#include "database/bridge_file.h"
#include "display/program_options.h"
#include "mainwindow/window/vortanix_window.h"

void TVortanix::BBODownloadClick() {
  const std::string before = BridgeFile ? BridgeFile->FileName : std::string();
  const std::string folder = InitDir;
  int result = 0;
  bool replaced = false;
  {
    TBBOForm form(this);
    result = form.exec();
    replaced = form.FileReplaced;
  }
  if (result == TBBOForm::mrCustomDealer) {
    InputHandrecord1Click();
  } else if (result == TDialogFrame::mrOK && BridgeFile) {
    const std::string made = BridgeFile->FileName;
    OpenDialogFiles = {made};
    // Only a collection that opens counts as made: one the window refuses gives way to the one before.
    EnableFileCommands(false);
    OpenFiles();
    if (!Jumptodeal->isEnabled()) ReopenFile(SameFile(before, made) ? std::string() : before);
    // A working file of the settings folder is no folder of the user's.
    if (SameFile(ExtractFileDir(made), AppDataDir)) InitDir = folder;
    SaveOptions();
  } else if (replaced) {
    // A failed import freed the collection on screen.
    ReopenFile(before);
  }
}
