#include "display/grid_printing.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QFile>
#include <QWidget>
#include <memory>

#include "core/file_names.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/platform.h"
#include "core/program_state.h"
#include "core/program_values.h"
#include "database/bridge_file.h"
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

bool PaintWindowOnPage(QWidget* form, QPrinter& printer) {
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
  return scale > 0;  // the writer, which goes now, writes the file's end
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
  // the file proposed as every print of the program proposes it, the job titled by the caption
  const TProposedPrintFile proposed(printer, ProposedPrintFile(".pdf"));
  printer.setDocName(form->windowTitle());
  printer.setPageOrientation(QPageLayout::Landscape);
  printer.setFullPage(true);
  if (ConfirmPrinting && ConfirmPrinting(printer, form)) {
    // the window's own painting, so that nothing above it on the screen gets into the picture
    const QPixmap picture = form->grab();
    PrintIntoFile(printer, [&] {
      QPainter painter;
      if (!painter.begin(&printer)) return false;
      painter.drawPixmap(printer.paperRect(QPrinter::DevicePixel).toRect(), picture);
      return painter.end();
    });
  }
  form->setGeometry(saved);
}

bool PrintIntoFile(QPrinter& printer, const std::function<bool()>& print) {
  const QString chosen = printer.outputFileName();
  if (printer.outputFormat() != QPrinter::PdfFormat || chosen.isEmpty()) return print();
  TScratchFile file(chosen.toStdString());
  printer.setOutputFileName(QString::fromStdString(file.Path()));
  const bool printed = print();
  printer.setOutputFileName(chosen);
  // A write refused on the way (a full disk) leaves the PDF without its last lines.
  QFile written(QString::fromStdString(file.Path()));
  const bool whole = written.open(QIODevice::ReadOnly) && written.size() > 16 && written.seek(written.size() - 16) &&
                     written.read(16).contains("%%EOF");
  written.close();
  if (!printed || !whole) return false;
  try {
    file.Commit();
  } catch (const InOutError&) {  // the caller says the print failed, naming the file
    return false;
  }
  return true;
}

void ShowPrintFailure(const QPrinter& printer) {
  const std::string file = printer.outputFileName().toStdString();
  ShowMessage(Msg("sb_printerror", "Unexpected error when printing.") + (file.empty() ? "" : "\r\n" + file));
}

bool PrintWindowOnPage(QWidget* form, QPrinter& printer) {
  if (!form || form->width() <= 0 || form->height() <= 0) return false;
  return PrintIntoFile(printer, [&] { return PaintWindowOnPage(form, printer); });
}

std::string PrintFileFolder() {
  auto writable = [](const std::string& folder) {
    const QFileInfo info(QString::fromStdString(folder));
    return !folder.empty() && info.isDir() && info.isWritable();
  };
  for (const std::string& folder : {InitDir, BridgeFile ? ExtractFileDir(BridgeFile->FileName) : std::string(),
                                    SpecialFolder(TSpecialFolder::Documents)})
    if (writable(folder)) return folder;
  return QDir::homePath().toStdString();
}

std::string ProposedPrintFile(const std::string& extension) {
  const std::string name = BridgeFile ? WithoutExtension(ExtractFileName(BridgeFile->FileName)) : "";
  return ProposedFileName(PrintFileFolder(), name.empty() ? "Vortanix" : name, extension);
}

TProposedPrintFile::TProposedPrintFile(QPrinter& printer, const std::string& fileName)
    : printer_(printer),
      format_(printer.outputFormat()),
      file_(printer.outputFileName()),
      name_(printer.printerName()),
      docName_(printer.docName()) {
  printer.setDocName(QString::fromStdString(ExtractFileName(fileName)));
  if (printer.outputFormat() == QPrinter::PdfFormat || QPrinterInfo::availablePrinterNames().isEmpty())
    printer.setOutputFileName(QString::fromStdString(fileName));
}

TProposedPrintFile::~TProposedPrintFile() {
  printer_.setOutputFileName(file_);
  printer_.setOutputFormat(format_);
  if (format_ == QPrinter::NativeFormat) printer_.setPrinterName(name_);
  printer_.setDocName(docName_);
}
