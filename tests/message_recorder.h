#pragma once
// Installs itself as the message sink for the life of a test and records every message.
#include <deque>
#include <string>
#include <vector>

#include "core/messages.h"

class MessageRecorder : public MessageSink {
 public:
  MessageRecorder() { SetMessageSink(this); }
  ~MessageRecorder() override { SetMessageSink(nullptr); }
  void Show(const std::string& text) override { shown.push_back(text); }
  bool AskYesNo(const std::string& text) override {
    asked.push_back(text);
    if (answers.empty()) return false;
    bool a = answers.front();
    answers.pop_front();
    return a;
  }
  std::vector<std::string> shown, asked;
  std::deque<bool> answers;  // replies to AskYesNo in order; "no" once used up
};
