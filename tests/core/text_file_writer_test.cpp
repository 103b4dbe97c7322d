#include "core/text_file_writer.h"

#include <gmock/gmock.h>

#include <algorithm>

#include <filesystem>

#include "disk_call_log.h"
#include "temp_home.h"
#include "unwritable.h"

namespace fs = std::filesystem;

namespace {

// The message of the InOutError that f throws; "<none>" when it throws none.
template <typename F>
std::string ErrorOf(F f) {
  try {
    f();
  } catch (const InOutError& e) {
    return e.what();
  }
  return "<none>";
}

TEST(TextFileWriter, WritesLinesWithCrLfAndReplacesTheFileOnlyWhenClosed) {
  TempHome home;
  const std::string name = home.Write("out.txt", "old\r\n");
  {
    TTextFileWriter out(name);
    out.WriteLine("% PBN 2.1");
    out.Write("a,b");
    out.WriteLine("");
    out.WriteLine("");
    EXPECT_EQ(TempHome::Read(name), "old\r\n") << "the old file stays whole until the new one is complete";
    out.Close();
  }
  EXPECT_EQ(TempHome::Read(name), "% PBN 2.1\r\na,b\r\n\r\n");
  EXPECT_EQ(std::count_if(fs::directory_iterator(home.Path()), fs::directory_iterator(),
                          [](const fs::directory_entry& e) { return e.is_regular_file(); }),
            1)
      << "no temporary file left";

  WriteTextFile(name, {"one", "two"});
  EXPECT_EQ(TempHome::Read(name), "one\r\ntwo\r\n");
  WriteTextFile(name, {});
  EXPECT_EQ(TempHome::Read(name), "");
}

TEST(TextFileWriter, AnAbandonedWriteLeavesTheOldFileAndNoOther) {
  TempHome home;
  const std::string name = home.Write("keep.txt", "old");
  {
    TTextFileWriter out(name, 16);
    for (int i = 0; i < 100; ++i) out.WriteLine("a line longer than the buffer of sixteen bytes");
  }
  EXPECT_EQ(TempHome::Read(name), "old");
  {
    TTextFileWriter out(home.Path("new.txt"));
    out.WriteLine("x");
  }
  EXPECT_FALSE(fs::exists(home.Path("new.txt")));
  EXPECT_EQ(std::count_if(fs::directory_iterator(home.Path()), fs::directory_iterator(),
                          [](const fs::directory_entry& e) { return e.is_regular_file(); }),
            1)
      << "no scratch file left";
}

// The scratch file goes beside the file under the program's mark, with the extension as it is
// spelt (a database keeps it), and nothing else of the folder is touched.
TEST(TextFileWriter, TheScratchFileStandsBesideTheFileWithItsExtension) {
  const char* const names[] = {"x.csv", "my deals 'club' \"x\".csv", "-club  Ærø.INI", "no extension", "a.b.c"};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    TempHome home;
    const std::string folder = home.Path("files");
    const std::string target = folder + "/" + name;
    const std::string other = home.Write("files/x.part.csv", "the user's");
    home.Write("files/" + std::string(name), "old");
    TDiskCallLog log;
    WriteTextFile(target, {"new"});
    EXPECT_TRUE(CommittedAs(log.calls, target, folder));
    const std::string scratch = log.calls.at(0).substr(5);
    EXPECT_TRUE(scratch.ends_with(target.substr(target.size() - LowerExtension(target).size()))) << scratch;
    EXPECT_EQ(TempHome::Read(target), "new\r\n");
    EXPECT_EQ(TempHome::Read(other), "the user's");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2)
        << "what was there before, and nothing else";
  }
}

TEST(TextFileWriter, FailuresNameTheFileAndTheReason) {
  TempHome home;
  const std::string missing = home.Path("missing/out.csv");
  EXPECT_EQ(ErrorOf([&] { TTextFileWriter out(missing); }),
            "This file cannot be created: " + missing + "\n\nNo such file or directory");
  EXPECT_FALSE(fs::exists(home.Path("missing")));

  const std::string folder = home.Path("folder");
  fs::create_directory(folder);
  EXPECT_EQ(ErrorOf([&] { TTextFileWriter out(folder); }), "This file cannot be created: " + folder + "\n\nIs a directory");
  EXPECT_TRUE(fs::is_directory(folder));

  // A folder that takes no new file: the old file stays.
  const std::string blocked = home.Write("shut/blocked.ini", "old");
  {
    const TUnwritable locked(home.Path(), {home.Path("shut")});
    EXPECT_EQ(ErrorOf([&] { WriteTextFile(blocked, {"new"}); }),
              "This file cannot be created: " + blocked + "\n\nPermission denied");
  }
  EXPECT_EQ(TempHome::Read(blocked), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(home.Path("shut")), fs::directory_iterator()), 1);
}

// A device is written in place: renaming a file over it would replace the device.
TEST(TextFileWriter, ADeviceIsWrittenInPlace) {
  if (!fs::exists("/dev/null") || !fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/null and /dev/full here";
  EXPECT_EQ(ErrorOf([] { WriteTextFile("/dev/null", {"gone"}); }), "<none>");
  EXPECT_EQ(ErrorOf([] { WriteTextFile("/dev/full", {"too much"}); }),
            "This file could not be written completely: /dev/full\n\nThe disk is full.");
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_THAT(ScratchFilesIn("/dev"), ::testing::ElementsAre());
}

}  // namespace
