#pragma once

#include <QSslConfiguration>
#include <QString>
#include <QTemporaryDir>

#include <httplib.h>

#include <thread>

// An HTTPS server on 127.0.0.1 (cpp-httplib, on a thread of its own) with a certificate for
// 127.0.0.1 that the openssl tool makes for it alone: nobody trusts it until a ScopedTrust says so.
// Each connection carries one exchange, so stopping never waits for an idle one.
class SelfSignedHttpsServer {
 public:
  // Makes the certificate; start() reports when that failed.
  SelfSignedHttpsServer();
  // Stops serving and waits for the server's thread.
  ~SelfSignedHttpsServer();
  SelfSignedHttpsServer(const SelfSignedHttpsServer&) = delete;
  SelfSignedHttpsServer& operator=(const SelfSignedHttpsServer&) = delete;

  // Where handlers are added, before start().
  httplib::SSLServer& routes() { return *server_; }
  // Listens and serves; false, with the reason in error(), when it cannot.
  bool start();
  QString error() const { return error_; }

  int port() const { return port_; }
  // "https://127.0.0.1:<port>" + pathAndQuery
  QString url(const QString& pathAndQuery) const;

  // For its scope, the server's certificate is among the authorities every new request trusts, as
  // a real server's would be; the default configuration is put back as it was when it goes.
  class ScopedTrust {
   public:
    explicit ScopedTrust(const SelfSignedHttpsServer& server);
    ~ScopedTrust();
    ScopedTrust(const ScopedTrust&) = delete;
    ScopedTrust& operator=(const ScopedTrust&) = delete;

   private:
    QSslConfiguration previous_;
  };

 private:
  QTemporaryDir folder_;
  QString certificatePath_;
  QString error_;
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread serving_;
};
