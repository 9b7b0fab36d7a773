#include "Platform/Media/Multimedia/MultimediaMoviePlayer.h"

#include "Platform/Media/MovieFrameView.h"
#include "Platform/Media/Multimedia/UnloadingMediaPlayer.h"
#include "Platform/Runtime/MainQueue.h"

#include <QAudioOutput>
#include <QVideoFrame>
#include <QVideoSink>

#include <utility>

MultimediaMoviePlayer::MultimediaMoviePlayer(const QUrl& url) : url_(url), player_(new UnloadingMediaPlayer) {
  player_->setAudioOutput(new QAudioOutput(player_));
  auto* sink = new QVideoSink(player_);
  player_->setVideoSink(sink);
  view_ = new MovieFrameView;
  // Frames may come from the back end's own thread; the player's context brings them to the main
  // one. A frame still queued when this object goes must not reach it: the calls know only the view.
  // The handover itself only keeps the frame. Qt 6.4's gstreamer sink hands each frame over on this
  // thread and waits for it with a deadline (300 ms from when it queued the frame); a handover still
  // running then fails the whole pipeline with "Internal data stream error". A busy or starved main
  // thread may pick the frame up late, so turning it into an image waits for the event loop, where
  // running late only drops frames. Frames that a newer one replaces before then are skipped.
  auto latest = std::make_shared<QVideoFrame>();
  QObject::connect(sink, &QVideoSink::videoFrameChanged, player_,
                   [player = player_, view = view_, latest](const QVideoFrame& frame) {
                     if (!view || !frame.isValid()) return;
                     const bool queued = latest->isValid();  // a queued call takes the newest frame when it runs
                     *latest = frame;
                     if (queued) return;
                     QMetaObject::invokeMethod(
                         player,
                         [view, latest] {
                           const QVideoFrame newest = std::exchange(*latest, QVideoFrame());
                           if (view && newest.isValid()) view->setFrame(newest.toImage());
                         },
                         Qt::QueuedConnection);
                   });
  QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, player_,
                   [this](QMediaPlayer::MediaStatus status) { mediaStatusChanged(status); });
  QObject::connect(player_, &QMediaPlayer::playbackStateChanged, player_,
                   [this](QMediaPlayer::PlaybackState) { updatePlaybackState(); });
  QObject::connect(player_, &QMediaPlayer::errorOccurred, player_, [this](QMediaPlayer::Error error, const QString& text) {
    if (error == QMediaPlayer::NoError) return;
    finish(MovieFinishReasonPlaybackError, text.isEmpty() ? QStringLiteral("media error %1").arg(int(error)) : text);
  });
}

MultimediaMoviePlayer::~MultimediaMoviePlayer() {
  // Silence first: stopping the player reports changes of its own.
  player_->disconnect();
  if (QVideoSink* sink = player_->videoSink()) sink->disconnect();
  player_->stop();
  player_->deleteLater();
  // A view nobody placed is still ours.
  if (view_ && !view_->parent()) delete view_;
}

QWidget* MultimediaMoviePlayer::view() { return view_; }

QVideoSink* MultimediaMoviePlayer::videoSink() const { return player_->videoSink(); }

void MultimediaMoviePlayer::setLoadStateHandler(std::function<void(MovieLoadState)> handler) {
  loadStateHandler_ = std::move(handler);
}

void MultimediaMoviePlayer::setPlaybackStateHandler(std::function<void(MoviePlaybackState)> handler) {
  playbackStateHandler_ = std::move(handler);
}

void MultimediaMoviePlayer::setPlaybackFinishedHandler(std::function<void(MovieFinishReason, const QString&)> handler) {
  finishedHandler_ = std::move(handler);
}

MovieScalingMode MultimediaMoviePlayer::scalingMode() const {
  return view_ ? view_->scalingMode() : MovieScalingModeAspectFit;
}

void MultimediaMoviePlayer::setScalingMode(MovieScalingMode mode) {
  if (view_) view_->setScalingMode(mode);
}

void MultimediaMoviePlayer::prepareToPlay() {
  if (prepared_) return;
  prepared_ = true;
  // Qt takes an empty address as no media at all and then waits for ever: a video without an
  // address finishes with an error, after this turn, as a video that cannot be played does.
  if (url_.isEmpty() || !url_.isValid()) {
    const std::weak_ptr<int> alive = alive_;
    MainQueue::async([this, alive] {
      if (!alive.expired()) finish(MovieFinishReasonPlaybackError, QStringLiteral("the video has no address"));
    });
    return;
  }
  player_->setSource(url_);
  player_->play();
}

void MultimediaMoviePlayer::stop() {
  finished_ = true;
  player_->stop();
}

void MultimediaMoviePlayer::mediaStatusChanged(QMediaPlayer::MediaStatus status) {
  const std::weak_ptr<int> alive = alive_;
  switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
      reportLoadState(MovieLoadStatePlayable);
      break;
    case QMediaPlayer::BufferedMedia:
      reportLoadState(MovieLoadState(MovieLoadStatePlayable | MovieLoadStatePlaythroughOK));
      break;
    case QMediaPlayer::StalledMedia:
      reportLoadState(MovieLoadStateStalled);
      break;
    case QMediaPlayer::EndOfMedia:
      finish(MovieFinishReasonPlaybackEnded, QString());
      return;
    case QMediaPlayer::InvalidMedia:
      finish(MovieFinishReasonPlaybackError,
             player_->errorString().isEmpty() ? QStringLiteral("the video cannot be played") : player_->errorString());
      return;
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::LoadingMedia:
      break;
  }
  if (alive.expired()) return;
  updatePlaybackState();
}

void MultimediaMoviePlayer::updatePlaybackState() {
  MoviePlaybackState state = MoviePlaybackStateStopped;
  switch (player_->playbackState()) {
    case QMediaPlayer::StoppedState:
      state = MoviePlaybackStateStopped;
      break;
    case QMediaPlayer::PausedState:
      state = MoviePlaybackStatePaused;
      break;
    case QMediaPlayer::PlayingState: {
      const QMediaPlayer::MediaStatus media = player_->mediaStatus();
      const bool waitsForData = media == QMediaPlayer::NoMedia || media == QMediaPlayer::LoadingMedia ||
                                media == QMediaPlayer::StalledMedia;
      state = waitsForData ? MoviePlaybackStateInterrupted : MoviePlaybackStatePlaying;
      break;
    }
  }
  if (state == playbackState_) return;
  playbackState_ = state;
  // Through a copy: the handler may drop this player.
  if (const auto handler = playbackStateHandler_) handler(state);
}

void MultimediaMoviePlayer::reportLoadState(MovieLoadState state) {
  if (state == loadState_) return;
  loadState_ = state;
  if (const auto handler = loadStateHandler_) handler(state);
}

void MultimediaMoviePlayer::finish(MovieFinishReason reason, const QString& error) {
  if (finished_) return;
  finished_ = true;
  if (const auto handler = finishedHandler_) handler(reason, error);
}
