#pragma once

#include "App/Widgets/SimpleToast.h"

#include <QString>
#include <QStringList>

// Every toast shown while it lives, in order, heard as it is shown: a toast that came and went
// between two looks at the window is still read here.
class ToastRecorder {
 public:
  ToastRecorder() : listener_([this](const QString& text) { texts_.append(text); }) {}

  const QStringList& texts() const { return texts_; }
  // The toasts after the first `count` (a mark taken from texts().size()).
  QStringList textsSince(qsizetype count) const { return texts_.mid(count); }

 private:
  QStringList texts_;
  SimpleToast::Listener listener_;
};
