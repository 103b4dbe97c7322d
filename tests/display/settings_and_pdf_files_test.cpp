// The settings file and a printed PDF file are whole files like every other: synced before they
// take their name and their folder after, written through a link onto its target, refused when
// read-only with one message naming them.
#include <gmock/gmock.h>

#include <QPainter>
#include <QPrinter>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/file_names.h"
#include "database/run_command.h"
#include "disk_call_log.h"
#include "display/grid_printing.h"
#include "display/settings_store.h"
#include "file_contents.h"
#include "message_recorder.h"
#include "temp_home.h"

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// One kind of file under test; write saves something to the given name, and the same checks run
// for each kind.
struct TShownWriter {
  const char* what;
  const char* extension;
  std::function<void(const std::string& name)> write;
};

// Built at the first call and kept for the whole run, so returning a reference is fine.
const std::vector<TShownWriter>& ShownWriters() {
  static const std::vector<TShownWriter> writers = {
      {"settings file", ".INI",
       [](const std::string& name) {
         TBiggerINIFile ini(name, false);
         // The store writes its file only after a change, so without this line SaveFile would have
         // nothing to save.
         ini.WriteString("Options", "FixedPlayer", "Kim");
         ini.SaveFile(false);
       }},
      {"PDF file", ".pdf",
       [](const std::string& name) {
         QPrinter printer(QPrinter::ScreenResolution);
         printer.setOutputFormat(QPrinter::PdfFormat);
         printer.setOutputFileName(QString::fromStdString(name));
         // The callback reports whether drawing worked. Its painter ends before it returns, so the
         // PDF is complete when PrintIntoFile carries on.
         EXPECT_TRUE(PrintIntoFile(printer, [&] {
           QPainter painter;
           if (!painter.begin(&printer)) return false;
           painter.drawText(100, 100, "1NT");
           return painter.end();
         }));
       }},
  };
  return writers;
}

}  // namespace

TEST(SettingsAndPdfFiles, AreSyncedWrittenThroughLinksAndRefusedWhenReadOnly) {
  TempHome home;
  MessageRecorder messages;
  fs::create_directories(home.Path("dotfiles"));
  for (const TShownWriter& writer : ShownWriters()) {
    SCOPED_TRACE(writer.what);
    const std::string extension = writer.extension;
    {
      SCOPED_TRACE("a new file");
      const std::string name = home.Path("new" + extension);
      TDiskCallLog log;
      EXPECT_TRUE(RunCommand([&] { writer.write(name); }));
      EXPECT_TRUE(CommittedAs(log.calls, name, home.Path()));
      EXPECT_TRUE(FileExists(name));
    }
    {
      SCOPED_TRACE("a link");
      const std::string target = home.Path("dotfiles/kept" + extension), link = home.Path("linked" + extension);
      // The temporary stream closes at the end of the statement, so the old content is on disk
      // before the write.
      std::ofstream(target) << "old";
      // The link holds a relative path, which is resolved from the link's own folder.
      fs::create_symlink("dotfiles/kept" + extension, link);
      TDiskCallLog log;
      EXPECT_TRUE(RunCommand([&] { writer.write(link); }));
      EXPECT_TRUE(fs::is_symlink(link));
      EXPECT_NE(FileContents(target), "old");
      // The last of the three calls must sync the folder of the target, not the folder the link is
      // in.
      ASSERT_EQ(log.calls.size(), 3u);
      EXPECT_EQ(log.calls[2], "sync folder " + home.Path("dotfiles"));
    }
    {
      SCOPED_TRACE("a read-only file");
      const std::string name = home.Path("protected" + extension);
      std::ofstream(name) << "the player's";
      fs::permissions(name, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
      messages.shown.clear();
      // The outcome is judged by the single message, the unchanged content and the absence of
      // scratch files.
      RunCommand([&] { writer.write(name); });
      EXPECT_THAT(messages.shown, ElementsAre(HasSubstr("This file is read-only, so it is not replaced: " + name)));
      EXPECT_EQ(FileContents(name), "the player's");
      EXPECT_THAT(ScratchFilesIn(home.Path()), ElementsAre());
    }
    // Empties the shared recorder, so the next kind starts without this one's refusal.
    messages.shown.clear();
  }
}
