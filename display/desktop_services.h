#pragma once
// The printer, the system beep and typed keys: the parts of the platform that need the window system.
#include <string>
#include <vector>

class QPrinter;

// The program's current printer.
QPrinter& Printer();
// A fresh printer with the default settings from the next Printer() on.
void ResetPrinter();
// Index of the PDF printer to take among the listed names: the last whose name begins with
// "Microsoft Print to PDF", else the first whose name holds "PDF"; -1 when none.
int ChoosePdfPrinter(const std::vector<std::string>& names);
// Makes a PDF printer current: a listed one when there is one, else Qt's own PDF output
// (which needs an output file name before printing). True when one was chosen.
bool SelectPdfPrinter();

// The character a key gives with the present modifiers; 0 when it gives none.
char CharOfKey(int key);
// Routes PlayTone to the sound card, at its pitch and length, and WarningBeep (and a tone the
// machine cannot play) to the window system's beep.
void InstallSystemBeep();
