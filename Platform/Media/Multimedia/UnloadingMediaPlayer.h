#pragma once

#include <QMediaPlayer>

// A QMediaPlayer that lets go of its media before it is destroyed, so that every player of the
// Multimedia back end can be deleted safely whatever it was doing.
//
// Qt 6.4's gstreamer player hears its decoder's "pad-removed" signal through a plain pointer to
// itself that it never disconnects, and the last reference to its pipeline belongs to its video
// output, a child object destroyed after the player's own members. Deleted with media loaded, the
// player therefore disposes of the decoder only then; the decoder removes its pads as it goes
// (decodebin, which plays a stream such as a qrc: greeting, always has a sink pad), and the handler
// runs on the half-destroyed player and reads freed memory: a crash whenever that memory was reused
// meanwhile, more often the more else plays. Clearing the source first disposes of the decoder while
// the player is whole, and the pipeline it leaves behind holds nothing that calls back.
class UnloadingMediaPlayer : public QMediaPlayer {
 public:
  using QMediaPlayer::QMediaPlayer;
  ~UnloadingMediaPlayer() override;
};
