#pragma once

#include <QNetworkCookieJar>
#include <QString>

class QNetworkAccessManager;

// The app's cookie store: every change is written to a file, so cookies with an expiry date survive
// a restart (session cookies live in memory only, expired ones are dropped). Main thread only.
class PersistentCookieJar : public QNetworkCookieJar {
 public:
  explicit PersistentCookieJar(QString filePath, QObject* parent = nullptr);

  // The process's jar, kept in "<Documents>/Cookies".
  static PersistentCookieJar& sharedInstance();

  // Makes `manager` use this jar without handing the jar's ownership to it.
  void installOn(QNetworkAccessManager& manager);

  // Forgets every cookie, in memory and on disk.
  void clearAll();

  QString filePath() const { return filePath_; }

  bool setCookiesFromUrl(const QList<QNetworkCookie>& cookieList, const QUrl& url) override;
  bool insertCookie(const QNetworkCookie& cookie) override;
  bool updateCookie(const QNetworkCookie& cookie) override;
  bool deleteCookie(const QNetworkCookie& cookie) override;

 private:
  void load();
  void save() const;
  // Writes the file after a change; answers `changed`.
  bool savedIf(bool changed) const;

  QString filePath_;
};
