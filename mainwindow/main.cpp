/*
 * Runs the program and ends the process with its result.
 */
#include "core/dd_library.h"
#include "mainwindow/window/program_start.h"

int main(int argc, char** argv) { EndProcess(RunVortanix(argc, argv)); }
