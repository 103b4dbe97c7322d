#pragma once
// A line whose name server never answers, as on Wi-Fi without a connection: for the life of the
// object the calling thread (and the threads it starts) reads /etc/resolv.conf, /etc/hosts and
// /etc/nsswitch.conf of the test's own, in a mount namespace of its own, and the one name server
// they name is a UDP socket on a loopback address that takes every question and answers none. The
// system's resolver then waits its whole time (a minute) for every name but localhost. Only root
// may mount: where the system refuses, Why() says so and the test skips with it.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

class TSilentNameServer {
 public:
  explicit TSilentNameServer(const std::filesystem::path& folder) : folder_(folder) {
    std::filesystem::create_directories(folder_);
    // A name server can only be named without its port: it listens on 53, of a loopback address
    // of its own, so that tests that run at once never share it.
    std::random_device dice;
    for (int tries = 0; tries < 20 && socket_ < 0; ++tries) {
      address_ = "127." + std::to_string(64 + dice() % 128) + "." + std::to_string(dice() % 256) + "." +
                 std::to_string(1 + dice() % 254);
      socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
      sockaddr_in where{};
      where.sin_family = AF_INET;
      where.sin_port = htons(53);
      inet_pton(AF_INET, address_.c_str(), &where.sin_addr);
      if (::bind(socket_, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
        ::close(socket_);
        socket_ = -1;
        if (errno != EADDRINUSE) break;
      }
    }
    if (socket_ < 0) {
      Refused("a name server's port (53) on a loopback address");
      return;
    }
    std::ofstream(folder_ / "resolv.conf") << "nameserver " << address_ << "\noptions timeout:30 attempts:2\n";
    std::ofstream(folder_ / "hosts") << "127.0.0.1 localhost\n";
    std::ofstream(folder_ / "nsswitch.conf") << "hosts: files dns\n";
    outside_ = ::open("/proc/thread-self/ns/mnt", O_RDONLY | O_CLOEXEC);
    if (outside_ < 0 || ::unshare(CLONE_NEWNS) != 0) {
      Refused("a mount namespace of its own");
      return;
    }
    inside_ = true;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
      Refused("private mounts");
      return;
    }
    for (const char* file : {"resolv.conf", "hosts", "nsswitch.conf"}) {
      const std::string target = std::string("/etc/") + file;
      if (::mount((folder_ / file).c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
        Refused("a file of its own at " + target);
        return;
      }
      bound_.push_back(target);
    }
  }
  ~TSilentNameServer() {
    for (const std::string& target : bound_) ::umount2(target.c_str(), MNT_DETACH);
    // A lookup still waiting on its own thread shares this one's folders, and the system then keeps
    // the thread where it is: in a namespace that, unmounted, holds the process's own files.
    if (inside_) {
      [[maybe_unused]] const int back = ::setns(outside_, CLONE_NEWNS);
    }
    if (outside_ >= 0) ::close(outside_);
    if (socket_ >= 0) ::close(socket_);
  }
  TSilentNameServer(const TSilentNameServer&) = delete;
  TSilentNameServer& operator=(const TSilentNameServer&) = delete;

  bool Ready() const { return why_.empty(); }
  const std::string& Why() const { return why_; }

 private:
  void Refused(const std::string& what) {
    if (why_.empty())
      why_ = "the system gives this test no " + what + " (" + std::strerror(errno) +
             "): the tests of a silent name server run as root";
  }

  std::filesystem::path folder_;
  std::string address_, why_;
  std::vector<std::string> bound_;
  int socket_ = -1, outside_ = -1;
  bool inside_ = false;
};
