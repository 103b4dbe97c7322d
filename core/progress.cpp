/*
 * Lets a long read stay responsive: TReadPump counts work, runs the sink's events now and then,
 * and turns EscPressed into a ReadStopped exception.
 */
#include "core/progress.h"

#include <chrono>

#include "core/messages.h"
#include "core/program_state.h"

namespace {
ProgressSink silentSink;
// Not null at any time, so ImportProgress needs no test.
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

namespace {

long long SteadyMicroseconds() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// The work between two readings of the clock, and the time between two runs of the events.
constexpr size_t WorkBetweenClocks = 4096;
constexpr long long MicrosecondsBetweenEvents = 50000;

}  // namespace

TReadPump::TReadPump(unsigned every) : every_(every), lastEventsUs_(SteadyMicroseconds()) {}

void TReadPump::Tick(size_t work) {
  work_ += work;
  // With every_ at 100, the 100th piece runs the events whatever the clock says; before it, 4096
  // units of work lead to a reading of the clock, and the events run only if 50 ms have passed.
  if (++pieces_ < every_ && work_ < WorkBetweenClocks) return;
  work_ = 0;
  const long long now = SteadyMicroseconds();
  if (pieces_ < every_ && now - lastEventsUs_ < MicrosecondsBetweenEvents) return;
  pieces_ = 0;
  lastEventsUs_ = now;
  ImportProgress().ProcessEvents();
  // Looked at after the events, as they may be what sets it.
  if (EscPressed) throw ReadStopped();
}
