// The cookie jar's file as the next start finds it. Every cookie read can outlive the process (an
// expiry after now, a domain), and the jar's own writing of them reads back as the same cookies, so
// a restart keeps what the jar held.

#include "FuzzSupport.h"

#include "CoreLib/HttpEngine/PersistentCookieJar.h"

namespace {

// A fixed clock, so that seeds with an expiry stay valid whatever day the corpus is replayed.
const QDateTime& now() {
  static const QDateTime time = QDateTime::fromSecsSinceEpoch(1797033600, Qt::UTC);  // 2026-12-12
  return time;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QList<QNetworkCookie> cookies = PersistentCookieJar::cookiesFromFileBytes(FuzzSupport::bytes(data, size), now());
  for (const QNetworkCookie& cookie : cookies) {
    FUZZ_CHECK(!cookie.isSessionCookie());
    FUZZ_CHECK(cookie.expirationDate() > now());
    FUZZ_CHECK(!cookie.domain().isEmpty());
  }
  // The file keeps whole seconds; a cookie read with a finer expiry (from a max-age) loses the rest.
  const auto wholeSeconds = [](const QDateTime& time) { return time.toSecsSinceEpoch(); };
  QList<QNetworkCookie> kept;
  for (const QNetworkCookie& cookie : cookies) {
    if (wholeSeconds(cookie.expirationDate()) > wholeSeconds(now())) kept << cookie;
  }
  const QByteArray written = PersistentCookieJar::fileBytesOfCookies(cookies, now());
  const QList<QNetworkCookie> readBack = PersistentCookieJar::cookiesFromFileBytes(written, now());
  FUZZ_CHECK(readBack.size() == kept.size());
  for (qsizetype i = 0; i < kept.size(); ++i) {
    FUZZ_CHECK(readBack[i].hasSameIdentifier(kept[i]));
    FUZZ_CHECK(readBack[i].value() == kept[i].value());
    FUZZ_CHECK(wholeSeconds(readBack[i].expirationDate()) == wholeSeconds(kept[i].expirationDate()));
  }
  // Written once, the file is a fixed point.
  FUZZ_CHECK(PersistentCookieJar::fileBytesOfCookies(readBack, now()) == written);
  return 0;
}
