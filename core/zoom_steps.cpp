/*
 * Turns zoom keys into a bounded step, and a step into button sizes that follow the screen's
 * scale.
 */
#include "core/zoom_steps.h"

#include <algorithm>

#include "core/numbers.h"
#include "core/options.h"
#include "core/program_state.h"
#include "core/program_values.h"

int SavedZoom = 0;

bool IsZoomKey(bool ctrlHeld) { return Options.Zooming && ctrlHeld; }

void ZoomStep(uint16_t key, int& zoom) {
  switch (key) {
    case ZoomKeyReset: zoom = 0; break;
    case ZoomKeyPadPlus:
    case ZoomKeyPlus: zoom = std::min(zoom + ZoomIncrement, MaxZoom); break;
    case ZoomKeyPadMinus:
    case ZoomKeyMinus: zoom = std::max(zoom - ZoomIncrement, MinZoom); break;
    default: break;
  }
}

// Step 50 at a ScreenScale of 1 gives 150 * 0.12 = 18, and a padding of 3.
int ZoomButtonFontHeight(int zoom) { return int(RoundHalfEven((zoom + 100) * 0.12 * ScreenScale)); }
int ZoomButtonPadding(int zoom) { return int(RoundHalfEven((zoom + 100) * 0.02 * ScreenScale)); }

void ResetZoomSteps() { SavedZoom = 0; }
// Initialising this constant joins the reset at program start.
[[maybe_unused]] const bool zoomStepsJoined = JoinProgramReset(ResetZoomSteps);
