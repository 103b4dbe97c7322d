#pragma once
// The test HTTP server behind TLS: a certificate for 127.0.0.1 and 127.0.0.2 made when the server
// starts (one server may stand on either, as two hosts), and
// each TLS connection relayed to a LocalHttpServer with the routes. While it runs, the program's
// fetches trust that certificate (WebTestCaFile) and verify it as any other.
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>

#include "core/web_fetch.h"
#include "local_http_server.h"

class LocalHttpsServer {
 public:
  // The certificate the server shows: a good one, or one of the kinds a client must refuse.
  enum class Certificate { Valid, Expired, NotYetValid, OtherName };

  explicit LocalHttpsServer(std::map<std::string, LocalHttpServer::Reply> routes,
                            const std::string& loopback = "127.0.0.1", Certificate kind = Certificate::Valid)
      : plain_(std::move(routes)), loopback_(loopback) {
    MakeCertificate(kind);
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LocalHttpServer::LoopbackAddress(0, loopback_);
    socklen_t length = sizeof address;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(listener_, 8) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      throw std::runtime_error("test HTTPS server cannot listen on 127.0.0.1");
    port_ = ntohs(address.sin_port);
    previousCaFile_ = WebTestCaFile;
    WebTestCaFile = caFile_;
    thread_ = std::thread([this] { Run(); });
  }

  ~LocalHttpsServer() {
    stop_ = true;
    thread_.join();
    close(listener_);
    SSL_CTX_free(context_);
    if (WebTestCaFile == caFile_) WebTestCaFile = previousCaFile_;
    std::error_code ignored;
    std::filesystem::remove(caFile_, ignored);
  }

  LocalHttpsServer(const LocalHttpsServer&) = delete;
  LocalHttpsServer& operator=(const LocalHttpsServer&) = delete;

  std::string Host() const { return loopback_ + ":" + std::to_string(port_); }
  std::string Url(const std::string& path) const { return "https://" + Host() + path; }
  void Add(const std::string& path, LocalHttpServer::Reply reply) { plain_.Add(path, std::move(reply)); }
  // The request heads received so far, request line first.
  std::vector<std::string> Requests() { return plain_.Requests(); }
  int Port() const { return port_; }
  const std::string& CaFile() const { return caFile_; }

 private:
  bool Running() const { return !stop_; }

  // A key and a self-signed certificate naming 127.0.0.1, the certificate also in a file to trust.
  void MakeCertificate(Certificate kind) {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    const long day = 86400;
    X509_gmtime_adj(X509_getm_notBefore(cert), kind == Certificate::Expired ? -3 * day
                                               : kind == Certificate::NotYetValid ? day : -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), kind == Certificate::Expired ? -day
                                              : kind == Certificate::NotYetValid ? 3 * day : day);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
    const char* names = kind == Certificate::OtherName ? "DNS:elsewhere.example" : "IP:127.0.0.1,IP:127.0.0.2";
    for (auto [nid, value] : {std::pair{NID_subject_alt_name, names}, {NID_basic_constraints, "critical,CA:TRUE"}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &v3, nid, value);
      X509_add_ext(cert, extension, -1);
      X509_EXTENSION_free(extension);
    }
    X509_sign(cert, key, EVP_sha256());
    context_ = SSL_CTX_new(TLS_server_method());
    SSL_CTX_use_certificate(context_, cert);
    SSL_CTX_use_PrivateKey(context_, key);
    std::string pattern = (std::filesystem::temp_directory_path() / "vortanix-test-ca-XXXXXX").string();
    const int fd = mkstemp(pattern.data());
    FILE* file = fd >= 0 ? fdopen(fd, "w") : nullptr;
    // A server already running stays trusted beside this one.
    if (FILE* earlier = WebTestCaFile.empty() ? nullptr : fopen(WebTestCaFile.c_str(), "r")) {
      char buffer[4096];
      for (size_t n; file && (n = fread(buffer, 1, sizeof buffer, earlier)) > 0;) fwrite(buffer, 1, n, file);
      fclose(earlier);
    }
    if (!file || !PEM_write_X509(file, cert))
      throw std::runtime_error("test HTTPS server cannot write its certificate");
    fclose(file);
    caFile_ = pattern;
    X509_free(cert);
    EVP_PKEY_free(key);
  }

  void Run() {
    // SSL_write and SSL_shutdown write to a client that may have gone.
    LocalHttpServer::QuietBrokenPipes();
    while (Running()) {
      if (!LocalHttpServer::Readable(listener_)) continue;
      int client = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      Relay(client);
      close(client);
    }
  }

  // One TLS connection to the plain server and back, until either side closes.
  void Relay(int client) {
    SSL* tls = SSL_new(context_);
    SSL_set_fd(tls, client);
    int inner = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = LocalHttpServer::LoopbackAddress(plain_.Port());
    if (SSL_accept(tls) == 1 && connect(inner, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
      char buffer[16384];
      for (bool open = true; open && Running();) {
        pollfd both[2] = {{client, POLLIN, 0}, {inner, POLLIN, 0}};
        if (SSL_pending(tls) == 0 && poll(both, 2, 10) <= 0) continue;
        if (SSL_pending(tls) > 0 || both[0].revents) {
          const int n = SSL_read(tls, buffer, sizeof buffer);
          open = n > 0 && send(inner, buffer, size_t(n), MSG_NOSIGNAL) == n;
        }
        if (open && both[1].revents) {
          const ssize_t n = recv(inner, buffer, sizeof buffer, 0);
          open = n > 0 && SSL_write(tls, buffer, int(n)) == n;
        }
      }
      SSL_shutdown(tls);
    }
    ERR_clear_error();
    close(inner);
    SSL_free(tls);
  }

  LocalHttpServer plain_;
  SSL_CTX* context_ = nullptr;
  std::string loopback_;
  std::string caFile_, previousCaFile_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
