#include "core/one_message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "message_recorder.h"

// The messages of one pass as the one message it ends with: each text once with its count, the
// first three named, the rest counted.
TEST(OneMessage, HoldsAPassOfMessagesAsOne) {
  const auto many = [](size_t kinds, size_t each) {
    std::vector<std::string> texts;
    for (size_t n = 0; n < each; ++n)
      for (size_t k = 0; k < kinds; ++k) texts.push_back("row " + std::to_string(k));
    return texts;
  };
  const struct {
    const char* name;
    std::vector<std::string> shown;
    std::vector<std::string> one;
  } cases[] = {
      {"none", {}, {}},
      {"one", {"a"}, {"a"}},
      {"repeats counted in the order first met", {"b", "a", "b", "b"}, {"b (3 times)\n\na"}},
      {"beyond three only counted", many(5, 2),
       {"row 0 (2 times)\n\nrow 1 (2 times)\n\nrow 2 (2 times)\n\nOther messages passed over: 2"}},
      // a page of a fault in each of its many rows, each named apart
      {"many kinds", many(50000, 1), {"row 0\n\nrow 1\n\nrow 2\n\nOther messages passed over: 49997"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MessageRecorder messages;
    {
      const TOneMessage oneMessage;
      for (const std::string& text : c.shown) ShowMessage(text);
      EXPECT_TRUE(messages.shown.empty());
    }
    EXPECT_EQ(messages.shown, c.one);
  }
}
