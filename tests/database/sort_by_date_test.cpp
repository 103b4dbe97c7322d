#include "database/statistics/sort_by_date.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "core/progress.h"
#include "database/bridge_file.h"
#include "database/run_command.h"
#include "message_recorder.h"
#include "temp_folder.h"

namespace {

// The copy is another file than the open collection: an error on it names the copy, and no
// half-written copy is left.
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
  {
    // the copy's disk takes no more rows
    TBDB target(copy);
    target.Connection.Exec(
        "CREATE TRIGGER Full BEFORE INSERT ON Game BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    target.Connection.Commit();
  }
  ProgressSink silent;
  EXPECT_FALSE(RunCommand([&] { SortDatabaseByDate(copy, silent); }));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_THAT(messages.shown[0], ::testing::StartsWith("The command stopped, working on this file:\n" + copy + "\n\n"));
  EXPECT_THAT(messages.shown[0], ::testing::HasSubstr("database or disk is full"));
  EXPECT_FALSE(std::filesystem::exists(copy));
  BridgeFile.reset();
}

}  // namespace
