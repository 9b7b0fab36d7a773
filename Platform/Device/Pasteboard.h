#pragma once

#include <QImage>
#include <QString>

// The system's clipboard, as the app copies to and reads from it. Without a GUI application (plain
// core tests) it holds nothing and takes nothing.
class Pasteboard {
 public:
  static Pasteboard& generalPasteboard();

  QString string() const;
  void setString(const QString& text);
  QImage image() const;
  void setImage(const QImage& image);

 private:
  Pasteboard() = default;
};
