/*
 * Gives the report windows' shared state its starting values and joins the program reset to
 * restore them.
 */
#include "reports/window_selector.h"

#include "core/program_state.h"

int NextForm = 3;
bool FilterNotShown = true;
tFilterPage FilterPage = tfpSum;

void ResetWindowSelector() {
  NextForm = 3;
  FilterNotShown = true;
  FilterPage = tfpSum;
}
[[maybe_unused]] const bool windowSelectorJoined = JoinProgramReset(ResetWindowSelector);
