/*
 * Samples the window's messages at each look and adds up the clock time for which one lay alone at
 * full opacity. look() compares what it finds with the look before, and advance() keeps such looks
 * at most kStepMs apart.
 */
#include "support/MessageReading/MessageReading.h"

#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/DelayedCall.h"
#include "Platform/UI/ProgressHUD.h"

namespace {
// A toast or a mark with its label, drawn now. A spinner says nothing to read.
bool isMessageInSight(const ProgressHUD* hud) {
  return hud->isVisible() && hud->opacity() > 0 && hud->mode() != ProgressHUDModeIndeterminate;
}

QString textOf(const ProgressHUD* hud) { return hud->detailsLabelText().isEmpty() ? hud->labelText() : hud->detailsLabelText(); }
}  // namespace

MessageReading::MessageReading(ScreenFixture& screen) : screen_(screen) { look(); }

QStringList MessageReading::inSight() const {
  QStringList texts;
  for (const ProgressHUD* hud : screen_.window().findChildren<ProgressHUD*>())
    if (isMessageInSight(hud)) texts << textOf(hud);
  return texts;
}

void MessageReading::look() {
  QString alone;
  int shown = 0;
  for (const ProgressHUD* hud : screen_.window().findChildren<ProgressHUD*>()) {
    if (!isMessageInSight(hud)) continue;
    ++shown;
    if (hud->opacity() >= 1.0) alone = textOf(hud);
  }
  if (shown > 1) {
    ++looksWithOverlap_;
    alone.clear();
  }
  const qint64 now = DelayedCall::nowMs();
  // Looks at 0, 50 and 100 ms that find a text alone from 50 on count 50 ms for it, not 100: the
  // stretch in which it appeared is left out.
  if (!alone.isEmpty() && alone == aloneAtLastLook_) readableMs_[alone] += now - lastLookMs_;
  aloneAtLastLook_ = alone;
  lastLookMs_ = now;
}

void MessageReading::advance(qint64 ms) {
  for (qint64 moved = 0; moved < ms; moved += kStepMs) {
    screen_.advance(qMin(kStepMs, ms - moved));
    look();
  }
}
