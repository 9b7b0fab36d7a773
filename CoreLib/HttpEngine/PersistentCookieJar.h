#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QString>

class QNetworkAccessManager;

// The app's cookie store: every change is written to a file, so cookies with an expiry date survive
// a restart (session cookies live in memory only, expired ones are dropped). Main thread only.
//
// Qt's jar calls its own virtuals from inside each other (setCookiesFromUrl inserts each cookie,
// insertCookie and updateCookie delete the old cookie first), so the file is written once per public
// call, when the outermost call ends: a file written half-way would lack the cookie being replaced.
class PersistentCookieJar : public QNetworkCookieJar {
 public:
  explicit PersistentCookieJar(QString filePath, QObject* parent = nullptr);

  // The process's jar, kept in defaultFilePath(): "<Documents>/Cookies".
  static PersistentCookieJar& sharedInstance();
  static QString defaultFilePath();

  // Makes `manager` use this jar without handing the jar's ownership to it.
  void installOn(QNetworkAccessManager& manager);

  // Forgets every cookie, in memory and on disk.
  void clearAll();

  QString filePath() const { return filePath_; }

  // The jar's file format, one cookie per line in its full "Set-Cookie" form. Reading keeps only the
  // cookies that can outlive the process: an expiry after `now` and a domain; a damaged line is
  // skipped. Writing leaves out session and expired cookies, so what is written reads back whole.
  static QList<QNetworkCookie> cookiesFromFileBytes(const QByteArray& bytes, const QDateTime& now);
  static QByteArray fileBytesOfCookies(const QList<QNetworkCookie>& cookies, const QDateTime& now);

  bool setCookiesFromUrl(const QList<QNetworkCookie>& cookieList, const QUrl& url) override;
  bool insertCookie(const QNetworkCookie& cookie) override;
  bool updateCookie(const QNetworkCookie& cookie) override;
  bool deleteCookie(const QNetworkCookie& cookie) override;

 private:
  void load();
  void save() const;
  // Runs one of Qt's changes; the outermost one writes the file when it or any nested one changed
  // the jar. Answers what the change answered.
  template <class Change>
  bool savedAfter(Change&& change);

  QString filePath_;
  int changeDepth_ = 0;
  bool changedInside_ = false;
};
