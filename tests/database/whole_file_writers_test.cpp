// Every writer of a whole file, one table: the finished file is synced before it takes its name
// and its folder after; a name that is a link is written through onto its target; a read-only file
// is refused with one message naming it, its bytes kept; names near the file system's limit; a
// full disk; what a killed run left.
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <utility>

#include "core/file_names.h"
#include "core/progress.h"
#include "core/file_dialog.h"
#include "core/text_file_writer.h"
#include "database/bridge_file.h"
#include "database/custom_dealer/custom_deal_file.h"
#include "database/formatter/sheet_files.h"
#include "database/run_command.h"
#include "database/statistics/sort_by_date.h"
#include "disk_call_log.h"
#include "file_contents.h"
#include "message_recorder.h"
#include "mounted_disk.h"
#include "report_text.h"
#include "temp_folder.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

const char* const OnePbnDeal =
    "[Board \"1\"]\n[Date \"2024.05.01\"]\n"
    "[Deal \"N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43\"]\n";

struct TWriter {
  const char* what;
  const char* extension;
  // Writes the file name; a database writer is given its .sql name.
  std::function<void(const std::string& name)> write;
};

const std::vector<TWriter>& Writers() {
  static const std::vector<TWriter> writers = {
      {"text file (CSV, export, settings)", ".csv", [](const std::string& name) { WriteTextFile(name, {"a,b"}); }},
      {"spreadsheet", ".ods",
       [](const std::string& name) {
         TSheet sheet;
         sheet.Put(0, 0, "a");
         WriteSheetFile(sheet, name);
       }},
      {"sort by date", ".sql",
       [](const std::string& name) {
         ProgressSink silent;
         SortDatabaseByDate(name, silent);
       }},
      {"conversion of a PBN file", ".sql",
       [](const std::string& name) {
         const std::string pbn = WithoutExtension(name) + ".pbn";
         std::ofstream(pbn) << OnePbnDeal;
         TBridgeINI converted(pbn);
         TellReport(converted.Report);  // as the window tells it
       }},
      {"the whole file as SQL (F10)", ".sql",
       [](const std::string& name) {
         ProgressSink silent;
         BridgeFile->DealList.SQL = "SELECT ID FROM Game ORDER BY ID";
         BridgeFile->WriteSQLFile(name, silent);
       }},
  };
  return writers;
}

// Answers the save dialog with one name, then cancels.
class TOneName : public TFileDialog {
 public:
  explicit TOneName(std::string name) : name_(std::move(name)) {}
  bool Execute() override {
    FileName = name_;
    return !std::exchange(name_, std::string()).empty();
  }

 private:
  std::string name_;
};

const TWriter& Writer(std::string_view what) {
  return *std::find_if(Writers().begin(), Writers().end(), [&](const TWriter& w) { return w.what == what; });
}

// The writers as the windows run them, with what they show when they fail.
const std::vector<TWriter>& Commands() {
  static const std::vector<TWriter> commands = {
      Writer("text file (CSV, export, settings)"),
      {"spreadsheet", ".ods",
       [](const std::string& name) {
         TSheet sheet;
         sheet.Put(0, 0, "a");
         try {
           WriteSheetFile(sheet, name);
         } catch (const SheetFileError& e) {  // as the formatter says it
           ShowMessage(e.what());
         }
       }},
      Writer("sort by date"),
      {"conversion of a PBN file", ".sql",
       [](const std::string& name) {
         TBridgeINI converted(WithoutExtension(name) + ".pbn");
         TellReport(converted.Report);
       }},
      {"the whole file as SQL (F10)", ".sql",
       [](const std::string& name) {
         ProgressSink silent;
         BridgeFile->DealList.SQL = "SELECT ID FROM Game ORDER BY ID";
         TOneName dialog(name);
         BridgeFile->ExportBridgeFile(dialog, "SQL", silent);
       }},
      {"the dealer's new file", ".sql",
       [](const std::string& name) {
         std::unique_ptr<TBridgeINI> open = std::move(BridgeFile);  // the dealer's file takes its place
         TOneName dialog(name);
         ChooseCustomFile(dialog);
         BridgeFile = std::move(open);
       }},
  };
  return commands;
}

class WholeFileWriters : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(folder.Path() / "source");
    // The open collection that sort by date copies, in a folder of its own.
    BridgeFile = std::make_unique<TBridgeINI>(folder.File("source/club.sql"));
    TFillRecord rec;
    BridgeFile->SetTag("1", "Board", "1", rec);
    BridgeFile->SetTag("1", "Date", "2024.05.01", rec);
    BridgeFile->SetTag("1", "Deal", "N:K753.QJT72.T8.T9 QJ.964.K76542.J6 A986.AK.AJ.A8752 T42.853.Q93.KQ43", rec);
    BridgeFile->FlushGameRow("1", rec, true);
    BridgeFile->Connection.Commit();
  }
  void TearDown() override { BridgeFile.reset(); }

  // The names in the folder, without the open collection's.
  std::vector<std::string> Names(const fs::path& in) const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(in))
      if (entry.path().filename() != "source") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempFolder folder;
  MessageRecorder messages;
};

}  // namespace

TEST_F(WholeFileWriters, SyncTheFileBeforeItsNameAndTheFolderAfter) {
  for (const TWriter& writer : Writers()) {
    SCOPED_TRACE(writer.what);
    const std::string name = folder.File(std::string("written") + writer.extension);
    TDiskCallLog log;
    EXPECT_TRUE(RunCommand([&] { writer.write(name); }));
    EXPECT_THAT(messages.shown, ElementsAre());
    EXPECT_TRUE(CommittedAs(log.calls, name, folder.Path().string()));
    EXPECT_TRUE(FileExists(name));
    RemoveQuietly(name);
  }
}

TEST_F(WholeFileWriters, ANameThatIsALinkIsWrittenThroughOntoItsTarget) {
  fs::create_directories(folder.Path() / "dotfiles");
  for (const TWriter& writer : Writers()) {
    SCOPED_TRACE(writer.what);
    const std::string target = folder.File(std::string("dotfiles/kept") + writer.extension);
    const std::string link = folder.File(std::string("linked") + writer.extension);
    std::ofstream(target) << "the target's old bytes";
    fs::create_symlink(std::string("dotfiles/kept") + writer.extension, link);
    TDiskCallLog log;
    EXPECT_TRUE(RunCommand([&] { writer.write(link); }));
    EXPECT_THAT(messages.shown, ElementsAre());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(FileContents(target), "the target's old bytes");
    EXPECT_TRUE(FileExists(target));
    // the scratch file stood beside the target, and the target's folder was synced
    ASSERT_EQ(log.calls.size(), 3u);
    EXPECT_THAT(log.calls[1], HasSubstr(" > " + (folder.Path() / "dotfiles" / "kept").string() + writer.extension));
    EXPECT_EQ(log.calls[2], "sync folder " + (folder.Path() / "dotfiles").string());
    std::vector<std::string> left = Names(folder.Path());
    std::erase(left, std::string("linked.pbn"));
    EXPECT_THAT(left, ElementsAre(std::string("dotfiles"), std::string("linked") + writer.extension));
    EXPECT_THAT(Names(folder.Path() / "dotfiles"), ElementsAre(std::string("kept") + writer.extension));
    fs::remove(link);
    fs::remove(target);
    RemoveQuietly(folder.File("linked.pbn"));
  }
}

// Mode 444 counts even for root, who could write the file all the same: the player protected it.
TEST_F(WholeFileWriters, AReadOnlyFileIsRefusedWithOneMessageAndKeepsItsBytes) {
  for (const TWriter& writer : Writers()) {
    SCOPED_TRACE(writer.what);
    const std::string name = folder.File(std::string("protected") + writer.extension);
    std::ofstream(name) << "the player's bytes";
    fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    messages.shown.clear();
    RunCommand([&] { writer.write(name); });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_THAT(messages.shown[0], HasSubstr("This file is read-only, so it is not replaced: " + name));
    EXPECT_EQ(FileContents(name), "the player's bytes");
    std::vector<std::string> left = Names(folder.Path());
    std::erase(left, std::string("protected.pbn"));
    EXPECT_THAT(left, ElementsAre(std::string("protected") + writer.extension));
    fs::permissions(name, fs::perms::owner_write, fs::perm_options::add);
    fs::remove(name);
    RemoveQuietly(folder.File("protected.pbn"));
  }
}

// A name whose scratch name or journal would pass the limit: the scratch name is cut short, and a
// database whose journal would not fit beside it is refused with a word.
TEST_F(WholeFileWriters, NamesNearTheFileSystemsLimitAreWrittenOrRefusedWithAWord) {
  const size_t limit = NameLimit(folder.Path().string());
  for (const TWriter& writer : Writers()) {
    SCOPED_TRACE(writer.what);
    const std::string extension = writer.extension;
    // Its journal just fits.
    const std::string fits = folder.File(std::string(limit - JournalNameExtra - extension.size(), 'n') + extension);
    TDiskCallLog log;
    messages.shown.clear();
    EXPECT_TRUE(RunCommand([&] { writer.write(fits); }));
    EXPECT_THAT(messages.shown, ElementsAre());
    EXPECT_TRUE(FileExists(fits));
    ASSERT_FALSE(log.calls.empty());
    const std::string scratch = log.calls[0].substr(5);
    EXPECT_LE(ExtractFileName(scratch).size() + JournalNameExtra, limit) << scratch;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path()))
      if (entry.path().filename() != "source") fs::remove(entry.path());
  }
  // A PBN file of a name whose database's journal cannot stand beside it.
  const std::string pbn = folder.File(std::string(limit - JournalNameExtra - 3, 'n') + ".pbn");
  std::ofstream(pbn) << OnePbnDeal;
  messages.shown.clear();
  TBridgeINI converted(pbn);
  EXPECT_FALSE(converted.IsOpen());
  EXPECT_THAT(Told(converted.Report), ElementsAre(StartsWith("The name of this file is too long for a deal database")));
  EXPECT_THAT(Names(folder.Path()), ElementsAre(ExtractFileName(pbn)));
}

// A disk without room for a byte more: each writer says "The disk is full." once, naming the file
// the player gave (never its scratch file, never in the system's or the engine's words), and
// leaves nothing on the disk.
TEST_F(WholeFileWriters, AFullDiskIsSaidOnceNamingThePlayersFileAndNothingIsMade) {
  TMountedDisk small(folder.Path() / "small", 64 * 1024);
  if (!small.Mounted()) GTEST_SKIP() << small.Why();
  std::ofstream(folder.File("small/deals.pbn")) << OnePbnDeal;
  {
    std::ofstream filler(folder.File("small/filler"), std::ios::binary);
    const std::string block(4096, 'x');
    while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {
    }
  }
  const std::vector<std::string> before = Names(folder.Path() / "small");
  for (const TWriter& writer : Commands()) {
    SCOPED_TRACE(writer.what);
    const std::string name = folder.File(std::string("small/deals") + writer.extension);
    messages.shown.clear();
    RunCommand([&] { writer.write(name); });
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_THAT(messages.shown[0], HasSubstr(name));
    EXPECT_THAT(messages.shown[0], HasSubstr("The disk is full."));
    EXPECT_THAT(messages.shown[0], Not(HasSubstr("~vortanix-")));
    EXPECT_THAT(messages.shown[0], Not(HasSubstr("database or disk is full")));
    EXPECT_THAT(messages.shown[0], Not(HasSubstr("No space left")));
    EXPECT_EQ(Names(folder.Path() / "small"), before);
    EXPECT_NE(BridgeFile, nullptr);
  }
}

// A run killed just before its file takes its name (kill -9) leaves its scratch file; the next
// write in that folder, of any writer, removes it, and the player's files named like the scratch
// files of older versions, one of them open, keep their bytes.
TEST_F(WholeFileWriters, AKilledRunsScratchFileGoesAtTheNextWriteThere) {
  const std::vector<std::string> players = {"Spring.part2.sql", "Teams.part.sql", "club.PART.sql", "export.part.csv"};
  for (const std::string& player : players)
    if (player.ends_with(".csv"))
      std::ofstream(folder.File(player), std::ios::binary) << "ID,Event\r\n";
    else
      TBDB made(folder.File(player));
  TBridgeINI open(folder.File("Spring.part2.sql"));  // a collection of such a name, open
  ASSERT_TRUE(open.IsOpen()) << open.Refusal;
  const auto playersBytes = [&] {
    std::vector<std::string> bytes;
    for (const std::string& player : players) bytes.push_back(FileContents(folder.File(player)));
    return bytes;
  };
  const std::vector<std::string> kept = playersBytes();
  // Kills its own process at the sync before the rename.
  class TKilledAtTheSync : public TDiskCalls {
    int SyncFile(const std::string&) override { return ::raise(SIGKILL); }
  };
  for (const TWriter& writer : Writers()) {
    SCOPED_TRACE(writer.what);
    const std::string name = folder.File(std::string("killed") + writer.extension);
    const pid_t child = ::fork();
    if (child == 0) {
      // The parent's connection is not the child's to use.
      [[maybe_unused]] TBridgeINI* inherited = BridgeFile.release();
      BridgeFile = std::make_unique<TBridgeINI>(folder.File("source/club.sql"));
      TKilledAtTheSync killed;
      SetDiskCalls(&killed);
      writer.write(name);
      ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run was not killed at its sync";
    EXPECT_FALSE(fs::exists(name));
    EXPECT_THAT(ScratchFilesIn(folder.Path().string()), Not(ElementsAre())) << "what the killed run left";
    WriteTextFile(folder.File("next.csv"), {"the next write"});
    EXPECT_THAT(ScratchFilesIn(folder.Path().string()), ElementsAre());
    EXPECT_EQ(playersBytes(), kept);
    RemoveQuietly(folder.File("killed.pbn"));
  }
  EXPECT_EQ(open.CountRows("Game"), 0) << "the open collection is still there to read";
}
