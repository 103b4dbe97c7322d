#pragma once
// What the card play shows that is not a control of its own: the colour of a rank letter of the seat
// to play in the letters deck style.
#include "core/graphic_types.h"

// The colour of a letter whose card carries this double-dummy mark (99 for none) on a window of
// formColor.
TColor HandCellDDColor(int ddTricks, TColor formColor);
