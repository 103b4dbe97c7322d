/*
 * Keeps one printer for the whole program, made at its first use and again after a reset, and
 * picks a PDF target for it. It also turns key codes into characters and installs the beep
 * handler, which falls back to the window system's beep.
 */
#include "display/desktop_services.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>

#include "core/platform.h"
#include "core/program_state.h"

namespace {
// Left to the process's end, not to the static clean-up: a printer must not outlast the
// application object. A reset makes a fresh one, so that no page setting of one print is left
// for the next.
QPrinter* ProgramPrinter = nullptr;
}  // namespace

QPrinter& Printer() {
  if (!ProgramPrinter) ProgramPrinter = new QPrinter;
  return *ProgramPrinter;
}

// A reference taken from Printer() earlier dangles after this, so it must be asked for again.
void ResetPrinter() {
  delete ProgramPrinter;
  ProgramPrinter = nullptr;
}
[[maybe_unused]] const bool printerJoined = JoinProgramReset(ResetPrinter);

int ChoosePdfPrinter(const std::vector<std::string>& names) {
  int chosen = -1;
  // There is no early exit, so a later match replaces an earlier one.
  for (int i = 0; i < (int)names.size(); ++i)
    if (names[i].rfind("Microsoft Print to PDF", 0) == 0) chosen = i;
  if (chosen >= 0) return chosen;
  for (int i = 0; i < (int)names.size(); ++i)
    if (names[i].find("PDF") != std::string::npos) return i;
  return -1;
}

bool SelectPdfPrinter() {
  std::vector<std::string> names;
  for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
  int chosen = ChoosePdfPrinter(names);
  QPrinter& printer = Printer();
  if (chosen >= 0) {
    // An earlier call may have left the printer on Qt's PDF output, so the format is set back for
    // a listed printer.
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(QString::fromStdString(names[chosen]));
  } else {
    printer.setOutputFormat(QPrinter::PdfFormat);
  }
  return true;
}

char CharOfKey(int key) {
  bool shift = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
  // Letter key codes equal the capitals' ASCII codes: without Shift, Key_C gives 67 - 65 + 97 =
  // 99, a small c.
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return (char)(shift ? key : key - Qt::Key_A + 'a');
  if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) return (char)key;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return '\r';
    case Qt::Key_Backspace: return '\b';
    case Qt::Key_Tab: return '\t';
    case Qt::Key_Escape: return 27;
    default: return 0;
  }
}

void InstallSystemBeep() {
  SetBeepHandler([](int frequency, int milliseconds) {
    if (frequency > 0 && PlaySoundCardTone(frequency, milliseconds)) return;
    QApplication::beep();
  });
}
