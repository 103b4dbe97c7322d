#pragma once
// The import of the live tournament results service's pages into a new deal database: a pair's
// recap scores (one row per board played, each with its deal), a session's hand records, or one
// hand-viewer link.
#include <string>

#include "core/dates.h"
#include "database/live_results/live_page_reader.h"

enum TLivePageKind : int { lpRecapScores = 0, lpHandRecords = 1, lpHandViewerLink = 2 };

// What the last page read leaves for the next import: a later link without its own date or board
// sees them.
extern std::string PairDirection;  // "NS" or "EW": the pair whose recap was read
extern std::string LiveEventName;
extern std::string LiveDateText;  // the page's date as "yyyy.mm.dd"
extern TDateTime LiveEventDate;
extern int LiveBoardNumber;  // the board of the row or link being read
// The longest a whole import may take, its boards' pages included; tests shorten it.
extern int LiveImportSeconds;
void ResetLiveResults();

// The working files: the import's database in InitDir, a fetched hand page in AppDataDir.
extern const char* const LiveDatabaseName;  // "ACBLLiveTest.sql"
extern const char* const LiveHandFileName;  // "One ACBLLiveHand.html"

// Reads the page of the kind at address (for a link, the link itself) into a new database that
// replaces any earlier one of the name once complete, and becomes the open bridge file. A recap row
// without a play link takes its deal from the board's page under root (empty: the page's own
// scheme, host and port); rows left without a deal are dropped, and counted in the report. The
// fetches have short limits, pump ImportProgress() and stop on Esc; the gauge names the board being
// read. An import that reaches LiveImportSeconds ends there with the boards that came, and says
// how many. Whatever happens is told in report, for one message at most.
// 1 when the database was made; 0 when not, and then no file is open and no new file is left behind.
int ImportWebHands(int kind, const std::string& address, const THandViewerReader& readLink, TImportReport& report,
                   const std::string& root = "");
