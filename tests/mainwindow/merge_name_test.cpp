/*
 * Checks how bridge files chosen for merging are read into rows, how a name for the merged file is
 * proposed, and how the dialog built on both behaves. Each test writes small files into a "merge"
 * folder of the temporary home and calls the functions or the dialog's handlers directly, without
 * starting the main window. The clock is fixed before every test body, because proposed names can
 * carry the day's date.
 */
#include "database/merge/merge_name.h"

#include <gmock/gmock.h>

#include <QLineEdit>
#include <QTableWidget>
#include <filesystem>

#include "core/file_names.h"
#include "main_window_fixture.h"
#include "mainwindow/dialogs/new_filename.h"

using ::testing::ElementsAre;

namespace {

const TDateTime Today = EncodeDateTime({2026, 12, 15, 9, 30, 0});

// An empty date leaves the Date tag out, while "?" writes the tag with an unknown value, so tests
// can cover both forms of an undated deal. The cards are the same for every board.
std::string Deal(int board, const std::string& date) {
  return (date.empty() ? "" : "[Date \"" + date + "\"]\n") + "[Board \"" + std::to_string(board) +
         "\"]\n[Dealer \"N\"]\n[Vulnerable \"None\"]\n"
         "[Deal \"N:AKQJ.AKQ.AKQ.AKQ T98.JT9.JT9.JT98 765.876.876.7654 432.5432.5432.32\"]\n\n";
}

class MergeName : public MainWindowTest {
 protected:
  MergeName() { SetClock([] { return Today; }); }
  // Without a name the result ends in a slash, so a name can be appended to it directly.
  std::string Folder(const std::string& name = "") const { return home.Path("merge") + (name.empty() ? "/" : "/" + name); }
  std::string WritePbn(const std::string& name, const std::string& deals) const { return home.Write("merge/" + name, deals); }
};

TEST_F(MergeName, RowsTellDealsEarliestDateAndBottomPlayerSortedByDate) {
  std::string dated = WritePbn("club 1.pbn", Deal(1, "2024.05.01") + Deal(2, "?") + Deal(3, "2024.03.14") + Deal(4, ""));
  std::string undated = WritePbn("club 2.pbn", Deal(1, "?") + Deal(2, ""));
  std::vector<TMergeFileRow> rows;
  std::vector<TImportReport> reports;
  // The dated file goes in first and must come out second, so the order checked below comes from
  // sorting, not from the input.
  ASSERT_TRUE(ReadMergeRows({dated, undated}, rows, reports));
  ASSERT_EQ(rows.size(), 2u);
  // The file without dates comes first.
  EXPECT_EQ(rows[0].File, "club 2.sql");
  EXPECT_EQ(rows[0].EarliestDate, NoMergeDate);
  EXPECT_EQ(rows[0].Deals, 2);
  EXPECT_EQ(rows[1].File, "club 1.sql");
  // The earliest date is the third deal's, not the first one met, and the deals with "?" or no tag
  // do not displace it.
  EXPECT_EQ(rows[1].EarliestDate, "2024.03.14");
  // Undated deals still count: two dated and two undated make 4.
  EXPECT_EQ(rows[1].Deals, 4);
  EXPECT_EQ(rows[1].FullName, Folder("club 1.sql"));
  EXPECT_EQ(rows[1].BottomPlayer, "----");
  EXPECT_TRUE(messages.shown.empty());
}

// A good first file does not rescue the list: one file of another kind makes the whole read fail,
// with a single message.
TEST_F(MergeName, AFileOfAnotherKindEndsTheList) {
  std::string pbn = WritePbn("club 1.pbn", Deal(1, "2024.05.01"));
  std::string text = WritePbn("notes.txt", "hello");
  std::vector<TMergeFileRow> rows;
  std::vector<TImportReport> reports;
  EXPECT_FALSE(ReadMergeRows({pbn, text}, rows, reports));
  EXPECT_THAT(messages.shown, ElementsAre("Only .sql files may be merged."));
}

TEST_F(MergeName, ProposalIsTheLongestCommonTextOrADatedName) {
  std::filesystem::create_directories(Folder("one"));
  std::filesystem::create_directories(Folder("two"));
  home.Write("merge/DD Merge 12-15.sql", "");  // the dated name takes the next letter
  struct Case {
    std::vector<std::string> names;
    std::string proposal;
  } cases[] = {
      {{Folder("club 1.sql"), Folder("club 2.sql")}, Folder("club ")},
      {{Folder("a.sql"), Folder("b.sql")}, Folder("Merge 2026.12.15")},
      {{Folder("one/x.sql"), Folder("two/y.sql")}, Folder("Merge 2026.12.15")},
      {{Folder("only.sql")}, Folder("only")},
      // The common text is no path: the dated name in the folder given.
      {{"/x/alphabet soup.sql", "/y/alphabet soup.sql"}, Folder("DD Merge 12-15a")},
      {{"/x/a.sql", "/y/b.sql"}, Folder("DD Merge 12-15a")},
      {{"/no-such-folder/club 1.sql", "/no-such-folder/club 2.sql"}, Folder("DD Merge 12-15a")},
      {{"club 1.sql", "club 2.sql"}, Folder("DD Merge 12-15a")},
      {{}, Folder("DD Merge 12-15a")},
  };
  // The folder passed in matters only when the names' common text gives no existing folder.
  // "a.sql" and "b.sql" share just their folder, so the dated name goes there; "club 1.sql" and
  // "club 2.sql" keep "club " with its trailing space.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names.empty() ? "no names" : c.names[0]);
    EXPECT_EQ(ProposedMergeName(c.names, home.Path("merge")), c.proposal);
  }
}

TEST_F(MergeName, DialogListsTheFilesProposesAName) {
  std::string dated = WritePbn("club 1.pbn", Deal(1, "2024.05.01") + Deal(3, "2024.03.14"));
  std::string undated = WritePbn("club 2.pbn", Deal(1, "?"));
  TNewFilename dialog;
  dialog.FileList = {dated, undated};
  dialog.FormShow();
  ASSERT_EQ(dialog.Grid->rowCount(), 2);
  auto row = [&](int r) {
    std::vector<std::string> cells;
    for (int c = 0; c < 5; ++c) cells.push_back(dialog.Grid->item(r, c)->text().toStdString());
    return cells;
  };
  EXPECT_THAT(row(0), ElementsAre("club 2.sql", "1", "", Folder("club 2.sql"), "----"));
  EXPECT_THAT(row(1), ElementsAre("club 1.sql", "2", "2024.03.14", Folder("club 1.sql"), "----"));
  EXPECT_TRUE(dialog.Grid->isColumnHidden(3));
  EXPECT_EQ(dialog.Edit1->text().toStdString(), Folder("club "));
  EXPECT_EQ(InitDir, home.Path("merge"));
  // Dates sort as dates, the empty one first; deals as numbers.
  dialog.GridHeaderClick(2);
  // The second click on the same header reverses the order, which brings the dated file above the
  // undated one.
  dialog.GridHeaderClick(2);
  EXPECT_EQ(dialog.Grid->item(0, 0)->text(), "club 1.sql");
  dialog.GridHeaderClick(1);
  EXPECT_EQ(dialog.Grid->item(0, 1)->text(), "1");

  // Blanks around the name are trimmed and a .pbn or .SQL ending becomes .sql, but the ".15" of a
  // dated name is no file ending and stays.
  struct Case {
    const char* typed;
    std::string name;
  } cases[] = {{"  /data/club  ", "/data/club.sql"},
               {"/data/club.pbn", "/data/club.sql"},
               {"/data/Merge 2026.12.15", "/data/Merge 2026.12.15.sql"},
               {"/data/club.SQL", "/data/club.sql"}};
  for (const Case& c : cases) {
    dialog.Edit1->setText(c.typed);
    dialog.OKClick();
    EXPECT_EQ(dialog.NewName, c.name);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
}

TEST_F(MergeName, DialogEndsWithNoForAFileOfAnotherKind) {
  TNewFilename dialog;
  dialog.FileList = {WritePbn("notes.doc", "x")};
  dialog.FormShow();
  // The dialog ends itself while showing, with a result distinct from Qt's Rejected (0) and
  // Accepted (1).
  EXPECT_EQ(dialog.result(), 7);
  EXPECT_THAT(messages.shown, ElementsAre("Only .sql files may be merged."));
}

}  // namespace
