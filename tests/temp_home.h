#pragma once
// A fresh temporary folder that stands in for the user's home and the machine-wide settings
// for the life of a test, so that nothing touches the real ones.
#include <QSettings>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

class TempHome {
 public:
  TempHome() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vortanix-test-XXXXXX").string();
    root_ = mkdtemp(pattern.data()) ? pattern : throw std::runtime_error("mkdtemp failed");
    SetEnv("HOME", root_);
    SetEnv("XDG_CONFIG_HOME", root_ + "/.config");
    SetEnv("XDG_DATA_HOME", root_ + "/.local/share");
    SetEnv("XDG_CACHE_HOME", root_ + "/.cache");
    // The user's private runtime folder (local sockets), as the desktop session makes it.
    std::filesystem::create_directory(root_ + "/runtime");
    std::filesystem::permissions(root_ + "/runtime", std::filesystem::perms::owner_all);
    SetEnv("XDG_RUNTIME_DIR", root_ + "/runtime");
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, QString::fromStdString(SystemSettings()));
  }
  ~TempHome() {
    for (auto& [name, value] : saved_)
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  // A path inside the folder.
  std::string Path(const std::string& name = "") const { return name.empty() ? root_ : root_ + "/" + name; }
  // The folder that stands in for the machine-wide settings.
  std::string SystemSettings() const { return root_ + "/etc-xdg"; }
  // Writes a file inside the folder (folders created) and returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::string path = Path(name);
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

 private:
  void SetEnv(const std::string& name, const std::string& value) {
    if (!saved_.count(name)) {
      const char* old = getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    setenv(name.c_str(), value.c_str(), 1);
  }
  std::string root_;
  std::map<std::string, std::optional<std::string>> saved_;
};
