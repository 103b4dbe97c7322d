#include "database/live_results/live_import.h"

#include <chrono>
#include <filesystem>
#include <vector>

#include "core/dates.h"
#include "core/messages.h"
#include "core/file_names.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/progress.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/text_utils.h"
#include "core/web_address.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/live_results/live_page_reader.h"

std::string PairDirection;
std::string LiveEventName;
std::string LiveDateText;
TDateTime LiveEventDate = 0;
int LiveBoardNumber = 0;
constexpr int kLiveImportSeconds = 120;
int LiveImportSeconds = kLiveImportSeconds;

void ResetLiveResults() {
  PairDirection.clear();
  LiveEventName.clear();
  LiveDateText.clear();
  LiveEventDate = 0;
  LiveBoardNumber = 0;
  LiveImportSeconds = kLiveImportSeconds;
}
[[maybe_unused]] const bool liveResultsJoined = JoinProgramReset(ResetLiveResults);

const char* const LiveDatabaseName = "ACBLLiveTest.sql";
const char* const LiveHandFileName = "One ACBLLiveHand.html";

namespace {

// rowsOfTimeUp: the rows of a recap page whose import ran out of time before its last row; else 0.
int ReadWebHands(int kind, const std::string& address, const THandViewerReader& readLink, const std::string& root,
                 int& rowsOfTimeUp, TImportReport& report) {
  TFillRecord& rec = BridgeFile->DealRec;
  rowsOfTimeUp = 0;
  if (kind == lpHandViewerLink) {
    if (readLink("1", address, report) != 1) return 0;
  } else {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(LiveImportSeconds);
    std::vector<std::string> lines;
    HttpGetLines(address, lines, WindowFetch());
    if (lines.size() < 150) {
      report.Note(Msg("sb_nothingtoread", "This page came, but holds nothing to read:") + "\n\n" + address);
      return 0;
    }
    for (std::string& line : lines) {
      BridgeFile->TickReading(line.size() + 1);
      line = ReplaceAll(std::move(line), "&mdash;", "");
      std::erase(line, '\t');
    }
    // Board pages are fetched from where the page came: its scheme, host and port.
    const TWebAddress pageAddress = ParseWebAddress(address);
    TLivePageReader reader(*BridgeFile, root.empty() ? OriginOf(pageAddress) : root, readLink, report, until);
    try {
      if (kind == lpRecapScores) reader.ReadAcblEventPage(std::move(lines));
      else reader.ReadAcblBoardPage(std::move(lines));
      rowsOfTimeUp = reader.RowsOfTimeUp();
    } catch (const TMissingMark&) {
      // The page came, but it is of another kind or cut short.
      report.Note((kind == lpRecapScores ? Msg("sb_norecap", "This page holds no recap scores that Vortanix can read:")
                                         : Msg("sb_norecords", "This page holds no hand records that Vortanix can read:")) +
                  "\n\n" + address);
      return 0;
    }
  }
  // Only a deal still being assembled takes the page's date: a reader that wrote its deals itself
  // has them complete.
  if (BridgeFile->Dirty) SetText(rec.Tags[tpDate], LiveDateText);
  BridgeFile->FlushGameRow(rec.ID, rec, true);
  BridgeFile->Connection.Commit();
  return 1;
}

// Rows without a valid deal are left out: the main window shows deals, and refuses a collection
// of rows it cannot deal. False when no row is left. The report counts them; an import that ran out
// of time says how many of the page's rows came instead.
bool KeepRowsWithDeals(TBridgeINI& file, int rowsOfTimeUp, TImportReport& report) {
  std::vector<std::string> dealless;
  int rows = 0;
  TFillRecord rec;
  for (TRowSet game = file.Connection.Select("SELECT ID, Deal FROM Game"); !game.Eof(); game.Next(), ++rows) {
    file.TickReading();
    if (!rec.SetDeal(game.Field("Deal")) || !rec.DealIsValid()) dealless.push_back(game.Field("ID"));
  }
  for (const std::string& id : dealless) {
    file.TickReading();
    file.Connection.Exec("DELETE FROM Game WHERE ID = ?", {StrToIntDef(id, 0)});
    file.Connection.Exec("DELETE FROM Data WHERE ID = ?", {StrToIntDef(id, 0)});
  }
  file.Connection.Commit();
  const int kept = rows - int(dealless.size());
  report.RowsKept = kept;
  report.RowsDropped = int(dealless.size());
  if (rowsOfTimeUp > 0) {
    report.Note(Msg("sb_importtimeup", "The import was ended after ") + IntToStr(LiveImportSeconds) +
                Msg("sb_importtimeup2", " seconds: ") + IntToStr(kept) + Msg("sb_dealless", " of ") +
                IntToStr(rowsOfTimeUp) + Msg("sb_importtimeup3", " boards came."));
    return kept > 0;
  }
  const bool left = kept > 0 || dealless.empty();
  report.Dealless = std::move(dealless);
  return left;
}

}  // namespace

int ImportWebHands(int kind, const std::string& address, const THandViewerReader& readLink, TImportReport& report,
                   const std::string& root) {
  CheckRange(kind, 0, 2, "live page kind");
  report.Source = address;
  const std::string name = (std::filesystem::path(InitDir) / LiveDatabaseName).string();
  // Built beside its name, which it takes only once complete: a failed import leaves no file.
  // The file open may be the last import's, and is freed first.
  BridgeFile.reset();
  TScratchFile building(name);
  BridgeFile = std::make_unique<TBridgeINI>(building);
  if (!BridgeFile->IsOpen()) {
    report.Take(BridgeFile->Report);
    BridgeFile.reset();
    return 0;
  }
  // A file deleted when its import fails needs no journal on the disk: a link of many notes is
  // written at the engine's pace, not the disk's.
  BridgeFile->Connection.WriteNewFile();
  BridgeFile->DealRec.ID = "1";
  ProgressSink& progress = ImportProgress();
  progress.Show();
  bool made = false;
  try {
    const TReadingInto reading(*BridgeFile, report);
    int rowsOfTimeUp = 0;
    made = ReadWebHands(kind, address, readLink, root, rowsOfTimeUp, report) == 1 &&
           KeepRowsWithDeals(*BridgeFile, rowsOfTimeUp, report);
  } catch (const WebError& e) {
    report.FetchFailed(e.what(), e.TryLater);
  } catch (const std::exception& e) {
    report.Note(ErrorWords(e));
  }
  progress.Hide();
  BridgeFile.reset();  // closed before its scratch file goes
  return made && OpenBuiltDatabase(building, report) ? 1 : 0;
}
