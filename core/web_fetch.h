#pragma once
// The program's access to the web: pages as text or lines, the online test and percent decoding.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A fetch that could not be set up or did not succeed; what() is the text shown to the user.
struct WebError : std::runtime_error {
  explicit WebError(const std::string& what) : std::runtime_error(what) {}
};

// Longest time one fetch may take, connecting included, so a server that stalls cannot hang
// the program; tests shorten it.
extern long WebTimeoutMs;
// Only tests set it: a file of certificates to trust instead of the system's, so that their own
// server on 127.0.0.1 can be verified. Verification stays on either way.
extern std::string WebTestCaFile;
void ResetWebFetch();

// The body of the page at url. Empty when it cannot be fetched (no connection, no answer in time,
// an HTTP status of 400 or more, a TLS failure), after the message "Cannot open URL: " + url
// when showErrors. Follows redirects. Throws WebError when the web library cannot start.
// totalSeconds, when given, bounds the whole fetch (never beyond WebTimeoutMs).
std::string GetUrlText(const std::string& url, int connectTimeoutSeconds, bool showErrors, int totalSeconds = 0);

// Fetches an HTTP or HTTPS address into lines (the body split at CR LF, LF or CR); true.
// Every failure throws WebError, leaving lines as they were.
bool HttpGetLines(const std::string& url, std::vector<std::string>& lines);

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
