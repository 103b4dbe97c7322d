#pragma once
// A web address taken apart once, by the web library's own parser, so that the host a test
// compares is the host a fetch connects to: the parsed handle is what the fetch is given.
#include <memory>
#include <string>
#include <string_view>

struct Curl_URL;  // the web library's parsed address

struct TWebAddress {
  bool Valid = false;        // the web library reads it (a file: address has no host)
  std::string Scheme;        // lower case: "https"
  bool HasUserInfo = false;  // a user name, password or login options before an "@"
  std::string Host;          // lower case, as connected to: IPv4 in dotted form, IPv6 in brackets, a
                             // name in Unicode in its punycode form
  std::string Port;          // digits; the scheme's own port when none is written
  bool PortWritten = false;
  std::string Path;          // the path and "?query" as sent, without any "#fragment"
  std::string Shown;         // the address as a message may show it: never with its user info
  // The address as the parser reads it, written out again in its plain form ("https:/host/x" and
  // "https:///host/x" give "https://host/x"): what is handed to another program, which then reads
  // the host and port that were compared. Never with user info.
  std::string Url;
  std::shared_ptr<const Curl_URL> Handle;  // what a fetch connects to
};

// An address as a player pastes it from a mail, a chat or a page, made what a browser's address bar
// makes of it: the delimiters "<...>", "<URL:...>" and "\"...\"" and any Unicode white space,
// control or invisible mark at either end dropped, tabs and line breaks dropped (inside "<...>" all
// white space), a blank left in it written "%20", and an address without a scheme ("club.example/x",
// "127.0.0.1:8080/x", "//club.example/x") taken as https. Anything else stays as pasted, for the
// parser to read or refuse.
std::string PastedWebAddress(std::string_view text);

// "https://live.example:x@evil.example/event/1" has user info and the host "evil.example";
// "https://127.0.0.1:18443\@localhost:18444/x" too, with the host "localhost" on port 18444.
TWebAddress ParseWebAddress(std::string_view address);

// The address is http or https, without user info, on the host of a setting ("host" or
// "host:port"; a port in the setting must match too). Never true for an empty setting.
bool IsAddressOnHost(const TWebAddress& address, const std::string& hostSetting);
bool IsAddressOnHost(std::string_view address, const std::string& hostSetting);

// "scheme://host:port/": where the address's own paths lead.
std::string OriginOf(const TWebAddress& address);

// Both on one scheme, host and port.
bool SameOrigin(const TWebAddress& a, const TWebAddress& b);
