/*
 * Stores the category and the active flag, clears a passed error string and reports success.
 */
#include "Platform/Media/AudioSession.h"

bool AudioSession::setCategory(AudioSessionCategory category, QString* errorOUT) {
  if (errorOUT) errorOUT->clear();
  category_ = category;
  return true;
}

bool AudioSession::setActive(bool active, QString* errorOUT) {
  if (errorOUT) errorOUT->clear();
  active_ = active;
  return true;
}
