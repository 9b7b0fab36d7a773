/*
 * Keeps Qt's cookie jar and a file in step. The four overridden changes pass through savedAfter(),
 * which counts how deep they nest and has save() rewrite the whole file as the outermost one ends.
 * load(), run once by the constructor, and clearAll() set the cookies with setAllCookies()
 * instead, outside that count, so neither writes the file.
 */
#include "CoreLib/HttpEngine/PersistentCookieJar.h"

#include "CoreLib/Services/Storage/LocalCacheDataPathConstant.h"
#include "Platform/Runtime/Log.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QSaveFile>

PersistentCookieJar::PersistentCookieJar(QString filePath, QObject* parent)
    : QNetworkCookieJar(parent), filePath_(std::move(filePath)) {
  load();
}

PersistentCookieJar& PersistentCookieJar::sharedInstance() {
  static PersistentCookieJar* jar = new PersistentCookieJar(defaultFilePath());
  return *jar;
}

QString PersistentCookieJar::defaultFilePath() { return LocalCacheDataPathConstant::documentsPath() + "/Cookies"; }

void PersistentCookieJar::installOn(QNetworkAccessManager& manager) {
  // setCookieJar() makes the manager the jar's parent, and a parent deletes its children; the
  // shared jar's own parent is null.
  QObject* keptParent = parent();
  manager.setCookieJar(this);
  setParent(keptParent);  // the manager adopted the jar; the jar outlives any one manager
}

void PersistentCookieJar::clearAll() {
  setAllCookies({});
  QFile::remove(filePath_);
}

bool PersistentCookieJar::setCookiesFromUrl(const QList<QNetworkCookie>& cookieList, const QUrl& url) {
  return savedAfter([&] { return QNetworkCookieJar::setCookiesFromUrl(cookieList, url); });
}

bool PersistentCookieJar::insertCookie(const QNetworkCookie& cookie) {
  return savedAfter([&] { return QNetworkCookieJar::insertCookie(cookie); });
}

bool PersistentCookieJar::updateCookie(const QNetworkCookie& cookie) {
  return savedAfter([&] { return QNetworkCookieJar::updateCookie(cookie); });
}

bool PersistentCookieJar::deleteCookie(const QNetworkCookie& cookie) {
  return savedAfter([&] { return QNetworkCookieJar::deleteCookie(cookie); });
}

// Replacing one cookie through setCookiesFromUrl() goes to depth 2 for the insert and 3 for the
// delete; only the return to 0 saves. changedInside_ carries an inner change outwards, so the file
// is written even when the outermost call itself answers false.
template <class Change>
bool PersistentCookieJar::savedAfter(Change&& change) {
  ++changeDepth_;
  const bool changed = change();
  changedInside_ = changedInside_ || changed;
  if (--changeDepth_ == 0 && changedInside_) {
    changedInside_ = false;
    save();
  }
  return changed;
}

QList<QNetworkCookie> PersistentCookieJar::cookiesFromFileBytes(const QByteArray& bytes, const QDateTime& now) {
  QList<QNetworkCookie> cookies;
  for (const QByteArray& rawLine : bytes.split('\n')) {
    const QByteArray line = rawLine.trimmed();
    if (line.isEmpty()) continue;
    for (const QNetworkCookie& cookie : QNetworkCookie::parseCookies(line)) {
      if (!cookie.isSessionCookie() && cookie.expirationDate() > now && !cookie.domain().isEmpty()) cookies << cookie;
    }
  }
  return cookies;
}

QByteArray PersistentCookieJar::fileBytesOfCookies(const QList<QNetworkCookie>& cookies, const QDateTime& now) {
  QByteArray content;
  // With `now` at 12:00:05.700, an expiry at 12:00:05.900 is cut to 12:00:05 and left out.
  for (const QNetworkCookie& cookie : cookies) {
    // The file keeps whole seconds: a cookie whose expiry falls within this second would read back expired.
    if (cookie.isSessionCookie() || QDateTime::fromSecsSinceEpoch(cookie.expirationDate().toSecsSinceEpoch()) <= now) continue;
    content += cookie.toRawForm(QNetworkCookie::Full) + '\n';
  }
  return content;
}

void PersistentCookieJar::load() {
  QFile file(filePath_);
  // With no file yet, as on a first run, the jar starts empty.
  if (!file.open(QIODevice::ReadOnly)) return;
  setAllCookies(cookiesFromFileBytes(file.readAll(), QDateTime::currentDateTimeUtc()));
}

void PersistentCookieJar::save() const {
  const QByteArray content = fileBytesOfCookies(allCookies(), QDateTime::currentDateTimeUtc());
  QDir().mkpath(QFileInfo(filePath_).absolutePath());
  // QSaveFile replaces the old file only on commit(), so a failed write leaves the earlier cookies
  // on disk; the jar in memory goes on as it is.
  QSaveFile file(filePath_);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
    Log::line(QStringLiteral("PersistentCookieJar: cannot write %1").arg(filePath_));
  }
}
