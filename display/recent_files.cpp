/*
 * Rebuilds a recent-files list around its newest entry and has the options saved.
 */
#include "display/recent_files.h"

#include <algorithm>

#include "display/program_options.h"

namespace {

bool IsEmptyPlace(const std::string& entry) { return entry.empty() || entry == "-"; }

}  // namespace

void AddRecentFile(const std::string& fileName, tOptArray& list) {
  if (fileName.empty()) return;
  const tOptArray old = list;
  list.fill("");
  list[0] = fileName;
  size_t n = 1;
  for (const std::string& entry : old) {
    if (n >= list.size()) break;
    // Only the part filled so far is searched. Empty and "-" places may repeat, so gaps between
    // names survive.
    const bool placed = std::find(list.begin(), list.begin() + n, entry) != list.begin() + n;
    if (entry != fileName && !(placed && !IsEmptyPlace(entry))) list[n++] = entry;
  }
  SaveOptions();
}
