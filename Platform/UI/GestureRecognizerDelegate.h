#pragma once

class GestureRecognizer;

// Questions a gesture recognizer asks its delegate; the defaults are the platform's answers.
class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer* recognizer) { return true; }
  virtual bool gestureRecognizerShouldRecognizeSimultaneouslyWith(GestureRecognizer* recognizer,
                                                                  GestureRecognizer* other) {
    return false;
  }
  // `recognizer` waits until `other` has failed before it may begin.
  virtual bool gestureRecognizerShouldRequireFailureOf(GestureRecognizer* recognizer, GestureRecognizer* other) {
    return false;
  }
  // `other` waits until `recognizer` has failed before it may begin.
  virtual bool gestureRecognizerShouldBeRequiredToFailBy(GestureRecognizer* recognizer, GestureRecognizer* other) {
    return false;
  }
};
