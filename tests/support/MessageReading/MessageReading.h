#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

class ScreenFixture;

// What a person could read of a window's messages (toasts, marks with their label) as its clock
// moves on. A message counts while it lies alone in the window, fully faded in: messages lie in the
// middle, so two in sight at once cover each other and neither counts. Time counts between two
// looks that both saw the same message alone.
class MessageReading {
 public:
  // Looks at once.
  explicit MessageReading(ScreenFixture& screen);

  // Looks at the window now. A wait on real work calls it each turn, so that its time counts too.
  void look();
  // Moves the clock on by `ms` in steps of kStepMs, looking after each.
  void advance(qint64 ms);
  static constexpr qint64 kStepMs = 50;

  // Milliseconds of the clock during which the message of that text could be read.
  qint64 readableMs(const QString& text) const { return readableMs_.value(text); }
  // The messages in sight now (fading ones too), by their text.
  QStringList inSight() const;
  // How many looks saw two messages or more in sight at once.
  int looksWithMessagesOverEachOther() const { return looksWithOverlap_; }

 private:
  ScreenFixture& screen_;
  QString aloneAtLastLook_;
  qint64 lastLookMs_ = 0;
  QMap<QString, qint64> readableMs_;
  int looksWithOverlap_ = 0;
};
