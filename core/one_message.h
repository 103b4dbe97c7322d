#pragma once
// One message for a pass over one page or file, however many of its rows raise one.
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/messages.h"

// While it lives, the messages shown are held, and shown as one when it ends: each text once, with
// how often it came; questions go straight through. Round the reading of one page or file, so that
// a fault in each of its rows gives one message, not one per row.
class TOneMessage : public MessageSink {
 public:
  TOneMessage();
  ~TOneMessage() override;
  TOneMessage(const TOneMessage&) = delete;
  TOneMessage& operator=(const TOneMessage&) = delete;
  void Show(const std::string& text) override;
  bool AskYesNo(const std::string& text) override;

 private:
  MessageSink* previous_;
  std::vector<std::pair<std::string, size_t>> texts_;  // in the order they first came
  // Each text's place in texts_: a page of many different texts is not searched through for each.
  std::unordered_map<std::string, size_t> seen_;
};
