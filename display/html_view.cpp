#include "display/html_view.h"

#include <QImage>
#include <QTextDocument>
#include <QUrl>

#include "core/platform.h"
#include "display/command_slot.h"

THtmlView::THtmlView(QWidget* parent) : QTextBrowser(parent) {
  // The view never follows a link itself; a click hands it to the user's own program.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, Guarded([](const QUrl& url) {
    if (OpensOutside(url)) OpenInDefaultApp(url.toString().toStdString());
  }));
}

void THtmlView::ShowHtml(const std::string& html) { setHtml(QString::fromUtf8(html.data(), qsizetype(html.size()))); }

QVariant THtmlView::loadResource(int type, const QUrl&) {
  // A picture the document cannot use makes it read the named file itself: it gets one that shows
  // nothing. Anything else gets an empty answer, not a missing one, for the same reason.
  if (type == QTextDocument::ImageResource) {
    QImage nothing(1, 1, QImage::Format_ARGB32);
    nothing.fill(Qt::transparent);
    return nothing;
  }
  return QVariant(QByteArray());
}

bool OpensOutside(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == "http" || scheme == "https" || scheme == "mailto";
}
