#pragma once
// How long passes (imports, exports, merges) report progress and learn that the user wants them to stop.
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

// Between the items of a long read: every `every` items the pending window events run through
// ImportProgress(), so that the window paints and takes Esc; once Esc has set EscPressed, Tick
// throws ReadStopped.
class TReadPump {
 public:
  explicit TReadPump(unsigned every = 4096) : every_(every) {}
  void Tick();

 private:
  unsigned every_, items_ = 0;
};
