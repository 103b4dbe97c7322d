#pragma once
// The deal's imported HTML results table: shown as it was read, with nothing fetched for it.
#include <QTextBrowser>
#include <string>

// The table with the first cell holding name (found without regard to case) wrapped in red; the
// text unchanged when the name is empty or does not occur.
std::string MarkFixedPlayer(const std::string& html, const std::string& name);

class TResultsView : public QTextBrowser {
  Q_OBJECT
 public:
  explicit TResultsView(QWidget* parent = nullptr);
  // Pictures, style sheets and linked pages of an imported page are never loaded.
  QVariant loadResource(int type, const QUrl& name) override;
};
