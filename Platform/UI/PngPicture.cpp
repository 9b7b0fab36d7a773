#include "Platform/UI/PngPicture.h"

#include <QSysInfo>

#include <png.h>

#include <vector>

namespace {

// The byte order of a QRgb in memory: 0xAARRGGBB as a 32-bit word.
constexpr png_uint_32 kQRgbBytes =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// Reads the pixels into `image` (rows as far apart as the image's lines: in samples, one byte
// each here). libpng frees what it allocated once the read is over, whether it succeeded or not.
QImage finish(png_image& png, QImage image, void* colormap) {
  const png_int_32 rowStride = png_int_32(image.bytesPerLine());
  if (image.isNull() || !png_image_finish_read(&png, nullptr, image.bits(), rowStride, colormap)) {
    png_image_free(&png);
    return {};
  }
  return image;
}

}  // namespace

QImage PngPicture::decode(QByteArrayView bytes) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (bytes.isEmpty() || !png_image_begin_read_from_memory(&png, bytes.data(), size_t(bytes.size()))) {
    png_image_free(&png);
    return {};
  }
  // A file that says nothing of its colour space is taken as sRGB also at 16 bits a sample (as
  // Qt's reader takes it), not as linear light, which would lighten its colours.
  png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
  const int width = int(png.width), height = int(png.height);
  if (png.format & PNG_FORMAT_FLAG_COLORMAP) {
    png.format = kQRgbBytes | PNG_FORMAT_FLAG_COLORMAP;
    std::vector<QRgb> colormap(PNG_IMAGE_MAXIMUM_COLORMAP_COMPONENTS(png.format) / 4);
    QImage image = finish(png, QImage(width, height, QImage::Format_Indexed8), colormap.data());
    if (image.isNull()) return image;
    colormap.resize(png.colormap_entries);
    image.setColorTable(QList<QRgb>(colormap.begin(), colormap.end()));
    return image;
  }
  const bool opaque = !(png.format & PNG_FORMAT_FLAG_ALPHA);
  png.format = kQRgbBytes;
  return finish(png, QImage(width, height, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32), nullptr);
}
