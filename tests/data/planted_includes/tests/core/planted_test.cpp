#include <gtest/gtest.h>
#include "planted_helper.h"
