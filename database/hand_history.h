#pragma once
// The import of the online bridge service's hand histories: the ".ddb" page a player downloads,
// one table row per hand, each with the hand's LIN record, read into a new deal database.
#include <string>

#include "core/file_dialog.h"
#include "core/import_report.h"

// Reads sourceFile into a new deal database and makes it the open bridge file. targetFile may be
// empty: the database is then named for the page's user and goes into InitDir, or where the user
// chooses in saveDialog when InitDir is missing or holds a file of that name. A file targetFile
// names is replaced, once the new database is whole. True when the database was made and committed;
// false when the page holds no hand history, no target was chosen or the import failed, and then
// no file is open, no new database is left behind and a file of the target's name is as it was. After a success every other downloaded hand
// history in the download folder is deleted; a failure leaves them.
// What the reading met goes to report, for the caller to show; an Esc that stopped it too.
bool ImportHandHistory(const std::string& sourceFile, const std::string& targetFile, TFileDialog& saveDialog,
                       TImportReport& report);
