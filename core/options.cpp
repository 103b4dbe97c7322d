#include "core/options.h"

#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_state.h"

TOption Options;
std::set<std::string> NoMsgList;
std::vector<std::string> SequenceList;
std::array<std::string, DDBiddingCount> DDBiddingTexts;

void FillDDBiddingTexts() {
  // Placeholders until the verdict texts of the statistics exist.
  for (int code = 0; code < DDBiddingCount; ++code)
    DDBiddingTexts[code] = Msg("sddbidding" + IntToStr(code), "DD verdict " + IntToStr(code));
}

void ResetOptions() {
  Options = TOption();
  NoMsgList.clear();
  SequenceList.clear();
  FillDDBiddingTexts();
}
[[maybe_unused]] const bool optionsJoined = JoinProgramReset(ResetOptions);
