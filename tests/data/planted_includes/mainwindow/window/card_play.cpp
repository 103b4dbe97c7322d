#include "mainwindow/window/card_play.h"
#include "mainwindow/window/table_hands.h"
#include "mainwindow/window/vortanix_window.h"
