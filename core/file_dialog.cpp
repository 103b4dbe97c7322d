#include "core/file_dialog.h"

#include "core/file_names.h"
#include "core/messages.h"

std::string ChooseDatabaseToWrite(TFileDialog& dialog) {
  while (dialog.Execute() && !dialog.FileName.empty()) {
    const std::string name = DatabaseNameOf(dialog.FileName);
    if (!FileExists(name) || AskYesNo(Msg("sreplacefile", "Replace this existing file") + "?\r\n\r\n" + name))
      return name;
  }
  return "";
}
