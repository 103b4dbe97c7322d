#include "display/file_dialogs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>

#include "qt_file_dialog.h"

namespace fs = std::filesystem;

namespace {

// Each name, proposed and kept or typed over another proposal, is the one file the save dialog
// gives: quotes are no list of names, a folder's name opens the folder, a file of the name Qt
// would have split off is never the answer.
TEST(FileDialogs, TheSaveDialogGivesExactlyTheFileItShows) {
  QTemporaryDir folder;
  const std::string dir = folder.path().toStdString();
  fs::create_directory(dir + "/club \"A\"");
  for (const char* existing : {"x.sql", "x", "-leading.sql"}) std::ofstream(dir + "/" + existing) << "299 deals";
  struct Case {
    const char* name;
    std::deque<TNameFieldAnswer> answers;  // none: the proposal kept
    std::string given;                      // the file the dialog must give, in the folder
  };
  const Case cases[] = {
      {"my deals 'club' \"x\".sql", {}, "my deals 'club' \"x\".sql"},
      {"\"x\".sql", {}, "\"x\".sql"},
      {"my deals.sql", {TypeName("my deals 'club' \"x\".sql")}, "my deals 'club' \"x\".sql"},
      {"my deals.sql", {TypeName("\"x\"")}, "\"x\".sql"},  // the default extension added
      {"my deals.sql", {TypeName("with  two spaces .sql")}, "with  two spaces .sql"},
      {"-leading.sql", {}, "-leading.sql"},
      {"Øvelse på Ærø – 2024.sql", {}, "Øvelse på Ærø – 2024.sql"},
      {"my deals.sql", {TypeName("club \"A\""), TypeName("in \"A\".sql")}, "club \"A\"/in \"A\".sql"},
      {"my deals.sql", {TypeName("club \"A\""), TypeName("plain.sql")}, "club \"A\"/plain.sql"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
    dialog->Save = true;
    dialog->InitialDir = dir;
    dialog->FileName = c.name;
    dialog->DefaultExt = ".sql";
    dialog->Filter = "Bridge Files (*.sql)|*.sql";
    const auto answering = AnswerQtFileDialogs(c.answers.empty() ? std::deque<TNameFieldAnswer>{KeepProposedName} : c.answers);
    ASSERT_TRUE(dialog->Execute());
    EXPECT_EQ(dialog->FileName, dir + "/" + c.given);
    EXPECT_EQ(dialog->Files, std::vector<std::string>{dir + "/" + c.given});
  }
}

// The open dialog of one file takes a name with quotes whole too, and only a file that is there.
TEST(FileDialogs, TheOpenDialogOfOneFileTakesTheWholeName) {
  QTemporaryDir folder;
  const std::string dir = folder.path().toStdString();
  for (const char* existing : {"x.pbn", "my \"x\".pbn"}) std::ofstream(dir + "/" + existing) << "[Board \"1\"]";
  std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
  dialog->InitialDir = dir;
  dialog->Filter = "Bridge Files|*.pbn;*.lin;*.sql";
  const auto answering = AnswerQtFileDialogs({TypeName("my \"x\".pbn")});
  ASSERT_TRUE(dialog->Execute());
  EXPECT_EQ(dialog->FileName, dir + "/my \"x\".pbn");
}

}  // namespace
