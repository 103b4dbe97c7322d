#include "core/web_fetch.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <future>

#include "core/progress.h"
#include "core/seats.h"
#include "compressed_body.h"
#include "local_https_server.h"
#include "message_recorder.h"
#include "silent_name_server.h"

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

TEST_F(WebFetch, APageComesAsItWasSent) {
  EXPECT_EQ(FetchPage(server.Url("/page")).Body, kPage);
  // No connect limit of its own: the fetch still succeeds.
  EXPECT_EQ(FetchPage(server.Url("/page"), {.ConnectSeconds = 0}).Body, kPage);
  EXPECT_TRUE(messages.shown.empty());
  auto requests = server.Requests();
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_THAT(requests[0], StartsWith("GET /page HTTP/1.1\r\n"));
  EXPECT_THAT(requests[0], HasSubstr("\r\nUser-Agent: Mozilla/5.0(compatible; WinInet)\r\n"));
}

// A failed fetch shows nothing: it says why for the reader's report.
TEST_F(WebFetch, AFailureIsAnEmptyPageWithItsReason) {
  for (const std::string& url : FailingUrls()) {
    SCOPED_TRACE(url);
    LimitFor(url);
    const TWebPage page = FetchPage(url);
    EXPECT_EQ(page.Body, "");
    EXPECT_THAT(page.Failure, StartsWith("Cannot open URL: " + url + " ("));
  }
  EXPECT_TRUE(messages.shown.empty());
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
  EXPECT_EQ(FetchPage(secure.Url("/page")).Body, kPage);
  std::vector<std::string> lines;
  EXPECT_TRUE(HttpGetLines(secure.Url("/page"), lines));
  EXPECT_THAT(lines, ElementsAre("first", "second", "", "third \xC3\xA9"));
  EXPECT_THAT(secure.Requests()[0], StartsWith("GET /page HTTP/1.1\r\n"));

  WebTestCaFile.clear();
  const TWebPage refused = FetchPage(secure.Url("/page"));
  EXPECT_EQ(refused.Body, "");
  EXPECT_THAT(refused.Failure, StartsWith("Cannot open URL: " + secure.Url("/page") + " ("));
  EXPECT_FALSE(refused.TryLater) << "a certificate that is not trusted stays so";
  EXPECT_THROW(HttpGetLines(secure.Url("/page"), lines), WebError);
  EXPECT_EQ(secure.Requests().size(), 2u) << "a refused server never sees the request";
}

// A whole-fetch limit ends a page that is slow to come, whatever the connection's own limit.
TEST_F(WebFetch, AWholeLimitEndsASlowPage) {
  WebTimeoutMs = 60000;
  WebStallMs = 60000;
  TWebPage page = FetchPage(server.Url("/slow"), {.TotalSeconds = 1});
  EXPECT_EQ(page.End, TFetchEnd::TimedOut);
  EXPECT_TRUE(page.TryLater);
  // The shorter of the two limits holds.
  WebTimeoutMs = 200;
  page = FetchPage(server.Url("/slow"), {.TotalSeconds = 60});
  EXPECT_EQ(page.End, TFetchEnd::TimedOut);
  EXPECT_EQ(page.Body, "");
}

// A redirect is followed only to https on the scheme, host and port asked, as the web library reads
// the target. Three servers stand for other places: another port of the same host, another host
// over https, and plain http; none may ever see a request, and each refusal says why, without the
// target's user info.
TEST(WebFetchRedirects, OnlyToHttpsOnTheSchemeHostAndPortAsked) {
  MessageRecorder messages;
  LocalHttpsServer otherPort({{"/page", {200, "another port's page"}}});
  LocalHttpsServer elsewhere({{"/page", {200, "another host's page"}}}, "127.0.0.2");
  LocalHttpServer plain({{"/page", {200, "a plain page"}}});
  const std::string other = std::to_string(otherPort.Port());
  LocalHttpsServer server({{"/page", {200, kPage}},
                           {"/moved", {301, "", "Location: /page\r\n"}},
                           {"/again", {302, "", "Location: /moved\r\n"}},
                           {"/loop", {302, "", "Location: /loop\r\n"}},
                           {"/nowhere", {302, ""}}});
  const std::string self = server.Host(), port = std::to_string(server.Port());
  const struct {
    std::string target;  // the Location sent; "" for the routes above
    TFetchEnd end;
    std::string reason;  // "" when the page is read; the target as the web library reads it
  } cases[] = {
      {"/moved", TFetchEnd::Fetched, ""},
      {"/again", TFetchEnd::Fetched, ""},
      {"https://" + self + "/page", TFetchEnd::Fetched, ""},
      {"https://127.0.0.1:0" + std::to_string(server.Port()) + "/page", TFetchEnd::Fetched, ""},
      {"https://2130706433:" + std::to_string(server.Port()) + "/page", TFetchEnd::Fetched, ""},
      {"/loop", TFetchEnd::Failed, "it redirects too often"},
      {"/nowhere", TFetchEnd::Failed, "it redirects without saying where to (HTTP status 302)"},
      {"https://" + self + ":99999/page", TFetchEnd::Failed, "it redirects to an address that cannot be read"},
      // "#" and "?" before the first "/" keep the host asked.
      {"https://" + self + "#@127.0.0.1:" + other + "/page", TFetchEnd::Failed, "HTTP status 404"},
      {"https://" + self + "?@127.0.0.1:" + other + "/page", TFetchEnd::Failed, "HTTP status 404"},
      {otherPort.Url("/page"), TFetchEnd::Failed,
       "it redirects to " + otherPort.Url("/page") + ", which is not on " + self},
      {"https://2130706433:" + other + "/page", TFetchEnd::Failed,
       "it redirects to https://127.0.0.1:" + other + "/page, which is not on " + self},
      {"https://%31%32%37.0.0.1:" + other + "/page", TFetchEnd::Failed,
       "it redirects to https://127.0.0.1:" + other + "/page, which is not on " + self},
      {"https:/127.0.0.1:" + other + "/page", TFetchEnd::Failed,
       "it redirects to https://127.0.0.1:" + other + "/page, which is not on " + self},
      {"https://127.0.0.1/page", TFetchEnd::Failed, "it redirects to https://127.0.0.1/page, which is not on " + self},
      {"https://127.0.0.1.:" + std::to_string(server.Port()) + "/page", TFetchEnd::Failed,
       "it redirects to https://127.0.0.1.:" + std::to_string(server.Port()) + "/page, which is not on " + self},
      {"https://[::1]:" + other + "/page", TFetchEnd::Failed,
       "it redirects to https://[::1]:" + other + "/page, which is not on " + self},
      {elsewhere.Url("/page"), TFetchEnd::Failed, "it redirects to " + elsewhere.Url("/page") + ", which is not on " + self},
      {"//" + elsewhere.Host() + "/page", TFetchEnd::Failed,
       "it redirects to " + elsewhere.Url("/page") + ", which is not on " + self},
      {plain.Url("/page"), TFetchEnd::Failed, "it redirects to " + plain.Url("/page") + ", which is not https"},
      {"file:///etc/hostname", TFetchEnd::Failed, "it redirects to file:///etc/hostname, which is not https"},
      // The web library reads "127.0.0.1:port\" as user info, and connects to the host after the "@".
      {"https://" + self + "\\@127.0.0.1:" + other + "/page", TFetchEnd::Failed,
       "it redirects to https://127.0.0.1:" + other + "/page, which holds a user name or password"},
      {"https://me:secret@" + self + "/page", TFetchEnd::Failed,
       "it redirects to " + server.Url("/page") + ", which holds a user name or password"},
  };
  // The other places really answer: only the rule keeps the fetch away from them.
  EXPECT_EQ(FetchPage(otherPort.Url("/page")).Body, "another port's page");
  EXPECT_EQ(FetchPage(elsewhere.Url("/page")).Body, "another host's page");
  const size_t seen = otherPort.Requests().size() + elsewhere.Requests().size();
  int route = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    std::string path = c.target;
    if (!path.starts_with("/") || path.starts_with("//")) {
      path = "/to" + std::to_string(++route);
      server.Add(path, {302, "", "Location: " + c.target + "\r\n"});
    }
    const std::string url = server.Url(path);
    const TWebPage page = FetchPage(url);
    EXPECT_EQ(page.End, c.end);
    EXPECT_EQ(page.Failure, c.reason.empty() ? "" : "Cannot open URL: " + url + " (" + c.reason + ")");
    EXPECT_EQ(page.Body, c.end == TFetchEnd::Fetched ? kPage : "");
    EXPECT_EQ(page.Failure.find("secret"), std::string::npos);
    // The lines' road keeps the same rule.
    std::vector<std::string> lines;
    if (c.end == TFetchEnd::Fetched) {
      EXPECT_TRUE(HttpGetLines(url, lines));
    } else {
      EXPECT_THROW(HttpGetLines(url, lines), WebError);
    }
  }
  EXPECT_EQ(otherPort.Requests().size() + elsewhere.Requests().size(), seen);
  EXPECT_TRUE(plain.Requests().empty());
  EXPECT_TRUE(messages.shown.empty());
}

// An address with user info, or one the web library cannot read, is never opened, and never shown
// with its user info.
TEST(WebFetchRedirects, AnAddressWithUserInfoIsNeitherOpenedNorShown) {
  MessageRecorder messages;
  LocalHttpsServer server({{"/page", {200, kPage}}});
  const std::string port = std::to_string(server.Port());
  const struct {
    std::string url, shown, reason;
  } cases[] = {
      {"https://me:secret@" + server.Host() + "/page", server.Url("/page"),
       "an address with a user name or password is not opened"},
      {"https://127.0.0.1:" + port + "\\@127.0.0.1:" + port + "/page", server.Url("/page"),
       "an address with a user name or password is not opened"},
      {"https://me:secret@127.0.0.1:" + port + "\\x/page", "https://127.0.0.1:" + port + "\\x/page",
       "it cannot be read as a web address"},
      {"file:///etc/hostname", "file:///etc/hostname", "only http and https addresses are opened"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    messages.shown.clear();
    const TWebPage page = FetchPage(c.url);
    EXPECT_EQ(page.Failure, "Cannot open URL: " + c.shown + " (" + c.reason + ")");
    EXPECT_FALSE(page.TryLater);
  }
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(server.Requests().empty());
}

// An answer past the bound is refused with one message naming the address and the bound, whether it
// says its length or streams without end.
TEST(WebFetchBounds, AnAnswerPastTheBoundIsRefused) {
  LocalHttpsServer server({{"/endless", LocalHttpServer::Reply::Endless(std::string(4096, 'x'))},
                           {"/large", {200, std::string(WebMaxBytes / 16 + 1, 'y')}},
                           {"/fits", {200, std::string(WebMaxBytes / 16, 'z')}}});
  WebMaxBytes /= 16;  // 1 MB
  for (const std::string path : {"/endless", "/large"}) {
    SCOPED_TRACE(path);
    const TWebPage page = FetchPage(server.Url(path));
    EXPECT_EQ(page.End, TFetchEnd::Failed);
    EXPECT_EQ(page.Failure, "Cannot open URL: " + server.Url(path) + " (the answer is larger than 1 MB)");
    EXPECT_EQ(page.Body, "");
    std::vector<std::string> lines;
    EXPECT_THROW(HttpGetLines(server.Url(path), lines), WebError);
  }
  EXPECT_EQ(FetchPage(server.Url("/fits")).Body.size(), WebMaxBytes);
}

// Each failure says in the program's words what happened, and whether a later try may succeed: a
// server that began its answer and then stopped is not one that never answered, and a header line
// longer than the web library reads is no lack of memory.
TEST(WebFetchReasons, SayWhatHappened) {
  LocalHttpsServer server({{"/halts", LocalHttpServer::Reply::Halting("the first part")},
                           {"/silent", {200, "too late", "", 60000}},
                           {"/longheader", {200, "body", "X-Long: " + std::string(200 * 1024, 'x') + "\r\n"}},
                           {"/busy", {503, "busy"}},
                           {"/gone", {404, "gone"}},
                           {"/endless", LocalHttpServer::Reply::Endless(std::string(4096, 'x'))}});
  WebTimeoutMs = 60000;
  WebStallMs = 300;
  WebMaxBytes = 1 << 20;
  const struct {
    const char* path;
    std::string reason;
    bool tryLater;
  } cases[] = {
      {"/halts", "the answer began, then nothing more came for 1 seconds", true},
      {"/silent", "no answer within 1 seconds", true},
      {"/longheader", "the answer's headers are longer than Vortanix reads", false},
      {"/busy", "HTTP status 503", true},
      {"/gone", "HTTP status 404", false},
      {"/endless", "the answer is larger than 1 MB", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const TWebPage page = FetchPage(server.Url(c.path));
    EXPECT_EQ(page.Failure, "Cannot open URL: " + server.Url(c.path) + " (" + c.reason + ")");
    EXPECT_EQ(page.TryLater, c.tryLater);
  }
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
  LocalHttpsServer server({{"/stall", {200, "too late", "", 60000}}, {"/page", {200, kPage}}});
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
  EXPECT_EQ(page.Failure, "The download was stopped: " + server.Url("/stall"));
  EXPECT_EQ(pump.calls, 5);
  // A page that comes is read with the pump as without it.
  EscPressed = false;
  EXPECT_EQ(FetchPage(server.Url("/page"), {.Pump = &pump}).Body, kPage);
}

// The road that fetches any address the player pasted follows what a browser would, safely; the
// roads bound to a host setting keep to https on the host and port asked. One table, both roads.
TEST(WebFetchRedirects, TheAnyAddressRoadFollowsASitesOwnMovesAndShareLinks) {
  MessageRecorder messages;
  LocalHttpsServer secure({{"/f/week12.pbn", {200, kPage}}});
  LocalHttpsServer store({{"/file", {200, kPage}}}, "127.0.0.2");
  LocalHttpServer plainOther({{"/page", {200, kPage}}}, "127.0.0.2");
  LocalHttpServer plain({{"/page", {200, kPage}}});
  const std::string plainHost = "127.0.0.1:" + std::to_string(plain.Port());
  // A site's own move to https that moves back to plain http: each hop is judged against the
  // address that gave it, so the second is a move from https to http.
  secure.Add("/down", {301, "", "Location: " + plain.Url("/page") + "\r\n"});
  const struct {
    bool fromHttps;               // asked on the https server, else on the plain one
    std::string target;           // where it redirects to
    std::string anyRoad, bound;  // the reason each road refuses it; "" when the page is read
  } cases[] = {
      {false, secure.Url("/f/week12.pbn"), "", "which is not on " + plainHost},
      {false, secure.Url("/down"), "which is not https", "which is not on " + plainHost},
      {false, "/page", "", "which is not https"},
      {true, store.Url("/file"), "", "which is not on " + secure.Host()},
      {true, plain.Url("/page"), "which is not https", "which is not https"},
      {false, store.Url("/file"), "which is not on " + plainHost, "which is not on " + plainHost},
      {false, plainOther.Url("/page"), "which is not on " + plainHost, "which is not https"},
      {true, "https://me:secret@" + store.Host() + "/file", "which holds a user name or password",
       "which holds a user name or password"},
  };
  int route = 0;
  for (const auto& c : cases) {
    const std::string path = "/r" + std::to_string(++route);
    const LocalHttpServer::Reply moved(301, "", "Location: " + c.target + "\r\n");
    if (c.fromHttps) secure.Add(path, moved);
    else plain.Add(path, moved);
    const std::string from = c.fromHttps ? secure.Url(path) : plain.Url(path);
    for (const bool anyHost : {true, false}) {
      SCOPED_TRACE(from + " -> " + c.target + (anyHost ? " (any address)" : " (bound to a host)"));
      const std::string& reason = anyHost ? c.anyRoad : c.bound;
      const TWebPage page = FetchPage(from, {.AnyHost = anyHost});
      EXPECT_EQ(page.Body, reason.empty() ? kPage : "");
      if (!reason.empty()) {
        EXPECT_THAT(page.Failure, StartsWith("Cannot open URL: " + from + " (it redirects to "));
        EXPECT_THAT(page.Failure, HasSubstr(", " + reason + ")"));
      }
      EXPECT_EQ(page.Failure.find("secret"), std::string::npos);
    }
  }
  // Ten hops are followed, the eleventh is not, on either road.
  for (int hop = 0; hop < 11; ++hop)
    store.Add("/hop" + std::to_string(hop), {302, "", "Location: /hop" + std::to_string(hop + 1) + "\r\n"});
  store.Add("/hop11", {200, kPage});
  EXPECT_EQ(FetchPage(store.Url("/hop1"), {.AnyHost = true}).Body, kPage);
  EXPECT_EQ(FetchPage(store.Url("/hop0"), {.AnyHost = true}).Failure,
            "Cannot open URL: " + store.Url("/hop0") + " (it redirects too often)");
  EXPECT_TRUE(messages.shown.empty());
}

// A page that keeps coming is read whole, whatever the wait for its beginning; a line too slow to
// be of use ends it in the program's words; Esc stops either.
TEST(WebFetchWaits, ASlowLineIsReadWholeAndOneTooSlowEnds) {
  std::string text;
  for (int line = 0; text.size() < 9000; ++line) text += "Board " + std::to_string(line) + "\n";
  LocalHttpServer server({{"/6k", LocalHttpServer::Reply::Throttled(text, 6000)},
                          {"/500", LocalHttpServer::Reply::Throttled(text, 500)}});
  WebStallMs = 60000;
  WebLowSpeedBytes = 1024;
  WebLowSpeedMs = 400;
  // The whole page takes longer than the second its beginning may take.
  EXPECT_EQ(FetchPage(server.Url("/6k"), {.TotalSeconds = 1}).Body, text);
  const TWebPage slow = FetchPage(server.Url("/500"), {.TotalSeconds = 1});
  EXPECT_EQ(slow.End, TFetchEnd::TimedOut);
  EXPECT_EQ(slow.Failure, "Cannot open URL: " + server.Url("/500") +
                              " (the line is too slow: less than 1024 bytes a second came for 1 seconds)");
  EXPECT_TRUE(slow.TryLater);
  struct Pump : ProgressSink {
    int calls = 0;
    void ProcessEvents() override {
      if (++calls == 8) EscPressed = true;
    }
  };
  for (const char* path : {"/6k", "/500"}) {
    SCOPED_TRACE(path);
    Pump pump;
    EscPressed = false;
    const TWebPage stopped = FetchPage(server.Url(path), {.Pump = &pump});
    EXPECT_EQ(stopped.End, TFetchEnd::Stopped);
    EXPECT_EQ(stopped.Failure, "The download was stopped: " + server.Url(path));
  }
}

// Every way a fetch fails is said in the program's own words, through the message service (so a
// translation changes it), never in the web library's; a later try is offered only where it may help.
TEST(WebFetchReasons, EachFailureIsSaidInTheProgramsWords) {
  LocalHttpServer proxy({});
  LocalHttpsServer valid({{"/page", {200, kPage}},
                          {"/cut", LocalHttpServer::Reply::Cut("half a page", true)},
                          {"/headers", {200, "body", [] {
                                          std::string lines;
                                          for (int i = 0; i < 4; ++i) lines += "X-Big" + std::to_string(i) + ": " + std::string(90000, 'h') + "\r\n";
                                          return lines;
                                        }()}},
                          {"/unchanged", {304, ""}},
                          {"/nothing", {204, ""}},
                          {"/nowhere", {302, ""}},
                          {"/broken.gz", {200, "not gzip at all", "Content-Encoding: gzip\r\n"}},
                          {"/packed.xz", {200, "\xFD" "7zXZ", "Content-Encoding: xz\r\n"}}});
  LocalHttpsServer expired({{"/page", {200, kPage}}}, "127.0.0.1", LocalHttpsServer::Certificate::Expired);
  LocalHttpsServer early({{"/page", {200, kPage}}}, "127.0.0.1", LocalHttpsServer::Certificate::NotYetValid);
  LocalHttpsServer otherName({{"/page", {200, kPage}}}, "127.0.0.1", LocalHttpsServer::Certificate::OtherName);
  LocalHttpsServer untrusted({{"/page", {200, kPage}}});
  LocalHttpServer plainPage({{"/page", {200, kPage}}});
  const std::string trusted = WebTestCaFile;
  const std::string proxyAddress = "127.0.0.1:" + std::to_string(proxy.Port());
  proxy.Add(valid.Host(), {403, ""});
  proxy.Add(expired.Host(), {407, "", "Proxy-Authenticate: Basic realm=\"x\"\r\n"});
  // A proxy that is shutting down takes the connection and drops it; one that opens the tunnel and
  // then drops it ends the handshake; a proxy that is down takes no connection at all.
  LocalHttpServer dropping({{early.Host(), LocalHttpServer::Reply::Dropped()},
                            {plainPage.Url("/page"), LocalHttpServer::Reply::Dropped()},
                            {otherName.Host(), {200, ""}}});
  const std::string droppingAddress = "127.0.0.1:" + std::to_string(dropping.Port());
  const std::string downAddress = "127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort());
  const std::string closed = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/page";
  const struct {
    std::string url, id;
    bool tryLater;
    std::string proxy = "", variable = "";  // the proxy of the environment, and its variable
    bool trustNone = false;
  } cases[] = {
      {closed, "sb_noconnect", true},
      {valid.Url("/cut"), "sb_cutshort", true},
      {valid.Url("/headers"), "sb_headertoolong", false},
      {valid.Url("/unchanged"), "sb_notmodified", false},
      {valid.Url("/nothing"), "sb_nocontent", false},
      {valid.Url("/nowhere"), "sb_redirectnowhere", false},
      {valid.Url("/broken.gz"), "sb_badencoding", false},
      {valid.Url("/packed.xz"), "sb_badencoding", false},
      {expired.Url("/page"), "sb_certexpired", false},
      {early.Url("/page"), "sb_certnotyet", false},
      {otherName.Url("/page"), "sb_certname", false},
      {untrusted.Url("/page"), "sb_certuntrusted", false, "", "", true},
      {valid.Url("/page"), "sb_proxyrefused", false, proxyAddress, "https_proxy"},
      {expired.Url("/page"), "sb_proxypassword", false, proxyAddress, "https_proxy"},
      {valid.Url("/page"), "sb_proxynoconnect", true, downAddress, "https_proxy"},
      {plainPage.Url("/page"), "sb_proxynoconnect", true, downAddress, "http_proxy"},
      {valid.Url("/page"), "sb_proxynoconnect", true, "http://" + downAddress, "ALL_PROXY"},
      {early.Url("/page"), "sb_proxybroke", true, droppingAddress, "HTTPS_PROXY"},
      {plainPage.Url("/page"), "sb_proxybroke", true, droppingAddress, "all_proxy"},
      {otherName.Url("/page"), "sb_nosecureproxy", false, droppingAddress, "https_proxy"},
  };
  std::map<std::string, std::string> translated;
  for (const auto& c : cases) translated[c.id] = "<" + c.id + ">";
  translated["sb_cannotopenurl"] = "URL nicht offen: ";
  SetTranslations(translated);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url + " " + c.id + " " + c.variable);
    WebTestCaFile = c.trustNone ? "" : trusted;
    if (!c.variable.empty()) {
      setenv(c.variable.c_str(), c.proxy.c_str(), 1);
      unsetenv("no_proxy");
    }
    const TWebPage page = FetchPage(c.url);
    if (!c.variable.empty()) unsetenv(c.variable.c_str());
    setenv("no_proxy", "*", 1);
    EXPECT_THAT(page.Failure, StartsWith("URL nicht offen: "));
    EXPECT_THAT(page.Failure, HasSubstr("<" + c.id + ">"));
    for (const char* english : {"Could", "Couldn't", "Failed", "timed out", "certificate", "CONNECT", "SSL", "response",
                                "error 61"})
      EXPECT_EQ(page.Failure.find(english), std::string::npos) << english;
    if (!c.variable.empty()) {
      EXPECT_THAT(page.Failure, HasSubstr(c.proxy.substr(c.proxy.find("127.")) + " (from " + c.variable + ")"));
    }
    EXPECT_EQ(page.TryLater, c.tryLater);
  }
  SetTranslations({});
  WebTestCaFile = trusted;
  EXPECT_EQ(FetchPage(valid.Url("/page")).Body, kPage) << "the good server answers: only the cases fail";
}

// A host of no_proxy is reached directly, however the list spells it; any other goes through the
// proxy, and a failure there names the proxy and its variable.
TEST(WebFetchProxies, TheHostsOfNoProxyGoDirect) {
  LocalHttpServer server({{"/page", {200, kPage}}});
  const std::string down = "127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort());
  const struct {
    const char* variable;
    std::string list, host;
    bool direct;
  } cases[] = {
      {"no_proxy", "*", "127.0.0.1", true},
      {"no_proxy", "127.0.0.1", "127.0.0.1", true},
      {"no_proxy", "10.0.0.0/8 127.0.0.0/8", "127.0.0.1", true},
      {"no_proxy", "127.0.0.2/32,[::1]", "127.0.0.1", false},
      {"no_proxy", "", "127.0.0.1", false},
      {"NO_PROXY", "localhost", "localhost", true},
      {"no_proxy", "example.org, LOCALHOST.", "localhost", true},
      {"no_proxy", ".localhost", "localhost", true},
      {"no_proxy", "calhost", "localhost", false},
      {"no_proxy", "127.0.0.1", "localhost", false},
  };
  setenv("http_proxy", down.c_str(), 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + "=" + c.list + " for " + c.host);
    unsetenv("no_proxy");
    unsetenv("NO_PROXY");
    setenv(c.variable, c.list.c_str(), 1);
    const std::string url = "http://" + c.host + ":" + std::to_string(server.Port()) + "/page";
    const TWebPage page = FetchPage(url);
    EXPECT_EQ(page.Body, c.direct ? kPage : "");
    EXPECT_EQ(page.Failure,
              c.direct ? "" : "Cannot open URL: " + url + " (the proxy " + down + " (from http_proxy) cannot be reached)");
  }
  unsetenv("http_proxy");
  unsetenv("NO_PROXY");
  setenv("no_proxy", "*", 1);
}

// Servers compress an answer that did not ask for it (as they may), send it in chunks, or send no
// page at all: the page comes as its text, whatever its coding, and an answer without one says so.
TEST(WebFetchAnswers, CompressedChunkedAndEmptyAnswers) {
  std::string text;
  for (int board = 1; text.size() < 20000; ++board)
    text += "[Board \"" + std::to_string(board) + "\"]\r\n[Deal \"N:AKQ2.KQ2.K2.KQ2 JT98.JT9.JT9.JT9 7653.A87.A87.A87 "
            "4.6543.Q6543.6543\"]\r\n\r\n";
  const auto coded = [&](const std::string& coding) {
    return LocalHttpServer::Reply(200, CompressedBody(text, coding), "Content-Encoding: " + coding + "\r\n");
  };
  const struct {
    std::string path;
    LocalHttpServer::Reply reply;
    std::string reason;  // "" when the text comes
  } cases[] = {
      {"/plain", {200, text}, ""},
      {"/gzip", coded("gzip"), ""},
      {"/deflate", coded("deflate"), ""},
      {"/br", coded("br"), ""},
      {"/chunked", LocalHttpServer::Reply::Chunked(text), ""},
      {"/chunked-br", LocalHttpServer::Reply::Chunked(CompressedBody(text, "br"), "Content-Encoding: br\r\n", 700), ""},
      {"/204", {204, ""}, "the server answered that it has nothing to send here (HTTP status 204)"},
      {"/304", {304, ""}, "the server answered that the page has not changed, and sent none (HTTP status 304)"},
  };
  LocalHttpsServer server({});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    server.Add(c.path, c.reply);
    const std::string url = server.Url(c.path);
    const TWebPage page = FetchPage(url);
    EXPECT_EQ(page.Body, c.reason.empty() ? text : "");
    EXPECT_EQ(page.Failure, c.reason.empty() ? "" : "Cannot open URL: " + url + " (" + c.reason + ")");
    std::vector<std::string> lines;
    if (c.reason.empty()) {
      EXPECT_TRUE(page.LengthKnown);
      EXPECT_TRUE(HttpGetLines(url, lines));
      EXPECT_EQ(lines.size(), std::count(text.begin(), text.end(), '\n'));
    } else {
      EXPECT_THROW(HttpGetLines(url, lines), WebError);
    }
    // Every coding the answer may come in is asked for.
    for (const char* coding : {"gzip", "deflate", "br"})
      EXPECT_THAT(server.Requests().back(), ::testing::ContainsRegex("\r\nAccept-Encoding: [^\r]*" + std::string(coding)));
  }
}

// On a line whose name server never answers, a fetch ends at its own bound in words that say so,
// and Esc ends it at once: none waits for the system's resolver (a minute here). Each fetch runs
// on a thread of the test's, which is on that line too, so that the test can wait with a limit.
TEST(WebFetchWaits, ASilentNameServerEndsAtTheFetchsOwnBound) {
  TSilentNameServer line(testing::TempDir() + "silent_name_server_" + std::to_string(getpid()));
  if (!line.Ready()) GTEST_SKIP() << line.Why();
  const std::string url = "https://pbn.club.example/week12.pbn";
  const auto soon = [](auto fetch) {
    auto done = std::async(std::launch::async, fetch);
    EXPECT_EQ(done.wait_for(std::chrono::seconds(25)), std::future_status::ready) << "it waited for the resolver";
    return done.get();
  };
  WebTimeoutMs = 60000;
  const std::string offline = "Cannot open URL: " + url + " (the name server did not answer within 1 seconds: " +
                              "this computer may be offline)";
  // The connection's bound, and the bound of the answer's beginning when the connection has none.
  for (const TFetchLimits limits : {TFetchLimits{.ConnectSeconds = 1}, TFetchLimits{.ConnectSeconds = 0, .TotalSeconds = 1}}) {
    const TWebPage page = soon([&] { return FetchPage(url, limits); });
    EXPECT_EQ(page.End, TFetchEnd::TimedOut);
    EXPECT_EQ(page.Failure, offline);
    EXPECT_TRUE(page.TryLater);
  }
  SetTranslations({{"sb_nonameserver", "<sb_nonameserver>"}});
  const std::string lines = soon([&] {
    std::vector<std::string> read;
    try {
      HttpGetLines(url, read, {.ConnectSeconds = 1});
    } catch (const WebError& e) {
      return std::string(e.what());
    }
    return std::string("read");
  });
  EXPECT_THAT(lines, StartsWith("Cannot open URL: " + url + " (<sb_nonameserver>1 seconds"));
  SetTranslations({});

  struct Pump : ProgressSink {
    int calls = 0;
    void ProcessEvents() override {
      if (++calls == 5) EscPressed = true;
    }
  } pump;
  const TWebPage stopped = soon([&] { return FetchPage(url, {.ConnectSeconds = 60, .Pump = &pump}); });
  EXPECT_EQ(stopped.End, TFetchEnd::Stopped);
  EXPECT_EQ(stopped.Failure, "The download was stopped: " + url);
}

// A fetched text is read in the character set its header declares, else its meta tag, else as
// guessed, and an unsure guess takes the code page of the player's language.
TEST(WebFetchText, APageIsReadInTheCodePageItDeclares) {
  const std::string polish1250 = "\xA3ukasz Kra\x9Cniewski", polish = "\xC5\x81ukasz Kra\xC5\x9Bniewski";
  const std::string latin1 = "M\xFCller Caf\xE9", latin = "M\xC3\xBCller Caf\xC3\xA9";
  const auto html = [](const std::string& meta, const std::string& text) {
    return "<html><head>" + meta + "<title>x</title></head><body><p>" + text + "</p></body></html>";
  };
  const struct {
    std::string headers, body, meant;
    TLang language = 0;
  } cases[] = {
      {"Content-Type: text/html; charset=ISO-8859-1\r\n", html("", latin1), html("", latin)},
      {"Content-Type: text/plain; charset=windows-1250\r\n", polish1250, polish},
      {"Content-Type: text/html;charset=\"UTF-8\"\r\n", html("", polish), html("", polish)},
      {"Content-Type: text/html\r\n", html("<meta charset=\"windows-1250\">", polish1250),
       html("<meta charset=\"windows-1250\">", polish)},
      {"", html("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">", latin1),
       html("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">", latin)},
      {"", html("<meta charset='utf-8'>", latin), html("<meta charset='utf-8'>", latin)},
      // Other spellings of the same code pages.
      {"Content-Type: text/plain; charset=cp1250\r\n", polish1250, polish},
      {"Content-Type: text/plain; charset=Latin1\r\n", latin1, latin},
      {"Content-Type: text/plain; charset=UTF8\r\n", polish, polish},
      // The header holds over the page's own tag.
      {"Content-Type: text/html; charset=windows-1250\r\n", html("<meta charset=\"iso-8859-1\">", polish1250),
       html("<meta charset=\"iso-8859-1\">", polish)},
      // Nothing declared: a Polish player's page is read as Polish.
      {"", polish1250, polish, 13},
      {"", latin1, latin, 0},
  };
  LocalHttpServer server({});
  int route = 0;
  for (const auto& c : cases) {
    const std::string path = "/p" + std::to_string(++route);
    SCOPED_TRACE(path + " " + c.headers);
    server.Add(path, {200, c.body, c.headers});
    LanguageNo = c.language;
    EXPECT_EQ(FetchPage(server.Url(path)).Body, c.meant);
    std::vector<std::string> lines;
    EXPECT_TRUE(HttpGetLines(server.Url(path), lines));
    EXPECT_THAT(lines, ElementsAre(c.meant));
  }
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
    size_t badEscapes = 0;
    EXPECT_EQ(UrlDecode(std::string_view(c.encoded), badEscapes), c.value);
    EXPECT_EQ(badEscapes, 0u);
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
    size_t badEscapes = 0;
    EXPECT_EQ(UrlDecode(std::string_view(c.text), badEscapes), c.decoded);
    const std::string text = UrlDecodeErrorsText(badEscapes);
    EXPECT_EQ(text.empty() ? std::vector<std::string>{} : std::vector<std::string>{text}, c.messages);
  }
}

}  // namespace
