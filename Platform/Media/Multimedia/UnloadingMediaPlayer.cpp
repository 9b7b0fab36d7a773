#include "Platform/Media/Multimedia/UnloadingMediaPlayer.h"

#include <QUrl>

UnloadingMediaPlayer::~UnloadingMediaPlayer() {
  // Stops the pipeline (to its null state) and removes and disposes of the source and decoder.
  setSource(QUrl());
}
