/*
 * Either shows the deal's page or clears the view, so that no earlier deal's text stays behind.
 */
#include "display/commentary_view.h"

#include "core/commentary_html.h"

TCommentaryView::TCommentaryView(QWidget* parent) : THtmlView(parent) { setObjectName("HtmlViewer1"); }

void TCommentaryView::ShowPage(const TCommentaryPage& page) {
  if (page.HasOwnCommentary)
    ShowHtml(page.Html);
  else
    clear();
}
