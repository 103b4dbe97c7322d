#pragma once
// How long passes (imports, exports, merges) report progress and learn that the user wants them to stop.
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
