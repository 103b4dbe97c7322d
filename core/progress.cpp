#include "core/progress.h"

#include "core/messages.h"
#include "core/program_state.h"

namespace {
ProgressSink silentSink;
ProgressSink* currentSink = &silentSink;
}  // namespace

ProgressSink& ImportProgress() { return *currentSink; }
void SetImportProgress(ProgressSink* sink) { currentSink = sink ? sink : &silentSink; }
[[maybe_unused]] const bool importProgressJoined = JoinProgramReset([] { SetImportProgress(nullptr); });

bool EscPressed = false;
bool StopExport = false;

void ResetStopFlags() { EscPressed = StopExport = false; }
[[maybe_unused]] const bool stopFlagsJoined = JoinProgramReset(ResetStopFlags);

ReadStopped::ReadStopped() : std::runtime_error(Msg("sb_readstopped", "The download was stopped (Esc).")) {}

void TReadPump::Tick() {
  if (++items_ < every_) return;
  items_ = 0;
  ImportProgress().ProcessEvents();
  if (EscPressed) throw ReadStopped();
}
