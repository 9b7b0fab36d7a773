/*
 * Builds the page as one string, with names escaped for HTML and file names for URLs, and saves it
 * in one go.
 */
#include "JourneyIndexPage.h"

#include <QDir>
#include <QSaveFile>
#include <QUrl>

namespace JourneyIndexPage {

QString html(const QString& title, const QList<Entry>& entries) {
  QString page = QStringLiteral(
                     "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title>\n"
                     "<style>body{font-family:sans-serif} figure{display:inline-block;margin:8px;vertical-align:top}"
                     " img{width:320px;border:1px solid #ccc}</style></head>\n<body>\n<h1>%1</h1>\n")
                     .arg(title.toHtmlEscaped());
  for (int i = 0; i < entries.size(); ++i) {
    const Entry& entry = entries.at(i);
    // "a b#1.png" becomes "a%20b%231.png"; unencoded, the browser would cut the name at the "#".
    const QString src = QString::fromUtf8(QUrl::toPercentEncoding(entry.imageFile, "-._~"));
    // The last three texts go in with one call, so a "%3" inside a step's name is not taken for a
    // place to fill.
    page += QStringLiteral("<figure><figcaption>%1. %2 (%3)</figcaption><img src=\"%4\" alt=\"%2\"></figure>\n")
                .arg(i + 1)
                .arg(entry.name.toHtmlEscaped(), entry.outcome.toHtmlEscaped(), src.toHtmlEscaped());
  }
  page += QStringLiteral("</body></html>\n");
  return page;
}

bool write(const QString& folder, const QString& title, const QList<Entry>& entries) {
  if (!QDir().mkpath(folder)) return false;
  QSaveFile file(QDir(folder).filePath(QStringLiteral("index.html")));
  if (!file.open(QIODevice::WriteOnly)) return false;
  file.write(html(title, entries).toUtf8());
  // Reports a failed write as well, and then leaves an earlier index.html as it was.
  return file.commit();
}

}  // namespace JourneyIndexPage
