#include "display/recent_files.h"

#include <gtest/gtest.h>

#include "display/program_options.h"
#include "temp_home.h"

namespace {

class RecentFiles : public ::testing::Test {
 protected:
  // The settings store lets go of its file before the home folder goes.
  void TearDown() override { ResetProgramOptions(); }
  TempHome home;
};

TEST_F(RecentFiles, TheFileGoesFirstAndEveryOtherEntryStaysOnce) {
  const std::string ini = home.Write("o.ini", "");
  OptionsIni = std::make_unique<TBiggerINIFile>(ini, false);
  struct Case {
    tOptArray before;
    std::string added;
    tOptArray after;
  };
  const Case cases[] = {
      // the file at position 3 moves to the head, 0..2 move down, 4..7 stay
      {{"a", "b", "c", "d", "e", "f", "g", "h"}, "d", {"d", "a", "b", "c", "e", "f", "g", "h"}},
      // a new file on a full list pushes the last one out
      {{"a", "b", "c", "d", "e", "f", "g", "h"}, "x", {"x", "a", "b", "c", "d", "e", "f", "g"}},
      // two copies of the file: the place left over is emptied, not kept as a second "f"
      {{"a", "x", "b", "x", "c", "d", "e", "f"}, "x", {"x", "a", "b", "c", "d", "e", "f", ""}},
      {{"a", "b", "a", "c", "", "", "", ""}, "z", {"z", "a", "b", "c", "", "", "", ""}},
      // names compare exactly, case included; empty places keep their places
      {{"A.pbn", "-", "-", "b", "", "", "", ""}, "a.pbn", {"a.pbn", "A.pbn", "-", "-", "b", "", "", ""}},
      {{"", "", "", "", "", "", "", ""}, "new.sql", {"new.sql", "", "", "", "", "", "", ""}},
  };
  for (const Case& c : cases) {
    tOptArray list = c.before;
    AddRecentFile(c.added, list);
    EXPECT_EQ(list, c.after) << c.added;
  }

  // the list is saved: the last case's head is in the file
  Options.RecentFiles = {"/deals/one.pbn", "/deals/two.pbn"};
  AddRecentFile("/deals/two.pbn", Options.RecentFiles);
  const std::string saved = TempHome::Read(ini);
  EXPECT_NE(saved.find("[RecentFiles]\r\n0=/deals/two.pbn\r\n1=/deals/one.pbn\r\n"), std::string::npos) << saved;

  // an empty name touches neither the list nor the file
  tOptArray list = Options.RecentFiles;
  Options.ZoomMain = 40;  // would be written by a save
  AddRecentFile("", list);
  EXPECT_EQ(list, Options.RecentFiles);
  EXPECT_EQ(TempHome::Read(ini), saved);
}

}  // namespace
