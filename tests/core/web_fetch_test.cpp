#include "core/web_fetch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "local_https_server.h"
#include "message_recorder.h"

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Mixed line ends, an empty line and a non-ASCII character, as pages have them.
const std::string kPage = "first\r\nsecond\n\nthird \xC3\xA9\r\n";

class WebFetch : public ::testing::Test {
 protected:
  WebFetch()
      : server({{"/page", {200, kPage}},
                {"/moved", {302, "", "Location: /page\r\n"}},
                {"/loop", {302, "", "Location: /loop\r\n"}},
                {"/missing", {404, "<html>Not here</html>"}},
                {"/slow", {200, "too late", "", 3000}}}) {}

  // The addresses at which a fetch must fail; a local file that exists must not be read either.
  std::vector<std::string> FailingUrls() {
    std::string file = testing::TempDir() + "web_fetch_local.txt";
    std::ofstream(file) << "local file";
    return {server.Url("/missing"), server.Url("/slow"), server.Url("/loop"),
            "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/page", "file://" + file};
  }

  // A short limit only for the stalled route: every other answer must arrive, however slow the machine.
  void LimitFor(const std::string& url) { WebTimeoutMs = url == server.Url("/slow") ? 200 : 60000; }

  LocalHttpServer server;
  MessageRecorder messages;
};

TEST_F(WebFetch, GetUrlTextReturnsTheBodyAsItCame) {
  EXPECT_EQ(GetUrlText(server.Url("/page"), 5, true), kPage);
  EXPECT_EQ(GetUrlText(server.Url("/moved"), 5, true), kPage);
  // No connect limit of its own: the fetch still succeeds.
  EXPECT_EQ(GetUrlText(server.Url("/page"), 0, true), kPage);
  EXPECT_TRUE(messages.shown.empty());
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_THAT(requests[0], StartsWith("GET /page HTTP/1.1\r\n"));
  EXPECT_THAT(requests[0], HasSubstr("\r\nUser-Agent: Mozilla/5.0(compatible; WinInet)\r\n"));
}

TEST_F(WebFetch, GetUrlTextFailureIsAnEmptyTextAndAMessageWhenAsked) {
  for (const std::string& url : FailingUrls()) {
    SCOPED_TRACE(url);
    LimitFor(url);
    messages.shown.clear();
    EXPECT_EQ(GetUrlText(url, 5, false), "");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(GetUrlText(url, 5, true), "");
    EXPECT_THAT(messages.shown, ElementsAre("Cannot open URL: " + url));
  }
}

TEST_F(WebFetch, HttpGetLinesSplitsTheBodyIntoLines) {
  std::vector<std::string> lines = {"old"};
  EXPECT_TRUE(HttpGetLines(server.Url("/moved"), lines));
  EXPECT_THAT(lines, ElementsAre("first", "second", "", "third \xC3\xA9"));
  EXPECT_THAT(server.Requests().back(), ::testing::Not(HasSubstr("User-Agent")));
}

TEST_F(WebFetch, HttpGetLinesFailureRaisesAndKeepsTheList) {
  for (const std::string& url : FailingUrls()) {
    SCOPED_TRACE(url);
    LimitFor(url);
    std::vector<std::string> lines = {"old"};
    std::string error = "no error raised";
    try {
      HttpGetLines(url, lines);
    } catch (const WebError& e) {
      error = e.what();
    }
    EXPECT_THAT(error, StartsWith("Cannot open URL: " + url + " ("));
    if (url == server.Url("/missing")) {
      EXPECT_THAT(error, HasSubstr("HTTP status 404"));
    }
    EXPECT_THAT(lines, ElementsAre("old"));
  }
  EXPECT_TRUE(messages.shown.empty());
}

// The test's certificate is trusted only through the test's own route; without it the same server
// is refused, so verification is on.
TEST_F(WebFetch, HttpsIsVerified) {
  LocalHttpsServer secure({{"/page", {200, kPage}}});
  EXPECT_EQ(GetUrlText(secure.Url("/page"), 5, true), kPage);
  std::vector<std::string> lines;
  EXPECT_TRUE(HttpGetLines(secure.Url("/page"), lines));
  EXPECT_THAT(lines, ElementsAre("first", "second", "", "third \xC3\xA9"));
  EXPECT_THAT(secure.Requests()[0], StartsWith("GET /page HTTP/1.1\r\n"));

  WebTestCaFile.clear();
  EXPECT_EQ(GetUrlText(secure.Url("/page"), 5, true), "");
  EXPECT_THAT(messages.shown, ElementsAre("Cannot open URL: " + secure.Url("/page")));
  EXPECT_THROW(HttpGetLines(secure.Url("/page"), lines), WebError);
  EXPECT_EQ(secure.Requests().size(), 2u) << "a refused server never sees the request";
}

// A whole-fetch limit ends a page that is slow to come, whatever the connection's own limit.
TEST_F(WebFetch, GetUrlTextWithinSecondsEndsASlowPage) {
  WebTimeoutMs = 60000;
  EXPECT_EQ(GetUrlText(server.Url("/slow"), 5, true, 1), "");
  EXPECT_THAT(messages.shown, ElementsAre("Cannot open URL: " + server.Url("/slow")));
  // The shorter of the two limits holds.
  WebTimeoutMs = 200;
  messages.shown.clear();
  EXPECT_EQ(GetUrlText(server.Url("/slow"), 5, true, 60), "");
  EXPECT_EQ(messages.shown.size(), 1u);
}

TEST(UrlEncode, AQueryValueStaysOneValue) {
  const struct {
    std::string value, encoded;
  } cases[] = {{"John Smith", "John+Smith"},
               {"A&B #1=2?", "A%26B+%231%3D2%3F"},
               {"a-b.c_d~e", "a-b.c_d~e"},
               {"100%+/\xC3\xA9", "100%25%2B%2F%C3%A9"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(UrlEncode(c.value), c.encoded);
    EXPECT_EQ(UrlDecode(c.encoded), c.value);
  }
}

TEST(UrlDecode, EscapesBlanksAndBadEscapes) {
  struct Case {
    std::string text, decoded;
    size_t messages;
  } cases[] = {
      {"a%20b+c", "a b c", 0},
      {"%C3%A9", "\xC3\xA9", 0},
      {"%4a%4B", "JK", 0},
      {"100%", "100", 1},
      {"100%4", "100", 1},
      {"%zzok", "ok", 1},
      {"%%41%g1", "1", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MessageRecorder messages;
    EXPECT_EQ(UrlDecode(c.text), c.decoded);
    EXPECT_EQ(messages.shown, std::vector<std::string>(c.messages, "Unknown error decoding URL"));
  }
}

}  // namespace
