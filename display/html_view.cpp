#include "display/html_view.h"

#include <QImage>
#include <QTextDocument>
#include <QUrl>

#include "core/messages.h"
#include "core/platform.h"
#include "database/web_pages/html_text.h"
#include "display/command_slot.h"

THtmlView::THtmlView(QWidget* parent) : QTextBrowser(parent) {
  // The view never follows a link itself; a click hands it to the user's own program.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  connect(this, &QTextBrowser::anchorClicked, this, Guarded([](const QUrl& url) {
    // Only a web or mail address opens, read as the web library reads it: a page from elsewhere
    // must not start local files or programs.
    OpenWebAddress(url.toString(QUrl::FullyEncoded).toStdString());
  }));
}

void THtmlView::ShowHtml(const std::string& html) {
  // Far deeper and longer than any page of notes or results nests or lists; the view's own parser
  // takes time that grows with the square of both (a minute for 64 KB of unclosed tags, five
  // seconds for 64 KB of list items), and its line breaking with the square of a run it cannot
  // break (a minute for a word of a megabyte); within these bounds only linearly. The characters,
  // blocks (a table's cells among them, as many as its spans make) and pictures it is given keep it
  // within a second and some megabytes: a page of notes or results holds far fewer, and no results
  // table spans a hundred columns or rows.
  const std::string cutNote =
      "<p><i>" + Msg("s_viewcut", "The rest is not shown: it is too long for this view.") + "</i></p>";
  const std::string bounded = HtmlWithinBounds(html, {.Depth = 100,
                                                      .ListItems = 1000,
                                                      .ColumnSpan = 100,
                                                      .RowSpan = 100,
                                                      .Run = 64,
                                                      .Characters = 128 * 1024,
                                                      .Blocks = 4096,
                                                      .Pictures = 256,
                                                      .CutNote = cutNote});
  setHtml(QString::fromUtf8(bounded.data(), qsizetype(bounded.size())));
}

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
