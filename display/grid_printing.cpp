#include "display/grid_printing.h"

#include <QApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QWidget>

#include "core/program_state.h"

namespace {

bool AskWithPrintDialog(QPrinter& printer, QWidget* owner) {
  QPrintDialog dialog(&printer, owner);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace

std::function<bool(QPrinter&, QWidget*)> ConfirmPrinting = AskWithPrintDialog;

void ResetGridPrinting() { ConfirmPrinting = AskWithPrintDialog; }
[[maybe_unused]] const bool gridPrintingJoined = JoinProgramReset(ResetGridPrinting);

void PrintWindowPicture(QWidget* form) {
  if (!form) return;
  const QRect saved = form->geometry();
  const QScreen* screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
  const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1000, 850);
  form->move(0, 0);
  form->resize(std::min(work.width(), 1000), std::min(work.height(), 850));
  form->repaint();
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(form->windowTitle());
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setFullPage(true);
  if (ConfirmPrinting && ConfirmPrinting(printer, form)) {
    // the window's own painting, so that nothing above it on the screen gets into the picture
    const QPixmap picture = form->grab();
    QPainter painter;
    if (painter.begin(&printer)) {
      painter.drawPixmap(printer.paperRect(QPrinter::DevicePixel).toRect(), picture);
      painter.end();
    }
  }
  form->setGeometry(saved);
}
