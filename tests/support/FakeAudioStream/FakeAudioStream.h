#pragma once

#include "Platform/Media/AudioStreamFactory.h"

#include <QList>
#include <QUrl>

#include <functional>
#include <memory>

class FakeAudioStreamFactory;

// A stream that plays nothing: the test says what the platform reports (status, loaded ranges,
// time, end of play) and when a seek completes, and reads back what the player asked for.
class FakeAudioStream : public AudioStream {
 public:
  FakeAudioStream(FakeAudioStreamFactory& factory, QUrl url);
  ~FakeAudioStream() override;

  // What the platform reports.
  void reportStatus(ItemStatus status, const QString& error = QString());
  void reportLoadedRanges(const QList<LoadedRange>& ranges);
  void reportLoadedUpTo(double seconds) { reportLoadedRanges({LoadedRange{0, seconds}}); }
  void reportPlayedToEnd();
  void setCurrentTime(qint64 value, qint32 timescale) { time_ = MediaTime{value, timescale}; }
  // One tick of the periodic time observer, as the platform fires it; false when none is set.
  bool fireTimeObserver();

  // What the player asked for.
  QUrl url() const { return url_; }
  bool isPlaying() const { return playing_; }
  int playCount() const { return playCount_; }
  int pauseCount() const { return pauseCount_; }
  qint64 timeObserverIntervalMs() const { return timeObserver_ ? intervalMs_ : 0; }
  bool hasStatusHandler() const { return bool(statusHandler_); }

  void setStatusHandler(std::function<void(ItemStatus, const QString&)> handler) override;
  void setLoadedRangesHandler(std::function<void(const QList<LoadedRange>&)> handler) override;
  void setPlayedToEndHandler(std::function<void()> handler) override;
  void play() override;
  void pause() override;
  void seekToZero(std::function<void()> completion) override;
  MediaTime currentTime() const override { return time_; }
  void setPeriodicTimeObserver(qint64 intervalMs, std::function<void()> observer) override;
  void removePeriodicTimeObserver() override;

 private:
  FakeAudioStreamFactory& factory_;
  QUrl url_;
  MediaTime time_;
  bool playing_ = false;
  int playCount_ = 0;
  int pauseCount_ = 0;
  qint64 intervalMs_ = 0;
  std::function<void(ItemStatus, const QString&)> statusHandler_;
  std::function<void(const QList<LoadedRange>&)> loadedRangesHandler_;
  std::function<void()> playedToEndHandler_;
  std::function<void()> timeObserver_;
};
