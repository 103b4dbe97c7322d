#include "database/club_results/club_page_import.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "core/file_names.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/club_results/club_page.h"

namespace fs = std::filesystem;

namespace {

// The database the user chooses, "Player 2026.12.16.sql" proposed; empty when the dialog is
// cancelled. A file of that name is kept unless the user agrees to replace it.
std::string ChooseClubDatabase(const std::string& addressDate, TFileDialog& dialog) {
  const std::string player(TrimControls(SafeFileName(ReplaceAll(Options.FixedPlayer, "*", ""))));
  dialog.FileName = (player.empty() ? "" : player + " ") + addressDate + ".sql";
  dialog.InitialDir = InitDir;
  dialog.DefaultExt = "sql";
  dialog.Filter = "Bridge DB file|*.sql";
  return ChooseDatabaseToWrite(dialog);
}

// The page's boards into a database beside target that takes target's name only when complete.
bool BuildClubDatabase(const std::vector<std::string>& lines, const TClubPageMark& mark, const std::string& addressDate,
                       const std::string& target, TImportReport& report) {
  TScratchFile building(target);
  bool read = false;
  try {
    auto file = std::make_unique<TBridgeINI>(building.Path());
    // Deleted when the reading fails: no journal on the disk.
    if (file->IsOpen()) file->Connection.WriteNewFile();
    read = file->IsOpen() && ReadClubPage(lines, mark, *file, Options.FixedPlayer, addressDate, report);
    if (read) file->Connection.Commit();
  } catch (const std::exception& e) {
    report.Note(e.what());
    read = false;
  }
  return read && OpenBuiltDatabase(building);
}

}  // namespace

bool ImportClubPage(const std::string& pageFile, const std::string& webAddress, TFileDialog& saveDialog,
                    TImportReport& report) {
  report.Source = webAddress;
  std::vector<std::string> lines;
  try {
    lines = LoadTextAsUtf8(pageFile);
  } catch (const InOutError& e) {
    report.Note(e.what());
  }
  const TClubPageMark mark = FindClubPageMark(lines);
  // That message says it all.
  if (mark.Kind == cpNone) {
    report.Note(PageHasHtml401(lines) ? Msg("sb_urlnotfound", "File was not found. Perhaps this URL is incorrect")
                                      : Msg("sb_notcomposer",
                                            "Vortanix can only read hand diagrams from BridgeComposer, from ACBLmerge "
                                            "and from plain diagram pages."));
    return false;
  }
  bool made = false;
  const std::string addressDate = AddressDateText(webAddress);
  const std::string target = ChooseClubDatabase(addressDate, saveDialog);
  if (!target.empty()) {
    InitDir = ExtractFileDir(target);
    made = BuildClubDatabase(lines, mark, addressDate, target, report);
  }
  if (!made) report.Note(Msg("s_downloadingerror", "Downloading error"));
  return made;
}
