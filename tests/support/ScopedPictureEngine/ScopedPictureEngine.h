#pragma once

#include <QNetworkAccessManager>
#include <QPointer>
#include <QString>
#include <QTemporaryDir>

// While it lives, remote pictures (avatars, a post's pictures) load through an engine of its own with
// a fresh disk cache, as through the one start-up makes; the engine it found is put back at its end.
class ScopedPictureEngine {
 public:
  ScopedPictureEngine();
  ~ScopedPictureEngine();
  ScopedPictureEngine(const ScopedPictureEngine&) = delete;
  ScopedPictureEngine& operator=(const ScopedPictureEngine&) = delete;

 private:
  const QPointer<QNetworkAccessManager> previousEngine_;
  const QString previousFolder_;
  QNetworkAccessManager engine_;
  QTemporaryDir folder_;
};
