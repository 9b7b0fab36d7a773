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

// One cookie per line in its full "Set-Cookie" form. A damaged line is skipped, not fatal.
void PersistentCookieJar::load() {
  QFile file(filePath_);
  if (!file.open(QIODevice::ReadOnly)) return;
  QList<QNetworkCookie> cookies;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  while (!file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    if (line.isEmpty()) continue;
    for (const QNetworkCookie& cookie : QNetworkCookie::parseCookies(line)) {
      if (!cookie.isSessionCookie() && cookie.expirationDate() > now && !cookie.domain().isEmpty()) cookies << cookie;
    }
  }
  setAllCookies(cookies);
}

void PersistentCookieJar::save() const {
  QByteArray content;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (const QNetworkCookie& cookie : allCookies()) {
    if (cookie.isSessionCookie() || cookie.expirationDate() <= now) continue;
    content += cookie.toRawForm(QNetworkCookie::Full) + '\n';
  }
  QDir().mkpath(QFileInfo(filePath_).absolutePath());
  QSaveFile file(filePath_);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
    Log::line(QStringLiteral("PersistentCookieJar: cannot write %1").arg(filePath_));
  }
}
