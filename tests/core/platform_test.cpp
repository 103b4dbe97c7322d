#include "core/platform.h"

#include <gtest/gtest.h>

#include <chrono>

#include "message_recorder.h"
#include "temp_home.h"

TEST(Platform, SpecialFoldersComeFromTheUsersLocations) {
  TempHome home;
  EXPECT_EQ(SpecialFolder(TSpecialFolder::AppData), home.Path(".config"));
  EXPECT_EQ(SpecialFolder(TSpecialFolder::Documents), home.Path("Documents"));
  EXPECT_EQ(SpecialFolder(TSpecialFolder::Desktop), home.Path("Desktop"));
  EXPECT_EQ(DownloadsFolder(), home.Path("Downloads"));
  // The user's own names for the folders win.
  home.Write(".config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Telechargements\"\n");
  EXPECT_EQ(SpecialFolder(TSpecialFolder::Downloads), home.Path("Telechargements"));
}

TEST(Platform, MachineSettingIsReadFromTheSystemScope) {
  TempHome home;
  EXPECT_EQ(MachineSetting("Software\\Vortanix\\Settings", "Language"), std::nullopt);
  home.Write("etc-xdg/Vortanix/Settings.conf", "[General]\nLanguage=de\n");
  EXPECT_EQ(MachineSetting("Software\\Vortanix\\Settings", "Language"), "de");
  EXPECT_EQ(MachineSetting("Software\\Vortanix\\Settings", "Missing"), std::nullopt);
}

TEST(Platform, ShowHelpTopic) {
  TempHome home;
  MessageRecorder messages;
  std::vector<std::string> opened;
  bool opens = true;
  SetDocumentOpener([&](const std::string& what) {
    opened.push_back(what);
    return opens;
  });
  std::string help = home.Write("VortanixHelp.chm", "x");
  ShowHelpTopic(help, 2000);
  EXPECT_EQ(opened, std::vector<std::string>{help});
  EXPECT_TRUE(messages.shown.empty());

  std::string missing = home.Path("Missing.chm");
  ShowHelpTopic(missing, 1500);
  opens = false;
  ShowHelpTopic(help, 1500);
  EXPECT_EQ(messages.shown, (std::vector<std::string>{"Help File not found.\n\n" + missing,
                                                      "Help File not found.\n\n" + help}));
  SetDocumentOpener(nullptr);
}

TEST(Platform, SoundsGoToTheInstalledHandler) {
  WarningBeep();  // silent without a handler
  std::vector<std::pair<int, int>> beeps;
  SetBeepHandler([&](int hz, int ms) { beeps.emplace_back(hz, ms); });
  WarningBeep();
  PlayTone(440, 120);
  SetBeepHandler(nullptr);
  EXPECT_EQ(beeps, (std::vector<std::pair<int, int>>{{0, 0}, {440, 120}}));
}

TEST(Platform, BusyDelayWaits) {
  auto start = std::chrono::steady_clock::now();
  BusyDelay(30);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

TEST(Platform, TimeZoneBias) {
  const char* old = getenv("TZ");
  std::string saved = old ? old : "";
  setenv("TZ", "Europe/Berlin", 1);
  TTimeZoneBias berlin = TimeZoneBiasNow();
  setenv("TZ", "UTC", 1);
  TTimeZoneBias utc = TimeZoneBiasNow();
  old ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
  EXPECT_EQ(berlin.Bias, -60);
  EXPECT_EQ(berlin.DaylightBias, -60);
  EXPECT_EQ(utc.Bias, 0);
  EXPECT_EQ(utc.DaylightBias, 0);
  EXPECT_FALSE(utc.DaylightNow);
}
