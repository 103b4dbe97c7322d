#include "database/club_results/club_page_import.h"

#include <filesystem>
#include <memory>
#include <vector>

#include "core/file_names.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/progress.h"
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

enum class TClubBuild { Made, Unread, Refused, Stopped };

// The page's boards into a database beside target that takes target's name only when complete.
// Refused: the collection itself could not be made or opened, and the report says why; Stopped: Esc.
TClubBuild BuildClubDatabase(const std::vector<std::string>& lines, const TClubPageMark& mark,
                             const std::string& addressDate, const std::string& target, TImportReport& report) {
  TScratchFile building(target);
  try {
    auto file = std::make_unique<TBridgeINI>(building);
    if (!file->IsOpen()) {
      report.Take(file->Report);
      return TClubBuild::Refused;
    }
    // Deleted when the reading fails: no journal on the disk.
    file->Connection.WriteNewFile();
    if (!ReadClubPage(lines, mark, *file, Options.FixedPlayer, addressDate, report)) return TClubBuild::Unread;
    file->Connection.Commit();
  } catch (const ReadStopped& e) {
    report.Note(e.what());
    return TClubBuild::Stopped;
  } catch (const std::exception& e) {
    report.Note(ErrorWords(e));
    return TClubBuild::Unread;
  }
  return OpenBuiltDatabase(building, report) ? TClubBuild::Made : TClubBuild::Refused;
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
  TClubBuild built = TClubBuild::Unread;
  const std::string addressDate = AddressDateText(webAddress);
  const std::string target = ChooseClubDatabase(addressDate, saveDialog);
  if (!target.empty()) {
    InitDir = ExtractFileDir(target);
    built = BuildClubDatabase(lines, mark, addressDate, target, report);
  }
  // The page came whole; a collection refused has said why, and no download went wrong.
  if (built == TClubBuild::Unread) report.Note(Msg("s_downloadingerror", "Downloading error"));
  return built == TClubBuild::Made;
}
