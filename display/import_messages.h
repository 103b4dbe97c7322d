#pragma once
// The one place where a reading's report is shown to the player: one message per file, page or
// link, in the current language.
#include <string>

#include "core/import_report.h"

// The host not set, if so, then ImportReportText: shown once; nothing when there is nothing to tell.
void ShowImportReport(const TImportReport& report);

// The settings file as the messages name it.
std::string SettingsFileShown();
// What a service whose host is not set says: the key under [Options] and the settings file.
std::string UnsetHostText(const std::string& key);
