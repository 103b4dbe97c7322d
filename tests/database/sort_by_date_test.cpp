#include "database/statistics/sort_by_date.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "core/progress.h"
#include "database/bridge_file.h"
#include "database/run_command.h"
#include "file_contents.h"
#include "message_recorder.h"
#include "temp_folder.h"

namespace {

// The copy's disk fills after its first deal.
class TFullAfterOneDeal : public ProgressSink {
 public:
  void SetPosition(int position) override {
    if (position == 1) throw std::runtime_error("database or disk is full");
  }
};

// The copy is another file than the open collection: an error on it names the copy, no
// half-written copy is left, and a file of the copy's name, which the player agreed to replace,
// keeps its bytes.
TEST(SortByDateCopy, AnErrorOnTheCopyNamesTheCopyAndLeavesNone) {
  TempFolder folder;
  MessageRecorder messages;
  BridgeFile = std::make_unique<TBridgeINI>(folder.File("club.sql"));
  TFillRecord rec;
  for (const char* id : {"1", "2"}) {
    BridgeFile->SetTag(id, "Board", id, rec);
    BridgeFile->SetTag(id, "Date", "2024.05.0" + std::string(id), rec);
    BridgeFile->FlushGameRow(id, rec, true);
  }
  BridgeFile->Connection.Commit();
  const std::string copy = folder.File("club by date.sql");
  for (const bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "over a file" : "a new file");
    if (existing) std::ofstream(copy) << "the player's";
    messages.shown.clear();
    TFullAfterOneDeal full;
    EXPECT_FALSE(RunCommand([&] { SortDatabaseByDate(copy, full); }));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_THAT(messages.shown[0], ::testing::StartsWith("The command stopped, working on this file:\n" + copy + "\n\n"));
    EXPECT_THAT(messages.shown[0], ::testing::HasSubstr("database or disk is full"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected =
        existing ? std::vector<std::string>{"club by date.sql", "club.sql"} : std::vector<std::string>{"club.sql"};
    EXPECT_EQ(names, expected);
    if (existing) {
      EXPECT_EQ(FileContents(copy), "the player's");
    }
  }
  BridgeFile.reset();
}

// Esc after the first deal stops the copy: no file of the copy's name, and one there keeps its bytes.
TEST(SortByDateCopy, EscStopsTheCopyAndLeavesNone) {
  TempFolder folder;
  MessageRecorder messages;
  BridgeFile = std::make_unique<TBridgeINI>(folder.File("club.sql"));
  TFillRecord rec;
  for (const char* id : {"1", "2", "3"}) {
    BridgeFile->SetTag(id, "Board", id, rec);
    BridgeFile->FlushGameRow(id, rec, true);
  }
  BridgeFile->Connection.Commit();
  struct TEscAfterOneDeal : ProgressSink {
    void ProcessEvents() override { EscPressed = true; }
  } esc;
  const std::string copy = folder.File("club by date.sql");
  std::ofstream(copy) << "the player's";
  EXPECT_FALSE(SortDatabaseByDate(copy, esc));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(FileContents(copy), "the player's");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()), 2);
  BridgeFile.reset();
}

}  // namespace
