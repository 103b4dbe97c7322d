/*
 * Joins a reading's report and the notice of an unset host into one message, and names the
 * settings file by a default while OptionsFileName is empty.
 */
#include "display/import_messages.h"

#include "core/messages.h"
#include "display/program_options.h"

void ShowImportReport(const TImportReport& report) {
  std::string text = ImportReportText(report);
  // The blank line separates two texts, so it is left out when the report has none.
  if (!report.UnsetHost.empty()) text = UnsetHostText(report.UnsetHost) + (text.empty() ? "" : "\n\n" + text);
  if (!text.empty()) ShowMessage(text);
}

std::string SettingsFileShown() { return OptionsFileName.empty() ? "Vortanix14 Options.INI" : OptionsFileName; }

std::string UnsetHostText(const std::string& key) {
  return Msg("sb_nohost", "No address is set for this service. Set it under [Options] ") + key +
         Msg("sb_insettingsfile", " in the settings file ") + SettingsFileShown();
}
