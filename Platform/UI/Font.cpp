#include "Platform/UI/Font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>

namespace {
const QString kCjkFamily = QStringLiteral("WenQuanYi Micro Hei");
const QString kLatinFallbackFamily = QStringLiteral("DejaVu Sans");
}  // namespace

QStringList Font::defaultFamilies() { return {kCjkFamily, kLatinFallbackFamily}; }

QFont Font::system(int pixelSize, QFont::Weight weight) {
  QFont font;
  font.setFamilies(defaultFamilies());
  font.setPixelSize(qMax(1, pixelSize));
  font.setWeight(weight);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

bool Font::hasFamily(const QString& name) {
  if (name.trimmed().isEmpty()) return false;
  if (!QFontDatabase::families().contains(name, Qt::CaseInsensitive)) return false;
  // The database may list an alias that resolves to another face; only the face that really comes
  // out counts.
  QFont probe(name);
  probe.setPixelSize(kBodyPixelSize);
  return QFontInfo(probe).family().compare(name, Qt::CaseInsensitive) == 0;
}

QFont Font::named(const QString& name, int pixelSize) {
  if (!hasFamily(name)) return system(pixelSize);
  QFont font = system(pixelSize);
  // The named face first; the default families still serve the glyphs it lacks.
  font.setFamilies(QStringList{name} + defaultFamilies());
  return font;
}

void Font::installApplicationFont() { QApplication::setFont(system(kBodyPixelSize)); }
