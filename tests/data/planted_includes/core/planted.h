#pragma once
#include <string>
#include "core/seats.h"
#include "../database/bridge_file.h"
#include "tools/planted_tool.h"
