#include "core/progress.h"

namespace {
ProgressSink silentSink;
ProgressSink* currentSink = &silentSink;
}  // namespace

ProgressSink& ImportProgress() { return *currentSink; }
void SetImportProgress(ProgressSink* sink) { currentSink = sink ? sink : &silentSink; }

bool EscPressed = false;
bool StopExport = false;

void ResetStopFlags() { EscPressed = StopExport = false; }
