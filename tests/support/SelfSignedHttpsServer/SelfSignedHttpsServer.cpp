/*
 * Runs an HTTPS server inside the test process behind a certificate made on the spot. The
 * constructor has the openssl tool write key and certificate into a temporary folder and loads
 * them. start() binds a port and serves from a second thread, and the destructor stops and joins
 * that thread. A failure along the way is kept in error_, which start() turns into false. A
 * ScopedTrust swaps Qt's default TLS configuration for one that accepts the certificate.
 */
#include "support/SelfSignedHttpsServer/SelfSignedHttpsServer.h"

#include "support/TestEnvironment.h"

#include <QProcess>
#include <QSslCertificate>

#include <chrono>

SelfSignedHttpsServer::SelfSignedHttpsServer() {
  certificatePath_ = folder_.filePath("cert.pem");
  const QString key = folder_.filePath("key.pem");
  QProcess openssl;
  openssl.start("openssl", {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                            key, "-out", certificatePath_, "-days", "1", "-subj", "/CN=127.0.0.1", "-addext",
                            "subjectAltName=IP:127.0.0.1"});
  if (!openssl.waitForFinished(TestEnvironment::kHungAfterMs) || openssl.exitCode() != 0) {
    error_ = QStringLiteral("openssl made no certificate: ") + QString::fromLocal8Bit(openssl.readAllStandardError());
  }
  server_ = std::make_unique<httplib::SSLServer>(certificatePath_.toUtf8().constData(), key.toUtf8().constData());
  server_->set_keep_alive_max_count(1);
}

SelfSignedHttpsServer::~SelfSignedHttpsServer() {
  // Without a thread start() got no further than binding, so there is nothing to stop or join.
  if (!serving_.joinable()) return;
  server_->stop();
  serving_.join();
}

bool SelfSignedHttpsServer::start() {
  if (!error_.isEmpty()) return false;
  if (!server_->is_valid()) {
    error_ = QStringLiteral("the server does not take its certificate");
    return false;
  }
  // Binding happens here and not on the thread, so port_ is already known for url() when start()
  // returns true.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    error_ = QStringLiteral("no port of 127.0.0.1 to listen on");
    return false;
  }
  serving_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() reaches only a server whose accept loop has begun. A loop that ended at once (or never
  // began) is reported rather than waited for until the test's time limit.
  const auto hungAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestEnvironment::kHungAfterMs);
  while (!server_->is_running()) {
    if (std::chrono::steady_clock::now() > hungAt) {
      error_ = QStringLiteral("the server never listened");
      return false;
    }
    std::this_thread::yield();
  }
  return true;
}

QString SelfSignedHttpsServer::url(const QString& pathAndQuery) const {
  return QStringLiteral("https://127.0.0.1:%1%2").arg(port_).arg(pathAndQuery);
}

// Each scope restores the configuration it found, so nested scopes must end in reverse order of
// their making.
SelfSignedHttpsServer::ScopedTrust::ScopedTrust(const SelfSignedHttpsServer& server)
    : previous_(QSslConfiguration::defaultConfiguration()) {
  QSslConfiguration trusting = previous_;
  trusting.addCaCertificates(QSslCertificate::fromPath(server.certificatePath_));
  QSslConfiguration::setDefaultConfiguration(trusting);
}

SelfSignedHttpsServer::ScopedTrust::~ScopedTrust() { QSslConfiguration::setDefaultConfiguration(previous_); }
