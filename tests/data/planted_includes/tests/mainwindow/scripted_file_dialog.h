#pragma once
// A test helper beside the main window's tests, which the other tests may use.
#include "planted_helper.h"
