// Every PBN and LIN file of the outside corpus, and a hand history of the service, converted and
// compared whole with its kept dump under tests/data/dumps. VORTANIX_REWRITE_DUMPS=1 writes the
// dumps anew when a change of the stored values is intended; review them with git diff.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "collection_dump.h"
#include "core/dates.h"
#include "core/file_dialog.h"
#include "core/options.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/hand_history.h"
#include "message_recorder.h"
#include "program_state_test.h"
#include "temp_folder.h"
#include "corpus_folder.h"

namespace fs = std::filesystem;

namespace {

const fs::path Dumps = fs::path(VORTANIX_TESTFIXTURES) / "dumps";

// Noon, so that the file's day is the same in every time zone the tests may run in.
fs::file_time_type FixedFileTime() {
  using namespace std::chrono;
  return file_clock::from_sys(sys_seconds{sys_days{year{2024} / 5 / 6}} + seconds{12 * 3600});
}

class NoDialog : public TFileDialog {
 public:
  bool Execute() override { return false; }
};

class CollectionDumpTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    if (!fs::exists(TestData / "pbn")) GTEST_SKIP() << CorpusMissing(TestData);
    // files without a date get the day of the import, or of the file
    SetClock([] { return EncodeDate(2024, 5, 6); });
  }

  // Compares the dump with the kept one named for the corpus file, or writes it when asked to.
  void Compare(const std::string& name, const std::string& dump) { ExpectKeptDump(Dumps / (name + ".dump"), dump); }

  TempFolder folder;
  MessageRecorder messages;
};

TEST_F(CollectionDumpTest, CorpusFilesGiveTheirKeptDumps) {
  int files = 0;
  for (const char* group : {"pbn", "lin"})
    for (const auto& entry : fs::recursive_directory_iterator(TestData / group)) {
      const std::string extension = UpperAscii(entry.path().extension().string());
      if (!entry.is_regular_file() || (extension != ".PBN" && extension != ".LIN")) continue;
      const std::string name = fs::relative(entry.path(), TestData).generic_string();
      SCOPED_TRACE(name);
      const fs::path work = folder.Path() / std::to_string(++files);
      fs::create_directories(work);
      const fs::path source = work / entry.path().filename();
      fs::copy_file(entry.path(), source);
      fs::last_write_time(source, FixedFileTime());
      TBridgeINI file(source.string());
      // a test record of comments alone and a header without deals: reported, no database left
      if (name == "pbn/verifier/test_record_with_escape_in_comment.pbn" || name == "lin/vugraph/44563.lin") {
        EXPECT_FALSE(file.IsOpen());
        continue;
      }
      ASSERT_TRUE(file.IsOpen());
      Compare(name, CollectionDump(file));
    }
  EXPECT_GE(files, 80);
}

TEST_F(CollectionDumpTest, HandHistoryGivesItsKeptDump) {
  const std::string name = "html/bbo/myhands_hands_history.html";
  Options.DownloadFolder = folder.File("downloads");
  fs::create_directories(Options.DownloadFolder);
  const std::string source = Options.DownloadFolder + "/BBO_jdr9999.ddb";
  fs::copy_file(TestData / name, source);
  NoDialog dialog;
  TImportReport report;
  ASSERT_TRUE(ImportHandHistory(source, folder.File("history.sql"), dialog, report));
  ASSERT_TRUE(BridgeFile);
  Compare(name, CollectionDump(*BridgeFile));
}

}  // namespace
