#pragma once
// A club game's results page, saved by the download dialog, read into a new deal database that the
// user names.
#include <string>

#include "core/file_dialog.h"
#include "core/import_report.h"

// The page in pageFile (fetched from webAddress, whose last part ends in the game's yymmdd) read
// into the database chosen in saveDialog; true when it was made, committed and is open in
// BridgeFile. A page of no known kind, a cancelled dialog or a page that cannot be read leaves the
// open file and any file of the chosen name as they were, and report ends with "Downloading error".
bool ImportClubPage(const std::string& pageFile, const std::string& webAddress, TFileDialog& saveDialog,
                    TImportReport& report);
