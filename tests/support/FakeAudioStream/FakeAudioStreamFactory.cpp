/*
 * Hands out fake streams while installed as the current factory; the caller owns each stream, and
 * the raw pointers here serve only for lookup.
 */
#include "support/FakeAudioStream/FakeAudioStreamFactory.h"

#include <algorithm>

FakeAudioStreamFactory::FakeAudioStreamFactory() { AudioStreamFactory::setCurrent(this); }

FakeAudioStream* FakeAudioStreamFactory::latest() const {
  return std::find(live_.begin(), live_.end(), latestMade_) != live_.end() ? latestMade_ : nullptr;
}

FakeAudioStreamFactory::~FakeAudioStreamFactory() { AudioStreamFactory::setCurrent(nullptr); }

std::unique_ptr<AudioStream> FakeAudioStreamFactory::streamWithUrl(const QUrl& url) {
  auto stream = std::make_unique<FakeAudioStream>(*this, url);
  latestMade_ = stream.get();
  ++madeCount_;
  return stream;
}

void FakeAudioStreamFactory::completeSeeks() {
  // Moved out first, so a completion that queues another seek leaves it for the next call.
  auto seeks = std::move(pendingSeeks_);
  pendingSeeks_.clear();
  for (auto& seek : seeks) seek();
}
