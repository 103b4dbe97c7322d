#pragma once
#include "mainwindow/window/vortanix_window.h"
