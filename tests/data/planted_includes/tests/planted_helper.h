#pragma once
// A helper at the top of the tests: fine for the main window's tests, not for the core's.
#include "database/bridge_file.h"
