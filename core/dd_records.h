#pragma once
// The records handed to the double-dummy solver library, in the layouts it publishes.
#include <dds/dll.h>

#include "core/seats.h"

// The deal of one position: trump, leader of the trick in progress, the cards already played to it
// and the cards still held, hands North..West by the library's suits spade, heart, diamond, club.
extern deal DDLibDeal;

// Back to zeros (tests).
void ResetDDRecords();

// The library's strain: 3 - strain for a suit (spade 0 .. club 3), 4 for no trump.
int StrainToDDLib(tTrump strain);
