#pragma once
// Answers the window's file dialogs in turn from a script; an empty answer cancels.
#include <deque>
#include <string>
#include <vector>

#include "display/file_dialogs.h"

struct ScriptedFiles {
  std::deque<std::vector<std::string>> answers;
  std::vector<std::string> shown;     // the initial folder of each showing
  std::vector<std::string> proposed;  // the file name proposed at each showing
};

class ScriptedDialog : public TMainFileDialog {
 public:
  explicit ScriptedDialog(ScriptedFiles& script) : script_(script) {}
  bool Execute() override {
    script_.shown.push_back(InitialDir);
    script_.proposed.push_back(FileName);
    if (script_.answers.empty()) return false;
    Files = script_.answers.front();
    script_.answers.pop_front();
    if (Files.empty()) return false;
    FileName = Files.front();
    return true;
  }

 private:
  ScriptedFiles& script_;
};
