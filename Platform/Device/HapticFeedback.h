#pragma once

// The phone's vibration. A desktop cannot vibrate: the request is written to the log and nothing
// else happens.
class HapticFeedback {
 public:
  HapticFeedback() = delete;
  static void vibrate();
};
