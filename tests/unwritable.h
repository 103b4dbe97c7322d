#pragma once
// Takes the right to write some files or folders from the test's own thread for the life of the
// object, also when the tests run as root (as in CI), which file modes do not stop: the write bits
// go, and a root thread then acts as the user "nobody", to whom the test's folder and everything in
// it belong meanwhile, so that the modes hold for it. Only the calling thread changes user: the raw
// system call sets one thread's IDs, and root's saved user ID gives them back.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

class TUnwritable {
 public:
  // folder: the test's own folder, in which every path locked lies.
  TUnwritable(const std::filesystem::path& folder, std::vector<std::filesystem::path> locked)
      : folder_(folder), locked_(std::move(locked)), asNobody_(geteuid() == 0) {
    namespace fs = std::filesystem;
    for (const fs::path& path : locked_) {
      modes_.push_back(fs::status(path).permissions());
      fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
    }
    if (!asNobody_) return;
    // nobody must reach the folder and read what is in it.
    for (fs::path up = fs::absolute(folder_).parent_path(); up != up.parent_path(); up = up.parent_path())
      if ((fs::status(up).permissions() & fs::perms::others_exec) == fs::perms::none) {
        opened_.push_back(up);
        fs::permissions(up, fs::perms::others_exec, fs::perm_options::add);
      }
    Own(Nobody);
    if (syscall(SYS_setresgid, -1, Nobody, -1) != 0 || syscall(SYS_setresuid, -1, Nobody, -1) != 0)
      throw std::runtime_error("the test thread cannot act as the user nobody");
  }
  ~TUnwritable() {
    namespace fs = std::filesystem;
    if (asNobody_) {
      // The user first: only root may set the group back.
      if (syscall(SYS_setresuid, -1, 0, -1) != 0 || syscall(SYS_setresgid, -1, 0, -1) != 0) std::abort();
      Own(0);
      for (const fs::path& up : opened_) fs::permissions(up, fs::perms::others_exec, fs::perm_options::remove);
    }
    for (size_t i = 0; i < locked_.size(); ++i) fs::permissions(locked_[i], modes_[i]);
  }
  TUnwritable(const TUnwritable&) = delete;
  TUnwritable& operator=(const TUnwritable&) = delete;

 private:
  static constexpr uid_t Nobody = 65534;

  void Own(uid_t user) const {
    namespace fs = std::filesystem;
    std::error_code ignored;
    if (lchown(folder_.c_str(), user, user) != 0) throw std::runtime_error("cannot lend " + folder_.string());
    for (fs::recursive_directory_iterator it(folder_, ignored), end; it != end; it.increment(ignored))
      [[maybe_unused]] const int done = lchown(it->path().c_str(), user, user);
  }

  std::filesystem::path folder_;
  std::vector<std::filesystem::path> locked_;
  std::vector<std::filesystem::perms> modes_;
  std::vector<std::filesystem::path> opened_;
  bool asNobody_;
};
