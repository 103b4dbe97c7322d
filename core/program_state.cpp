#include "core/program_state.h"

#include <algorithm>
#include <vector>

namespace {

// Built on first use: modules join while the program's globals are initialised, in any order.
std::vector<TProgramReset>& JoinedResets() {
  static std::vector<TProgramReset> resets;
  return resets;
}

}  // namespace

bool JoinProgramReset(TProgramReset reset) {
  std::vector<TProgramReset>& resets = JoinedResets();
  if (reset && std::find(resets.begin(), resets.end(), reset) == resets.end()) resets.push_back(reset);
  return true;
}

void ResetProgramState() {
  const std::vector<TProgramReset> resets = JoinedResets();  // a reset may make another module join
  for (auto reset = resets.rbegin(); reset != resets.rend(); ++reset) (*reset)();
}
