#include "core/web_fetch.h"

#include <curl/curl.h>
#include <openssl/x509_vfy.h>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <utility>

#include "core/messages.h"
#include "core/numbers.h"
#include "core/program_state.h"
#include "core/progress.h"
#include "core/text_encoding.h"
#include "core/text_utils.h"
#include "core/web_address.h"

namespace {

constexpr long kDefaultTimeoutMs = 60000;
constexpr long kDefaultStallMs = 5000;
// Slower than a kilobyte a second for a quarter of a minute, a page of a few hundred kilobytes
// would take minutes: such a line is of no use.
constexpr long kDefaultLowSpeedBytes = 1024;
constexpr long kDefaultLowSpeedMs = 15000;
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
  bool hasLocation = false;  // the answer names a place, read or not
  std::string location;
  std::string contentType;
};

std::string Seconds(long ms) { return IntToStr((long long)((ms + 999) / 1000)) + Msg("sb_seconds", " seconds"); }

// The proxy a fetch goes through, and the variable of the environment that named it.
struct TProxy {
  std::string Value, Variable;
  bool Used() const { return !Value.empty(); }
};

// One entry of no_proxy names the host: "*", the host or a domain above it ("club.example" and
// ".club.example" both take "www.club.example"), or an address with an optional "/bits".
bool NoProxyEntryMatches(std::string_view entry, const std::string& host, int family, const unsigned char* ip) {
  if (entry == "*") return true;
  if (family == 0) {
    std::string name = LowerAscii(std::string(entry));
    if (name.ends_with('.')) name.pop_back();
    if (name.starts_with('.')) name.erase(0, 1);
    return !name.empty() && (host == name || (host.size() > name.size() && host.ends_with("." + name)));
  }
  std::string net(entry.substr(0, entry.find('/')));
  if (net.starts_with('[') && net.ends_with(']')) net = net.substr(1, net.size() - 2);
  const int full = family == AF_INET ? 32 : 128;
  int bits = full;
  if (entry.find('/') != std::string_view::npos) bits = int(StrToIntDef(std::string(entry.substr(entry.find('/') + 1)), 0));
  unsigned char mask[16];
  if (bits <= 0 || bits > full || inet_pton(family, net.c_str(), mask) != 1) return false;
  const int bytes = bits / 8, rest = bits % 8;
  return std::equal(ip, ip + bytes, mask) && (rest == 0 || ((ip[bytes] ^ mask[bytes]) >> (8 - rest)) == 0);
}

// The hosts of a no_proxy list (separated by commas or blanks) are reached without the proxy.
bool BypassesProxy(const TWebAddress& address, std::string_view list) {
  std::string host = address.Host.substr(0, address.Host.find('%'));
  int family = 0;
  unsigned char ip[16];
  if (host.starts_with('[')) host = host.substr(1, host.size() - 2);
  if (inet_pton(AF_INET, host.c_str(), ip) == 1) family = AF_INET;
  else if (inet_pton(AF_INET6, host.c_str(), ip) == 1) family = AF_INET6;
  else if (host.ends_with('.')) host.pop_back();
  for (size_t start = 0; start < list.size();) {
    const size_t end = std::min(list.find_first_of(", \t", start), list.size());
    if (end > start && NoProxyEntryMatches(list.substr(start, end - start), host, family, ip)) return true;
    start = end + 1;
  }
  return false;
}

// The proxy of the environment for an address, looked up as the web library looks it up, and none
// for a host of no_proxy. The fetch is handed exactly this choice, so that a failure names the
// proxy it went through, or none.
TProxy ProxyFor(const TWebAddress& address) {
  std::vector<std::string> names = {address.Scheme + "_proxy"};
  // The library never reads HTTP_PROXY: a CGI server sets it from a request's "Proxy:" header.
  if (address.Scheme != "http") names.push_back(UpperAscii(address.Scheme) + "_PROXY");
  names.insert(names.end(), {"all_proxy", "ALL_PROXY"});
  for (const std::string& name : names) {
    const char* value = std::getenv(name.c_str());
    if (!value || !*value) continue;
    const char* bypass = std::getenv("no_proxy");
    if (!bypass) bypass = std::getenv("NO_PROXY");
    if (bypass && BypassesProxy(address, bypass)) return {};
    return {value, name};
  }
  return {};
}

// The proxy as the player can find it: "proxy.example:3128 (from https_proxy)".
std::string ProxyShown(const TProxy& proxy) {
  // Read as an address to leave out its password; shown as the variable writes it.
  const bool bare = proxy.Value.find("://") == std::string::npos;
  std::string shown = ParseWebAddress(bare ? "http://" + proxy.Value : proxy.Value).Shown;
  if (bare && shown.starts_with("http://")) shown.erase(0, 7);
  return shown + Msg("sb_proxyfrom", " (from ") + proxy.Variable + ")";
}

std::string ProxyAsksPassword(const TProxy& proxy) {
  return Msg("sb_proxypassword", "the proxy ") + ProxyShown(proxy) +
         Msg("sb_proxypassword2", " asks for a user name and password");
}

// The name of the host, or of its proxy, has not been found: its name server has not answered.
bool NameNotFound(CURL* curl) {
  curl_off_t lookup = 0;
  curl_easy_getinfo(curl, CURLINFO_NAMELOOKUP_TIME_T, &lookup);
  return lookup == 0;
}

std::string NoNameServer(long ms) {
  return Msg("sb_nonameserver", "the name server did not answer within ") + Seconds(ms) +
         Msg("sb_nonameserver2", ": this computer may be offline");
}

// The web library ends an answer whose headers pass its bound of 300 KB as a broken transfer: a
// head that long before any byte of the body is that.
bool HeadersTooLong(CURL* curl) {
  long head = 0;
  curl_off_t body = 0;
  curl_easy_getinfo(curl, CURLINFO_HEADER_SIZE, &head);
  curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &body);
  return body == 0 && head >= 200 * 1024;
}

// Why the transfer ended without its answer, in the program's words, and whether a later try may
// do better: a line that was down, slow or broken may come back; a refusal or a certificate stays.
void SayWhyItFailed(CURL* curl, CURLcode code, const TWebAddress& address, const TProxy& proxy,
                    const TFetchLimits& limits, TWebPage& page) {
  long proxyStatus = 0;
  curl_easy_getinfo(curl, CURLINFO_HTTP_CONNECTCODE, &proxyStatus);
  long verified = 0;
  curl_easy_getinfo(curl, CURLINFO_SSL_VERIFYRESULT, &verified);
  page.TryLater = true;
  if (proxyStatus >= 300) {
    page.TryLater = proxyStatus >= 500;
    page.Failure = proxyStatus == 407
                       ? ProxyAsksPassword(proxy)
                       : Msg("sb_proxyrefused", "the proxy ") + ProxyShown(proxy) +
                             Msg("sb_proxyrefused2", " refused the connection with status ") + IntToStr(proxyStatus);
    return;
  }
  switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
      page.Failure = Msg("sb_nohost", "the host ") + address.Host +
                     Msg("sb_nohost2", " cannot be found: this computer may be offline");
      return;
    case CURLE_COULDNT_RESOLVE_PROXY:
      page.Failure = Msg("sb_noproxy", "the proxy ") + ProxyShown(proxy) + Msg("sb_noproxy2", " cannot be found");
      return;
    case CURLE_COULDNT_CONNECT:
      page.Failure = proxy.Used() ? Msg("sb_proxynoconnect", "the proxy ") + ProxyShown(proxy) +
                                        Msg("sb_proxynoconnect2", " cannot be reached")
                                  : Msg("sb_noconnect", "the server cannot be reached: this computer may be offline");
      return;
    case CURLE_OPERATION_TIMEDOUT:
      page.End = TFetchEnd::TimedOut;
      page.Failure = NameNotFound(curl)
                         ? NoNameServer(limits.ConnectSeconds * 1000L)
                         : Msg("sb_noconnectin", "no connection within ") + Seconds(limits.ConnectSeconds * 1000L);
      return;
    case CURLE_PARTIAL_FILE:
      page.Failure = Msg("sb_cutshort", "the answer was cut short: it came incomplete");
      return;
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
      if (HeadersTooLong(curl)) break;
      page.Failure = proxy.Used() ? Msg("sb_proxybroke", "the connection through the proxy ") + ProxyShown(proxy) +
                                        Msg("sb_proxybroke2", " broke off before the answer was whole")
                                  : Msg("sb_connectionbroke", "the connection broke off before the answer was whole");
      return;
    default:
      break;
  }
  page.TryLater = false;
  // What the web library says of a header line longer than it reads.
  if (code == CURLE_OUT_OF_MEMORY || HeadersTooLong(curl)) {
    page.Failure = Msg("sb_headertoolong", "the answer's headers are longer than Vortanix reads");
    return;
  }
  if (code == CURLE_BAD_CONTENT_ENCODING) {
    page.Failure = Msg("sb_badencoding", "the answer came compressed in a way that cannot be read");
    return;
  }
  if (code == CURLE_PEER_FAILED_VERIFICATION) {
    // The web library checks the name itself, and then gives a result of its own (1), not the chain's.
    const bool otherName = verified == X509_V_OK || verified == 1 || verified == X509_V_ERR_HOSTNAME_MISMATCH ||
                           verified == X509_V_ERR_IP_ADDRESS_MISMATCH;
    page.Failure =
        verified == X509_V_ERR_CERT_HAS_EXPIRED
            ? Msg("sb_certexpired", "the server's certificate has expired, or the system clock is wrong")
        : verified == X509_V_ERR_CERT_NOT_YET_VALID
            ? Msg("sb_certnotyet", "the server's certificate is not valid yet, or the system clock is wrong")
        : !otherName ? Msg("sb_certuntrusted", "the server's certificate is not from an authority this computer trusts")
                     : Msg("sb_certname", "the server's certificate is made out to another name than ") + address.Host;
    return;
  }
  static constexpr CURLcode tlsFailures[] = {
      CURLE_SSL_CONNECT_ERROR,     CURLE_SSL_CERTPROBLEM, CURLE_SSL_CIPHER,       CURLE_SSL_CACERT_BADFILE,
      CURLE_SSL_SHUTDOWN_FAILED,   CURLE_SSL_CRL_BADFILE, CURLE_SSL_ISSUER_ERROR, CURLE_SSL_PINNEDPUBKEYNOTMATCH,
      CURLE_SSL_INVALIDCERTSTATUS, CURLE_SSL_CLIENTCERT,  CURLE_USE_SSL_FAILED};
  if (std::find(std::begin(tlsFailures), std::end(tlsFailures), code) == std::end(tlsFailures))
    page.Failure = Msg("sb_webfailed", "the transfer failed (error ") + IntToStr(int(code)) + ")";
  // A proxy that lets the tunnel open and then drops it ends the handshake too.
  else if (proxy.Used())
    page.Failure = Msg("sb_nosecureproxy", "no secure connection could be made through the proxy ") +
                   ProxyShown(proxy) + Msg("sb_nosecureproxy2", ": error ") + IntToStr(int(code));
  else
    page.Failure = Msg("sb_nosecure", "no secure connection could be made (error ") + IntToStr(int(code)) + ")";
}

// The answer gave its length, or came in chunks or frames that end it: a cut is then told as one.
bool LengthKnown(CURL* curl) {
  curl_off_t length = -1;
  curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  long version = 0;
  curl_easy_getinfo(curl, CURLINFO_HTTP_VERSION, &version);
  curl_header* encoding = nullptr;
  const bool chunked = curl_easy_header(curl, "Transfer-Encoding", 0, CURLH_HEADER, -1, &encoding) == CURLHE_OK &&
                       LowerAscii(encoding->value).find("chunked") != std::string::npos;
  return length >= 0 || chunked || version >= CURL_HTTP_VERSION_2_0;
}

Answer Perform(const TWebAddress& address, const char* userAgent, const TFetchLimits& limits, Clock::time_point begun) {
  std::unique_ptr<CURL, CurlCleanup> handle(CurlReady() ? curl_easy_init() : nullptr);
  std::unique_ptr<CURLM, MultiCleanup> multi(handle ? curl_multi_init() : nullptr);
  if (!multi) throw WebError(Msg("sb_webinit", "Unable to initialize WinInet"));
  CURL* curl = handle.get();
  Answer answer;
  answer.page.End = TFetchEnd::Fetched;  // until the transfer says otherwise
  // The parsed address itself, so that the host connected to is the one that was compared.
  curl_easy_setopt(curl, CURLOPT_CURLU, address.Handle.get());
  // Addresses come from web pages: never let one read a local file or speak another protocol.
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!WebTestCaFile.empty()) curl_easy_setopt(curl, CURLOPT_CAINFO, WebTestCaFile.c_str());
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, limits.ConnectSeconds * 1000L);
  // A name server that never answers would hold the fetch, Esc and all, until the system's resolver
  // gives up (10 s and more): the transfer ends at its own bound and leaves the lookup to end alone.
  curl_easy_setopt(curl, CURLOPT_QUICK_EXIT, 1L);
  // Servers may compress an answer that did not ask for it: ask for every coding the library reads.
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  const TProxy proxy = ProxyFor(address);
  curl_easy_setopt(curl, CURLOPT_PROXY, proxy.Value.c_str());
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "");
  if (userAgent) curl_easy_setopt(curl, CURLOPT_USERAGENT, userAgent);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
  Body body;
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(WebMaxBytes));
  curl_multi_add_handle(multi.get(), curl);

  const long beginMs = limits.TotalSeconds > 0 ? std::min(WebTimeoutMs, limits.TotalSeconds * 1000L) : WebTimeoutMs;
  // The answer must begin in time; then the stall clock runs again from each byte that comes, and
  // the rate is measured over spans of WebLowSpeedMs from the first byte on.
  Clock::time_point lastByte{}, spanStart{};
  curl_off_t received = 0, spanBytes = 0;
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
    curl_off_t connected = 0, bodyBytes = 0;
    long head = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connected);
    curl_easy_getinfo(curl, CURLINFO_SIZE_DOWNLOAD_T, &bodyBytes);
    curl_easy_getinfo(curl, CURLINFO_HEADER_SIZE, &head);
    const Clock::time_point now = Clock::now();
    const bool passEnded = limits.Until != Clock::time_point{} && now >= limits.Until;
    if (passEnded || (received == 0 && Milliseconds(now - begun) >= beginMs)) {
      answer.page.End = TFetchEnd::TimedOut;
      answer.page.TryLater = true;
      const long waited = passEnded ? Milliseconds(now - begun) : beginMs;
      answer.page.Failure =
          NameNotFound(curl) ? NoNameServer(waited) : Msg("sb_noanswer", "no answer within ") + Seconds(waited);
      break;
    }
    if (connected == 0) continue;
    if (lastByte == Clock::time_point{}) lastByte = now;
    if (bodyBytes + head != received) {
      if (received == 0) {
        spanStart = now;
        spanBytes = bodyBytes + head;
      }
      received = bodyBytes + head;
      lastByte = now;
    } else if (Milliseconds(now - lastByte) > WebStallMs) {
      answer.page.End = TFetchEnd::TimedOut;
      answer.page.TryLater = true;
      answer.page.Failure =
          received > 0 ? Msg("sb_stoppedsending", "the answer began, then nothing more came for ") + Seconds(WebStallMs)
                       : Msg("sb_noanswer", "no answer within ") + Seconds(WebStallMs);
      break;
    }
    if (received > 0 && Milliseconds(now - spanStart) >= WebLowSpeedMs) {
      if ((received - spanBytes) * 1000 < curl_off_t(WebLowSpeedBytes) * Milliseconds(now - spanStart)) {
        answer.page.End = TFetchEnd::TimedOut;
        answer.page.TryLater = true;
        answer.page.Failure = Msg("sb_lineslow", "the line is too slow: less than ") +
                              IntToStr((long long)WebLowSpeedBytes) + Msg("sb_lineslow2", " bytes a second came for ") +
                              Seconds(WebLowSpeedMs);
        break;
      }
      spanStart = now;
      spanBytes = received;
    }
  }
  if (answer.page.End == TFetchEnd::Fetched) {
    CURLcode code = CURLE_OK;
    int left = 0;
    if (CURLMsg* done = curl_multi_info_read(multi.get(), &left); done && done->msg == CURLMSG_DONE)
      code = done->data.result;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      answer.page.End = TFetchEnd::Failed;
      answer.page.Failure = Msg("sb_toolarge", "the answer is larger than ") +
                            IntToStr((long long)(WebMaxBytes >> 20)) + Msg("sb_megabytes", " MB");
    } else if (code != CURLE_OK) {
      answer.page.End = TFetchEnd::Failed;
      SayWhyItFailed(curl, code, address, proxy, limits, answer.page);
    } else {
      curl_header* named = nullptr;
      answer.hasLocation = curl_easy_header(curl, "Location", 0, CURLH_HEADER, -1, &named) == CURLHE_OK &&
                           !TrimControls(named->value).empty();
      char* location = nullptr;
      curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &location);
      if (location) answer.location = location;
      char* type = nullptr;
      curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
      if (type) answer.contentType = type;
      answer.page.LengthKnown = LengthKnown(curl);
    }
  }
  curl_multi_remove_handle(multi.get(), curl);
  if (answer.page.End == TFetchEnd::Fetched) answer.page.Body = std::move(body.text);
  return answer;
}

// The host of an address as a message names it: with its port only when the address wrote one.
std::string HostShown(const TWebAddress& address) {
  return address.Host + (address.PortWritten ? ":" + address.Port : "");
}

// Why a redirect from `from` to target is not followed; empty when it is. A road bound to a host
// keeps the scheme, host and port asked, on https; the road of any address also follows a move
// from http to https on the same host, a plain site's move within itself, and https to any https host.
std::string RedirectRefusal(const TWebAddress& asked, const TWebAddress& from, const TWebAddress& target,
                            bool anyHost) {
  if (!target.Valid) return Msg("sb_redirectbad", "it redirects to an address that cannot be read");
  const std::string to = Msg("sb_redirectsto", "it redirects to ") + target.Shown;
  if (target.HasUserInfo) return to + Msg("sb_redirectuser", ", which holds a user name or password");
  if (!anyHost) {
    if (target.Scheme != "https") return to + Msg("sb_redirectnothttps", ", which is not https");
    if (!SameOrigin(asked, target)) return to + Msg("sb_notonhost", ", which is not on ") + HostShown(asked);
    return "";
  }
  if (target.Scheme == "https" && (from.Scheme == "https" || target.Host == from.Host)) return "";
  if (target.Scheme == "http" && SameOrigin(from, target)) return "";
  if ((target.Scheme != "http" && target.Scheme != "https") || (target.Scheme == "http" && from.Scheme == "https"))
    return to + Msg("sb_redirectnothttps", ", which is not https");
  return to + Msg("sb_notonhost", ", which is not on ") + HostShown(from);
}

std::string StatusShown(long status) { return Msg("sb_httpstatus2", " (HTTP status ") + IntToStr(status) + ")"; }

// The request and every redirect it is sent on. Failure holds the reason alone.
TWebPage Get(const TWebAddress& asked, const char* userAgent, const TFetchLimits& limits) {
  const Clock::time_point begun = Clock::now();
  TWebPage refused;
  if (!asked.Valid) refused.Failure = Msg("sb_badaddress", "it cannot be read as a web address");
  else if (asked.HasUserInfo) refused.Failure = Msg("sb_userinfo", "an address with a user name or password is not opened");
  else if (asked.Scheme != "http" && asked.Scheme != "https")
    refused.Failure = Msg("sb_webschemes", "only http and https addresses are opened");
  if (!refused.Failure.empty()) return refused;
  TWebAddress current = asked;
  for (int redirects = 0;; ++redirects) {
    Answer answer = Perform(current, userAgent, limits, begun);
    if (answer.page.End != TFetchEnd::Fetched) {
      answer.page.Body.clear();
      return answer.page;
    }
    // A fetch never asks whether a page has changed: a 304, as a 204, comes without the page.
    if (answer.status == 304 || answer.status == 204 || answer.status == 205) {
      refused.Failure = answer.status == 304
                            ? Msg("sb_notmodified", "the server answered that the page has not changed, and sent none")
                            : Msg("sb_nocontent", "the server answered that it has nothing to send here");
      refused.Failure += StatusShown(answer.status);
      return refused;
    }
    if (answer.status >= 300 && answer.status < 400) {
      if (!answer.hasLocation) {
        refused.Failure = Msg("sb_redirectnowhere", "it redirects without saying where to") + StatusShown(answer.status);
        return refused;
      }
      if (redirects == kMaxRedirects) {
        refused.Failure = Msg("sb_manyredirects", "it redirects too often");
        return refused;
      }
      // The web library's reading of the target against the address it came from, parsed once more
      // into the handle that is fetched next.
      TWebAddress target = ParseWebAddress(answer.location);
      refused.Failure = RedirectRefusal(asked, current, target, limits.AnyHost);
      if (!refused.Failure.empty()) return refused;
      current = std::move(target);
      continue;
    }
    if (answer.status >= 400) {
      // A plain http address goes through the proxy as a request, not a tunnel: its refusal is the answer.
      const TProxy proxy = ProxyFor(current);
      refused.Failure = answer.status == 407 && proxy.Used()
                            ? ProxyAsksPassword(proxy)
                            : Msg("sb_httpstatus", "HTTP status ") + IntToStr(answer.status);
      refused.TryLater = answer.status >= 500 || answer.status == 429;
      return refused;
    }
    std::string declared = CharsetOfContentType(answer.contentType);
    if (declared.empty()) declared = MetaCharset(answer.page.Body);
    answer.page.Body = DecodeText(answer.page.Body, declared);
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
long WebLowSpeedBytes = kDefaultLowSpeedBytes;
long WebLowSpeedMs = kDefaultLowSpeedMs;
size_t WebMaxBytes = kDefaultMaxBytes;
std::string WebTestCaFile;

void ResetWebFetch() {
  WebTimeoutMs = kDefaultTimeoutMs;
  WebStallMs = kDefaultStallMs;
  WebLowSpeedBytes = kDefaultLowSpeedBytes;
  WebLowSpeedMs = kDefaultLowSpeedMs;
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
