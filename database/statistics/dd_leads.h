#pragma once
// The opening leads of a collection judged double dummy.
#include <string>

class ProgressSink;
class TBridgeINI;
class TFillRecord;

// The deal's opening lead against declarer's double-dummy tricks in the contract's strain: "0" when
// no lead is recorded or the solver fails, "1" when the lead keeps them, "2" when it changes them.
// Calls the solver library: nothing else may call it meanwhile.
std::string CheckOpeningLead(TFillRecord& rec);

// Every deal whose Lead is not judged yet (any text outside "0".."2", the "-1" of an invalid deal
// among them): its Lead judged, "-1" for an invalid deal, and a score the load worked out stored
// when the file has its Player table. The gauge counts the deals; the pass stops after the deal
// during which Esc was pressed. Loads each deal into file.DealRec.
void CalcDDLeads(TBridgeINI& file, ProgressSink& progress);
