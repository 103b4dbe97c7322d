/*
 * Defines ProcessDeal, which takes SameDeal and returns without doing anything.
 */
#include "mainwindow/vortanix_window.h"

void TVortanix::ProcessDeal(bool SameDeal) {}
