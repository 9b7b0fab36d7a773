#pragma once

#include <QString>
#include <QtGlobal>

// Where the posts of each kind live on the server. Kinds without a path (5, above 6, negative)
// answer an empty path, which the engine refuses before sending.
namespace PostsPaths {
QString listPath(qint64 postsType);
QString detailPath(qint64 postsType);
}  // namespace PostsPaths
