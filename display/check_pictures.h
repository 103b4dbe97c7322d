#pragma once
// The check cells of the grids: the two boxes of the "ChkBox" artwork, drawn at a size.
#include "display/bridge_cell.h"

// The unticked box becomes the picture of "0", the ticked one that of "1"; both size × size pixels.
void SetCheckPictures(TFormatOptions& format, int size);
