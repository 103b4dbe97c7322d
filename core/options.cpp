/*
 * Holds the program's shared options and lists, and turns stored bidding verdict codes into text.
 * The verdict texts are copies of a choice list, so SplitDDBiddingTexts must run again after that
 * list is refilled.
 */
#include "core/options.h"

#include "core/numbers.h"
#include "core/program_state.h"
#include "core/report_texts.h"

TOption Options;
std::set<std::string> NoMsgList;
std::vector<std::string> SequenceList;
std::array<std::string, DDBiddingCount> DDBiddingTexts;

void SplitDDBiddingTexts() {
  const std::vector<std::string> verdicts = ChoiceListItems(FilterChoiceLists[tfcDDBidding]);
  // Emptied first, so that a shorter list leaves no old texts behind; surplus items are dropped.
  DDBiddingTexts = {};
  for (size_t code = 0; code < verdicts.size() && code < DDBiddingTexts.size(); ++code)
    DDBiddingTexts[code] = verdicts[code];
}

std::string DDBiddingText(long long code) {
  // Codes 23 and 24 fit the array but are no verdicts, so they give "-" too.
  return code >= 0 && code < DDBiddingVerdicts ? DDBiddingTexts[size_t(code)] : "-";
}

std::string DDBiddingText(std::string_view stored) { return DDBiddingText(StrToIntDef(stored, -1)); }

void ResetOptions() {
  Options = TOption();
  NoMsgList.clear();
  SequenceList.clear();
  // the verdicts' texts come from the choice lists, which are refilled first whatever the order of the resets
  FillReportTexts();
  SplitDDBiddingTexts();
}
[[maybe_unused]] const bool optionsJoined = JoinProgramReset(ResetOptions);
