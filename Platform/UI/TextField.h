#pragma once

#include "Platform/UI/Control.h"
#include "Platform/UI/TextRange.h"
#include "Platform/UI/TextFieldDelegate.h"
#include "Platform/UI/WeakDelegate.h"

#include <QColor>
#include <QString>

#include <optional>

class QLineEdit;
class TextFieldEditor;

enum KeyboardType : int {
  KeyboardTypeDefault = 0,
  KeyboardTypeASCIICapable = 1,
  KeyboardTypeNumbersAndPunctuation = 2,
  KeyboardTypeURL = 3,
  KeyboardTypeNumberPad = 4,
  KeyboardTypePhonePad = 5,
  KeyboardTypeNamePhonePad = 6,
  KeyboardTypeEmailAddress = 7,
  KeyboardTypeDecimalPad = 8,
};

enum ReturnKeyType : int {
  ReturnKeyDefault = 0,
  ReturnKeyGo = 1,
  ReturnKeyGoogle = 2,
  ReturnKeyJoin = 3,
  ReturnKeyNext = 4,
  ReturnKeyRoute = 5,
  ReturnKeySearch = 6,
  ReturnKeySend = 7,
  ReturnKeyYahoo = 8,
  ReturnKeyDone = 9,
};

enum TextFieldViewMode : int {
  TextFieldViewModeNever = 0,
  TextFieldViewModeWhileEditing = 1,
  TextFieldViewModeUnlessEditing = 2,
  TextFieldViewModeAlways = 3,
};

// A single-line text input. Every change a person makes (typed keys, paste, cut, the clear button,
// an input method's compositions and commits) is put to the delegate first and taken back when it
// answers no; a change that stays sends ControlEventEditingChanged. Taking the focus asks the delegate
// and sends ControlEventEditingDidBegin; losing it sends ControlEventEditingDidEnd. Text set by code
// asks nobody and sends nothing.
class TextField : public Control {
  Q_OBJECT
 public:
  explicit TextField(QWidget* parent = nullptr);
  ~TextField() override;

  // The committed text and, while an input method composes, its marked text at its place.
  QString text() const;
  void setText(const QString& text);
  bool hasText() const { return !text().isEmpty(); }
  bool hasMarkedText() const;
  // Where the composition lies in text(); none while nothing is being composed.
  std::optional<TextRange> markedTextRange() const;

  QString placeholder() const;
  void setPlaceholder(const QString& placeholder);
  QColor placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(const QColor& color);
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  // The font is the widget's own (setFont / font()).

  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure);
  // Pad keyboards restrict what keys can type: digits only (number pad), digits and "+*#" (phone
  // pad), digits and "." (decimal pad). Pasted text is not restricted, as on the phone.
  KeyboardType keyboardType() const { return keyboardType_; }
  void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
  ReturnKeyType returnKeyType() const { return returnKeyType_; }
  void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
  TextFieldViewMode clearButtonMode() const { return clearButtonMode_; }
  void setClearButtonMode(TextFieldViewMode mode);
  bool isClearButtonShown() const;

  TextFieldDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(TextFieldDelegate* delegate) { delegate_.set(delegate); }

  bool isEditing() const { return editing_; }
  bool isFirstResponder() const;
  // Takes the focus (and the keyboard); false when the delegate refused or the field cannot take it.
  bool becomeFirstResponder();
  bool resignFirstResponder();

  // The Qt editor inside, for tests that type into it and for the keyboard observer.
  QLineEdit* editor() const;

  QSize sizeHint() const override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  friend class TextFieldEditor;
  bool editingMayBegin();
  void editingBegan();
  void editingEnded();
  void returnPressed();
  void updateLook();

  TextFieldEditor* editor_;
  WeakDelegate<TextFieldDelegate> delegate_;
  QColor textColor_{Qt::black};
  QColor placeholderColor_;
  bool secure_ = false;
  KeyboardType keyboardType_ = KeyboardTypeDefault;
  ReturnKeyType returnKeyType_ = ReturnKeyDefault;
  TextFieldViewMode clearButtonMode_ = TextFieldViewModeNever;
  bool editing_ = false;
};
