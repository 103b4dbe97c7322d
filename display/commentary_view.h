#pragma once
// The notes window's page of a deal's own commentary (HtmlViewer1).
#include "display/html_view.h"

struct TCommentaryPage;

class TCommentaryView : public THtmlView {
  Q_OBJECT
 public:
  explicit TCommentaryView(QWidget* parent = nullptr);
  // The page of NotesToHtml; a deal without a commentary of its own empties the view.
  void ShowPage(const TCommentaryPage& page);
};
