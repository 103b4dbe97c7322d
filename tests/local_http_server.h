#pragma once
// A small HTTP server on 127.0.0.1 (or another loopback address, to stand for another host) for
// tests: fixed replies by path, one connection at a time in its own thread. It lives as long as the
// test that made it, however slow the machine, and stops when destroyed.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
 public:
  struct Reply {
    Reply(int status, std::string body, std::string headers = "", int delayMs = 0)
        : status(status), body(std::move(body)), headers(std::move(headers)), delayMs(delayMs) {}
    // An answer without a length that sends body again and again until the client gives up.
    static Reply Endless(std::string body) {
      Reply reply(200, std::move(body));
      reply.endless = true;
      return reply;
    }
    // An answer that sends its head and body, promises more and then sends nothing while the client waits.
    static Reply Halting(std::string body) {
      Reply reply(200, std::move(body));
      reply.halts = true;
      return reply;
    }
    // An answer that says its length and sends its body at about bytesPerSecond, as a slow line brings it.
    static Reply Throttled(std::string body, int bytesPerSecond) {
      Reply reply(200, std::move(body));
      reply.bytesPerSecond = bytesPerSecond;
      return reply;
    }
    // An answer whose body ends early: with a length promised (cut) or without one (it looks whole).
    static Reply Cut(std::string body, bool withLength) {
      Reply reply(200, std::move(body));
      reply.cut = withLength;
      reply.endless = !withLength;
      reply.sendsOnce = !withLength;
      return reply;
    }
    // An answer in chunks of chunkBytes, as a server that does not know its length ahead sends it.
    static Reply Chunked(std::string body, std::string headers = "", size_t chunkBytes = 1000) {
      Reply reply(200, std::move(body), std::move(headers));
      reply.chunkBytes = chunkBytes;
      return reply;
    }
    // No answer at all: the connection is closed once the request has come, as a proxy that is
    // shutting down does.
    static Reply Dropped() {
      Reply reply(0, "");
      reply.drops = true;
      return reply;
    }
    int status;
    std::string body;
    std::string headers;  // extra header lines, each ending in CR LF
    int delayMs;          // wait before answering
    bool endless = false;
    bool halts = false;
    bool cut = false;
    bool sendsOnce = false;  // with endless: no length, the body once, then the end
    int bytesPerSecond = 0;
    size_t chunkBytes = 0;
    bool drops = false;
  };

  explicit LocalHttpServer(std::map<std::string, Reply> routes, const std::string& loopback = "127.0.0.1")
      : routes_(std::move(routes)), loopback_(loopback) {
    // A proxy from the environment must never see the test's requests.
    setenv("no_proxy", "*", 1);
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(0, loopback_);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
      if (listener_ >= 0) close(listener_);
      throw std::runtime_error("test HTTP server cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { Run(); });
  }

  ~LocalHttpServer() {
    stop_ = true;
    thread_.join();
  }

  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  std::string Url(const std::string& path) const { return "http://" + loopback_ + ":" + std::to_string(port_) + path; }
  int Port() const { return port_; }

  // A route more, for a reply that names the server's own address.
  void Add(const std::string& path, Reply reply) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_.insert_or_assign(path, std::move(reply));
  }

  // The request heads received so far, request line first.
  std::vector<std::string> Requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }

  // A port on 127.0.0.1 where nothing listens, so a connection there is refused.
  static int ClosedPort() {
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LoopbackAddress(0);
    socklen_t length = sizeof address;
    bind(s, reinterpret_cast<sockaddr*>(&address), length);
    getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    close(s);
    return ntohs(address.sin_port);
  }

  // Only ever an address of 127.0.0.0/8: nothing a test starts listens beyond this machine.
  static sockaddr_in LoopbackAddress(int port, const std::string& loopback = "127.0.0.1") {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, loopback.c_str(), &address.sin_addr) != 1 || (ntohl(address.sin_addr.s_addr) >> 24) != 127)
      throw std::runtime_error("test servers listen on 127.0.0.0/8 only: " + loopback);
    return address;
  }

  // For a server's thread: a write to a client that has gone fails there instead of raising
  // SIGPIPE, which would end the whole test binary.
  static void QuietBrokenPipes() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
  }

  // Waits up to a short step for fd to become readable, so that a stop is seen quickly.
  static bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, 10) > 0;
  }

 private:
  bool Running() const { return !stop_; }

  void Run() {
    QuietBrokenPipes();
    while (Running()) {
      if (!Readable(listener_)) continue;
      int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      Serve(client);
      close(client);
    }
    close(listener_);
  }

  void Serve(int client) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos && Running()) {
      if (!Readable(client)) continue;
      ssize_t n = recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      head.append(buffer, static_cast<size_t>(n));
    }
    size_t pathStart = head.find(' ') + 1;
    std::string path = head.substr(pathStart, head.find(' ', pathStart) - pathStart);
    Reply reply(404, "no such page");
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(head);
      if (auto route = routes_.find(path); route != routes_.end()) reply = route->second;
    }
    auto answerAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
    while (std::chrono::steady_clock::now() < answerAt) {
      // A client that gave up closes its end: stop waiting so the next one is served.
      if (!Running() || (Readable(client) && recv(client, buffer, sizeof buffer, MSG_PEEK) <= 0)) return;
    }
    if (reply.drops) return;
    const std::string length =
        reply.endless || reply.chunkBytes > 0 ? ""
                      : "\r\nContent-Length: " + std::to_string(reply.body.size() + (reply.halts || reply.cut ? 1000 : 0));
    const std::string answerHead = "HTTP/1.1 " + std::to_string(reply.status) + " " + Reason(reply.status) + length +
                             "\r\nConnection: close\r\n" + reply.headers + "\r\n";
    if (reply.bytesPerSecond > 0) {
      // Twenty slices a second, until the client has it all or gives up.
      if (!SendAll(client, answerHead)) return;
      const size_t slice = std::max<size_t>(1, size_t(reply.bytesPerSecond) / 20);
      for (size_t sent = 0; sent < reply.body.size() && Running(); sent += slice) {
        if (!SendAll(client, reply.body.substr(sent, slice))) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
      return;
    }
    if (reply.chunkBytes > 0) {
      std::string chunks;
      for (size_t at = 0; at < reply.body.size(); at += reply.chunkBytes) {
        const std::string chunk = reply.body.substr(at, reply.chunkBytes);
        char size[20];
        std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        chunks += size + chunk + "\r\n";
      }
      SendAll(client, answerHead.substr(0, answerHead.size() - 2) + "Transfer-Encoding: chunked\r\n\r\n" + chunks +
                          "0\r\n\r\n");
      return;
    }
    if (!SendAll(client, answerHead + reply.body)) return;
    while (reply.endless && !reply.sendsOnce && Running() && SendAll(client, reply.body)) {
    }
    while (reply.halts && Running() && !(Readable(client) && recv(client, buffer, sizeof buffer, MSG_PEEK) <= 0)) {
    }
  }

  // False once the client has gone.
  bool SendAll(int client, const std::string& data) {
    for (size_t sent = 0; sent < data.size();) {
      pollfd p{client, POLLOUT, 0};
      if (poll(&p, 1, 10) <= 0) {
        if (!Running()) return false;
        continue;
      }
      ssize_t n = send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<size_t>(n);
    }
    return true;
  }

  static const char* Reason(int status) {
    switch (status) {
      case 200: return "OK";
      case 301: return "Moved Permanently";
      case 302: return "Found";
      case 204: return "No Content";
      case 304: return "Not Modified";
      case 404: return "Not Found";
      default: return "Status";
    }
  }

  std::map<std::string, Reply> routes_;
  std::string loopback_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};
