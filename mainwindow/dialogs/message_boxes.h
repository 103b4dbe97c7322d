#pragma once
// The program's message sink: every message of the message service is shown in a modal message box.
#include "core/messages.h"

class TMessageBoxes : public MessageSink {
 public:
  void Show(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;
};
