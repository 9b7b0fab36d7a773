#include "Platform/Media/Multimedia/MultimediaAudioStream.h"

#include "Platform/Media/Multimedia/UnloadingMediaPlayer.h"
#include "Platform/Runtime/MainQueue.h"

#include <QAudioOutput>

#include <algorithm>

MultimediaAudioStream::MultimediaAudioStream(const QUrl& url)
    : player_(new UnloadingMediaPlayer) {
  player_->setAudioOutput(new QAudioOutput(player_));
  QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, player_,
                   [this](QMediaPlayer::MediaStatus status) { mediaStatusChanged(status); });
  QObject::connect(player_, &QMediaPlayer::errorOccurred, player_,
                   [this](QMediaPlayer::Error error, const QString& text) {
                     if (error == QMediaPlayer::NoError) return;
                     reportStatus(ItemStatus::Failed, text.isEmpty() ? QStringLiteral("media error %1").arg(int(error)) : text);
                   });
  // gstreamer often learns the length only after the media counts as loaded.
  QObject::connect(player_, &QMediaPlayer::durationChanged, player_, [this](qint64) {
    const QMediaPlayer::MediaStatus status = player_->mediaStatus();
    if (status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) reportLoaded(loadedEndSeconds());
  });
  timeObserverTimer_.setEventHandler([this] {
    const auto observer = timeObserver_;
    if (observer && player_->playbackState() == QMediaPlayer::PlayingState) observer();
  });
  player_->setSource(url);
  // Qt takes an empty address as no media at all and then waits for ever: a clip without an address
  // fails, after this turn, when the player has set its handlers.
  if (url.isEmpty() || !url.isValid()) {
    const std::weak_ptr<int> alive = alive_;
    MainQueue::async([this, alive] {
      if (!alive.expired()) reportStatus(ItemStatus::Failed, QStringLiteral("the clip has no address"));
    });
  }
}

MultimediaAudioStream::~MultimediaAudioStream() {
  // Silence first: stopping the player reports status changes of its own.
  player_->disconnect();
  timeObserverTimer_.cancel();
  player_->stop();
  player_->deleteLater();
}

void MultimediaAudioStream::setStatusHandler(std::function<void(ItemStatus, const QString&)> handler) {
  statusHandler_ = std::move(handler);
}

void MultimediaAudioStream::setLoadedRangesHandler(std::function<void(const QList<LoadedRange>&)> handler) {
  loadedRangesHandler_ = std::move(handler);
}

void MultimediaAudioStream::setPlayedToEndHandler(std::function<void()> handler) {
  playedToEndHandler_ = std::move(handler);
}

void MultimediaAudioStream::play() {
  playedToEnd_ = false;
  player_->play();
}

void MultimediaAudioStream::pause() { player_->pause(); }

void MultimediaAudioStream::seekToZero(std::function<void()> completion) {
  player_->setPosition(0);
  // Qt moves without telling when it is done; the move is asked for, so report it after this turn.
  if (completion) MainQueue::async(std::move(completion));
}

AudioStream::MediaTime MultimediaAudioStream::currentTime() const {
  return MediaTime{player_->position(), 1000};
}

void MultimediaAudioStream::setPeriodicTimeObserver(qint64 intervalMs, std::function<void()> observer) {
  timeObserver_ = std::move(observer);
  timeObserverTimer_.start(intervalMs, intervalMs);
}

void MultimediaAudioStream::removePeriodicTimeObserver() {
  timeObserverTimer_.cancel();
  timeObserver_ = nullptr;
}

void MultimediaAudioStream::mediaStatusChanged(QMediaPlayer::MediaStatus status) {
  switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia: {
      if (status_ == ItemStatus::Unknown) {
        const std::weak_ptr<int> alive = alive_;
        reportStatus(ItemStatus::ReadyToPlay, QString());
        if (alive.expired()) return;
      }
      reportLoaded(loadedEndSeconds());
      break;
    }
    case QMediaPlayer::StalledMedia:
      reportLoaded(player_->position() / 1000.0);
      break;
    case QMediaPlayer::EndOfMedia:
      playedToEnd_ = true;
      if (const auto handler = playedToEndHandler_) handler();
      break;
    case QMediaPlayer::InvalidMedia:
      reportStatus(ItemStatus::Failed, player_->errorString().isEmpty() ? QStringLiteral("the clip cannot be played")
                                                                        : player_->errorString());
      break;
    case QMediaPlayer::NoMedia:
    case QMediaPlayer::LoadingMedia:
      break;
  }
}

void MultimediaAudioStream::reportStatus(ItemStatus status, const QString& error) {
  if (status_ == status) return;
  status_ = status;
  // Through a copy: the handler may drop this stream.
  if (const auto handler = statusHandler_) handler(status, error);
}

double MultimediaAudioStream::loadedEndSeconds() const {
  // With data the player can play to the end, as far as it knows. The length is an estimate (and
  // unknown at first) that a clip may outlast, so the end is at least a second past the current time.
  const qint64 endMs = std::max(player_->duration(), player_->position() + 1000);
  return endMs / 1000.0;
}

void MultimediaAudioStream::reportLoaded(double endSeconds) {
  // After the end the player reloads for the seek back to the start: that is no new data of a playback.
  if (playedToEnd_) return;
  if (const auto handler = loadedRangesHandler_) handler({LoadedRange{0, endSeconds}});
}
