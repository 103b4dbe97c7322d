#include "core/web_fetch.h"

#include <curl/curl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_state.h"
#include "core/progress.h"
#include "core/web_address.h"

namespace {

constexpr long kDefaultTimeoutMs = 60000;
constexpr long kDefaultStallMs = 5000;
constexpr int kMaxRedirects = 10;
// Well above the largest real page (a few MB).
constexpr size_t kDefaultMaxBytes = size_t(16) << 20;
constexpr const char* kUserAgent = "Mozilla/5.0(compatible; WinInet)";

bool CurlReady() {
  static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return ready;
}

struct CurlCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct MultiCleanup {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

// The body so far, refused once it would pass the bound.
struct Body {
  std::string text;
  bool tooLarge = false;
};

size_t AppendBody(char* data, size_t size, size_t count, void* to) {
  Body& body = *static_cast<Body*>(to);
  if (body.text.size() + size * count > WebMaxBytes) {
    body.tooLarge = true;
    return 0;  // the web library ends the transfer
  }
  body.text.append(data, size * count);
  return size * count;
}

using Clock = std::chrono::steady_clock;

long Milliseconds(Clock::duration d) { return long(std::chrono::duration_cast<std::chrono::milliseconds>(d).count()); }

// One request, no redirect followed: its status and the redirect's target when it gives one.
struct Answer {
  TWebPage page;
  long status = 0;
  std::string location;
};

Answer Perform(const TWebAddress& address, const char* userAgent, const TFetchLimits& limits, Clock::time_point deadline) {
  std::unique_ptr<CURL, CurlCleanup> handle(CurlReady() ? curl_easy_init() : nullptr);
  std::unique_ptr<CURLM, MultiCleanup> multi(handle ? curl_multi_init() : nullptr);
  if (!multi) throw WebError(Msg("sb_webinit", "Unable to initialize WinInet"));
  CURL* curl = handle.get();
  Answer answer;
  answer.page.End = TFetchEnd::Fetched;  // until the transfer says otherwise
  char error[CURL_ERROR_SIZE] = "";
  // The parsed address itself, so that the host connected to is the one that was compared.
  curl_easy_setopt(curl, CURLOPT_CURLU, address.Handle.get());
  // Addresses come from web pages: never let one read a local file or speak another protocol.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!WebTestCaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, WebTestCaFile.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  // rounded up: a fetch that ended a moment before its deadline would not be known for the end of
  // the longer pass whose end it is
  const auto remaining = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, std::max(1L, long(remaining.count())));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.ConnectSeconds * 1000L);
  if (userAgent) curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  Body body;
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(WebMaxBytes));
  curl_multi_add_handle(multi.get(), curl);

  // The stall clock starts once connected and runs again from each byte that comes.
  Clock::time_point lastByte{};
  curl_off_t received = -1;
  CURLcode code = CURLE_OK;
  for (int running = 1;;) {
    curl_multi_perform(multi.get(), &running);
    if (!running) break;
    curl_multi_poll(multi.get(), nullptr, 0, limits.Pump ? 20 : 100, nullptr);
    if (limits.Pump) {
      limits.Pump->ProcessEvents();
      if (EscPressed) {
        answer.page.End = TFetchEnd::Stopped;
        break;
      }
    }
    curl_off_t connected = 0, body = 0;
    long head = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &body);
    curl_easy_getinfo(curl, CURLINFO_HEADER_SIZE, &head);
    if (connected == 0) continue;
    const Clock::time_point now = Clock::now();
    if (body + head != received) {
      received = body + head;
      lastByte = now;
    } else if (Milliseconds(now - lastByte) > WebStallMs) {
      answer.page.End = TFetchEnd::TimedOut;
      const std::string seconds = IntToStr((WebStallMs + 999) / 1000) + Msg("sb_seconds", " seconds");
      answer.page.TryLater = true;
      answer.page.Failure = received > 0 ? Msg("sb_stoppedsending", "the answer began, then nothing more came for ") + seconds
                                         : Msg("sb_noanswer", "no answer within ") + seconds;
      break;
    }
  }
  if (answer.page.End == TFetchEnd::Fetched) {
    int left = 0;
    if (CURLMsg* done = curl_multi_info_read(multi.get(), &left); done && done->msg == CURLMSG_DONE)
      code = done->data.result;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      answer.page.End = TFetchEnd::Failed;
      answer.page.Failure = Msg("sb_toolarge", "the answer is larger than ") +
                            IntToStr((long long)(WebMaxBytes >> 20)) + Msg("sb_megabytes", " MB");
    } else if (code == CURLE_OUT_OF_MEMORY) {
      // What the web library says of a header line longer than it reads.
      answer.page.End = TFetchEnd::Failed;
      answer.page.Failure = Msg("sb_headertoolong", "a header line of the answer is longer than Vortanix reads");
    } else if (code != CURLE_OK) {
      answer.page.End = code == CURLE_OPERATION_TIMEDOUT ? TFetchEnd::TimedOut : TFetchEnd::Failed;
      answer.page.Failure = *error ? error : curl_easy_strerror(code);
      answer.page.TryLater = code == CURLE_OPERATION_TIMEDOUT || code == CURLE_COULDNT_CONNECT ||
                             code == CURLE_COULDNT_RESOLVE_HOST || code == CURLE_GOT_NOTHING ||
                             code == CURLE_RECV_ERROR || code == CURLE_SEND_ERROR || code == CURLE_PARTIAL_FILE;
    } else {
      char* location = nullptr;
      curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
      if (location) answer.location = location;
    }
  }
  curl_multi_remove_handle(multi.get(), curl);
  if (answer.page.End == TFetchEnd::Fetched) answer.page.Body = std::move(body.text);
  return answer;
}

std::string HostAndPort(const TWebAddress& address) { return address.Host + ":" + address.Port; }

// Why a redirect to target is not followed from asked; empty when it is. It keeps the scheme,
// the host and the port asked, and the scheme is https.
std::string RedirectRefusal(const TWebAddress& asked, const TWebAddress& target) {
  if (!target.Valid) return Msg("sb_redirectbad", "it redirects to an address that cannot be read");
  const std::string to = Msg("sb_redirectsto", "it redirects to ") + target.Shown;
  if (target.HasUserInfo) return to + Msg("sb_redirectuser", ", which holds a user name or password");
  if (target.Scheme != "https") return to + Msg("sb_redirectnothttps", ", which is not https");
  if (!SameOrigin(asked, target))
    return to + Msg("sb_notonhost", ", which is not on ") + HostAndPort(asked);
  return "";
}

// The request and every redirect it is sent on, within the whole limit. Failure holds the reason alone.
TWebPage Get(const TWebAddress& asked, const char* userAgent, const TFetchLimits& limits) {
  const long wholeMs = limits.TotalSeconds > 0 ? std::min(WebTimeoutMs, limits.TotalSeconds * 1000L) : WebTimeoutMs;
  Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(wholeMs);
  if (limits.Until != Clock::time_point{}) deadline = std::min(deadline, limits.Until);
  TWebPage refused;
  if (!asked.Valid) refused.Failure = Msg("sb_badaddress", "it cannot be read as a web address");
  else if (asked.HasUserInfo) refused.Failure = Msg("sb_userinfo", "an address with a user name or password is not opened");
  else if (asked.Scheme != "http" && asked.Scheme != "https")
    refused.Failure = Msg("sb_webschemes", "only http and https addresses are opened");
  if (!refused.Failure.empty()) return refused;
  TWebAddress current = asked;
  for (int redirects = 0;; ++redirects) {
    Answer answer = Perform(current, userAgent, limits, deadline);
    if (answer.page.End != TFetchEnd::Fetched) {
      answer.page.Body.clear();
      return answer.page;
    }
    if (answer.status >= 300 && answer.status < 400) {
      if (redirects == kMaxRedirects) {
        refused.Failure = Msg("sb_manyredirects", "it redirects too often");
        return refused;
      }
      // The web library's reading of the target against the address it came from, parsed once more
      // into the handle that is fetched next.
      TWebAddress target = ParseWebAddress(answer.location);
      refused.Failure = RedirectRefusal(asked, target);
      if (!refused.Failure.empty()) return refused;
      current = std::move(target);
      continue;
    }
    if (answer.status >= 400) {
      refused.Failure = Msg("sb_httpstatus", "HTTP status ") + IntToStr(answer.status);
      refused.TryLater = answer.status >= 500 || answer.status == 429;
      return refused;
    }
    return answer.page;
  }
}

// The one message of a fetch that did not end with its page.
std::string FailureText(const TWebAddress& address, const TWebPage& page) {
  if (page.End == TFetchEnd::Stopped) return Msg("sb_downloadstopped", "The download was stopped: ") + address.Shown;
  return Msg("sb_cannotopenurl", "Cannot open URL: ") + address.Shown + " (" + page.Failure + ")";
}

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
long WebStallMs = kDefaultStallMs;
size_t WebMaxBytes = kDefaultMaxBytes;
std::string WebTestCaFile;

void ResetWebFetch() {
  WebTimeoutMs = kDefaultTimeoutMs;
  WebStallMs = kDefaultStallMs;
  WebMaxBytes = kDefaultMaxBytes;
  WebTestCaFile.clear();
}
[[maybe_unused]] const bool webFetchJoined = JoinProgramReset(ResetWebFetch);

TFetchLimits WindowFetch() { return {.ConnectSeconds = 5, .TotalSeconds = 20, .Pump = &ImportProgress()}; }

TWebPage FetchPage(const std::string& url, const TFetchLimits& limits) {
  const TWebAddress address = ParseWebAddress(url);
  TWebPage page = Get(address, kUserAgent, limits);
  if (page.End != TFetchEnd::Fetched) page.Failure = FailureText(address, page);
  return page;
}

bool HttpGetLines(const std::string& url, std::vector<std::string>& lines, const TFetchLimits& limits) {
  const TWebAddress address = ParseWebAddress(url);
  TWebPage page = Get(address, nullptr, limits);
  if (page.End != TFetchEnd::Fetched) throw WebError(FailureText(address, page), page.End, page.TryLater);
  lines = TextToLines(page.Body);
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

std::string UrlDecodeErrorsText(size_t badEscapes) {
  if (badEscapes == 0) return "";
  std::string text = Msg("sb_urldecode", "Unknown error decoding URL");
  if (badEscapes > 1) text += " (" + IntToStr((long long)badEscapes) + Msg("sb_urldecodecount", " bad escapes passed over)");
  return text;
}
