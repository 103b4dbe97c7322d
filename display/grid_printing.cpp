#include "display/grid_printing.h"

#include <QApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <memory>

#include "core/numbers.h"
#include "core/program_state.h"
#include "display/window_placement.h"

namespace {

bool AskWithPrintDialog(QPrinter& printer, QWidget* owner) {
  QPrintDialog dialog(&printer, owner);
  return dialog.exec() == QDialog::Accepted;
}

// Paints the widget at its place in the window, then its children, each clipped to its own
// rectangle within clip. A page has no clip of its own for a widget that paints beyond its
// rectangle, so each one is recorded apart and played back inside its clip.
void PaintClipped(QWidget* widget, QPainter& painter, const QRect& clip, QPoint at, QWidget::RenderFlags flags) {
  const QRect area = clip & QRect(at, widget->size());
  if (area.isEmpty()) return;
  QPicture picture;
  {
    QPainter recorder(&picture);
    widget->render(&recorder, QPoint(), QRegion(), flags);
  }
  painter.save();
  painter.setClipRect(area, Qt::IntersectClip);
  painter.drawPicture(at, picture);
  painter.restore();
  for (QObject* object : widget->children())
    if (auto* child = qobject_cast<QWidget*>(object); child && child->isVisible() && !child->isWindow())
      PaintClipped(child, painter, area, at + child->pos(), {});
}

}  // namespace

std::function<bool(QPrinter&, QWidget*)> ConfirmPrinting = AskWithPrintDialog;

void ResetGridPrinting() { ConfirmPrinting = AskWithPrintDialog; }
[[maybe_unused]] const bool gridPrintingJoined = JoinProgramReset(ResetGridPrinting);

void PrintWindowPicture(QWidget* form) {
  if (!form) return;
  const QRect saved = form->geometry();
  PlaceOnWorkArea(form, QRect(0, 0, 1000, 850));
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
    PaintClipped(form, painter, form->rect(), QPoint(), QWidget::DrawWindowBackground);
  }
  painter.end();
  return scale > 0;
}
