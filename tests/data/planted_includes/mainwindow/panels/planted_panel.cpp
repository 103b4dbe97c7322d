#include "mainwindow/panels/design_places.h"
#include "mainwindow/common.inc"
#include "shared/window_shortcut.h"
