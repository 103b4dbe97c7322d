#include "database/live_results/live_import.h"

#include <filesystem>
#include <vector>

#include "core/dates.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "core/range_error.h"
#include "core/text_utils.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/live_results/live_page_reader.h"
#include "database/live_results/live_page_text.h"

std::string PairDirection;
std::string LiveEventName;
std::string LiveDateText;
TDateTime LiveEventDate = 0;
int LiveBoardNumber = 0;

void ResetLiveResults() {
  PairDirection.clear();
  LiveEventName.clear();
  LiveDateText.clear();
  LiveEventDate = 0;
  LiveBoardNumber = 0;
}
[[maybe_unused]] const bool liveResultsJoined = JoinProgramReset(ResetLiveResults);

const char* const LiveDatabaseName = "ACBLLiveTest.sql";
const char* const LiveHandFileName = "One ACBLLiveHand.html";

std::string LiveResultsRoot() { return "https://" + Options.LiveResultsHost + "/"; }

TLivePageReader::TLivePageReader(TBridgeINI& file, std::string root, const THandViewerReader& readLink)
    : file_(file), rec_(file.DealRec), root_(std::move(root)), readLink_(readLink) {}

size_t TLivePageReader::FindLine(const std::vector<std::string>& lines, size_t from, std::string_view mark) {
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].find(mark) != std::string::npos) return i;
  throw TMissingMark(std::string(mark));
}

const std::string& TLivePageReader::PageLine(size_t index) const {
  if (index >= PageLines.size()) throw TMissingMark("line " + std::to_string(index));
  return PageLines[index];
}

size_t TLivePageReader::ReadTitle() {
  const size_t title = FindLine(PageLines, 150, "<h1>");
  LiveEventDate = ReadLiveDate(FirstTagText(PageLines[title]));
  LiveDateText = FormatPbnDate(LiveEventDate);
  return title;
}

void TLivePageReader::Store(std::string_view key, std::string_view value) { file_.SetTag(id_, key, value, rec_); }

std::string WebFileNotDownloaded() { return Msg("sb_nowebfile", "Web file not downloaded."); }

namespace {

// A failed import keeps its database open, but without any deal that could pass for a result.
void DropDeals(TBridgeINI& file) {
  file.Connection.Rollback();
  file.Dirty = false;
  file.PendingID.clear();
  file.DealRec.Reset();
  // A reader may have committed part of the import.
  file.Connection.Exec("DELETE FROM Game");
  file.Connection.Exec("DELETE FROM Data");
  file.Connection.Commit();
}

int ReadWebHands(int kind, const std::string& address, const THandViewerReader& readLink, const std::string& root) {
  TFillRecord& rec = BridgeFile->DealRec;
  if (kind == lpHandViewerLink) {
    if (readLink("1", address) != 1) return 0;
  } else {
    std::vector<std::string> lines;
    HttpGetLines(address, lines);
    if (lines.size() < 150) {
      ShowMessage("Unable to access this web site");
      return 0;
    }
    for (std::string& line : lines) {
      line = ReplaceAll(std::move(line), "&mdash;", "");
      std::erase(line, '\t');
    }
    TLivePageReader reader(*BridgeFile, root, readLink);
    if (kind == lpRecapScores) reader.ReadAcblEventPage(std::move(lines));
    else reader.ReadAcblBoardPage(std::move(lines));
  }
  // Only a deal still being assembled takes the page's date: a reader that wrote its deals itself
  // has them complete.
  if (BridgeFile->Dirty) SetText(rec.Tags[tpDate], LiveDateText);
  BridgeFile->FlushGameRow(rec.ID, rec, true);
  BridgeFile->Connection.Commit();
  return 1;
}

}  // namespace

int ImportWebHands(int kind, const std::string& address, const THandViewerReader& readLink, const std::string& root) {
  CheckRange(kind, 0, 2, "live page kind");
  // Freed first: the file replaced may be the one still open from the last import.
  BridgeFile.reset();
  const std::string name = (std::filesystem::path(InitDir) / LiveDatabaseName).string();
  if (!DeleteFileIfExists(name)) return 0;
  BridgeFile = std::make_unique<TBridgeINI>(name);
  if (!BridgeFile->IsOpen()) {
    BridgeFile.reset();  // the database layer has said why
    return 0;
  }
  BridgeFile->DealRec.ID = "1";
  try {
    if (ReadWebHands(kind, address, readLink, root) == 1) return 1;
  } catch (const TMissingMark&) {
    ShowMessage(WebFileNotDownloaded());
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  try {
    DropDeals(*BridgeFile);
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  return 0;
}
