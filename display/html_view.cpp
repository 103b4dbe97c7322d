#include "display/html_view.h"

#include <QUrl>

#include "core/platform.h"

THtmlView::THtmlView(QWidget* parent) : QTextBrowser(parent) {
  // The view never follows a link itself; a click hands it to the user's own program.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, [](const QUrl& url) {
    if (OpensOutside(url)) OpenInDefaultApp(url.toString().toStdString());
  });
}

void THtmlView::ShowHtml(const std::string& html) { setHtml(QString::fromUtf8(html.data(), qsizetype(html.size()))); }

QVariant THtmlView::loadResource(int, const QUrl&) {
  // An empty answer, not a missing one: for a missing one the document reads local files itself.
  return QVariant(QByteArray());
}

bool OpensOutside(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return scheme == "http" || scheme == "https" || scheme == "mailto";
}
