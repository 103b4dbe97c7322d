#pragma once
#include "mainwindow/vortanix_window.h"
