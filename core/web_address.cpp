#include "core/web_address.h"

#include <algorithm>

#include "core/text_utils.h"

namespace {

bool IsSchemeChar(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  return letter || (!first && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
}

// Host and port of "host", "host:port", "[v6]" or "[v6]:port".
void SplitHostPort(std::string_view hostPort, std::string& host, std::string& port) {
  size_t colon = std::string_view::npos;
  if (hostPort.starts_with('[')) {
    const size_t close = hostPort.find(']');
    if (close != std::string_view::npos && close + 1 < hostPort.size() && hostPort[close + 1] == ':') colon = close + 1;
  } else {
    colon = hostPort.rfind(':');
  }
  host = LowerAscii(std::string(hostPort.substr(0, colon)));
  port = colon == std::string_view::npos ? "" : std::string(hostPort.substr(colon + 1));
}

}  // namespace

TWebAddress ParseWebAddress(std::string_view address) {
  TWebAddress parts;
  for (char c : address)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return parts;
  const size_t colon = address.find("://");
  if (colon == std::string_view::npos || colon == 0) return parts;
  for (size_t i = 0; i < colon; ++i)
    if (!IsSchemeChar(address[i], i == 0)) return parts;
  parts.Scheme = LowerAscii(std::string(address.substr(0, colon)));
  const size_t start = colon + 3;
  const size_t end = std::min(address.find_first_of("/\\?#", start), address.size());
  std::string_view authority = address.substr(start, end - start);
  parts.Path = std::string(address.substr(end));
  // The last "@" ends the user info, as the web library reads it.
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) {
    parts.HasUserInfo = true;
    parts.UserInfo = std::string(authority.substr(0, at));
    authority.remove_prefix(at + 1);
  }
  SplitHostPort(authority, parts.Host, parts.Port);
  for (char c : parts.Port)
    if (c < '0' || c > '9') return parts;
  parts.Valid = !parts.Host.empty();
  return parts;
}

bool IsAddressOnHost(const TWebAddress& address, const std::string& hostSetting) {
  if (hostSetting.empty() || !address.Valid || address.HasUserInfo) return false;
  if (address.Scheme != "http" && address.Scheme != "https") return false;
  std::string host, port;
  SplitHostPort(hostSetting, host, port);
  return address.Host == host && (port.empty() || address.Port == port);
}

bool IsAddressOnHost(std::string_view address, const std::string& hostSetting) {
  return IsAddressOnHost(ParseWebAddress(address), hostSetting);
}
