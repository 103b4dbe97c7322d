#pragma once
// The one platform layer: the user's folders, the machine-wide settings, the default
// application, sounds, the clock for waiting, the time zone and the system's name.
#include <functional>
#include <optional>
#include <string>

#include "core/file_names.h"

enum class TSpecialFolder { AppData, Documents, Desktop, Downloads };
// The folder's path without a trailing separator; empty when the system has none.
std::string SpecialFolder(TSpecialFolder folder);
// The user's downloads folder, without a trailing separator.
std::string DownloadsFolder();
// The folder of the program file, with a trailing separator.
std::string ProgramFileFolder();

// A value of the machine-wide settings, which the program only reads. keyPath is written
// "Software\Organisation\Application"; nothing when the key or the value is missing.
std::optional<std::string> MachineSetting(const std::string& keyPath, const std::string& name);

// Opens a local file in the user's default application, by its absolute name; false when that
// could not be started.
bool OpenDocument(const std::string& path);
// Opens a web page (http or https, no user info) or a "mailto:" address in the default application.
// The address is read once, by the web library's parser, and that reading is what the opener is
// handed, so that it reaches the host that was compared: "https:/host/x" opens "https://host/x",
// never a local file. False, nothing started, for any other address.
bool OpenWebAddress(const std::string& address);
// Tests replace the opener of both so that nothing is started; it is handed what would be opened.
void SetDocumentOpener(std::function<bool(const std::string&)> opener);  // nullptr: the system's
// Opens a page of the maker's site (path from the site's root, such as "/Donation.html") in the
// default application, or says why not: the setting MakerSite is empty, or no network is up.
void OpenMakerPage(const std::string& path);
// Opens the help file; "Help File not found." with the name when that fails. A help viewer
// started this way takes no topic, so it opens at its start page.
void ShowHelpTopic(const std::string& helpFile, int topic);

// Sounds go through a handler the window layer installs; without one they are silent.
// frequency 0 asks for the system's warning sound.
void SetBeepHandler(std::function<void(int frequency, int milliseconds)> handler);
void WarningBeep();
void PlayTone(int frequency, int milliseconds);
// A tone of its pitch and length on the sound card, without waiting for its end; false where the
// machine has no sound card or library to play it (a tone of more than 400 ms is not played).
bool PlaySoundCardTone(int frequency, int milliseconds);

// Waits by watching the clock; handles no events meanwhile. Tests replace the wait.
void BusyDelay(int milliseconds);
void SetBusyDelay(std::function<void(int milliseconds)> delay);  // nullptr: the clock's

// Minutes to add to local time to get UTC: Bias for standard time, plus DaylightBias while
// daylight saving time is in effect (DaylightNow).
struct TTimeZoneBias {
  int Bias = 0;
  int DaylightBias = 0;
  bool DaylightNow = false;
};
TTimeZoneBias TimeZoneBiasNow();
// Tests put a zone of their own in place; nullptr: the system's.
void SetTimeZoneSource(std::function<TTimeZoneBias()> source);

// The operating system's name and version, e.g. "Debian GNU/Linux 12 (bookworm)".
std::string OSName();
