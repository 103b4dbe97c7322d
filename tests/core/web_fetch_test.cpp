#include "core/web_fetch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "core/progress.h"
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
  void LimitFor(const std::string& url) {
    const bool stalled = url == server.Url("/slow");
    WebTimeoutMs = stalled ? 200 : 60000;
    WebStallMs = stalled ? 200 : 60000;
  }

  LocalHttpServer server;
  MessageRecorder messages;
};

TEST_F(WebFetch, GetUrlTextReturnsTheBodyAsItCame) {
  EXPECT_EQ(GetUrlText(server.Url("/page"), 5, true), kPage);
  // No connect limit of its own: the fetch still succeeds.
  EXPECT_EQ(GetUrlText(server.Url("/page"), 0, true), kPage);
  EXPECT_TRUE(messages.shown.empty());
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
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
  EXPECT_TRUE(HttpGetLines(server.Url("/page"), lines));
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
  WebStallMs = 60000;
  EXPECT_EQ(GetUrlText(server.Url("/slow"), 5, true, 1), "");
  EXPECT_THAT(messages.shown, ElementsAre("Cannot open URL: " + server.Url("/slow")));
  // The shorter of the two limits holds.
  WebTimeoutMs = 200;
  messages.shown.clear();
  EXPECT_EQ(GetUrlText(server.Url("/slow"), 5, true, 60), "");
  EXPECT_EQ(messages.shown.size(), 1u);
}

// A redirect is followed only to https on the host asked. Two servers stand for other hosts: one
// on 127.0.0.2 over https, one over plain http; neither may ever see a request, and each refusal
// names both addresses.
TEST(WebFetchRedirects, OnlyToHttpsOnTheSameHost) {
  MessageRecorder messages;
  LocalHttpsServer elsewhere({{"/page", {200, "another host's page"}}}, 50, std::chrono::seconds(30), "127.0.0.2");
  LocalHttpServer plain({{"/page", {200, "a plain page"}}}, 50, std::chrono::seconds(30));
  std::map<std::string, LocalHttpServer::Reply> routes = {
      {"/page", {200, kPage}},
      {"/moved", {301, "", "Location: /page\r\n"}},
      {"/again", {302, "", "Location: /moved\r\n"}},
      {"/loop", {302, "", "Location: /loop\r\n"}},
      {"/other-host", {302, "", "Location: " + elsewhere.Url("/page") + "\r\n"}},
      {"/plain", {302, "", "Location: " + plain.Url("/page") + "\r\n"}},
      {"/user-info", {302, "", "Location: https://127.0.0.1:x@" + elsewhere.Host() + "/page\r\n"}},
      {"/no-scheme", {302, "", "Location: //" + elsewhere.Host() + "/page\r\n"}},
  };
  LocalHttpsServer server(routes, 100, std::chrono::seconds(30));
  // The other host really answers: only the rule keeps the fetch away from it.
  EXPECT_EQ(FetchPage(elsewhere.Url("/page")).Body, "another host's page");
  const size_t elsewhereRequests = elsewhere.Requests().size();

  const auto refused = [&](const std::string& path, const std::string& target) {
    return "Cannot open URL: " + server.Url(path) + " (it redirects to " + target +
           ", which is not https on 127.0.0.1)";
  };
  const struct {
    std::string path;
    TFetchEnd end;
    std::string failure;
  } cases[] = {
      {"/moved", TFetchEnd::Fetched, ""},
      {"/again", TFetchEnd::Fetched, ""},
      {"/loop", TFetchEnd::Failed, "Cannot open URL: " + server.Url("/loop") + " (it redirects too often)"},
      {"/other-host", TFetchEnd::Failed, refused("/other-host", elsewhere.Url("/page"))},
      {"/plain", TFetchEnd::Failed, refused("/plain", plain.Url("/page"))},
      {"/user-info", TFetchEnd::Failed, refused("/user-info", "https://127.0.0.1:x@" + elsewhere.Host() + "/page")},
      {"/no-scheme", TFetchEnd::Failed, refused("/no-scheme", elsewhere.Url("/page"))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const TWebPage page = FetchPage(server.Url(c.path));
    EXPECT_EQ(page.End, c.end);
    EXPECT_EQ(page.Failure, c.failure);
    EXPECT_EQ(page.Body, c.end == TFetchEnd::Fetched ? kPage : "");
    // The lines' road keeps the same rule.
    std::vector<std::string> lines;
    if (c.end == TFetchEnd::Fetched) {
      EXPECT_TRUE(HttpGetLines(server.Url(c.path), lines));
    } else {
      EXPECT_THROW(HttpGetLines(server.Url(c.path), lines), WebError);
    }
  }
  // An address with user info is never opened, whatever its host.
  const std::string withUser = "https://127.0.0.1:x@" + server.Host() + "/page";
  EXPECT_EQ(FetchPage(withUser).Failure,
            "Cannot open URL: " + withUser + " (an address with a user name or password is not opened)");
  const size_t asked = server.Requests().size();
  EXPECT_EQ(GetUrlText(withUser, 5, true), "");
  EXPECT_EQ(server.Requests().size(), asked);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Cannot open URL: " + withUser});

  EXPECT_EQ(elsewhere.Requests().size(), elsewhereRequests);
  EXPECT_TRUE(plain.Requests().empty());
}

// A stalled server ends the fetch after the stall limit, not the whole one; Esc ends it at once
// while the window keeps being pumped.
TEST(WebFetchWaits, AStallTimesOutAndEscStops) {
  struct Pump : ProgressSink {
    int calls = 0;
    void ProcessEvents() override {
      if (++calls == 5) EscPressed = true;
    }
  };
  LocalHttpsServer server({{"/stall", {200, "too late", "", 60000}}, {"/page", {200, kPage}}}, 50,
                          std::chrono::seconds(120));
  WebTimeoutMs = 60000;
  WebStallMs = 300;
  TWebPage page = FetchPage(server.Url("/stall"));
  EXPECT_EQ(page.End, TFetchEnd::TimedOut);
  EXPECT_EQ(page.Failure, "Cannot open URL: " + server.Url("/stall") + " (no answer within 1 seconds)");
  std::vector<std::string> lines;
  try {
    HttpGetLines(server.Url("/stall"), lines);
    ADD_FAILURE() << "a stalled page was read";
  } catch (const WebError& e) {
    EXPECT_EQ(e.End, TFetchEnd::TimedOut);
  }

  WebStallMs = 60000;
  Pump pump;
  page = FetchPage(server.Url("/stall"), {.Pump = &pump});
  EXPECT_EQ(page.End, TFetchEnd::Stopped);
  EXPECT_EQ(page.Failure, "Cannot open URL: " + server.Url("/stall") + " (stopped by Esc)");
  EXPECT_EQ(pump.calls, 5);
  // A page that comes is read with the pump as without it.
  EscPressed = false;
  EXPECT_EQ(FetchPage(server.Url("/page"), {.Pump = &pump}).Body, kPage);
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
    std::vector<std::string> messages;  // one at most, however many escapes were bad
  } cases[] = {
      {"a%20b+c", "a b c", {}},
      {"%C3%A9", "\xC3\xA9", {}},
      {"%4a%4B", "JK", {}},
      {"100%", "100", {"Unknown error decoding URL"}},
      {"100%4", "100", {"Unknown error decoding URL"}},
      {"%zzok", "ok", {"Unknown error decoding URL"}},
      {"%%41%g1", "1", {"Unknown error decoding URL (2 bad escapes passed over)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    MessageRecorder messages;
    EXPECT_EQ(UrlDecode(c.text), c.decoded);
    EXPECT_EQ(messages.shown, c.messages);
  }
}

}  // namespace
