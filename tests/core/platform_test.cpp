#include "core/platform.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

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

// What a link asks to open and what the opener is handed: a web page as the web library reads it,
// whose host is the one a host test compared, or nothing; never a local file.
TEST(Platform, AWebAddressOpensAsTheWebLibraryReadsIt) {
  std::vector<std::string> opened;
  SetDocumentOpener([&](const std::string& what) {
    opened.push_back(what);
    return true;
  });
  const struct {
    std::string address, opens;  // empty: nothing opens
  } cases[] = {
      {"https://example.org/board?id=1#top", "https://example.org/board?id=1#top"},
      {"HTTP://Example.org:8080/x", "http://Example.org:8080/x"},
      // one slash or three: a browser reaches the host all the same, so it is handed written plainly
      {"https:/example.org/x", "https://example.org/x"},
      {"https:///example.org/x", "https://example.org/x"},
      {"https://0x7f.1/x", "https://127.0.0.1/x"},
      {"mailto:x@y.z", "mailto:x@y.z"},
      {"MAILTO:x@y.z", "mailto:x@y.z"},
      {"http:example.org/x", ""},
      {"https://example.org\\@evil.example/x", ""},
      {"https://user:secret@example.org/x", ""},
      {"https://example.org/a b", ""},
      {"mailto:x@y.z\n-x", ""},
      {"file:///etc/passwd", ""},
      {"javascript:alert(1)", ""},
      {"smb://host/share", ""},
      {"run.desktop", ""},
      {"--help", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    opened.clear();
    EXPECT_EQ(OpenWebAddress(c.address), !c.opens.empty());
    EXPECT_EQ(opened, c.opens.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.opens});
  }
  // A document is named whole from the root, so that it is read neither as an option nor as an address.
  TempHome home;
  opened.clear();
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_TRUE(OpenDocument("https:/x.pdf"));
  EXPECT_TRUE(OpenDocument("-x.pdf"));
  EXPECT_EQ(opened, (std::vector<std::string>{cwd + "/https:/x.pdf", cwd + "/-x.pdf"}));
  SetDocumentOpener(nullptr);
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
