#pragma once
// a header beside the dealer's panels
#include "acquisition/cust_dealer.h"
