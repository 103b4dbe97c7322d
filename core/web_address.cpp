#include "core/web_address.h"

#include <curl/curl.h>
#include <unicode/uchar.h>
#include <unicode/uidna.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cctype>

#include "core/text_utils.h"

namespace {

struct UrlCleanup {
  void operator()(const CURLU* url) const { curl_url_cleanup(const_cast<CURLU*>(url)); }
};

// One part of a parsed address; empty when it has none.
std::string Part(CURLU* url, CURLUPart part, unsigned flags = 0) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, flags) != CURLUE_OK || !text) return "";
  std::string value = text;
  curl_free(text);
  return value;
}

bool HasPart(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  const bool has = curl_url_get(url, part, &text, 0) == CURLUE_OK && text;
  curl_free(text);
  return has;
}

// An address the parser refuses may still be read with user info by someone else: drop what
// stands between "://" and the last "@".
std::string WithoutUserInfo(std::string_view address) {
  const size_t start = address.find("://");
  const size_t at = address.rfind('@');
  if (start == std::string_view::npos || at == std::string_view::npos || at < start) return std::string(address);
  return std::string(address.substr(0, start + 3)) + std::string(address.substr(at + 1));
}

// A name in Unicode in its punycode form, as the web library connects to it (UTS #46, as browsers
// map names), so that a setting and a pasted address of one host compare alike. Any other host,
// and a name the mapping refuses, stays as it is.
std::string PunycodeOf(std::string host) {
  if (std::all_of(host.begin(), host.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return host;
  UErrorCode status = U_ZERO_ERROR;
  UIDNA* idna = uidna_openUTS46(UIDNA_NONTRANSITIONAL_TO_ASCII, &status);
  if (U_FAILURE(status)) return host;
  std::string ascii(host.size() * 4 + 64, '\0');
  UIDNAInfo info = UIDNA_INFO_INITIALIZER;
  const int32_t length = uidna_nameToASCII_UTF8(idna, host.data(), int32_t(host.size()), ascii.data(),
                                                int32_t(ascii.size()), &info, &status);
  uidna_close(idna);
  if (U_FAILURE(status) || info.errors != 0) return host;
  ascii.resize(size_t(length));
  return LowerAscii(std::move(ascii));
}

// White space, a control or a mark that shows nothing (a zero-width space, a byte order mark, a
// direction mark): what a copy from a mail or a chat brings along at the ends of an address.
bool IsInvisible(UChar32 c) {
  const int8_t type = u_charType(c);
  return u_isUWhiteSpace(c) || type == U_CONTROL_CHAR || type == U_FORMAT_CHAR ||
         u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
}

std::string_view TrimInvisible(std::string_view text) {
  const char* s = text.data();
  int32_t start = 0, end = int32_t(text.size());
  while (start < end) {
    int32_t next = start;
    UChar32 c;
    U8_NEXT(s, next, end, c);
    if (c < 0 || !IsInvisible(c)) break;
    start = next;
  }
  while (end > start) {
    int32_t previous = end;
    UChar32 c;
    U8_PREV(s, start, previous, c);
    if (c < 0 || !IsInvisible(c)) break;
    end = previous;
  }
  return text.substr(size_t(start), size_t(end - start));
}

// The text begins with a scheme ("https:", "mailto:"), not a host and its port ("club.example:8080/").
bool HasScheme(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == 0 || colon == std::string_view::npos || text.find_first_of("/?#") < colon ||
      !std::isalpha(static_cast<unsigned char>(text[0])))
    return false;
  for (char c : text.substr(0, colon))
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return false;
  const std::string_view after = text.substr(colon + 1, text.find_first_of("/?#", colon + 1) - colon - 1);
  return after.empty() || !std::all_of(after.begin(), after.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string PastedWebAddress(std::string_view text) {
  text = TrimInvisible(text);
  bool delimited = false;
  for (bool again = true; again;) {
    again = false;
    if (text.size() >= 2 && ((text.front() == '<' && text.back() == '>') || (text.front() == '"' && text.back() == '"'))) {
      delimited = delimited || text.front() == '<';
      text = TrimInvisible(text.substr(1, text.size() - 2));
      again = true;
    }
    if (text.size() >= 4 && LowerAscii(std::string(text.substr(0, 4))) == "url:") {
      text = TrimInvisible(text.substr(4));
      again = true;
    }
  }
  std::string address;
  for (char c : text) {
    // A line broken in a mail is one address; inside "<...>" so is one broken at a blank.
    if (c == '\t' || c == '\n' || c == '\r' || (delimited && c == ' ')) continue;
    if (c == ' ') address += "%20";
    else address += c;
  }
  if (address.empty() || HasScheme(address)) return address;
  if (address.starts_with("//")) return "https:" + address;
  const unsigned char first = static_cast<unsigned char>(address[0]);
  return std::isalnum(first) || first == '[' || first >= 0x80 ? "https://" + address : address;
}

TWebAddress ParseWebAddress(std::string_view address) {
  TWebAddress parts;
  parts.Shown = WithoutUserInfo(address);
  std::unique_ptr<CURLU, UrlCleanup> url(curl_url());
  // No blank or control character anywhere: the parser would take some of them in.
  for (char c : address)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return parts;
  if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), 0) != CURLUE_OK) return parts;
  parts.Scheme = LowerAscii(Part(url.get(), CURLUPART_SCHEME));
  parts.HasUserInfo =
      HasPart(url.get(), CURLUPART_USER) || HasPart(url.get(), CURLUPART_PASSWORD) || HasPart(url.get(), CURLUPART_OPTIONS);
  parts.Host = PunycodeOf(LowerAscii(Part(url.get(), CURLUPART_HOST)));
  if (const std::string zone = Part(url.get(), CURLUPART_ZONEID); !zone.empty()) parts.Host += "%" + zone;
  parts.Port = Part(url.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
  parts.PortWritten = HasPart(url.get(), CURLUPART_PORT);
  parts.Path = Part(url.get(), CURLUPART_PATH);
  if (const std::string query = Part(url.get(), CURLUPART_QUERY); !query.empty()) parts.Path += "?" + query;
  if (parts.HasUserInfo) {
    curl_url_set(url.get(), CURLUPART_USER, nullptr, 0);
    curl_url_set(url.get(), CURLUPART_PASSWORD, nullptr, 0);
    curl_url_set(url.get(), CURLUPART_OPTIONS, nullptr, 0);
    parts.Shown = Part(url.get(), CURLUPART_URL);
  } else {
    parts.Shown = std::string(address);
  }
  parts.Url = Part(url.get(), CURLUPART_URL);
  parts.Valid = true;
  parts.Handle.reset(url.release(), UrlCleanup());
  return parts;
}

bool IsAddressOnHost(const TWebAddress& address, const std::string& hostSetting) {
  if (hostSetting.empty() || !address.Valid || address.HasUserInfo) return false;
  if (address.Scheme != "http" && address.Scheme != "https") return false;
  // The setting read as the parser reads an address of the same scheme, so that both name a host alike.
  const TWebAddress host = ParseWebAddress(address.Scheme + "://" + hostSetting + "/");
  return host.Valid && !host.HasUserInfo && host.Path == "/" && address.Host == host.Host &&
         (!host.PortWritten || address.Port == host.Port);
}

bool IsAddressOnHost(std::string_view address, const std::string& hostSetting) {
  return IsAddressOnHost(ParseWebAddress(address), hostSetting);
}

std::string OriginOf(const TWebAddress& address) {
  return address.Scheme + "://" + address.Host + ":" + address.Port + "/";
}

bool SameOrigin(const TWebAddress& a, const TWebAddress& b) {
  return a.Valid && b.Valid && a.Scheme == b.Scheme && a.Host == b.Host && a.Port == b.Port;
}
