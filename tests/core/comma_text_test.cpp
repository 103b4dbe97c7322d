#include "core/comma_text.h"

#include <gtest/gtest.h>

using Items = std::vector<std::string>;

TEST(CommaText, Splitting) {
  const std::pair<const char*, Items> cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {"a b", {"a", "b"}},  // a blank outside quotes ends an item
      {"  a , b  ", {"a", "b"}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"\"open to the end", {"open to the end"}},
      {"\"\"", {""}},
      {"", {}},
      {"x\tz,\x01y", {"x", "z", "y"}},
  };
  // The same cases into one list used again and again: nothing of an earlier text may stay behind.
  Items reused = {"left", "over", "from", "before", "this"};
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(SplitCommaText(text), expected) << text;
    SplitCommaText(text, reused);
    EXPECT_EQ(reused, expected) << text;
  }
  // At most so many items: the rest is not read.
  EXPECT_EQ(SplitCommaText("a,b,c,d", ',', 2), (Items{"a", "b"}));
  EXPECT_EQ(SplitCommaText("a,", ',', 1), (Items{"a"}));
  EXPECT_EQ(SplitCommaText(std::string(1 << 20, ','), ',', 1000).size(), 1000u);
}

TEST(CommaText, WritingQuotesOnlyWhatNeedsIt) {
  EXPECT_EQ(CommaText({"1S", "Pass", "2NT"}), "1S,Pass,2NT");
  EXPECT_EQ(CommaText({"Courier New", "10"}), "\"Courier New\",10");
  EXPECT_EQ(CommaText({"a\"b"}), "\"a\"\"b\"");
  EXPECT_EQ(CommaText({""}), "\"\"");
  EXPECT_EQ(CommaText({}), "");
  // A long list, a whole play say, quotes the items that need it wherever they stand.
  Items many(70, "x");
  many[0] = many[63] = "a b";
  many[64] = "c,d";
  many[69] = "\"q\"";
  std::string expected;
  for (size_t i = 0; i < many.size(); ++i)
    expected += std::string(i ? "," : "") + (i == 0 || i == 63 ? "\"a b\"" : i == 64 ? "\"c,d\"" : i == 69 ? "\"\"\"q\"\"\"" : "x");
  EXPECT_EQ(CommaText(many), expected);
  EXPECT_EQ(CommaTextOfViews(std::vector<std::string_view>(many.begin(), many.end())), expected);
}

TEST(CommaText, RoundTrip) {
  const Items lists[] = {{"a b", "c,d", "\"q\"", "", "tab\there", "Høyland, S", "♠AK"},
                         {"", ""},
                         {"x", "", ""},
                         {""}};
  for (const Items& list : lists) {
    EXPECT_EQ(SplitCommaText(CommaText(list)), list) << CommaText(list);
    EXPECT_EQ(CommaTextOfViews(std::vector<std::string_view>(list.begin(), list.end())), CommaText(list));
  }
}
