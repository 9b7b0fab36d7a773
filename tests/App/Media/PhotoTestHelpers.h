#pragma once

// Helpers the tests of the photo screens and loaders share.

#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/UI/ViewController.h"

#include <QColor>
#include <QImage>
#include <QSize>

// A presentation or dismissal, with a frame to spare.
constexpr qint64 kTransitionMs = qint64(ViewController::kTransitionDuration * 1000) + 20;

// A picture of one colour.
inline QImage plain(QSize size, QColor color = Qt::gray) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  return image;
}

// Lets every read and decode under way on the worker pool end and their answers reach the main thread.
inline void settle() {
  GlobalQueue::waitForIdle();
  MainQueue::drain();
}
