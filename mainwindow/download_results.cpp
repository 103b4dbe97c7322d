// "Download Results": the download dialog, then what its result asks for.
#include "acquisition/bbo_form.h"
#include "database/bridge_file.h"
#include "display/program_options.h"
#include "mainwindow/vortanix_window.h"

void TVortanix::BBODownloadClick() {
  const std::string before = BridgeFile ? BridgeFile->FileName : std::string();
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
    OpenDialogFiles = {BridgeFile->FileName};
    OpenFiles();
    SaveOptions();
  } else if (replaced) {
    // A failed import freed the collection on screen.
    ReopenFile(before);
  }
}
