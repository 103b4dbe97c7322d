#include "acquisition/dealer_deck.h"
#include "acquisition/dealer_controls.h"
#include "acquisition/cust_dealer.h"
