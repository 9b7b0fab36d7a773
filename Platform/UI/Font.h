#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// The app's fonts. Sizes are pixel sizes, so a 15 here is 15 points of the phone, not Qt's
// typographic points. The default face is WenQuanYi Micro Hei: it carries the CJK glyphs and a
// Latin face of its own; DejaVu Sans fills in the few signs it lacks.
class Font {
 public:
  // The body text size of the app.
  static constexpr int kBodyPixelSize = 15;

  // The families of the default face, in the order glyphs are looked up.
  static QStringList defaultFamilies();

  // The default face at `pixelSize` with `weight`.
  static QFont system(int pixelSize = kBodyPixelSize, QFont::Weight weight = QFont::Normal);

  // The family `name` at `pixelSize` when the system provides that family; any other name (a
  // misspelt or missing face) gives the default face at that size instead of Qt's guess.
  static QFont named(const QString& name, int pixelSize);

  // Whether the system provides a family of that name (letter case aside), as the font database
  // and the font actually matched both say.
  static bool hasFamily(const QString& name);

  // Makes the default face at body size the application's font, so every widget made afterwards
  // starts with it. Start-up calls it once the QApplication exists.
  static void installApplicationFont();
};
