#pragma once
// The open bridge file: a deal database together with the deal on screen and the lists the windows
// share. A ".sql" name opens that database; a ".pbn" name converts the file into a new database of
// the same name beside it, which the rest of the program then works on.
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/deal_record.h"
#include "core/file_dialog.h"
#include "core/file_names.h"
#include "core/progress.h"
#include "database/deal_database.h"

class TBridgeINI : public TBDB {
 public:
  // fileName names a ".sql", ".pbn" or ".lin" file, the extension in any case. Every change is
  // committed on return; when the file cannot be opened or converted IsOpen() is false. What the
  // reading of a PBN or LIN file found, or why the file could not be opened, is in Report, for the
  // caller to show.
  explicit TBridgeINI(const std::string& fileName) : TBridgeINI(fileName, DatabaseNameOf(fileName)) {}
  // The same with the database named apart: a PBN or LIN file is read into a new database of
  // that name, and its own database beside it is left as it is.
  TBridgeINI(const std::string& fileName, const std::string& databaseName)
      : TBridgeINI(fileName, databaseName, nullptr) {}
  // The database built in building's scratch file (TBDB's), which the caller puts in place.
  explicit TBridgeINI(const TScratchFile& building) : TBridgeINI(building.Path(), building.Path(), &building) {}
  // A PBN or LIN file read into the database built in building.
  TBridgeINI(const std::string& fileName, const TScratchFile& building)
      : TBridgeINI(fileName, building.Path(), &building) {}
  ~TBridgeINI();

  // Reads the text file fileName (ext: its extension in lower case) into the database with the reader
  // the extension names. The database holds all its deals or, when the reading fails, none: it is
  // built under a temporary name and takes its own name only when complete.
  // What it found goes to Report, which the caller shows.
  void ImportFile(const std::string& fileName, const std::string& ext, TFillRecord& rec);
  // The lines of a PBN file, converted to UTF-8.
  void ImportPBN(TText text);
  // The deal database's StoreTag with DealRec.
  using TBDB::StoreTag;
  void StoreTag(const std::string& id, const std::string& key, const std::string& value);
  // Shows the count and the first four of ImportErrors, or adds that text to target; then clears them.
  void ShowImportErrors(std::vector<std::string>* target = nullptr);

  // Queries about the deal on screen and the file as a whole (bridge_file_queries.cpp). Only the
  // two appends commit; the others leave their changes to the caller's next commit.
  // SameDealIDs: the rows of DealRec's deal in ID order; TableIndex: DealRec's place among them.
  void FindOtherTables();
  // DealRec.Deal from DealRec.ID's row, read with the rows of that deal, then FindOtherTables.
  void ReadDealAndTables();
  // Rows of the deal without a room become "Open" (the first) and "Closed"; TeamNames get the
  // North players' names.
  void AssignRooms();
  // The contract, declarer and tricks of the other table when the deal was played at exactly two.
  bool LoadOtherTableResult();
  // The team names from the deal's loaded Data values (LoadDeal reads them).
  void LoadTeamNames();
  // Lines: the deal's notes as "01:text".
  void LoadNotes();
  // The notes of a deal as "01:text", in the order of their numbers.
  std::vector<std::string> NoteLines(const std::string& id);
  // PlayNotes: the play notes of DealRec's loaded Data values as "card=text" ("S3=ducks"), a note
  // that no card names as "number=text"; sorted.
  void LoadPlayNotes();
  // North, East, South, West of the deal; "-" each for a deal that is not there.
  tPlayerNames GetPlayerNames(const std::string& id) const;
  // A stored PBN table (header and rows separated by CR) as plain lines.
  static std::string TableToLines(const std::string& value);
  // Stores the auction grid's calls (one row of four cells West, North, East, South per grid row,
  // calls from row 2 on) as the deal's auction. True when an illegal call was found: each one is
  // reported and nothing is stored.
  bool SaveAuctionGrid(const std::string& id, const std::vector<std::array<std::string, 4>>& grid);
  // The names of the players and pairs of the whole file, for the fixed-player choice: from the
  // first total score table, else the first score table, then the HTML results tables, else the seats.
  void LoadScoreTables(TFillRecord& rec);
  // Writes DealRec's double-dummy table and par into every row of its deal.
  void SaveOptimumResults();
  // Writes rec's double-dummy table and par into the rows listed, and nothing else.
  void SaveOptimumResults(TFillRecord& rec, const std::vector<std::string>& ids);
  // Appends the deal under the next ID of target, with its Data values.
  void CopyDealTo(const std::string& id, TBDB& target);
  // Appends the browsing list's deals to the database of fileName (extension made ".sql") and
  // commits; on an error the target stays as it was. False when nothing was appended.
  bool AppendDealsToFile(const std::string& fileName);
  // Merges the deals of another bridge file after this file's last ID and commits; Esc stops after
  // the current deal and keeps what was merged. On an error of that file nothing is merged; the
  // result is false, and the message names it as shownName (empty: fileName). What the reading of a
  // PBN or LIN file found is then in Report. A disk too full for this file throws the engine's error.
  bool AppendFile(const std::string& fileName, const std::string& shownName = "");
  // Writes the browsing list's deals, in its order, as a PBN file (replacing any file of that name);
  // progress is set to the position of each deal. StopExport ends it after the deals written so far.
  void WritePBNFile(const std::string& fileName, ProgressSink& progress, bool withComments);
  // The writers of the browsing list's deals step through the rows of its statement (DealList.SQL),
  // none held, so that a list of a million deals costs no more memory than one of ten; the list
  // itself need hold only its first row.
  // The export of the browsing list's deals (deal_export.cpp). Kind is "PBN", "CSV" or, for any
  // other text, "SQL": a new deal database. Proposes a dated name in the dialog, asks before it
  // replaces a file and offers to append instead; the open file itself is never written. Errors are
  // reported here and go no further.
  void ExportBridgeFile(TFileDialog& dialog, const std::string& kind, ProgressSink& progress);
  // Writes the browsing list's deals with the writer of the kind; false when nothing
  // was written (reported, or stopped by Esc). Throws when the file cannot be created or written.
  bool WriteExportFile(const std::string& kind, const std::string& fileName, ProgressSink& progress);
  // One line per deal, values separated by "," and never quoted; Esc keeps the lines written so far.
  void WriteCSVFile(const std::string& fileName, ProgressSink& progress);
  // The deals, numbered from 1, into the database of fileName (extension made ".sql"). Esc or an
  // error leaves it without any deal of this run; a file made for it is removed then. False when
  // nothing was written: the file could not be opened (reported) or Esc stopped it.
  bool WriteSQLFile(const std::string& fileName, ProgressSink& progress);
  // The header line of the CSV file, with the seats named in the interface language.
  static std::string CSVHeader();
  // The file's name without folder and extension.
  std::string FileCaption() const;

  TFillRecord DealRec;        // the deal on screen
  bool AltPBNExport = false;  // the main window's whole-file PBN export is running
  bool ExportDDVerdicts = true;
  std::vector<std::string> ImportErrors;
  // What the reading of the text file (a PBN or LIN file given to open or to append) found, and
  // why the file could not be opened; empty for a database opened as it is.
  TImportReport Report;
  std::set<std::string> DDCards;       // cards of the current position that change the double-dummy result
  std::vector<std::string> PlayNotes;  // "card=text" or "number=text", sorted
  // The file was opened by the name of the LIN file it was converted from.
  bool ReadFromLinFile() const;

 private:
  TBridgeINI(const std::string& fileName, const std::string& databaseName, const TScratchFile* building);
  // SameDealIDs := the rows' first column, for DealRec's deal.
  void TakeTables(TRowSet& rows);
  std::string sourceName_;  // the name given, which for a converted file is the file read
};

// The one open bridge file; empty before the first file is opened.
extern std::unique_ptr<TBridgeINI> BridgeFile;
// Closes the open file (tests).
void ResetBridgeFile();
// Closes the open file, which may be the one replaced, puts the database built in building in
// its place and opens it as the bridge file. Empty when it opened; else why not, for the caller to
// tell, with no file open.
std::string OpenBuiltDatabase(TScratchFile& building);
// The same for an import: false when it fails, the reason noted in report.
bool OpenBuiltDatabase(TScratchFile& building, TImportReport& report);

// Deletes the file when it exists; false, after telling the user to close it, when that fails.
bool DeleteFileIfExists(const std::string& fileName);
// A note reference or an annotation written where a call stands: "!", "=", "?" first.
bool IsAuctionAnnotation(const std::string& s);
// "(12) text" -> "text": a leading note number of one to three digits in parentheses is dropped.
std::string StripNoteNumber(const std::string& s);
