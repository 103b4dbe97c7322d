#include "database/bridge_file.h"
#include "display/program_options.h"
