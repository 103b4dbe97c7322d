#pragma once
// What the name dialog of a merge lists about each chosen file, and the name it proposes.
#include <string>
#include <vector>

#include "core/import_report.h"

// The date shown for a file without any date; the grid shows it empty.
inline const std::string NoMergeDate = "1900.01.01";

struct TMergeFileRow {
  std::string File;          // the database file's name without folder
  int Deals = 0;
  std::string EarliestDate;  // NoMergeDate when the file holds no date
  std::string FullName;      // the database file's full name
  std::string BottomPlayer;  // the file's fixed player, "----" when it has none
};

// Opens each file in turn (a PBN or LIN file is converted into its database) and reads its row;
// the rows come back sorted by date, earliest first; what the reading of a PBN or LIN file found
// is in reports, one for each file that has something to tell. False, after the message, when a
// file is of another kind or cannot be opened.
bool ReadMergeRows(const std::vector<std::string>& files, std::vector<TMergeFileRow>& rows,
                   std::vector<TImportReport>& reports);
// The longest text that every name contains; empty when there is none or no name.
std::string LongestCommonText(const std::vector<std::string>& names);
// The proposed name of the merged file, without extension: the longest common text of the full
// names without its extension, with "Merge " and today's date after a bare folder. When that is
// no usable path (not where every name begins, no existing folder, no name), a dated "DD Merge "
// name in initDir.
std::string ProposedMergeName(const std::vector<std::string>& fullNames, const std::string& initDir);
