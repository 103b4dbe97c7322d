#include <array>

#include "core/file_dialog.h"
#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/text_file_writer.h"
#include "core/text_utils.h"
#include "database/bridge_file.h"
#include "database/bridge_file_queries.h"

namespace {

// The tags of the CSV columns before the hands and after the auction.
constexpr std::array<tPBNKey, 11> LeadingTags = {tpID,    tpEvent, tpSite,  tpDate,   tpBoard,     tpWest,
                                                 tpNorth, tpEast,  tpSouth, tpDealer, tpVulnerable};
constexpr std::array<tPBNKey, 11> TrailingTags = {tpScoring, tpDeclarer, tpContract,  tpResult,   tpScore, tpScoreIMP,
                                                  tpScoreMP, tpScorePct, tpOptResult, tpOptScore, tpDDLead};

// Values are never quoted, so a comma becomes ";" and a line break a blank: each deal keeps its
// one line and its columns.
std::string CsvValue(const std::string& text) {
  std::string value = ReplaceAll(ReplaceAll(text, "\r\n", " "), ",", ";");
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  return value;
}

// A CSV reader would take a double quote for the start of a quoted value, so none is written.
std::string CsvLine(const std::vector<std::string>& values) {
  std::string line;
  for (size_t i = 0; i < values.size(); ++i) line += (i ? "," : "") + CsvValue(values[i]);
  std::erase(line, '"');
  return line;
}

// "N,1H,Pass,2H,Pass,Pass,Pass" gives 1H-P-2H-P-P-P: the calls without the dealer's letter.
std::string CsvAuction(const std::string& auction) {
  const std::string calls = ReplaceAll(ReplaceAll(auction, ",", "-"), "Pass", "P");
  return calls.size() <= 3 ? "Pass" : calls.substr(2);
}

// The deal as loaded into rec; code is the Player column DDBidding of its row in the list.
std::string CsvDealLine(const TFillRecord& rec, long long code) {
  std::vector<std::string> values;
  for (tPBNKey key : LeadingTags) values.push_back(rec.Tags[key]);
  for (int seat = North; seat <= West; ++seat) values.push_back(rec.HandTexts[seat]);
  values.push_back(CsvAuction(rec.Tags[tpAuction]));
  for (tPBNKey key : TrailingTags) values.push_back(rec.Tags[key]);
  // The code without its sign, as the column has always been written; but its text only for a
  // verdict: none (-1) is no "missed partial".
  values.push_back(IntToStr(code < 0 ? -code : code));
  values.push_back(DDBiddingText(code));
  return CsvLine(values);
}

// Replacing the open file would destroy it, and appending to it would copy its deals into itself.
bool RefusedAsOpenFile(const std::string& name, const std::string& openFile) {
  if (!SameFile(name, openFile)) return false;
  ShowMessage(Msg("sexp_openfile", "This is the open file, so the deals cannot be exported to it: ") + name);
  return true;
}

// The closing message of a written file; empty when nothing may be reported as written.
std::string WriteChosenFile(TBridgeINI& file, const std::string& kind, ProgressSink& progress) {
  const std::string& name = file.ExportFileName;
  ProgressSink& gauge = ImportProgress();
  const TRowSet count = file.Connection.Select("SELECT count(*) FROM (" + file.DealList.SQL + ")");
  gauge.SetRange(0, int(count.FieldAsInt(count.ColumnName(0))));
  gauge.SetPosition(0);
  gauge.SetCaption(ReplaceAll(Msg("sb_writingsql", "Writing SQL file"), "SQL", kind));
  gauge.Show();
  bool written = false;
  try {
    written = file.WriteExportFile(kind, name, progress);
  } catch (const std::exception& e) {
    ShowMessage(Msg("sexp_failed", "The deals could not be exported to this file: ") + name + "\n\n" + ErrorWords(e));
    return "";
  }
  if (!written && !EscPressed) return "";  // the file could not be opened; that was reported
  InitDir = ExtractFileDir(name);
  if (!written) return Msg("sexp_stopped", "Export stopped; no file was written:") + "\n" + name;
  return ReplaceAll(Msg("sb_pbn", "PBN file written"), "PBN", kind) + "\n" + name;
}

}  // namespace

void TBridgeINI::ExportBridgeFile(TFileDialog& dialog, const std::string& kindText, ProgressSink& progress) {
  const std::string kind = kindText == "PBN" || kindText == "CSV" ? kindText : "SQL";
  const std::string extension = LowerAscii(kind);  // names on a case-sensitive disk are spelt as filters match them
  dialog.FileName = UniqueDatedFileName(InitDir, "DD ", "." + extension);
  dialog.InitialDir = InitDir;
  dialog.DefaultExt = extension;
  dialog.Filter = kind == "PBN"   ? "PBN Bridge text file|*.pbn"
                  : kind == "CSV" ? "CSV Spreadsheet file|*.csv"
                                  : "SQL Bridge data file|*.sql";
  std::string closing;
  while (true) {
    if (!dialog.Execute()) return;
    StopExport = false;
    EscPressed = false;  // only an Esc during the export stops it
    // The database writer makes a ".sql" file whatever name was typed; the questions are about that one.
    ExportFileName = kind == "SQL" ? DatabaseNameOf(dialog.FileName) : dialog.FileName;
    if (RefusedAsOpenFile(ExportFileName, FileName)) continue;
    // Each writer puts its file in place only once it is whole, so a write that fails or is
    // stopped keeps the file replaced as it was.
    if (!FileExists(ExportFileName) || AgreesToReplace(ExportFileName)) {
      closing = WriteChosenFile(*this, kind, progress);
      break;
    }
    if (!AskYesNo(Msg("sappend", "Append to the end of this file:") + " " + ExportFileName + "?")) continue;
    // The deals go into the database of that name, also when a text file was chosen.
    const std::string database = DatabaseNameOf(ExportFileName);
    if (RefusedAsOpenFile(database, FileName)) continue;
    if (AppendDealsToFile(ExportFileName)) closing = Msg("sdealappended", "Deal(s) appended to file") + "\n" + database;
    break;
  }
  if (!StopExport && !closing.empty()) ShowMessage(closing);
  ImportProgress().Hide();
}

bool TBridgeINI::WriteExportFile(const std::string& kind, const std::string& fileName, ProgressSink& progress) {
  if (kind == "CSV")
    WriteCSVFile(fileName, progress);
  else if (kind == "PBN")
    WritePBNFile(fileName, progress, true);
  else
    return WriteSQLFile(fileName, progress);
  return true;
}

std::string TBridgeINI::CSVHeader() {
  std::vector<std::string> names;
  for (tPBNKey key : LeadingTags) names.push_back(PBNKeyNames[key]);
  for (int seat = North; seat <= West; ++seat) names.push_back(SeatNames[seat]);
  names.push_back("Auction");
  for (tPBNKey key : TrailingTags) names.push_back(PBNKeyNames[key]);
  names.push_back("Code");
  names.push_back("DD Bidding text");
  return CsvLine(names);
}

void TBridgeINI::WriteCSVFile(const std::string& fileName, ProgressSink& progress) {
  TTextFileWriter out(fileName);
  out.WriteLine(CSVHeader());
  int written = 0;
  THeldSelect deals(Connection, DealList.SQL);
  const int idColumn = deals.ColumnOf("ID"), codeColumn = deals.ColumnOf("DDBidding");
  std::string id, code;
  for (bool row = deals.First(); row; row = deals.Next()) {
    deals.ReadInto(idColumn, id);
    deals.ReadInto(codeColumn, code);
    ImportProgress().ProcessEvents();
    if (EscPressed) break;
    LoadDeal(id, DealRec, true);
    out.WriteLine(CsvDealLine(DealRec, StrToIntDef(code, 0)));
    progress.SetPosition(++written);
  }
  out.Close();
}

bool TBridgeINI::WriteSQLFile(const std::string& fileName, ProgressSink& progress) {
  const std::string name = DatabaseNameOf(fileName);
  // Built beside its name, which it takes once whole: a file of that name stays as it was until then.
  TScratchFile building(name);
  TBDB target(building);
  if (!target.IsOpen()) {
    ShowMessage(target.Refusal);
    return false;
  }
  // Closing rolls back what this run wrote, which goes with the scratch file.
  try {
    long long n = 0;
    THeldSelect deals(Connection, DealList.SQL);
    TGameRowCopy copy(*this);
    const int idColumn = deals.ColumnOf("ID");
    std::string id;
    for (bool row = deals.First(); row; row = deals.Next()) {
      if (EscPressed) {
        target.Connection.Close();
        return false;
      }
      deals.ReadInto(idColumn, id);
      copy.Copy(id, target, IntToStr(++n));
      progress.SetPosition(int(n));
    }
    target.Connection.Commit();
    target.Connection.Close();
    building.Commit();
  } catch (...) {
    target.Connection.Close();
    throw;
  }
  return true;
}
