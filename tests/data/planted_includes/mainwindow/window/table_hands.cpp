#include "mainwindow/window/table_hands.h"
#include "mainwindow/window/card_play.h"
