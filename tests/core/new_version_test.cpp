#include "core/new_version.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/web_fetch.h"
#include "local_http_server.h"
#include "message_recorder.h"

namespace {

// A download page whose version line stands after the 90 lines the check passes over.
std::string Page(const std::string& versionLine, int linesBefore = 95) {
  std::string page;
  for (int i = 0; i < linesBefore; ++i) page += i == 10 ? "<p>Version 99.9</p>\n" : "<p>filler</p>\n";
  return page + versionLine + "\n<p>Version 1.0</p>\n";
}

TEST(NewVersion, VersionsCompareAsDecimalNumbers) {
  struct Case {
    const char* advertised;
    const char* current;
    bool newer;
  } cases[] = {
      {"14.23", "14.22", true},  {"14.3", "14.22", true},   {"15.0", "14.22", true}, {"14.22", "14.22", false},
      {"14.2", "14.22", false},  {"9.0", "14.22", false},   {"9.9", "14.22", false}, {"14.21", "14.22", false},
      {"15", "14.22", true},     {"14.23 beta", "14.22", true}, {"", "14.22", false}, {"new", "14.22", false},
      {"v15.0", "14.22", false}, {" 14.30", "14.22", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.advertised) + " vs " + c.current);
    EXPECT_EQ(IsNewerVersion(c.advertised, c.current), c.newer);
  }
}

TEST(NewVersion, AdvertisedVersionIsTheFirstVersionLineFromLine90On) {
  auto lines = [](const std::string& page) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = page.find('\n', start)) != std::string::npos; start = end + 1)
      out.push_back(page.substr(start, end - start));
    return out;
  };
  EXPECT_EQ(AdvertisedVersion(lines(Page("<b>Version 14.23</b> for Windows"))), "14.23");
  // The line at index 90 counts, an earlier one does not.
  EXPECT_EQ(AdvertisedVersion(lines(Page("Version 15.1<br>", 90))), "15.1");
  EXPECT_EQ(AdvertisedVersion(lines(Page("Version 15.1", 90))), "15.1");
  EXPECT_EQ(AdvertisedVersion(std::vector<std::string>(90, "Version 2")), "");
  EXPECT_EQ(AdvertisedVersion({}), "");
}

TEST(NewVersion, CheckIsDueAfterThreeWholeDays) {
  const TDateTime now = EncodeDateTime({2026, 12, 15, 10, 0, 0});
  EXPECT_FALSE(VersionCheckDue(now, now));
  EXPECT_FALSE(VersionCheckDue(now, now - 2 - 23.0 / 24));
  EXPECT_TRUE(VersionCheckDue(now, now - 3));
  EXPECT_TRUE(VersionCheckDue(now, now - 30));
  EXPECT_TRUE(VersionCheckDue(now, now + 3));  // a clock set back counts the same
}

class NewVersionCheck : public ::testing::Test {
 protected:
  ~NewVersionCheck() override {
    ResetNewVersionCheck();
    ResetWebFetch();
  }
  MessageRecorder messages;
};

TEST_F(NewVersionCheck, ReadsThePageAndTellsANewerVersion) {
  LocalHttpServer server({{"/newer", {200, Page("<h2>Version 14.23</h2>")}},
                          {"/same", {200, Page("<h2>Version 14.22</h2>")}},
                          {"/older", {200, Page("<h2>Version 9.0</h2>")}},
                          {"/none", {200, Page("<h2>Release 15</h2>")}},
                          {"/missing", {404, Page("<h2>Version 15.0</h2>")}}});
  EXPECT_TRUE(CheckForNewVersion(server.Url("/newer")));
  EXPECT_EQ(NewVersionText, "14.23");
  EXPECT_FALSE(CheckForNewVersion(server.Url("/same")));
  EXPECT_FALSE(CheckForNewVersion(server.Url("/older")));
  EXPECT_EQ(NewVersionText, "9.0");
  // Only the first version line after the passed-over part counts: here the page's older one.
  EXPECT_FALSE(CheckForNewVersion(server.Url("/none")));
  EXPECT_EQ(NewVersionText, "1.0");
  ResetNewVersionCheck();
  EXPECT_FALSE(CheckForNewVersion(server.Url("/missing")));
  EXPECT_EQ(NewVersionText, "");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(WebTimeoutMs, 60000) << "the check's time-out is its own";
}

TEST_F(NewVersionCheck, UnreachablePageEndsWithinTheTimeOutAndEmptyAddressAsksNothing) {
  // The page answers only long after the time-out: the check that waited for it would find 15.0.
  LocalHttpServer server({{"/stalls", {200, Page("Version 15.0"), "", 20 * NewVersionTimeoutMs}}});
  EXPECT_FALSE(CheckForNewVersion(server.Url("/stalls")));
  EXPECT_FALSE(CheckForNewVersion("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/"));
  size_t requests = server.Requests().size();
  EXPECT_FALSE(CheckForNewVersion(""));
  EXPECT_EQ(server.Requests().size(), requests);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
