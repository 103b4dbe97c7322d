#pragma once
// The program's access to the web: pages as text or lines, the online test and percent decoding.
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class ProgressSink;

// How a fetch ended.
enum class TFetchEnd { Fetched, Failed, TimedOut, Stopped };

// A fetch that could not be set up or did not succeed; what() is the text shown to the user.
struct WebError : std::runtime_error {
  explicit WebError(const std::string& what, TFetchEnd end = TFetchEnd::Failed) : std::runtime_error(what), End(end) {}
  TFetchEnd End;
};

// Longest time one fetch may take, connecting and redirects included; tests shorten it.
extern long WebTimeoutMs;
// Longest wait for the first byte after connecting, and for each next one: a server that stalls
// ends the fetch within seconds. Tests shorten it for a stalled route.
extern long WebStallMs;
// The largest answer a fetch takes; a larger one is refused, so that a server that sends without
// end cannot fill the memory. Tests lower it.
extern size_t WebMaxBytes;
// Only tests set it: a file of certificates to trust instead of the system's, so that their own
// server on 127.0.0.1 can be verified. Verification stays on either way.
extern std::string WebTestCaFile;
void ResetWebFetch();

// What a fetch may wait for. An address is read once, by the web library's own parser, and that
// reading is what is connected to. Every fetch follows a redirect only to https on the scheme, host
// and port it asked, never opens an address with user info ("name:password@") and never shows it.
struct TFetchLimits {
  int ConnectSeconds = 5;  // 0: the web library's own limit
  int TotalSeconds = 0;    // the whole fetch; 0: WebTimeoutMs alone, never beyond it
  // The end of a longer pass the fetch belongs to, when it has one: the fetch ends there too.
  std::chrono::steady_clock::time_point Until{};
  // While it waits the fetch lets the window paint through it, and ends as stopped once Esc has
  // set EscPressed. Without it the fetch only waits.
  ProgressSink* Pump = nullptr;
};

// A fetch a window waits for: 5 s to connect and to the first byte, 20 s in all, and the window
// kept painting through ImportProgress().
TFetchLimits WindowFetch();

// The body, or why there is none: Failure is "Cannot open URL: " + url + " (" + the reason + ")",
// or "The download was stopped: " + url after Esc; the url as shown, without user info.
struct TWebPage {
  TFetchEnd End = TFetchEnd::Failed;
  std::string Body;
  std::string Failure;
};
TWebPage FetchPage(const std::string& url, const TFetchLimits& limits = {});

// The body of the page at url. Empty when it cannot be fetched (no connection, no answer in time,
// an HTTP status of 400 or more, a TLS failure), after the message "Cannot open URL: " + url
// when showErrors. Throws WebError when the web library cannot start.
// totalSeconds, when given, bounds the whole fetch (never beyond WebTimeoutMs).
std::string GetUrlText(const std::string& url, int connectTimeoutSeconds, bool showErrors, int totalSeconds = 0);

// Fetches an HTTP or HTTPS address into lines (the body split at CR LF, LF or CR); true.
// Every failure throws WebError (what() as TWebPage's Failure), leaving lines as they were.
bool HttpGetLines(const std::string& url, std::vector<std::string>& lines, const TFetchLimits& limits = {});

// True when the machine has a network interface up with an address other than loopback.
bool IsInternetConnected();

// A value for a query: letters, digits and "-._~" stand, a blank becomes "+", every other byte %XX,
// so that "&", "#" or "=" in it cannot start another key.
std::string UrlEncode(std::string_view value);

// Decodes %XX escapes and "+" (a blank); a bad escape is dropped and counted in badEscapes, so
// that a reader says once for its link or page how many it passed over.
std::string UrlDecode(std::string_view text, size_t& badEscapes);
// That one message, when badEscapes is not 0.
void ShowUrlDecodeErrors(size_t badEscapes);
// UrlDecode of a text that is a link of its own: the message, if any, shown at once.
std::string UrlDecode(const std::string& text);
