#pragma once
// A read-only view of HTML from a file or a page, shown as it stands: no script runs, nothing it
// names is loaded (no picture, no style sheet, local or remote), and a link opens outside the
// program only when it is clicked.
#include <QTextBrowser>
#include <string>

class QUrl;

class THtmlView : public QTextBrowser {
  Q_OBJECT
 public:
  explicit THtmlView(QWidget* parent = nullptr);
  // Shows UTF-8 HTML, its elements nested no deeper and its runs, characters, blocks and pictures no
  // more than the view can lay out in time; a page cut short says so at its end.
  void ShowHtml(const std::string& html);
  QVariant loadResource(int type, const QUrl& name) override;
};
