#pragma once

#include "Platform/Media/AudioStream.h"
#include "Platform/Runtime/DispatchTimer.h"

#include <QMediaPlayer>
#include <QUrl>

#include <memory>

// A clip played by a QMediaPlayer with its own QAudioOutput. Qt reports a media status rather than
// loaded time ranges, so the stream translates it: ready once the media is loaded, a loaded range
// that ends at the current time while the player stalls, and the whole clip (at least a second past
// the current time) while it has data; nothing between the end of play and the next play.
class MultimediaAudioStream : public AudioStream {
 public:
  explicit MultimediaAudioStream(const QUrl& url);
  ~MultimediaAudioStream() override;

  void setStatusHandler(std::function<void(ItemStatus, const QString&)> handler) override;
  void setLoadedRangesHandler(std::function<void(const QList<LoadedRange>&)> handler) override;
  void setPlayedToEndHandler(std::function<void()> handler) override;

  void play() override;
  void pause() override;
  void seekToZero(std::function<void()> completion) override;
  MediaTime currentTime() const override;

  void setPeriodicTimeObserver(qint64 intervalMs, std::function<void()> observer) override;
  void removePeriodicTimeObserver() override;

 private:
  void mediaStatusChanged(QMediaPlayer::MediaStatus status);
  void reportStatus(ItemStatus status, const QString& error);
  void reportLoaded(double endSeconds);
  double loadedEndSeconds() const;

  // Deleted later, not with the stream: a handler may drop the stream inside one of its signals. An
  // UnloadingMediaPlayer, which lets go of its media before it goes.
  QMediaPlayer* player_;
  // Expires with the stream, so a handler that dropped it ends the work in progress.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  ItemStatus status_ = ItemStatus::Unknown;
  bool playedToEnd_ = false;
  std::function<void(ItemStatus, const QString&)> statusHandler_;
  std::function<void(const QList<LoadedRange>&)> loadedRangesHandler_;
  std::function<void()> playedToEndHandler_;
  std::function<void()> timeObserver_;
  DispatchTimer timeObserverTimer_;
};
