#include "App/Widgets/SimpleViewClickListenerTools.h"

#include "Platform/Runtime/Log.h"
#include "Platform/UI/LongPressGestureRecognizer.h"

void SimpleViewClickListenerTools::setLongClickRepeatListener(QWidget* view, const LongClickRepeatBlock&) {
  if (!view) {
    Log::line(QStringLiteral("SimpleViewClickListenerTools: no view to listen to"));
    return;
  }
  // Owned by the view, so it goes with it. It has no delegate: the listener answers none of the
  // delegate's questions, which leaves the platform's answers.
  auto* recognizer = new LongPressGestureRecognizer(view);
  recognizer->setMinimumPressDuration(kMinimumPressDuration);
  recognizer->addTarget(&SimpleViewClickListenerTools::handleLongPressGesture);
  recognizer->attachTo(view);
}

void SimpleViewClickListenerTools::handleLongPressGesture(GestureRecognizer*) {}
