#pragma once

#include <QtGlobal>

class QObject;

// An integer tag carried by a popover controller (any QObject), kept with the object itself; 0
// until set. A null object has no tag and takes none.
namespace Tag {

qint64 tag(const QObject* popover);
void setTag(QObject* popover, qint64 tag);

}  // namespace Tag
