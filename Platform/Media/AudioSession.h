#pragma once

#include "Platform/Runtime/Singleton.h"

#include <QString>

// What the app means to do with sound while the session is active.
enum AudioSessionCategory : int {
  AudioSessionCategoryAmbient = 0,
  AudioSessionCategoryPlayAndRecord = 1,
};

// The app's shared audio session. A phone routes and arbitrates sound through it; the desktop has
// nothing to arbitrate, so this layer keeps what it was told and answers success, which keeps the
// callers written the way they are on the phone.
class AudioSession : public Singleton<AudioSession> {
 public:
  bool setCategory(AudioSessionCategory category, QString* errorOUT = nullptr);
  bool setActive(bool active, QString* errorOUT = nullptr);

  AudioSessionCategory category() const { return category_; }
  bool isActive() const { return active_; }

 private:
  friend class Singleton<AudioSession>;
  AudioSession() = default;

  AudioSessionCategory category_ = AudioSessionCategoryAmbient;
  bool active_ = false;
};
