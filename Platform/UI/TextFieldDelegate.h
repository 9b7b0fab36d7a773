#pragma once

#include "Platform/UI/TextRange.h"

#include <QString>

class TextField;

// Questions a text field asks and news it tells; the defaults are the platform's answers.
class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField* textField) { return true; }
  virtual void textFieldDidBeginEditing(TextField* textField) {}
  virtual void textFieldDidEndEditing(TextField* textField) {}
  // The return key was pressed; true sends ControlEventEditingDidEndOnExit.
  virtual bool textFieldShouldReturn(TextField* textField) { return true; }
  // Before a change a person makes: the UTF-16 `range` of text() gives way to `string` (empty for a
  // deletion). While it is asked, text() is still the text before the change and hasMarkedText()
  // tells whether `string` is an input method's composition that may still be replaced.
  virtual bool textFieldShouldChangeCharactersInRange(TextField* textField, TextRange range, const QString& string) {
    return true;
  }
};
