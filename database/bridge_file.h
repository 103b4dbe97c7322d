#pragma once
// The open bridge file: a deal database together with the deal on screen and the lists the windows
// share. A ".sql" name opens that database; a ".pbn" name converts the file into a new database of
// the same name beside it, which the rest of the program then works on.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/deal_record.h"
#include "database/deal_database.h"

class TBridgeINI : public TBDB {
 public:
  // fileName names a ".sql", ".pbn" or ".lin" file, the extension in any case. Every change is
  // committed on return; when the file cannot be opened or converted IsOpen() is false.
  explicit TBridgeINI(const std::string& fileName);
  ~TBridgeINI();

  // Reads the text file fileName (ext: its extension in upper case) into the database with the reader
  // the extension names. The database holds all its deals or, when the reading fails, none: it is
  // built under a temporary name and takes its own name only when complete.
  void ImportFile(const std::string& fileName, const std::string& ext, TFillRecord& rec);
  // The lines of a PBN file, converted to UTF-8.
  void ImportPBN(std::vector<std::string> lines);
  // The readers' way of storing: "?" in place of an empty value or "-".
  void StoreTag(const std::string& id, const std::string& key, const std::string& value);
  // Shows the count and the first four of ImportErrors, or adds that text to target; then clears them.
  void ShowImportErrors(std::vector<std::string>* target = nullptr);

  TFillRecord DealRec;        // the deal on screen
  bool AltPBNExport = false;  // the main window's whole-file PBN export is running
  bool ExportDDVerdicts = true;
  std::vector<std::string> ImportErrors;
  std::set<std::string> DDCards;       // cards of the current position that change the double-dummy result
  std::vector<std::string> PlayNotes;  // "number=text", sorted

 private:
  std::string sourceName_;  // the name given, which for a converted file is the file read
};

// The one open bridge file; empty before the first file is opened.
extern std::unique_ptr<TBridgeINI> BridgeFile;
// Closes the open file (tests).
void ResetBridgeFile();

// Deletes the file when it exists; false, after telling the user to close it, when that fails.
bool DeleteFileIfExists(const std::string& fileName);
// A note reference or an annotation written where a call stands: "!", "=", "?" first.
bool IsAuctionAnnotation(const std::string& s);
// "(12) text" -> "text": a leading note number of one to three digits in parentheses is dropped.
std::string StripNoteNumber(const std::string& s);
