#pragma once
// Pasted into core: what it includes counts as core's.
#include "database/bridge_file.h"
