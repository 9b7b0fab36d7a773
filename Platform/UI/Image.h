#pragma once

#include <QPixmap>
#include <QString>

namespace Image {

// Device pixels a point of the app's pictures, as the phone's @2x pictures have.
constexpr qreal kScale = 2.0;

// A picture of the app's resources by its file name ("back_n.png" is ":/Images/back_n.png"). The
// pictures are drawn at twice their size in points, as the phone's @2x pictures are, so they stay
// sharp on dense screens. A name with no such picture answers a null pixmap and a log line.
QPixmap imageNamed(const QString& name);

// Starts reading the picture of that name on a worker, so that the first imageNamed for it (on
// the main thread) only waits for what is left of the read, if anything. The start reads the
// full-screen launch picture this way while it makes the application object and its screens. Any
// thread, before the application object too; before the first imageNamed for that name, which
// would not look for it once the picture is in the cache.
void readAhead(const QString& name);

}  // namespace Image
