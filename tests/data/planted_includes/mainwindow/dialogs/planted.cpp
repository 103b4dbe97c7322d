#include "mainwindow/dialogs/message_boxes.h"
#include "mainwindow/panels/design_places.h"
#include "mainwindow/window/vortanix_window.h"
