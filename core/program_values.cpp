#include "core/program_values.h"

const std::string ProgramVersion = "14.22";
