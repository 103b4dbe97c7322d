#include "core/file_names.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "disk_call_log.h"
#include "temp_home.h"
#include "corpus_folder.h"

namespace {

class FileNames : public ::testing::Test {
 protected:
  void SetDay(int month, int day) {
    SetClock([=] { return EncodeDateTime({2024, month, day, 10}); });
  }
  TempHome home;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(FileNames, UniqueDatedFileNameTakesTheFirstFreeLetter) {
  SetDay(1, 5);
  std::string dir = home.Path("X");
  EXPECT_EQ(UniqueDatedFileName(dir, "Deals", ".sql"), dir + "/Deals1-5.sql");
  home.Write("X/Deals1-5.sql", "");
  EXPECT_EQ(UniqueDatedFileName(dir, "Deals", ".sql"), dir + "/Deals1-5a.sql");
  home.Write("X/Deals1-5a.sql", "");
  EXPECT_EQ(UniqueDatedFileName(dir + "/", "Deals", ".sql"), dir + "/Deals1-5b.sql");
  EXPECT_EQ(UniqueDatedFileName("", "DD ", ".pbn"), "DD 1-5.pbn");
}

TEST_F(FileNames, BackupFileName) {
  SetDay(3, 14);
  std::string club = home.Write("Deals]2024/Club.sql", "");
  std::string dir = home.Path("Deals]2024");
  EXPECT_EQ(BackupFileName(club), dir + "/Club [Backup 3-14].sql");
  home.Write("Deals]2024/Club [Backup 3-14].sql", "");
  EXPECT_EQ(BackupFileName(club), dir + "/Club [Backup 3-14a].sql");
  // A name that is already one of today's backups gets the next letter, even below a
  // folder whose name holds a "]".
  EXPECT_EQ(BackupFileName(dir + "/Club [Backup 3-14].sql"), dir + "/Club [Backup 3-14a].sql");
}

TEST_F(FileNames, FileDateOf) {
  std::string file = home.Write("a.lin", "x");
  auto when = std::chrono::system_clock::now() - std::chrono::hours(50);
  std::filesystem::last_write_time(file, std::chrono::file_clock::from_sys(when));
  EXPECT_NEAR(FileDateOf(file), LocalDateTimeOf(when), 1.0 / 86400);
  EXPECT_EQ(FileDateOf(home.Path("missing.lin")), 0);
}

TEST_F(FileNames, LoadTextAsUtf8DetectsTheEncoding) {
  const std::pair<std::string, Lines> cases[] = {
      {"caf\xC3\xA9\r\nna\xC3\xAFve", {"café", "naïve"}},
      {"\xEF\xBB\xBF" "BOM\n", {"BOM"}},
      // Not UTF-8 after its mark: read as a file without one would be.
      {"\xEF\xBB\xBF" "M\xFCller\n", {"Müller"}},
      {std::string("\xFF\xFE" "A\0\xE9\0\n\0", 8), {"Aé"}},
      {std::string("\xFE\xFF\0A\0\xE9", 6), {"Aé"}},
      {"Stra\xDF" "e am M\xFClenweg, Caf\xE9 \x80 5", {"Straße am Mülenweg, Café € 5"}},
      // A Russian text from a Windows machine set to the Cyrillic code page.
      {"\xca\xee\xec\xe0\xed\xe4\xed\xfb\xe9 \xf7\xe5\xec\xef\xe8\xee\xed\xe0\xf2 \xd0\xee\xf1\xf1\xe8\xe8 \xef\xee "
       "\xf1\xef\xee\xf0\xf2\xe8\xe2\xed\xee\xec\xf3 \xe1\xf0\xe8\xe4\xe6\xf3, \xf4\xe8\xed\xe0\xeb. \xd1\xe4\xe0\xf7\xe0 "
       "\xed\xee\xec\xe5\xf0 \xe4\xe2\xe5\xed\xe0\xe4\xf6\xe0\xf2\xfc, \xe8\xe3\xf0\xee\xea\xe8 \xc8\xe2\xe0\xed\xee\xe2 \xe8 "
       "\xcf\xe5\xf2\xf0\xee\xe2.",
       {"Командный чемпионат России по спортивному бриджу, финал. Сдача номер двенадцать, игроки Иванов и Петров."}},
      {"one\rtwo\nthree\r\n\r\nfive", {"one", "two", "three", "", "five"}},
      // The bytes are looked at sixteen at a time: a Windows-1252 byte in the last few or in the
      // first sixteen, and a CR LF across two such runs.
      {"0123456789abcdefCaf\xE9", {"0123456789abcdefCafé"}},
      {"Caf\xE9 0123456789abcdef", {"Café 0123456789abcdef"}},
      {"0123456789abcde\r\nx", {"0123456789abcde", "x"}},
      // Runs of sixty-four: a Windows-1252 byte after one, a UTF-8 character across two.
      {std::string(70, 'a') + "Caf\xE9", {std::string(70, 'a') + "Café"}},
      {std::string(63, 'a') + "\xC3\xA9" + std::string(64, 'b'), {std::string(63, 'a') + "é" + std::string(64, 'b')}},
      {"", {}},
  };
  for (const auto& [bytes, expected] : cases) EXPECT_EQ(LoadTextAsUtf8(home.Write("t.txt", bytes)), expected);
  EXPECT_THROW(LoadTextAsUtf8(home.Path("missing.txt")), InOutError);
}

// A text of several megabytes, as large collections are, comes back whole, in UTF-8 or decoded from
// Windows-1252, and stays whole once moved; a folder is no text.
TEST_F(FileNames, LoadTextReadsALargeFileWhole) {
  for (const char* cafe : {"caf\xC3\xA9", "caf\xE9"}) {
    std::string bytes, expected;
    for (int i = 0; i < 200000; ++i) {
      bytes += "[Board \"" + std::to_string(i) + "\"] " + cafe + "\n";
      expected += "[Board \"" + std::to_string(i) + "\"] café\n";
    }
    TText loaded = LoadText(home.Write("large.pbn", bytes));
    const TText text = std::move(loaded);
    EXPECT_EQ(text.text, expected);
    const std::vector<std::string_view> lines = SplitLines(text.text);
    ASSERT_EQ(lines.size(), 200000u);
    EXPECT_EQ(lines.back(), "[Board \"199999\"] café");
  }
  EXPECT_THROW(LoadText(std::filesystem::path(home.Path("large.pbn")).parent_path().string()), InOutError);
}

// Lines of every length up to several words, each with one of the three line ends, come back as
// they were written.
TEST_F(FileNames, LoadTextAsUtf8EndsLinesWhereverTheyEnd) {
  const char* const ends[] = {"\n", "\r\n", "\r"};
  Lines lines;
  std::string bytes;
  for (int length = 0; length < 40; ++length) {
    lines.push_back(std::string(length, char('a' + length % 26)));
    bytes += lines.back() + ends[length % 3];
  }
  lines.push_back("last");
  bytes += "last";
  EXPECT_EQ(LoadTextAsUtf8(home.Write("ends.txt", bytes)), lines);
}

TEST_F(FileNames, LoadTextAsUtf8ReadsLatin1PbnFiles) {
  std::string dir = std::string(VORTANIX_TESTDATA) + "/pbn/verifier/";
  if (!std::filesystem::exists(dir)) GTEST_SKIP() << CorpusMissing(dir);
  auto holds = [](const Lines& lines, const std::string& text) {
    for (const std::string& line : lines)
      if (line == text) return true;
    return false;
  };
  EXPECT_TRUE(holds(LoadTextAsUtf8(dir + "correct_21.pbn"), "[Site \"Hotel Des Indes\u00A0- The Hague, Netherlands, NLD\"]"));
  // Every Latin-1 character from no-break space to the inverted question mark, blank-separated.
  std::string south = "[South \" ";
  for (char32_t c = 0xA0; c <= 0xBF; ++c) south += std::string{(char)0xC2, (char)c} + (c < 0xBF ? " " : "");
  EXPECT_TRUE(holds(LoadTextAsUtf8(dir + "correct_10.pbn"), south + "\"]"));
}

// The extension is what follows the last "." of the file part: a dot in a folder or at the start
// of the file part counts as written. Only a name already ending in ".sql" keeps its spelling.
TEST(FileNameRules, ExtensionBridgeFileAndDatabaseName) {
  struct Case {
    std::string name, extension;
    bool bridge;
    std::string database;
  };
  const Case cases[] = {
      {"/d/Club.pbn", ".pbn", true, "/d/Club.sql"},
      {"/d/Club.PBN", ".pbn", true, "/d/Club.sql"},
      {"/d/Club.Lin", ".lin", true, "/d/Club.sql"},
      {"/d/Club.sql", ".sql", true, "/d/Club.sql"},
      {"/d/Club.SQL", ".sql", true, "/d/Club.SQL"},
      {"/d/Club.Sql", ".sql", true, "/d/Club.Sql"},
      {"Club.lin", ".lin", true, "Club.sql"},
      {"/d/Club", "", false, "/d/Club.sql"},
      {"/d/Club.", ".", false, "/d/Club.sql"},
      {"/d/Club.sq", ".sq", false, "/d/Club.sql"},
      {"/d/Club.sqlite", ".sqlite", false, "/d/Club.sql"},
      {"/d/Club.pbn.txt", ".txt", false, "/d/Club.pbn.sql"},
      {"/d.2024/Club", "", false, "/d.2024/Club.sql"},
      {"/d.2024/Club.PBN", ".pbn", true, "/d.2024/Club.sql"},
      {"/d/.sql", ".sql", true, "/d/.sql"},
      {"/d/.pbn", ".pbn", true, "/d/.sql"},
      {"", "", false, ".sql"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LowerExtension(c.name), c.extension);
    EXPECT_EQ(IsBridgeFileName(c.name), c.bridge);
    EXPECT_EQ(DatabaseNameOf(c.name), c.database);
    EXPECT_EQ(DatabaseNameOf(c.database), c.database);
  }
}

// A proposed name keeps every part of its base, dates and dots included, and loses only what no
// file name should hold.
TEST(FileNameRules, ProposedFileName) {
  struct Case {
    std::string folder, base, extension, name;
  } cases[] = {
      {"/d", "Club 2024.05.01", ".pdf", "/d/Club 2024.05.01.pdf"},
      {"/d/", "Club", ".pdf", "/d/Club.pdf"},
      {"", "Spring Cup  -  Final", ".csv", "Spring Cup  -  Final.csv"},
      {"/d", "Vortanix: Club   -    Home", ".pdf", "/d/Vortanix Club   -    Home.pdf"},
      {"/d", "a/b\\c*d?e\"f<g>h|i\tj", ".pdf", "/d/abcdefghij.pdf"},
      {"/d", "../../etc/passwd", ".pdf", "/d/etcpasswd.pdf"},
      {"/d", ".hidden", ".xls", "/d/hidden.xls"},
      {"/d", "a...b....c", ".pdf", "/d/a.bc.pdf"},
  };
  for (const Case& c : cases) EXPECT_EQ(ProposedFileName(c.folder, c.base, c.extension), c.name) << c.base;
  EXPECT_EQ(SafeFileName(std::string(1 << 20, '.') + "x"), "x");
}

// One file reached by other spellings or a link is the same file; a file that is not there is the
// same only as another spelling of its own name. No name throws, not even the empty one.
TEST_F(FileNames, SameFile) {
  const std::string club = home.Write("d/Club.sql", "x");
  const std::string other = home.Write("d/Other.sql", "y");
  home.Write("d/sub/keep", "");
  std::filesystem::create_symlink(club, home.Path("link.sql"));
  const std::string missing = home.Path("d/Missing.sql");
  struct Case {
    std::string a, b;
    bool same;
  };
  const Case cases[] = {
      {club, club, true},
      {club, home.Path("d/./sub/../Club.sql"), true},
      {home.Path("link.sql"), club, true},
      {club, other, false},
      {home.Path("d/Club.SQL"), club, false},
      {missing, home.Path("d/sub/../Missing.sql"), true},
      {missing, club, false},
      {missing, home.Path("d/Absent.sql"), false},
      {"", club, false},
      {missing, "", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.a + " | " + c.b);
    bool same = !c.same;
    EXPECT_NO_THROW(same = SameFile(c.a, c.b));
    EXPECT_EQ(same, c.same);
    EXPECT_NO_THROW(same = SameFile(c.b, c.a));
    EXPECT_EQ(same, c.same);
  }
}

// A scratch file takes its name only by Commit: left or stopped, it goes with its journal, and
// the file of its name keeps its bytes; a Commit the name refuses says so and leaves nothing.
TEST_F(FileNames, AScratchFileTakesItsNameOnlyWhenCommitted) {
  const std::string club = home.Write("d/club.sql", "the player's");
  auto build = [](TScratchFile& file, const std::string& bytes) {
    std::ofstream(file.Path(), std::ios::binary) << bytes;
    std::ofstream(file.Path() + "-journal", std::ios::binary) << "journal";
  };
  {
    TScratchFile left(club);
    build(left, "half");
    EXPECT_EQ(ExtractFileDir(left.Path()), home.Path("d"));
  }
  EXPECT_EQ(TempHome::Read(club), "the player's");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Path("d")), std::filesystem::directory_iterator()), 1);

  // a folder of the name, with a file in it, is no file a rename replaces
  home.Write("d/kept.sql/inside", "x");
  const std::string folder = home.Path("d/kept.sql");
  TScratchFile refused(folder);
  build(refused, "new");
  try {
    refused.Commit();
    ADD_FAILURE() << "no error";
  } catch (const InOutError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("This file cannot be replaced: " + folder + "\n\n", 0), 0u) << e.what();
  }
  EXPECT_FALSE(std::filesystem::exists(refused.Path()));
  EXPECT_FALSE(std::filesystem::exists(refused.Path() + "-journal"));
  EXPECT_TRUE(std::filesystem::is_directory(folder));

  TScratchFile whole(club);
  build(whole, "whole");
  std::filesystem::remove(whole.Path() + "-journal");
  {
    // whole on the disk before it takes the name, and the name on the disk after
    TDiskCallLog log;
    whole.Commit();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"sync " + whole.Path(), "rename " + whole.Path() + " > " + club,
                                                   "sync folder " + home.Path("d")}));
  }
  EXPECT_EQ(TempHome::Read(club), "whole");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Path("d")), std::filesystem::directory_iterator()), 2);
}

// A scratch file another process builds, in a child of the test's: it holds its lock as a live
// run does, until the test kills it as kill -9 does.
class TBuildingElsewhere {
 public:
  TBuildingElsewhere(const std::string& name, const std::string& bytes) {
    int made[2], wait[2];
    if (::pipe(made) != 0 || ::pipe(wait) != 0) throw std::runtime_error("no pipe");
    child_ = ::fork();
    if (child_ == 0) {
      TScratchFile building(name);
      std::ofstream(building.Path(), std::ios::binary) << bytes;
      const std::string path = building.Path() + "\n";
      [[maybe_unused]] const ssize_t told = ::write(made[1], path.data(), path.size());
      char never;
      [[maybe_unused]] const ssize_t got = ::read(wait[0], &never, 1);  // until it is killed
      ::_exit(0);
    }
    ::close(made[1]);
    ::close(wait[0]);
    wait_ = wait[1];
    char c;
    while (::read(made[0], &c, 1) == 1 && c != '\n') path_ += c;
    ::close(made[0]);
  }
  ~TBuildingElsewhere() { Kill(); }
  const std::string& Path() const { return path_; }
  void Kill() {
    if (child_ <= 0) return;
    ::kill(child_, SIGKILL);
    ::waitpid(child_, nullptr, 0);
    ::close(wait_);
    child_ = -1;
  }

 private:
  pid_t child_ = -1;
  int wait_ = -1;
  std::string path_;
};

// Only what bears the program's mark and no run builds is removed when the next scratch file is made
// in its folder: what killed runs left of every writer's scratch files, with their journals. The
// player's files named like the scratch files of older versions, or nearly like this one's, stay
// byte for byte, and so do a file open here and one another process builds, until it is killed.
TEST_F(FileNames, OnlyTheProgramsDeadScratchFilesGoWhenTheirFolderIsNextWritten) {
  const std::string sqlite("SQLite format 3\0", 16);
  const std::string token = "~vortanix-0123456789az";
  const struct {
    std::string name, bytes;
    bool stays;
  } files[] = {
      {".big" + token + ".sql", sqlite + "pages", false},
      {".big" + token + ".sql-journal", "journal", false},
      {".gone" + token + ".sql-journal", "a journal of a database gone", false},
      {".merge" + token + ".sql", std::string(4096, '\0'), false},  // killed in the engine's first copy
      {".empty" + token + ".sql", "", false},
      {".export" + token + ".csv", "ID,Event\r\n1,Club", false},
      {".export" + token + ".pbn", "[Board \"1\"]\r\n", false},
      {".sheet" + token + ".ods", "PK", false},
      {".notes" + token, "no extension", false},
      {"Spring.part2.sql", sqlite + "the player's", true},
      {"Teams.part.sql", sqlite + "the player's", true},
      {"Spring League.part2.sql", sqlite + "the player's", true},
      {"club.part2.SQL", sqlite, true},
      {"club.PART.sql", sqlite, true},
      {"club.part.sql-journal", "a journal of the player's", true},
      {"deals.part.pbn", "[Board \"1\"]", true},
      {"empty.part.sql", "", true},
      {"big" + token + ".sql", sqlite + "not hidden", true},
      {".big~vortanix-0123.sql", sqlite + "a short token", true},
      {".big~vortanix-0123456789AZ.sql", sqlite + "capitals", true},
      {".big" + token + ".sql.bak", sqlite + "two extensions", true},
  };
  std::filesystem::create_directory(home.Path("d"));
  TBuildingElsewhere elsewhere(home.Path("d/other.sql"), sqlite + "built by another run");
  ASSERT_TRUE(IsScratchFileName(elsewhere.Path())) << elsewhere.Path();
  for (const auto& f : files) home.Write("d/" + f.name, f.bytes);
  const std::string open = home.Write("d/.open" + token + ".sql", sqlite + "open here");
  std::ifstream held(open);
  std::filesystem::create_directory(home.Path("d/.folder" + token + ".sql"));
  std::filesystem::create_symlink(home.Path("d/Spring.part2.sql"), home.Path("d/.link" + token + ".sql"));
  TScratchFile building(home.Path("d/building.sql"));
  std::ofstream(building.Path(), std::ios::binary) << sqlite;
  std::ofstream(building.Path() + "-journal", std::ios::binary) << "its journal";

  TScratchFile next(home.Path("d/next.sql"));
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const std::string path = home.Path("d/" + f.name);
    EXPECT_EQ(std::filesystem::exists(path), f.stays);
    if (f.stays) EXPECT_EQ(TempHome::Read(path), f.bytes);
  }
  EXPECT_EQ(TempHome::Read(open), sqlite + "open here");
  EXPECT_TRUE(std::filesystem::is_directory(home.Path("d/.folder" + token + ".sql")));
  EXPECT_TRUE(std::filesystem::is_symlink(home.Path("d/.link" + token + ".sql")));
  EXPECT_EQ(TempHome::Read(elsewhere.Path()), sqlite + "built by another run");
  EXPECT_EQ(TempHome::Read(building.Path()), sqlite) << "a scratch file being built";
  EXPECT_TRUE(std::filesystem::exists(building.Path() + "-journal"));
  for (const TScratchFile* made : {&building, &next}) {
    EXPECT_TRUE(IsScratchFileName(made->Path())) << made->Path();
    EXPECT_EQ(ExtractFileDir(made->Path()), home.Path("d"));
    EXPECT_TRUE(made->Path().ends_with(".sql"));
  }

  // Killed, the other run's file goes at the next write there; a file closed here, at the one after.
  elsewhere.Kill();
  held.close();
  TScratchFile after(home.Path("d/after.sql"));
  EXPECT_FALSE(std::filesystem::exists(elsewhere.Path()));
  EXPECT_FALSE(std::filesystem::exists(open));
  EXPECT_EQ(TempHome::Read(building.Path()), sqlite) << "still built";
}
