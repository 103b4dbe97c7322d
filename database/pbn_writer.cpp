#include "database/bridge_file.h"

// placeholder until the writer lands
void TBridgeINI::WritePBNFile(const std::string&, ProgressSink&, bool) {}
