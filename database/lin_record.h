#pragma once
// One LIN record, as hand histories and hand-viewer links carry it, read into a deal of the open
// bridge file.
#include <cstddef>
#include <string>

#include "core/import_report.h"

// Reads text (percent-encoded or not) into the deal id of BridgeFile through its deal record,
// which holds the declarer and the tricks known so far (DeclarerSeat, Result, "?" when not known).
// A ScoreValue of -1 asks for the score of the contract, -2 for the score once the record's
// vulnerability is read (none when the tricks are not known).
// The Game row stays pending for the caller to write. The result is the number of bad escapes
// passed over, which the caller names in one message for its page; the record's other faults go
// to report. Esc stops it with ReadStopped, however long the record.
size_t ParseLinRecord(const std::string& id, const std::string& text, TImportReport& report);
