#pragma once
// Printing a picture of a window, as the grids do: the window is laid out at a printable size,
// grabbed from its own painting (not from the screen, which may hide it) and stretched over a
// landscape page.
#include <functional>

class QPrinter;
class QWidget;

// Asks whether to print, with the printer the picture goes to; the print dialog by default. Tests
// set it to print to a PDF file without asking.
extern std::function<bool(QPrinter& printer, QWidget* owner)> ConfirmPrinting;
// Back to the print dialog (tests).
void ResetGridPrinting();

// The window form at (0, 0), at most 1000 x 850 within the screen's work area, printed on one
// landscape page titled by its caption when confirmed; it returns to its place and size afterwards.
void PrintWindowPicture(QWidget* form);

// Paints the window on one landscape page of the confirmed printer, from a margin of three quarters
// of an inch at the largest scale that fits within the margins. For Qt's own PDF output it paints
// through a PDF writer, so its texts stay text. False when nothing could be painted.
bool PrintWindowOnPage(QWidget* form, QPrinter& printer);
