#include "core/web_address.h"

#include <gtest/gtest.h>

namespace {

// Addresses that browsers, the web library and simple parsers read apart: each is compared with
// the host and port the web library connects to (its own parser, the one a fetch is handed).
TEST(WebAddress, IsReadAsTheWebLibraryConnects) {
  const struct {
    std::string address;
    bool valid, userInfo;
    std::string host, port, path;
  } cases[] = {
      {"https://live.example/event/1?p=2#top", true, false, "live.example", "443", "/event/1?p=2"},
      {"HTTPS://Live.Example", true, false, "live.example", "443", "/"},
      {"http://live.example:8080/x", true, false, "live.example", "8080", "/x"},
      // A backslash in the authority: the user info ends at the last "@", the host is the one after it.
      {"https://127.0.0.1:18443\\@localhost:18444/x", true, true, "localhost", "18444", "/x"},
      {"https://live.example:x@evil.example/event/1", true, true, "evil.example", "443", "/event/1"},
      {"https://a@b.example/", true, true, "b.example", "443", "/"},
      {"https://127.0.0.1:9%2f@x.example/", true, true, "x.example", "443", "/"},
      // "#" and "?" before the first "/" end the authority.
      {"https://a.example#@b.example/", true, false, "a.example", "443", "/"},
      {"https://a.example?@b.example/", true, false, "a.example", "443", "/?@b.example/"},
      // Percent-encoded and numeric hosts are the address they spell.
      {"https://%31%32%37.0.0.1/", true, false, "127.0.0.1", "443", "/"},
      {"https://a%2eexample/", true, false, "a.example", "443", "/"},
      {"https://2130706433/", true, false, "127.0.0.1", "443", "/"},
      {"https://0x7f.1:443/", true, false, "127.0.0.1", "443", "/"},
      {"https://127.1/", true, false, "127.0.0.1", "443", "/"},
      {"https://[0:0:0:0:0:0:0:1]:8443/x", true, false, "[::1]", "8443", "/x"},
      {"https://[::1%25eth0]/", true, false, "[::1]%eth0", "443", "/"},
      // A trailing dot is another name as far as a comparison goes.
      {"https://localhost./", true, false, "localhost.", "443", "/"},
      {"https://localhost:0443/", true, false, "localhost", "443", "/"},
      {"https://localhost:/x", true, false, "localhost", "443", "/x"},
      {"https:/127.0.0.1:9/p", true, false, "127.0.0.1", "9", "/p"},
      // What the library refuses is no address.
      {"https://127.0.0.1:18443\\x", false, false, "", "", ""},
      {"https://a.example\\b/x", false, false, "", "", ""},
      {"https://localhost:99999/", false, false, "", "", ""},
      {"https://127.0.0.1%3a9/", false, false, "", "", ""},
      {"https://a b/", false, false, "", "", ""},
      {"https://a.example/\tx", false, false, "", "", ""},
      {"//127.0.0.1:9/page", false, false, "", "", ""},
      {"https:a.example/x", false, false, "", "", ""},
      {"", false, false, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    const TWebAddress parts = ParseWebAddress(c.address);
    EXPECT_EQ(parts.Valid, c.valid);
    if (!c.valid) continue;
    EXPECT_EQ(parts.HasUserInfo, c.userInfo);
    EXPECT_EQ(parts.Host, c.host);
    EXPECT_EQ(parts.Port, c.port);
    EXPECT_EQ(parts.Path, c.path);
    EXPECT_NE(parts.Handle, nullptr);
  }
}

// An address with user info is shown without it, also when the parser refuses it.
TEST(WebAddress, IsShownWithoutItsUserInfo) {
  const struct {
    std::string address, shown;
  } cases[] = {
      {"https://live.example/event/1", "https://live.example/event/1"},
      {"https://me:secret@live.example/event/1", "https://live.example/event/1"},
      {"https://127.0.0.1:18443\\@localhost:18444/x", "https://localhost:18444/x"},
      {"https://me:secret@bad host/x", "https://bad host/x"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(ParseWebAddress(c.address).Shown, c.shown);
  }
}

// Addresses as mail, chat and pages give them: what a browser's address bar would open.
TEST(WebAddress, PastedAsABrowserTakesIt) {
  const std::string nbsp = "\xC2\xA0", ideographic = "\xE3\x80\x80", zeroWidth = "\xE2\x80\x8B",
                    bom = "\xEF\xBB\xBF", rtl = "\xE2\x80\x8F", nel = "\xC2\x85";
  const std::string week = "https://club.example/week12.pbn";
  const struct {
    std::string pasted, taken;
  } cases[] = {
      {week, week},
      // The delimiters of RFC 3986 appendix C, with the white space within them.
      {"<" + week + ">", week},
      {"\"" + week + "\"", week},
      {"<URL:" + week + ">", week},
      {"<URL: " + week + ">", week},
      {"< " + week + " >", week},
      {"\"<" + week + ">\"", week},
      {"<https://club.example/results/\r\n   week12.pbn>", "https://club.example/results/week12.pbn"},
      // Unicode white space and invisible marks at either end, in any mix.
      {week + nbsp, week},
      {nbsp + week, week},
      {ideographic + week + ideographic, week},
      {zeroWidth + week + zeroWidth, week},
      {bom + week, week},
      {week + rtl, week},
      {week + nel + " \t\r\n", week},
      {nbsp + "<" + week + ">" + zeroWidth, week},
      // A line broken in a mail; a blank in the path or query is written as a browser sends it.
      {"https://club.example/\nweek12.pbn", week},
      {"https://club.example/week 12.pbn", "https://club.example/week%2012.pbn"},
      {"https://club.example/x.pbn?name=week 12", "https://club.example/x.pbn?name=week%2012"},
      // Without a scheme: https.
      {"club.example/week12.pbn", week},
      {"www.club.example/week12.pbn", "https://www.club.example/week12.pbn"},
      {"club.example:8443/week12.pbn", "https://club.example:8443/week12.pbn"},
      {"127.0.0.1:8443/week12.pbn", "https://127.0.0.1:8443/week12.pbn"},
      {"[::1]:8443/week12.pbn", "https://[::1]:8443/week12.pbn"},
      {"//club.example/week12.pbn", week},
      {"localhost:8443", "https://localhost:8443"},
      // A scheme stays as written, for the roads to judge.
      {"HTTP://club.example/week12.pbn", "HTTP://club.example/week12.pbn"},
      {"ftp://club.example/week12.pbn", "ftp://club.example/week12.pbn"},
      {"mailto:club@club.example", "mailto:club@club.example"},
      {"https:club.example/week12.pbn", "https:club.example/week12.pbn"},
      // What is no address stays so; the inside of an address is left as it is.
      {"", ""},
      {nbsp + zeroWidth, ""},
      {"<>", ""},
      {"/week12.pbn", "/week12.pbn"},
      {"https://club.example/w" + nbsp + "k.pbn", "https://club.example/w" + nbsp + "k.pbn"},
      {"https://club.example/x\x01.pbn", "https://club.example/x\x01.pbn"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pasted);
    EXPECT_EQ(PastedWebAddress(c.pasted), c.taken);
  }
  // What it takes is what the parser reads; a port out of range stays unreadable.
  EXPECT_EQ(ParseWebAddress(PastedWebAddress("club.example/week 12.pbn" + nbsp)).Path, "/week%2012.pbn");
  EXPECT_FALSE(ParseWebAddress(PastedWebAddress("<https://club.example:99999/week12.pbn>")).Valid);
}

TEST(WebAddress, IsOnTheHostAndPortOfTheSetting) {
  const struct {
    std::string address, setting;
    bool on;
  } cases[] = {
      {"https://127.0.0.1:18443/event/1", "127.0.0.1:18443", true},
      {"https://127.0.0.1:18444/event/1", "127.0.0.1:18443", false},
      {"https://127.0.0.1:18443\\@localhost:18444/x", "127.0.0.1:18443", false},
      {"https://127.0.0.1:18443\\@127.0.0.1:18443/x", "127.0.0.1:18443", false},
      {"https://127.0.0.1:18443#@localhost:18444/x", "127.0.0.1:18443", true},
      {"https://2130706433:18443/x", "127.0.0.1:18443", true},
      {"https://127.0.0.1:018443/x", "127.0.0.1:18443", true},
      {"https://127.0.0.1./x", "127.0.0.1", false},
      // A setting without a port takes any.
      {"https://live.example/x", "live.example", true},
      {"https://live.example:8443/x", "live.example", true},
      {"https://live.example/x", "live.example:443", true},
      {"http://live.example/x", "live.example:443", false},
      {"https://LIVE.example/x", "live.EXAMPLE", true},
      {"https://evil.example/live.example", "live.example", false},
      {"https://live.example.evil.example/", "live.example", false},
      {"ftp://live.example/x", "live.example", false},
      {"file:///etc/hostname", "live.example", false},
      {"https://live.example/x", "", false},
      {"https://live.example/x", "live.example/x", false},
      {"https://live.example/x", "me@live.example", false},
      {"https://[::1]:8443/x", "[::1]:8443", true},
      // A name in Unicode and in its punycode form are one host, whichever way round.
      {"https://xn--bridge-bcher-klb.example/x", "bridge-b\xC3\xBC" "cher.example", true},
      {"https://bridge-b\xC3\xBC" "cher.example/x", "xn--bridge-bcher-klb.example", true},
      {"https://BRIDGE-B\xC3\x9C" "CHER.example/x", "xn--bridge-bcher-klb.example:443", true},
      {"https://bridge-b\xC3\xBC" "cher.example/x", "bridge-bucher.example", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address + " on " + c.setting);
    EXPECT_EQ(IsAddressOnHost(c.address, c.setting), c.on);
  }
}

}  // namespace
