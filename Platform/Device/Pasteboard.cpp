/*
 * Passes text and pictures between the app and Qt's clipboard, which is looked up again on each
 * call.
 */
#include "Platform/Device/Pasteboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
// Null while no application object exists; the readers then return an empty value and the writers
// do nothing.
QClipboard* systemClipboard() { return qGuiApp ? QGuiApplication::clipboard() : nullptr; }
}  // namespace

Pasteboard& Pasteboard::generalPasteboard() {
  static Pasteboard pasteboard;
  return pasteboard;
}

QString Pasteboard::string() const {
  QClipboard* clipboard = systemClipboard();
  return clipboard ? clipboard->text() : QString();
}

void Pasteboard::setString(const QString& text) {
  if (QClipboard* clipboard = systemClipboard()) clipboard->setText(text);
}

QImage Pasteboard::image() const {
  QClipboard* clipboard = systemClipboard();
  return clipboard ? clipboard->image() : QImage();
}

void Pasteboard::setImage(const QImage& image) {
  if (QClipboard* clipboard = systemClipboard()) clipboard->setImage(image);
}
