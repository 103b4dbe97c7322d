#pragma once
// How long passes (imports, exports, merges) report progress and learn that the user wants them to stop.
#include <cstddef>
#include <stdexcept>
#include <string>

class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  virtual void SetRange(int min, int max) {}
  virtual void SetPosition(int position) {}
  virtual void SetCaption(const std::string& caption) {}
  virtual void Show() {}
  virtual void Hide() {}
  // Lets pending window events run between items; headless, nothing to do.
  virtual void ProcessEvents() {}
};

// The main window's gauge with its label; a sink that does nothing until a window installs one.
ProgressSink& ImportProgress();
void SetImportProgress(ProgressSink* sink);  // nullptr restores the silent sink

extern bool EscPressed;  // set while the last key typed in the main window was Esc
extern bool StopExport;  // set to end an export or refresh after the current deal
void ResetStopFlags();

// A long read that Esc stopped; what() says so in a player's words.
struct ReadStopped : std::runtime_error {
  ReadStopped();
};

// Between the pieces of a long read: the pending window events run through ImportProgress(), so that
// the window paints and takes Esc, every `every` pieces and, however few and long the pieces, once
// their work (the bytes read, say) has gone on for a twentieth of a second; once Esc has set
// EscPressed, Tick throws ReadStopped.
class TReadPump {
 public:
  explicit TReadPump(unsigned every = 4096);
  // One piece read, of `work` units.
  void Tick(size_t work = 1);

 private:
  unsigned every_, pieces_ = 0;
  size_t work_ = 0;         // since the clock was read last
  long long lastEventsUs_;  // when the events ran last, in microseconds of the steady clock
};
