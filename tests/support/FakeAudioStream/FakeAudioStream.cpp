/*
 * Plays nothing: it counts plays and pauses, keeps the handlers it is given and calls them when a
 * test reports an event. The factory holds the list of live streams and the queue of unfinished
 * seeks, so it must outlive its streams, whose destructor writes to that list.
 */
#include "support/FakeAudioStream/FakeAudioStream.h"

#include "support/FakeAudioStream/FakeAudioStreamFactory.h"

#include <algorithm>

FakeAudioStream::FakeAudioStream(FakeAudioStreamFactory& factory, QUrl url) : factory_(factory), url_(std::move(url)) {
  factory_.live_.push_back(this);
}

FakeAudioStream::~FakeAudioStream() {
  auto& live = factory_.live_;
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void FakeAudioStream::reportStatus(ItemStatus status, const QString& error) {
  // Through a copy: the handler may drop this stream.
  const auto handler = statusHandler_;
  if (handler) handler(status, error);
}

void FakeAudioStream::reportLoadedRanges(const QList<LoadedRange>& ranges) {
  const auto handler = loadedRangesHandler_;
  if (handler) handler(ranges);
}

void FakeAudioStream::reportPlayedToEnd() {
  // Cleared before the handler runs, so a handler that starts playback again leaves the stream
  // playing.
  playing_ = false;
  const auto handler = playedToEndHandler_;
  if (handler) handler();
}

bool FakeAudioStream::fireTimeObserver() {
  // The copy lets the observer remove itself while it runs. False tells the test that none was
  // set.
  const auto observer = timeObserver_;
  if (!observer) return false;
  observer();
  return true;
}

void FakeAudioStream::setStatusHandler(std::function<void(ItemStatus, const QString&)> handler) {
  statusHandler_ = std::move(handler);
}

void FakeAudioStream::setLoadedRangesHandler(std::function<void(const QList<LoadedRange>&)> handler) {
  loadedRangesHandler_ = std::move(handler);
}

void FakeAudioStream::setPlayedToEndHandler(std::function<void()> handler) { playedToEndHandler_ = std::move(handler); }

void FakeAudioStream::play() {
  playing_ = true;
  ++playCount_;
}

void FakeAudioStream::pause() {
  playing_ = false;
  ++pauseCount_;
}

void FakeAudioStream::seekToZero(std::function<void()> completion) {
  time_.value = 0;
  // The time is 0 at once, but the completion waits in the factory's queue. A missing one is
  // queued as an empty function, so every entry can be called.
  factory_.pendingSeeks_.push_back(completion ? std::move(completion) : [] {});
}

void FakeAudioStream::setPeriodicTimeObserver(qint64 intervalMs, std::function<void()> observer) {
  // The interval is only noted; no timer starts, and the observer runs when `fireTimeObserver` is
  // called.
  intervalMs_ = intervalMs;
  timeObserver_ = std::move(observer);
}

void FakeAudioStream::removePeriodicTimeObserver() {
  intervalMs_ = 0;
  timeObserver_ = nullptr;
}
