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
  explicit WebError(const std::string& what, TFetchEnd end = TFetchEnd::Failed, bool tryLater = false)
      : std::runtime_error(what), End(end), TryLater(tryLater) {}
  TFetchEnd End;
  bool TryLater;  // as TWebPage's
};

// Longest wait for an answer to begin, connecting and redirects included; tests shorten it. An
// answer that has begun is not cut by a fixed total: it runs while it keeps coming.
extern long WebTimeoutMs;
// Longest wait for the first byte after connecting, and for each next one: a server that stalls
// ends the fetch within seconds. Tests shorten it for a stalled route.
extern long WebStallMs;
// A line too slow to be of use: less than WebLowSpeedBytes a second over WebLowSpeedMs ends the
// fetch. Tests shorten the span.
extern long WebLowSpeedBytes;
extern long WebLowSpeedMs;
// The largest answer a fetch takes; a larger one is refused, so that a server that sends without
// end cannot fill the memory. Tests lower it.
extern size_t WebMaxBytes;
// Only tests set it: a file of certificates to trust instead of the system's, so that their own
// server on 127.0.0.1 can be verified. Verification stays on either way.
extern std::string WebTestCaFile;
void ResetWebFetch();

// What a fetch may wait for and where it may be sent. An address is read once, by the web library's
// own parser, and that reading is what is connected to. A fetch never opens an address with user
// info ("name:password@") and never shows it, and follows at most 10 redirects.
struct TFetchLimits {
  int ConnectSeconds = 5;  // 0: the web library's own limit
  int TotalSeconds = 0;    // the wait for the answer to begin; 0: WebTimeoutMs alone, never beyond it
  // The end of a longer pass the fetch belongs to, when it has one: the fetch ends there too.
  std::chrono::steady_clock::time_point Until{};
  // While it waits the fetch lets the window paint through it, and ends as stopped once Esc has
  // set EscPressed. Without it the fetch only waits.
  ProgressSink* Pump = nullptr;
  // A road bound to a host setting follows a redirect only to https on the scheme, host and port it
  // asked. The road that fetches any address the player pasted also follows a site's own move from
  // http to https on its host, a plain http site's move within itself, and https to any https host;
  // never from https back to http.
  bool AnyHost = false;
};

// A fetch a window waits for: 5 s to connect and to the first byte, 20 s for the answer to begin,
// and the window kept painting through ImportProgress().
TFetchLimits WindowFetch();

// Every compression the web library reads is asked for and undone; the proxy of the environment is
// taken as the web library takes it (no_proxy too), and a failure through it names it and its
// variable. A name server that does not answer ends the fetch at its own bound, and Esc at once.
//
// The body, or why there is none: Failure is "Cannot open URL: " + url + " (" + the reason + ")",
// or "The download was stopped: " + url after Esc; the url as shown, without user info. The body is
// UTF-8, read in the character set its Content-Type header declares, else its meta tag, else as
// DecodeText guesses.
struct TWebPage {
  TFetchEnd End = TFetchEnd::Failed;
  std::string Body;
  // The answer said how long it is (Content-Length or chunks), so a cut body was told as such; a
  // body without a length that ends early looks complete here, and only its own form can show it.
  bool LengthKnown = false;
  std::string Failure;
  // The failure may pass: the server did not answer in time, could not be reached or said it
  // failed (a status of 500 or more, or 429). A refusal (a redirect elsewhere, an answer too large,
  // an address not opened, a page not found) and Esc stay as they are.
  bool TryLater = false;
};
TWebPage FetchPage(const std::string& url, const TFetchLimits& limits = {});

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
// That one message for a reader's report; empty when badEscapes is 0.
std::string UrlDecodeErrorsText(size_t badEscapes);
