#pragma once
// A reading's report as the player would be told it: no message, or the one message of
// ImportReportText, the way MessageRecorder holds what was shown.
#include <string>
#include <vector>

#include "core/import_report.h"
#include "core/messages.h"

inline std::vector<std::string> Told(const TImportReport& report) {
  const std::string text = ImportReportText(report);
  return text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text};
}

// Shows that message, as the window would once the reading is over, for a test that follows the
// player's messages of a whole road.
inline void TellReport(const TImportReport& report) {
  for (const std::string& text : Told(report)) ShowMessage(text);
}
