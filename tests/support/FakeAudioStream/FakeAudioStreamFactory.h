#pragma once

#include "support/FakeAudioStream/FakeAudioStream.h"

#include <functional>
#include <memory>
#include <vector>

// Installed as the current factory while it lives. Keeps track of the streams it made and of the
// seeks waiting for completion, which the test completes when it chooses (also after the stream
// that asked was dropped, as a platform completes an interrupted seek).
class FakeAudioStreamFactory : public AudioStreamFactory {
 public:
  FakeAudioStreamFactory();
  ~FakeAudioStreamFactory() override;

  std::unique_ptr<AudioStream> streamWithUrl(const QUrl& url) override;

  // The live stream made last, or nullptr when it was dropped.
  FakeAudioStream* latest() const;
  int madeCount() const { return madeCount_; }
  int liveCount() const { return int(live_.size()); }
  int pendingSeekCount() const { return int(pendingSeeks_.size()); }
  // Completes every waiting seek, oldest first.
  void completeSeeks();

 private:
  friend class FakeAudioStream;
  std::vector<FakeAudioStream*> live_;
  FakeAudioStream* latestMade_ = nullptr;
  int madeCount_ = 0;
  std::vector<std::function<void()>> pendingSeeks_;
};
