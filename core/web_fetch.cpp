#include "core/web_fetch.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <memory>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_state.h"

namespace {

constexpr long kDefaultTimeoutMs = 60000;
constexpr long kMaxRedirects = 10;
constexpr const char* kUserAgent = "Mozilla/5.0(compatible; WinInet)";

bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

struct CurlCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

size_t AppendBody(char* data, size_t size, size_t count, void* body) {
  static_cast<std::string*>(body)->append(data, size * count);
  return size * count;
}

// One GET: the body, or why there is none (an error page is not a page).
struct Fetch {
  std::string body;
  std::string failure;
};

// userAgent nullptr sends none; connectTimeoutMs 0 keeps the library's own connect limit.
Fetch Get(const std::string& url, const char* userAgent, long connectTimeoutMs, long timeoutMs = WebTimeoutMs) {
  std::unique_ptr<CURL, CurlCleanup> handle(CurlReady() ? curl_easy_init() : nullptr);
  if (!handle) throw WebError(Msg("sb_webinit", "Unable to initialize WinInet"));
  CURL* curl = handle.get();
  Fetch result;
  char error[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  // Addresses come from web pages: never let one read a local file or speak another protocol.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!WebTestCaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, WebTestCaFile.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
  if (userAgent) curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &result.body);
  CURLcode code = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (code != CURLE_OK) {
    result.failure = *error ? error : curl_easy_strerror(code);
  } else if (status >= 400) {
    result.failure = "HTTP status " + IntToStr(status);
  }
  if (!result.failure.empty()) result.body.clear();
  return result;
}

std::string CannotOpenText(const std::string& url) { return Msg("sb_cannotopenurl", "Cannot open URL: ") + url; }

// Lines as a text list holds them: split at CR LF, LF or CR; a final line end adds no empty line.
std::vector<std::string> TextToLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  return lines;
}

}  // namespace

long WebTimeoutMs = kDefaultTimeoutMs;
std::string WebTestCaFile;

void ResetWebFetch() {
  WebTimeoutMs = kDefaultTimeoutMs;
  WebTestCaFile.clear();
}
[[maybe_unused]] const bool webFetchJoined = JoinProgramReset(ResetWebFetch);

std::string GetUrlText(const std::string& url, int connectTimeoutSeconds, bool showErrors, int totalSeconds) {
  const long timeoutMs = totalSeconds > 0 ? std::min(WebTimeoutMs, totalSeconds * 1000L) : WebTimeoutMs;
  Fetch page = Get(url, kUserAgent, connectTimeoutSeconds * 1000L, timeoutMs);
  if (!page.failure.empty() && showErrors) ShowMessage(CannotOpenText(url));
  return page.body;
}

bool HttpGetLines(const std::string& url, std::vector<std::string>& lines) {
  Fetch page = Get(url, nullptr, 0);
  if (!page.failure.empty()) throw WebError(CannotOpenText(url) + " (" + page.failure + ")");
  lines = TextToLines(page.body);
  return true;
}

bool IsInternetConnected() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool connected = false;
  for (ifaddrs* entry = list; entry && !connected; entry = entry->ifa_next) {
    const sockaddr* address = entry->ifa_addr;
    if (!address || (entry->ifa_flags & IFF_LOOPBACK) || !(entry->ifa_flags & IFF_UP) ||
        !(entry->ifa_flags & IFF_RUNNING)) {
      continue;
    }
    // An IPv6 link-local address comes up without any network behind it.
    connected = address->sa_family == AF_INET ||
                (address->sa_family == AF_INET6 &&
                 !IN6_IS_ADDR_LINKLOCAL(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr));
  }
  freeifaddrs(list);
  return connected;
}

std::string UrlEncode(std::string_view value) {
  static const char hex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : value) {
    const unsigned char b = static_cast<unsigned char>(c);
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 15];
    }
  }
  return out;
}

std::string UrlDecode(std::string_view text, size_t& badEscapes) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] != '%') {
      out += text[i];
    } else {
      int high = i + 1 < text.size() ? HexDigitValue(text[i + 1]) : -1;
      int low = i + 2 < text.size() ? HexDigitValue(text[i + 2]) : -1;
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
      } else {
        ++badEscapes;
      }
      i += 2;
    }
  }
  return out;
}

void ShowUrlDecodeErrors(size_t badEscapes) {
  if (badEscapes == 0) return;
  std::string text = Msg("sb_urldecode", "Unknown error decoding URL");
  if (badEscapes > 1) text += " (" + IntToStr((long long)badEscapes) + Msg("sb_urldecodecount", " bad escapes passed over)");
  ShowMessage(text);
}

std::string UrlDecode(const std::string& text) {
  size_t badEscapes = 0;
  std::string decoded = UrlDecode(std::string_view(text), badEscapes);
  ShowUrlDecodeErrors(badEscapes);
  return decoded;
}
