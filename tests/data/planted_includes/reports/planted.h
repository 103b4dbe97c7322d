#pragma once
#include "display/bridge_grid.h"
  #  include "mainwindow/vortanix_window.h"
#include <acquisition/bbo_form.h>
#include "reports/extra.inc"
#include "bench/planted_bench.h"
