#pragma once
// A small disk of the test's own at a folder for the life of the object: a tmpfs of a given size,
// mounted in a mount namespace of the calling thread alone, so that nothing outside the test sees
// it, and made read-only on demand (a locked card, a CD, a share mounted read-only). Only root may
// mount: where the system refuses, Why() says so and the test skips with it. The thread goes back
// to the process's own namespace where the system lets it, and to its working folder, when the
// object goes.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

class TMountedDisk {
 public:
  TMountedDisk(const std::filesystem::path& folder, size_t bytes) : folder_(folder) {
    std::filesystem::create_directories(folder_);
    std::error_code error;
    cwd_ = std::filesystem::current_path(error);
    outside_ = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
    if (outside_ < 0 || ::unshare(CLONE_NEWNS) != 0) {
      Refused("a mount namespace of its own");
      return;
    }
    inside_ = true;
    const std::string size = "size=" + std::to_string(bytes) + ",mode=0777";
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      Refused("private mounts");
    else if (::mount("tmpfs", folder_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) != 0)
      Refused("a tmpfs at " + folder_.string());
    else
      mounted_ = true;
  }
  ~TMountedDisk() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
    // A thread started meanwhile shares this one's folders, and the system then keeps it where it
    // is: in a namespace that, unmounted, holds the process's own mounts.
    if (inside_) {
      [[maybe_unused]] const int back = ::setns(outside_, CLONE_NEWNS);
    }
    if (outside_ >= 0) ::close(outside_);
    std::error_code ignored;
    if (!cwd_.empty()) std::filesystem::current_path(cwd_, ignored);
  }
  TMountedDisk(const TMountedDisk&) = delete;
  TMountedDisk& operator=(const TMountedDisk&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Why() const { return why_; }
  // From now on the disk takes no writes; what it holds stays readable.
  void MakeReadOnly() {
    if (::mount(nullptr, folder_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0)
      throw std::runtime_error("cannot make " + folder_.string() + " read-only: " + std::strerror(errno));
  }

 private:
  void Refused(const std::string& what) {
    why_ = "the system gives this test no " + what + " (" + std::strerror(errno) +
           "): the tests of small and read-only disks run as root";
  }

  std::filesystem::path folder_, cwd_;
  int outside_ = -1;
  bool inside_ = false, mounted_ = false;
  std::string why_;
};
