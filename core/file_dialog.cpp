#include "core/file_dialog.h"

#include "core/file_names.h"
#include "core/messages.h"

namespace {

// The dialog until the user cancels, or the file the answer stands for (named by nameOf) is new
// or one they agree to replace.
template <class NameOf>
std::string ChooseNew(TFileDialog& dialog, NameOf nameOf) {
  while (dialog.Execute() && !dialog.FileName.empty()) {
    const std::string name = nameOf(dialog.FileName);
    if (!FileExists(name) || AgreesToReplace(name)) return name;
  }
  return "";
}

}  // namespace

bool AgreesToReplace(const std::string& fileName) {
  // A file the user protected is not offered for replacing at all.
  if (const std::string refusal = ReplaceRefusal(fileName); !refusal.empty()) {
    ShowMessage(refusal);
    return false;
  }
  return AskYesNo(Msg("sreplacefile", "Replace this existing file") + "?\r\n\r\n" + fileName);
}

std::string ChooseFileToWrite(TFileDialog& dialog) {
  return ChooseNew(dialog, [](const std::string& name) { return name; });
}

std::string ChooseDatabaseToWrite(TFileDialog& dialog) { return ChooseNew(dialog, DatabaseNameOf); }
