#pragma once
// The deal's imported HTML results table: shown as it was read, with nothing fetched for it.
#include <string>

#include "display/html_view.h"

// The table with the first cell holding name (found without regard to case) wrapped in red; the
// text unchanged when the name is empty or does not occur.
std::string MarkFixedPlayer(const std::string& html, const std::string& name);

class TResultsView : public THtmlView {
  Q_OBJECT
 public:
  using THtmlView::THtmlView;
};
