#include "CoreLib/Utils/PopoverTag.h"

#include <QObject>
#include <QVariant>

namespace {
// A dynamic property: it lives and dies with the object, as the platform's associated value did.
constexpr const char* kTagProperty = "_popoverTag";
}  // namespace

qint64 Tag::tag(const QObject* popover) {
  if (!popover) return 0;
  return popover->property(kTagProperty).toLongLong();
}

void Tag::setTag(QObject* popover, qint64 tag) {
  if (!popover) return;
  popover->setProperty(kTagProperty, tag);
}
