#pragma once

#include <QJsonValue>
#include <QString>

// Addresses on the sample site (pictures, voice clips, uploads, share pages) are kept in the data
// without a host: "{site}/files/pictures/p1.jpg". Each answer gives them from the base address the
// server really listens on, so a server on any port hands out addresses that reach it.
namespace SampleSiteAddress {

// "{site}"
QString site();
// "{site}/" + path
QString onSite(const QString& path);
// The value with every text that begins with "{site}" (a whole address) rewritten onto baseUrl;
// other texts, even ones holding "{site}" further in, stay as they are.
QJsonValue resolved(const QJsonValue& value, const QString& baseUrl);

}  // namespace SampleSiteAddress
