/*
 * Builds the option lists of the filter window and holds them in one global array indexed by
 * filter code. Point, IMP and suit-length options are generated here, the rest read from the
 * choice lists. Flags and counts sit in the same records as the names, so rebuilding or freeing
 * the lists drops them too.
 */
#include "database/statistics/filter_lists.h"

#include "core/numbers.h"
#include "core/program_state.h"
#include "database/statistics/filter_pages.h"

TFilterLists FilterLists;

namespace {

// "first", the numbers from..to, "last": the options of a point or IMP range.
std::vector<std::string> Range(const std::string& first, int from, int to, const std::string& last, bool padded) {
  std::vector<std::string> names{first};
  // Only 1 to 9 get the leading blank; zero and negative numbers stay as they are.
  for (int n = from; n <= to; ++n) names.push_back((padded && n >= 1 && n <= 9 ? " " : "") + IntToStr(n));
  names.push_back(last);
  return names;
}

}  // namespace

std::vector<std::string> FilterOptionNames(tFilterCode code) {
  switch (code) {
    case tfcOHCP:
    case tfcRHCP:
      return Range(" 0", 1, 22, "23+", true);
    case tfcOZar:
      return Range("0-19", 20, 43, "44+", false);
    case tfcOFFHCP:
      return Range("0-10", 11, 36, "37+", false);
    case tfcIMPtable:
      // Gives 25 options: "<=-12" is value 0, -11 is value 1, 0 is value 12 and ">=12" is value
      // 24.
      return Range("<=-12", -11, 11, ">=12", true);
    case tfcPartners:
    case tfcOpponents:
      return {};
    default:
      break;
  }
  if (code >= tfcOLenC && code <= tfcRlenS) {
    // Relies on the length codes running in groups of four, clubs to spades, from tfcOLenC.
    const std::string suit = {"CDHS"[(code - tfcOLenC) % 4]};
    std::vector<std::string> names;
    for (int length = 0; length <= 7; ++length) names.push_back(IntToStr(length) + (length == 7 ? "+" : "") + "!" + suit);
    return names;
  }
  return ChoiceListItems(FilterChoiceLists[code]);
}

void SetupFilterLists() {
  for (int code = 0; code < FilterCodeCount; ++code) {
    std::vector<TFilterRec>& options = FilterLists[code];
    options.clear();
    for (std::string& name : FilterOptionNames(tFilterCode(code))) options.emplace_back(std::move(name));
  }
}

void FreeFilterLists() {
  for (std::vector<TFilterRec>& list : FilterLists) list = {};
}

void ClearFilterPage(tFilterPage page) {
  for (int code = PageFirstCode(page); code <= LastCodeOfPage(page); ++code)
    for (TFilterRec& option : FilterLists[code]) option.Include = option.Exclude = false;
}

[[maybe_unused]] const bool filterListsJoined = JoinProgramReset(FreeFilterLists);
