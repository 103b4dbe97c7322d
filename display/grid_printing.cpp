#include "display/grid_printing.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QWidget>
#include <memory>

#include "core/numbers.h"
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

bool PrintWindowOnPage(QWidget* form, QPrinter& printer) {
  if (!form || form->width() <= 0 || form->height() <= 0) return false;
  std::unique_ptr<QPdfWriter> writer;
  QPagedPaintDevice* page = &printer;
  const QPageLayout landscape(printer.pageLayout().pageSize(), QPageLayout::Landscape, QMarginsF());
  if (printer.outputFormat() == QPrinter::PdfFormat) {
    // Qt's printer draws a widget as one picture; the writer keeps its texts.
    writer = std::make_unique<QPdfWriter>(printer.outputFileName());
    writer->setTitle(printer.docName());
    writer->setResolution(printer.resolution());
    writer->setPageLayout(landscape);
    page = writer.get();
  } else {
    printer.setFullPage(true);
    printer.setPageLayout(landscape);
  }
  QPainter painter;
  if (!painter.begin(page)) return false;
  const int margin = int(RoundHalfEven(0.75 * page->logicalDpiX()));
  // A fractional scale: a whole factor would be 0 for a window larger than the page.
  const double scale = std::min(double(page->width() - 2 * margin) / form->width(),
                                double(page->height() - 2 * margin) / form->height());
  if (scale > 0) {
    painter.translate(margin, margin);
    painter.scale(scale, scale);
    form->render(&painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
  }
  painter.end();
  return scale > 0;
}
