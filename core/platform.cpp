/*
 * Joins the program to the desktop through Qt, a detached xdg-open process and a sound library
 * loaded at run time. Four file-wide handlers come first where they are set; without one,
 * documents, waits and the time zone use the system's own way, and beeps stay silent. Files, mail
 * addresses and web pages are each checked in their own function and meet in StartDefaultApp, the
 * one place that starts a program. A program reset empties the four handlers, while the sound
 * device, once opened, is kept.
 */
#include "core/platform.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTimeZone>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>
#include <vector>

#include "core/messages.h"
#include "core/options.h"
#include "core/program_state.h"
#include "core/text_utils.h"
#include "core/web_address.h"
#include "core/web_fetch.h"

namespace {

std::function<bool(const std::string&)> documentOpener;
std::function<void(int, int)> beepHandler;
std::function<void(int)> busyDelay;
std::function<TTimeZoneBias()> timeZoneSource;

// A path that is only the separator stays whole, and an empty one stays empty.
std::string WithoutTrailingDelim(std::string path) {
  while (path.size() > 1 && path.back() == PathDelim) path.pop_back();
  return path;
}

// True means that xdg-open was started, not that it found an application for the target. The
// target goes as one argument without a shell, so blanks and quotes in it need no escaping.
bool StartDefaultApp(const std::string& target) {
  if (documentOpener) return documentOpener(target);
  return QProcess::startDetached("xdg-open", {QString::fromStdString(target)});
}

}  // namespace

std::string SpecialFolder(TSpecialFolder folder) {
  QStandardPaths::StandardLocation location = QStandardPaths::GenericConfigLocation;
  switch (folder) {
    case TSpecialFolder::AppData: location = QStandardPaths::GenericConfigLocation; break;
    case TSpecialFolder::Documents: location = QStandardPaths::DocumentsLocation; break;
    case TSpecialFolder::Desktop: location = QStandardPaths::DesktopLocation; break;
    case TSpecialFolder::Downloads: location = QStandardPaths::DownloadLocation; break;
  }
  return WithoutTrailingDelim(QStandardPaths::writableLocation(location).toStdString());
}

std::string DownloadsFolder() { return SpecialFolder(TSpecialFolder::Downloads); }

// An empty path stays empty: a separator alone would name the root folder.
std::string ProgramFileFolder() {
  std::string dir = QCoreApplication::applicationDirPath().toStdString();
  return dir.empty() || dir.back() == PathDelim ? dir : dir + PathDelim;
}

// The first part after an optional "Software" is Qt's organisation, the rest its application,
// joined by "/": "Software\A\B\C" looks for organisation "A" and application "B/C". With
// SystemScope a user's own settings cannot answer in place of the machine's.
std::optional<std::string> MachineSetting(const std::string& keyPath, const std::string& name) {
  std::vector<std::string> parts = SplitToList('\\', keyPath);
  if (!parts.empty() && SameTextAscii(parts[0], "Software")) parts.erase(parts.begin());
  if (parts.empty()) return std::nullopt;
  std::string application;
  for (size_t i = 1; i < parts.size(); ++i) application += (i > 1 ? "/" : "") + parts[i];
  QSettings settings(QSettings::SystemScope, QString::fromStdString(parts[0]), QString::fromStdString(application));
  QString key = QString::fromStdString(name);
  if (!settings.contains(key)) return std::nullopt;
  return settings.value(key).toString().toStdString();
}

bool OpenDocument(const std::string& path) {
  // Absolute, so that the opener can take it neither for an option nor for an address.
  std::error_code ec;
  const std::string absolute = std::filesystem::absolute(path, ec).string();
  return !ec && StartDefaultApp(absolute);
}

bool OpenWebAddress(const std::string& address) {
  // A mail address names no host to compare; it goes as it is, when it holds no blank or control.
  if (address.size() > 7 && SameTextAscii(address.substr(0, 7), "mailto:")) {
    // The cast keeps the bytes of non-ASCII letters, negative where char is signed, from counting
    // as controls.
    const bool plain = std::none_of(address.begin(), address.end(),
                                    [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7F; });
    // The scheme is written anew in small letters: "MAILTO:a@b" goes out as "mailto:a@b".
    return plain && StartDefaultApp("mailto:" + address.substr(7));
  }
  const TWebAddress web = ParseWebAddress(address);
  if (!web.Valid || web.HasUserInfo || (web.Scheme != "http" && web.Scheme != "https")) return false;
  return StartDefaultApp(web.Url);
}

void SetDocumentOpener(std::function<bool(const std::string&)> opener) { documentOpener = std::move(opener); }
[[maybe_unused]] const bool handlersJoined = JoinProgramReset([] {
  documentOpener = nullptr;
  beepHandler = nullptr;
  busyDelay = nullptr;
  timeZoneSource = nullptr;
});

void OpenMakerPage(const std::string& path) {
  if (Options.MakerSite.empty()) {
    ShowMessage(Msg("smakersiteunset",
                    "The help pages and the donation page open once the setting MakerSite in section [Options] of "
                    "the settings file names the maker's site."));
    return;
  }
  if (!IsInternetConnected()) {
    ShowMessage(Msg("sb_nointernet", "Internet unavailable"));
    return;
  }
  OpenWebAddress(Options.MakerSite + path);
}

void ShowHelpTopic(const std::string& helpFile, int topic) {
  std::error_code ec;
  // StartDefaultApp reports only the start, so a missing file is caught here first; an error while
  // looking counts as missing.
  if (std::filesystem::is_regular_file(helpFile, ec) && OpenDocument(helpFile)) return;
  ShowMessage(Msg("shelpnotfound", "Help File not found.") + "\n\n" + helpFile);
}

void SetBeepHandler(std::function<void(int, int)> handler) { beepHandler = std::move(handler); }

void WarningBeep() {
  if (beepHandler) beepHandler(0, 0);
}

void PlayTone(int frequency, int milliseconds) {
  if (beepHandler) beepHandler(frequency, milliseconds);
}

namespace {

// The library calls this through TErrorHandler, so the signature has to match it, the variable
// arguments included.
void SoundLibraryQuiet(const char*, int, const char*, int, const char*, ...) {}

// The system's sound library, opened by name when the first tone is asked for, with the few entry
// points a tone needs; the values of its enumerations as its headers give them.
struct TSoundLibrary {
  using TOpen = int (*)(void**, const char*, int, int);
  using TSetParams = int (*)(void*, int, int, unsigned, unsigned, int, unsigned);
  using TWrite = long (*)(void*, const void*, unsigned long);
  using TReset = int (*)(void*);
  using TErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
  static constexpr int playback = 0, nonBlocking = 1, signed16 = 2, interleaved = 3;
  static constexpr unsigned rate = 22050;

  // device ends up null when the library, an entry point or the default device is missing, and
  // Play tests only that. The library is not unloaded, because write, drop and prepare point into
  // it.
  TSoundLibrary() {
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!library) return;
    const auto open = reinterpret_cast<TOpen>(dlsym(library, "snd_pcm_open"));
    const auto setParams = reinterpret_cast<TSetParams>(dlsym(library, "snd_pcm_set_params"));
    write = reinterpret_cast<TWrite>(dlsym(library, "snd_pcm_writei"));
    drop = reinterpret_cast<TReset>(dlsym(library, "snd_pcm_drop"));
    prepare = reinterpret_cast<TReset>(dlsym(library, "snd_pcm_prepare"));
    // the library's complaints about a machine without sound go nowhere
    if (const auto quiet = reinterpret_cast<int (*)(TErrorHandler)>(dlsym(library, "snd_lib_error_set_handler")))
      quiet(&SoundLibraryQuiet);
    if (!open || !setParams || !write || !drop || !prepare) return;
    // half a second of buffer holds a whole tone, so that writing it never waits
    if (open(&device, "default", playback, nonBlocking) < 0) device = nullptr;
    else if (setParams(device, signed16, interleaved, 1, rate, 1, 500000) < 0) device = nullptr;
  }

  bool Play(int frequency, int milliseconds) {
    // 400 ms stays below the 500 ms buffer asked for above, which the non-blocking write needs to
    // take the tone in one go.
    if (!device || frequency <= 0 || milliseconds <= 0 || milliseconds > 400) return false;
    std::vector<int16_t> samples(size_t(rate) * unsigned(milliseconds) / 1000);
    const size_t fade = rate / 200;  // 5 ms in and out, so that the tone starts and stops without a click
    for (size_t i = 0; i < samples.size(); ++i) {
      // With fade at 110 samples the factor climbs from 0 through 0.5 at sample 55 to 1 at sample
      // 110 and falls likewise at the end. A 4 ms tone has 88 samples, so its ramps meet at 44/110
      // = 0.4.
      const double envelope = std::min({1.0, double(i) / double(fade), double(samples.size() - i) / double(fade)});
      samples[i] = int16_t(8000 * envelope * std::sin(2 * std::numbers::pi * frequency * double(i) / rate));
    }
    drop(device);  // a tone still sounding gives way
    // After drop, or after the last tone ran out, the stream takes samples again only once it is
    // prepared.
    prepare(device);
    return write(device, samples.data(), samples.size()) == long(samples.size());
  }

  void* device = nullptr;
  TWrite write = nullptr;
  TReset drop = nullptr, prepare = nullptr;
};

}  // namespace

// The first call loads the library and opens the device; if that fails, later calls return false
// without another try.
bool PlaySoundCardTone(int frequency, int milliseconds) {
  static TSoundLibrary sound;  // for the program's life: the device stays open between tones
  return sound.Play(frequency, milliseconds);
}

void BusyDelay(int milliseconds) {
  if (busyDelay) {
    busyDelay(milliseconds);
    return;
  }
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  while (std::chrono::steady_clock::now() < end) {
  }
}

void SetBusyDelay(std::function<void(int)> delay) { busyDelay = std::move(delay); }

void SetTimeZoneSource(std::function<TTimeZoneBias()> source) { timeZoneSource = std::move(source); }

TTimeZoneBias TimeZoneBiasNow() {
  if (timeZoneSource) return timeZoneSource();
  QTimeZone zone = QTimeZone::systemTimeZone();
  QDateTime now = QDateTime::currentDateTime();
  TTimeZoneBias bias;
  // Qt counts seconds east of UTC, hence the minus: one hour east gives 3600 and a Bias of -60.
  bias.Bias = -zone.standardTimeOffset(now) / 60;
  bias.DaylightNow = zone.isDaylightTime(now);
  // Outside daylight time the offset in force is 0, so its size is taken from the next transition.
  // With 3600 there, DaylightBias is -60.
  int daylight = bias.DaylightNow ? zone.daylightTimeOffset(now)
                 : zone.hasDaylightTime() ? zone.nextTransition(now).daylightTimeOffset
                                          : 0;
  bias.DaylightBias = -daylight / 60;
  return bias;
}

std::string OSName() { return QSysInfo::prettyProductName().toStdString(); }
