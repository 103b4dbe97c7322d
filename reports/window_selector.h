#pragma once
// What the report windows hand over to one another through the main window's switch, and the
// filter window's state between showings.
#include "core/report_texts.h"

// The window the switch shows after a report window closes: 0 score board, 1 team score card,
// 2 filter window, 3 back to the deal. Each of the three says 3 as it is shown.
extern int NextForm;
// True until the filter window's first showing has set itself up; it calculates nothing before.
extern bool FilterNotShown;
// The filter page shown last; the Summary again for every file opened.
extern tFilterPage FilterPage;

void ResetWindowSelector();
