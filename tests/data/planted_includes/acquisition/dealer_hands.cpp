#include "acquisition/dealer_hands.h"
#include "hand_slots.h"
