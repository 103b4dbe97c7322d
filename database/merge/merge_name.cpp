/*
 * Collects what a merge needs to know of each file and proposes a name for the result. Every file
 * is opened in turn for its deal count, earliest date and bottom player, and the rows end up in
 * date order. The name grows from the longest text the full file names share, and falls back to a
 * dated one when that text leads to no usable path.
 */
#include "database/merge/merge_name.h"

#include <algorithm>
#include <filesystem>

#include "core/file_names.h"
#include "core/messages.h"
#include "core/platform.h"
#include "database/bridge_file.h"

namespace {

std::string EarliestDateOf(TBridgeINI& file) {
  // Unknown dates ("?") and empty ones say nothing about when the file starts.
  TRowSet dates = file.Connection.Select(
      "SELECT MIN(Date) AS Earliest FROM Game WHERE Date IS NOT NULL AND Date <> '' AND Date <> '?'");
  // MIN without grouping returns a row even when no date qualifies, so the empty value has to be
  // tested as well as the count.
  std::string earliest = dates.Count() ? dates.Field("Earliest") : "";
  return earliest.empty() ? NoMergeDate : earliest;
}

// A text common to the names only in their middle ("alphabet soup" of two folders' files) names
// no place; nor does one whose folder is gone or whose file part is blank.
bool UsablePath(const std::string& name, const std::string& common, const std::vector<std::string>& fullNames) {
  // The empty text needs its own test, since it would count as a prefix of every name.
  bool prefix = !common.empty() && std::all_of(fullNames.begin(), fullNames.end(), [&](const std::string& n) {
    return n.compare(0, common.size(), common) == 0;
  });
  std::string file = ExtractFileName(name);
  return prefix && std::filesystem::path(name).is_absolute() && file.find_first_not_of(' ') != std::string::npos &&
         DirectoryExists(ExtractFileDir(name));
}

}  // namespace

bool ReadMergeRows(const std::vector<std::string>& files, std::vector<TMergeFileRow>& rows,
                   std::vector<TImportReport>& reports) {
  // A false return later on leaves the rows and reports gathered up to that file.
  rows.clear();
  reports.clear();
  for (const std::string& name : files) {
    if (!IsBridgeFileName(name)) {
      ShowMessage(Msg("sb_onlysql", "Only .sql files may be merged."));
      return false;
    }
    TMergeFileRow row;
    if (LowerExtension(name) != ".sql") {
      if (!FileExists(name)) {  // a database left beside it is not read in its place
        ShowMessage(Msg("sbi_filenotfound", "File not found:  ") + name);
        return false;
      }
      // The row shares ownership of the scratch file, whose name becomes its FullName.
      row.Built = std::make_shared<TScratchFile>(DatabaseNameOf(name));
    }
    TBridgeINI file = row.Built ? TBridgeINI(name, *row.Built) : TBridgeINI(name);
    // Taken before the test for an open file, so that the reason for a failed opening still
    // reaches the caller.
    if (!file.Report.Quiet()) reports.push_back(std::move(file.Report));
    if (!file.IsOpen()) return false;  // the file has told why, or its report does
    row.FullName = row.Built ? row.Built->Name() : file.FileName;
    row.File = ExtractFileName(row.FullName);
    row.Deals = file.CountRows("Game");
    row.EarliestDate = EarliestDateOf(file);
    row.BottomPlayer = file.GetDataValue("0", "FixedPlayer", "----");
    rows.push_back(row);
  }
  // The stable sort keeps files with equal earliest dates in the order they were given.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const TMergeFileRow& a, const TMergeFileRow& b) { return a.EarliestDate < b.EarliestDate; });
  return true;
}

std::string LongestCommonText(const std::vector<std::string>& names) {
  if (names.empty()) return "";
  const std::string& shortest =
      *std::min_element(names.begin(), names.end(), [](auto& a, auto& b) { return a.size() < b.size(); });
  // A common text must fit in the shortest name, so its parts are tried from the longest down, and
  // the first hit is the answer; among equals the leftmost wins.
  for (size_t length = shortest.size(); length > 0; --length)
    for (size_t start = 0; start + length <= shortest.size(); ++start) {
      std::string part = shortest.substr(start, length);
      if (std::all_of(names.begin(), names.end(), [&](const std::string& n) { return n.find(part) != std::string::npos; }))
        return part;
    }
  return "";
}

std::string ProposedMergeName(const std::vector<std::string>& fullNames, const std::string& initDir) {
  std::string common = LongestCommonText(fullNames);
  std::string name = WithoutExtension(common);
  // "C:\Hands\a1.sql" and "C:\Hands\b2.sql" share "C:\Hands\", which names only a folder. The file
  // part must be added before UsablePath, which refuses a blank one.
  if (!name.empty() && name.back() == PathDelim) name += "Merge " + FormatPbnDate(Now());
  if (!UsablePath(name, common, fullNames)) name = WithoutExtension(UniqueDatedFileName(initDir, "DD Merge ", ".sql"));
  return name;
}
