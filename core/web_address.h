#pragma once
// A web address taken apart once, so that every test of "is this on that host" reads it the same
// way a browser or the web library would.
#include <string>
#include <string_view>

struct TWebAddress {
  bool Valid = false;    // scheme "://" authority, and no blank or control character anywhere
  std::string Scheme;    // lower case: "https"
  std::string UserInfo;  // what stands before an "@" of the authority
  bool HasUserInfo = false;
  std::string Host;  // lower case, an IPv6 literal with its brackets
  std::string Port;  // digits as written; empty when none
  std::string Path;  // the rest from the first "/", "\", "?" or "#" on
};

// "https://live.example:x@evil.example/event/1" has the user info "live.example:x" and the host
// "evil.example". A "\" ends the authority as it does in a browser.
TWebAddress ParseWebAddress(std::string_view address);

// The address is http or https, without user info, on the host of a setting ("host" or
// "host:port"; a port in the setting must match too). Never true for an empty setting.
bool IsAddressOnHost(const TWebAddress& address, const std::string& hostSetting);
bool IsAddressOnHost(std::string_view address, const std::string& hostSetting);
