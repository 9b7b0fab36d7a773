#pragma once

#include "Platform/UI/TextRange.h"

#include <QString>

class TextView;

// Questions a text view asks and news it tells; the defaults are the platform's answers.
class TextViewDelegate {
 public:
  virtual ~TextViewDelegate() = default;
  virtual bool textViewShouldBeginEditing(TextView* textView) { return true; }
  virtual void textViewDidBeginEditing(TextView* textView) {}
  virtual void textViewDidEndEditing(TextView* textView) {}
  // Before a change a person makes: the UTF-16 `range` of text() gives way to `text` ("\n" for the
  // return key). While it is asked, text() is still the text before the change and hasMarkedText()
  // tells whether `text` is an input method's composition that may still be replaced.
  virtual bool textViewShouldChangeTextInRange(TextView* textView, TextRange range, const QString& text) { return true; }
  // After a change a person made (not after text set by code).
  virtual void textViewDidChange(TextView* textView) {}
};
