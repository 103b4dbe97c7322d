#pragma once
// Printing a picture of a window, as the grids do: the window is laid out at a printable size,
// grabbed from its own painting (not from the screen, which may hide it) and stretched over a
// landscape page.
#include <QPrinter>
#include <QString>
#include <functional>
#include <string>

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
// of an inch at the largest scale that fits within the margins, through PrintIntoFile. For Qt's
// own PDF output it paints through a PDF writer, so its texts stay text. False when nothing could
// be painted or the file could not be written.
bool PrintWindowOnPage(QWidget* form, QPrinter& printer);

// Runs print, which paints on the printer and says whether it could. A printer that writes a PDF
// file writes it beside the file chosen, which takes its name only once print succeeded and the
// PDF is whole (it ends in its end mark), so a print that fails keeps a file of that name as it
// was and leaves nothing behind. False when print failed or the file could not take its name.
bool PrintIntoFile(QPrinter& printer, const std::function<bool()>& print);
// The message of a print that failed, naming the file it could not write.
void ShowPrintFailure(const QPrinter& printer);

// Where a print proposes the file it writes: the last folder used, else the open collection's
// folder, else the documents folder, else home, the first that takes a file.
std::string PrintFileFolder();
// The file a print of the open collection proposes: the collection's name with the extension in
// PrintFileFolder; "Vortanix" and the extension without a collection.
std::string ProposedPrintFile(const std::string& extension);

// Proposes a file to the printer while it lives: its name as the job's name (from which the print
// dialog makes its own proposal, taking the part after the last dot for an extension) and, when
// the printer writes PDF files or there is no other printer, as the file it writes. What the
// printer had comes back afterwards, so that another print does not write this file.
class TProposedPrintFile {
 public:
  TProposedPrintFile(QPrinter& printer, const std::string& fileName);
  ~TProposedPrintFile();
  TProposedPrintFile(const TProposedPrintFile&) = delete;
  TProposedPrintFile& operator=(const TProposedPrintFile&) = delete;

 private:
  QPrinter& printer_;
  const QPrinter::OutputFormat format_;
  const QString file_, name_, docName_;
};
