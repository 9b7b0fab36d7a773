#include "App/Media/PlayerController.h"

#include "Platform/Media/AudioStreamFactory.h"

#include <QPointer>

#include <cmath>

PlayerController& PlayerController::sharedInstance() {
  // Never destroyed: a clip must not be torn down after the application object has gone.
  static PlayerController* const instance = new PlayerController;
  return *instance;
}

PlayerController::PlayerController() {
  // A clip that became ready while asked to play starts; one paused meanwhile stays paused.
  isReadyToPlay_.observe(this, [this](const bool& ready) {
    if (ready && isPlayingOrBuffering()) play();
  });
}

PlayerController::~PlayerController() = default;

void PlayerController::loadAndPlayWithUrl(const QUrl& url, const QString& playerId) {
  // A null id (nothing loaded) never equals anything, the empty text included.
  const auto isCurrentOwner = [this, &playerId] { return !playerId_.isNull() && playerId_ == playerId; };
  if (stream_ && !isCurrentOwner()) stop();
  if (!isCurrentOwner()) startItem(url, playerId);
  if (isPlayingOrBuffering()) {
    pause();
  } else {
    play();
  }
}

void PlayerController::startItem(const QUrl& url, const QString& playerId) {
  // The id of a playback is never null, so that "nothing loaded" stays distinguishable.
  playerId_ = playerId.isNull() ? QStringLiteral("") : playerId;
  px_.set(0);
  stream_ = AudioStreamFactory::current().streamWithUrl(url);
  ++itemSerial_;
  stream_->setStatusHandler(
      [this](AudioStream::ItemStatus status, const QString& error) { itemStatusChanged(status, error); });
  stream_->setLoadedRangesHandler(
      [this](const QList<AudioStream::LoadedRange>& ranges) { loadedRangesChanged(ranges); });
  isReadyToPlay_.set(false);
  currentTimeString_.set(QStringLiteral("00:00"));
  stream_->setPlayedToEndHandler([this] { moviePlayDidEnd(); });
}

PlayerStatusEnum PlayerController::checkUpPlayStatusPlayerId(const QString& playerId) const {
  if (!stream_ || playerId_.isEmpty() || playerId.isNull() || playerId != playerId_) return PlayerStatusEnumStopped;
  return playerStatus();
}

void PlayerController::play() {
  if (stream_) stream_->play();
  playerStatus_.set(PlayerStatusEnumPlaying);
}

void PlayerController::pause() {
  if (stream_) stream_->pause();
  playerStatus_.set(PlayerStatusEnumPaused);
}

void PlayerController::stop() {
  if (stream_) stream_->pause();
  playerStatus_.set(PlayerStatusEnumStopped);
  if (stream_ && timeObserverRegistered_) stream_->removePeriodicTimeObserver();
  timeObserverRegistered_ = false;
  isReadyToPlay_.set(false);
  currentTime_.set(0);
  if (stream_) stream_->seekToZero(nullptr);
  // Dropping the stream silences its handlers; an observer above may have dropped it already.
  stream_.reset();
  playerId_ = QString();
}

void PlayerController::itemStatusChanged(AudioStream::ItemStatus status, const QString& error) {
  switch (status) {
    case AudioStream::ItemStatus::ReadyToPlay:
      isReadyToPlay_.set(true);
      monitoringPlayback();
      break;
    case AudioStream::ItemStatus::Failed: {
      const quint64 failedItem = itemSerial_;
      if (loadErrorBlock_) loadErrorBlock_(ErrorBean::errorBeanWithNSError(-1, error));
      // A clip that cannot load would otherwise show as playing for ever (and a greeting waiting
      // for its end would never go): it ends as a stop does, unless the block started another.
      if (stream_ && itemSerial_ == failedItem) stop();
      break;
    }
    case AudioStream::ItemStatus::Unknown:
      break;
  }
}

float PlayerController::availableDuration(const QList<AudioStream::LoadedRange>& ranges) {
  if (ranges.isEmpty()) return 0;
  return float(ranges.first().startSeconds) + float(ranges.first().durationSeconds);
}

bool PlayerController::isPlayingOrBuffering() const {
  const qint64 status = playerStatus_.get();
  return status == PlayerStatusEnumPlaying || status == PlayerStatusEnumBuffering;
}

void PlayerController::loadedRangesChanged(const QList<AudioStream::LoadedRange>& ranges) {
  const float available = availableDuration(ranges);
  // A NaN satisfies neither comparison, so it changes nothing.
  if (available > currentTime_.get() && isPlayingOrBuffering()) play();
  if (available <= currentTime_.get() && isPlayingOrBuffering()) playerStatus_.set(PlayerStatusEnumBuffering);
}

void PlayerController::monitoringPlayback() {
  if (!stream_) return;
  if (timeObserverRegistered_) stream_->removePeriodicTimeObserver();
  AudioStream* const item = stream_.get();
  stream_->setPeriodicTimeObserver(kTimeObserverIntervalMs, [this, item] {
    const AudioStream::MediaTime time = item->currentTime();
    currentTime_.set(time.timescale > 0 ? double(time.value / time.timescale) : 0);
    currentTimeString_.set(convertTime(qint64(currentTime_.get())));
    px_.set(hundredthsOfSecond(time.value, time.timescale));
  });
  timeObserverRegistered_ = true;
}

void PlayerController::moviePlayDidEnd() {
  if (!stream_) return;
  const quint64 endedItem = itemSerial_;
  const QPointer<PlayerController> self(this);
  stream_->seekToZero([self, endedItem] {
    // A seek that completes after another clip took over must leave that clip alone.
    if (!self || !self->stream_ || self->itemSerial_ != endedItem) return;
    self->currentTime_.set(0);
    self->stop();
  });
}

QString PlayerController::convertTime(qint64 seconds) {
  if (seconds < 0) seconds = 0;
  const qint64 hours = seconds / 3600;
  const qint64 minutes = seconds / 60 % 60;
  const qint64 rest = seconds % 60;
  const auto twoDigits = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  if (seconds < 3600) return twoDigits(minutes) + QLatin1Char(':') + twoDigits(rest);
  return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') + twoDigits(rest);
}

qint64 PlayerController::hundredthsOfSecond(qint64 value, qint32 timescale) {
  if (timescale <= 0) return 0;
  // Whole seconds and the remainder apart, so that value × 100 cannot overflow and no precision
  // is lost to a scale that 100 does not divide.
  return value / timescale * 100 + value % timescale * 100 / timescale;
}

Disposable PlayerController::observePlayerStatus(QObject* owner, std::function<void(PlayerStatusEnum)> observer) const {
  return playerStatus_.observe(owner, [observer = std::move(observer)](const qint64& v) { observer(PlayerStatusEnum(v)); });
}

Disposable PlayerController::observePx(QObject* owner, std::function<void(qint64)> observer) const {
  return px_.observe(owner, [observer = std::move(observer)](const qint64& v) { observer(v); });
}

Disposable PlayerController::observeCurrentTime(QObject* owner, std::function<void(double)> observer) const {
  return currentTime_.observe(owner, [observer = std::move(observer)](const double& v) { observer(v); });
}

Disposable PlayerController::observeCurrentTimeString(QObject* owner,
                                                      std::function<void(const QString&)> observer) const {
  return currentTimeString_.observe(owner, std::move(observer));
}

Disposable PlayerController::observeIsReadyToPlay(QObject* owner, std::function<void(bool)> observer) const {
  return isReadyToPlay_.observe(owner, [observer = std::move(observer)](const bool& v) { observer(v); });
}
