#pragma once

#include <QString>
#include <QVariantMap>

// A named event with an optional sender (compared by address only) and extra values.
struct Notification {
  QString name;
  const void* object = nullptr;
  QVariantMap userInfo;
};
