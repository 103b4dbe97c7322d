#include "database/bridge_file.h"

#include <filesystem>

#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/progress.h"
#include "core/program_state.h"
#include "core/text_utils.h"
#include "database/lin_reader.h"
#include "database/pbn_reader.h"

namespace fs = std::filesystem;

std::unique_ptr<TBridgeINI> BridgeFile;

void ResetBridgeFile() { BridgeFile.reset(); }
[[maybe_unused]] const bool bridgeFileJoined = JoinProgramReset(ResetBridgeFile);

std::string OpenBuiltDatabase(TScratchFile& building) {
  BridgeFile.reset();
  try {
    building.Commit();
  } catch (const InOutError& e) {
    return e.what();
  }
  BridgeFile = std::make_unique<TBridgeINI>(building.Name());
  if (BridgeFile->IsOpen()) return "";
  const std::string refusal = BridgeFile->Refusal;
  BridgeFile.reset();
  return refusal;
}

bool OpenBuiltDatabase(TScratchFile& building, TImportReport& report) {
  const std::string refusal = OpenBuiltDatabase(building);
  if (!refusal.empty()) report.Note(refusal);
  return refusal.empty();
}

namespace {

// Only a PBN or LIN file that is there replaces the database beside it; for any other name the
// database of that name is opened as it is, or made empty.
std::string DatabaseToOpen(const std::string& fileName) {
  if (IsBridgeFileName(fileName) && FileExists(fileName)) return fileName;
  return DatabaseNameOf(fileName);
}

}  // namespace

TBridgeINI::TBridgeINI(const std::string& fileName, const std::string& databaseName, const TScratchFile* building)
    : TBDB(DatabaseToOpen(fileName), databaseName, building), sourceName_(fileName) {
  const std::string ext = LowerExtension(fileName);
  SqlSource = ext == ".sql";
  DealRec.HasPlayerTable = IsOpen() && TableExists("Player");
  if (!IsOpen()) Report.Note(Refusal);
  if (!IsBridgeFileName(fileName))
    Report.Note(Msg("sbi_onlyfiles", "Only .PBN, .LIN and .SQL files can be read."));
  else if (!SqlSource)
    ImportFile(fileName, ext, DealRec);
  if (IsOpen()) Connection.Commit();
}

TBridgeINI::~TBridgeINI() = default;

bool TBridgeINI::ReadFromLinFile() const { return LowerExtension(sourceName_) == ".lin"; }

void TBridgeINI::ImportFile(const std::string& fileName, const std::string& ext, TFillRecord& rec) {
  if (!IsOpen()) return;  // the old database could not be replaced; Report says why
  Report.Source = fileName;
  // The deals go into a file of another name, which becomes the database only once it is complete.
  // A file that gives no deal leaves no new database; one made from it before stays as it was.
  auto discard = [&] {
    Connection.Close();
    Scratch.reset();
  };
  if (!FileExists(fileName)) {
    if (Scratch || InCallersScratch()) discard();  // gone since it was found; else the database is open as it is
    Report.Note(Msg("sbi_filenotfound", "File not found:  ") + fileName);
    return;
  }
  TText text;
  try {
    text = LoadText(fileName);
  } catch (const InOutError&) {
    discard();
    Report.Note(Msg("sbi_cannotread", "This file cannot be read: ") + fileName);
    return;
  }
  const std::string noDeals = Msg("s_nodata", "No hand records in this file!") + "\n\n" + fileName;
  if (text.text.empty()) {
    discard();
    Report.Note(noDeals);
    return;
  }

  bool complete = false;
  try {
    // No journal file: the scratch name already keeps a broken conversion from being taken for a
    // database, and a failed one is deleted. The scratch file's Commit syncs the whole file before
    // it takes its name, and the connection that opens it then has the normal journal.
    Connection.WriteNewFile();
    if (ext == ".pbn") {
      ImportPBN(std::move(text));
    } else {
      const std::vector<std::string_view> lines = SplitLines(text.text);
      ImportLinFile(fileName, *this, {lines.begin(), lines.end()}, rec, Report);
    }
    if (CountRows("Game") == 0) {
      discard();
      Report.Note(noDeals);
      return;
    }
    if (Scratch) {
      Connection.Close();
      Scratch->Commit();  // the database made before goes only now
      complete = true;
      Scratch.reset();
      Connection.Open(FileName, false);
    }
  } catch (const ReadStopped&) {
    discard();  // the player's Esc: the old database, if any, stays as it was
    Report.Note(Msg("sbi_convertstopped", "The conversion of this file was stopped (Esc), so no database was made: ") +
                fileName);
  } catch (const std::exception& e) {
    if (complete)
      Connection.Close();
    else
      discard();
    Report.Note(Msg("sbi_convertfailed", "The conversion of this file stopped, so no database was made: ") + fileName +
                "\n\n" + ErrorWords(e));
  }
}

void TBridgeINI::ImportPBN(TText text) { Report.Take(TPbnReader(*this, DealRec, sourceName_).Run(std::move(text))); }

void TBridgeINI::StoreTag(const std::string& id, const std::string& key, const std::string& value) {
  TBDB::StoreTag(id, key, value, DealRec);
}

void TBridgeINI::ShowImportErrors(std::vector<std::string>* target) {
  std::string text =
      IntToStr(int(ImportErrors.size())) + Msg("sbi_errorsfound", " errors found in ") + ShortFileName + "\n\n";
  for (size_t i = 0; i < ImportErrors.size() && i < 4; ++i) text += ImportErrors[i] + "\n";
  if (target)
    target->push_back(text);
  else
    ShowMessage(text);
  ImportErrors.clear();
}

bool DeleteFileIfExists(const std::string& fileName) {
  std::error_code error;
  if (!fs::exists(fileName, error) || fs::remove(fileName, error)) return true;
  ShowMessage(ReplaceAll(Msg("sb_purge", "You must first close %s which is open in another program."), "%s", fileName));
  return false;
}

bool IsAuctionAnnotation(const std::string& s) { return !s.empty() && (s[0] == '!' || s[0] == '=' || s[0] == '?'); }

std::string StripNoteNumber(const std::string& s) {
  const size_t close = s.find(')');
  if (s.size() > 5 && close != std::string::npos && close <= 4 && s[0] == '(') return s.substr(close + 1);
  return s;
}
