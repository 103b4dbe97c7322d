#pragma once
// What the name dialog of a merge lists about each chosen file, and the name it proposes.
#include <memory>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "core/import_report.h"

// The date shown for a file without any date; the grid shows it empty.
inline const std::string NoMergeDate = "1900.01.01";

struct TMergeFileRow {
  std::string File;          // the database file's name without folder
  int Deals = 0;
  std::string EarliestDate;  // NoMergeDate when the file holds no date
  std::string FullName;      // the database file's full name
  std::string BottomPlayer;  // the file's fixed player, "----" when it has none
  // A PBN or LIN file's database, read under a scratch name beside its own: it takes FullName only
  // by Commit once the merge is done, and goes with the last row that holds it otherwise.
  std::shared_ptr<TScratchFile> Built;
  // The database the merge reads.
  const std::string& Source() const { return Built ? Built->Path() : FullName; }
};

// Opens each file in turn and reads its row; a PBN or LIN file is read into a database of its own
// (Built) and nothing takes a name. The rows come back sorted by date, earliest first; what the
// reading of a PBN or LIN file found is in reports, one for each file that has something to tell.
// False, after the message, when a file is of another kind or cannot be opened.
bool ReadMergeRows(const std::vector<std::string>& files, std::vector<TMergeFileRow>& rows,
                   std::vector<TImportReport>& reports);
// The longest text that every name contains; empty when there is none or no name.
std::string LongestCommonText(const std::vector<std::string>& names);
// The proposed name of the merged file, without extension: the longest common text of the full
// names without its extension, with "Merge " and today's date after a bare folder. When that is
// no usable path (not where every name begins, no existing folder, no name), a dated "DD Merge "
// name in initDir.
std::string ProposedMergeName(const std::vector<std::string>& fullNames, const std::string& initDir);
