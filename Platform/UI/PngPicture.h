#pragma once

#include <QByteArrayView>
#include <QImage>

// The app's pictures decoded by libpng itself, not through Qt's image reader: the reader looks up
// the system's image plugins (a scan of their folder) and asks for the application's library
// paths, so it may not run on a worker while the application object is being made. This decoder
// uses no state of the application object: the start decodes its largest picture on a worker
// from the first moment.
namespace PngPicture {

// A palette picture is decoded into an indexed image (one byte a pixel, its colours in the colour
// table), any other into ARGB32, or RGB32 when it has no transparency. Pixels are as the file
// stores them, at 8 bits a sample (a 16-bit file keeps the high byte, rounded). Bytes that are no
// PNG, or a damaged one, give a null image.
QImage decode(QByteArrayView bytes);

}  // namespace PngPicture
