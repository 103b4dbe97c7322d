#pragma once
// A file dialog as the logic layers see it: they fill in the proposal, Execute shows it and, when
// the user chooses a file, FileName holds the chosen path. The windows install a real one; tests
// script the answers.
#include <string>

class TFileDialog {
 public:
  virtual ~TFileDialog() = default;
  // False when the user cancels.
  virtual bool Execute() = 0;

  std::string FileName;    // proposed on entry; the full chosen path after Execute
  std::string InitialDir;  // where the dialog opens
  std::string DefaultExt;  // added when the user types a name without extension
  std::string Filter;      // "Description|*.ext" pairs separated by "|"
};

// The one question before a file is replaced, naming it whole; true on Yes. A read-only file is
// refused instead, with ReplaceRefusal's message.
bool AgreesToReplace(const std::string& fileName);
// Shows the dialog until the user cancels or names a file that does not exist yet or that they
// agree to replace; that name, or empty.
std::string ChooseFileToWrite(TFileDialog& dialog);
// The same for a database: the name with ".sql" where it has another extension or none.
std::string ChooseDatabaseToWrite(TFileDialog& dialog);
