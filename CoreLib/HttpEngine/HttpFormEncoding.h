#pragma once

#include <QByteArray>
#include <QVariantMap>

// The form encoding of requests: "name=value" pairs joined by "&", in key order, each name and
// value percent-encoded except for the unreserved characters, so "+", "&", "=" and non-ASCII text
// arrive as they were sent. GET puts it in the query string, POST and PUT in the body.
namespace HttpFormEncoding {

// A parameter as text: strings as they are, numbers as decimal digits, booleans as "1" or "0".
QString formText(const QVariant& value);

QByteArray formEncoded(const QVariantMap& params);

}  // namespace HttpFormEncoding
