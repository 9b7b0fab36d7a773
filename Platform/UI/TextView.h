#pragma once

#include "Platform/UI/TextRange.h"
#include "Platform/UI/TextViewDelegate.h"
#include "Platform/UI/WeakDelegate.h"

#include <QColor>
#include <QMargins>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>

class QTextEdit;
class TextViewEditor;

// The name the text view posts, with itself as the sender, after every change a person makes.
inline const QString UITextViewTextDidChangeNotification = QStringLiteral("UITextViewTextDidChangeNotification");

// A multi-line plain-text input that scrolls its content. Every change a person makes (typed keys,
// paste, cut, drops, an input method's compositions and commits) is put to the delegate first and
// taken back when it answers no; a change that stays is told to the delegate (textViewDidChange) and
// posted as UITextViewTextDidChangeNotification. Text set by code asks nobody and posts nothing.
class TextView : public QWidget {
  Q_OBJECT
 public:
  // Left and right of the text container's inset the text keeps this much room, as on the phone.
  static constexpr int kLineFragmentPadding = 5;

  explicit TextView(QWidget* parent = nullptr);
  ~TextView() override;

  // The committed text and, while an input method composes, its marked text at its place.
  QString text() const;
  void setText(const QString& text);
  bool hasText() const { return !text().isEmpty(); }
  bool hasMarkedText() const;
  std::optional<TextRange> markedTextRange() const;

  // Shown while the view has no text.
  QString placeholder() const { return placeholder_; }
  void setPlaceholder(const QString& placeholder);
  QColor placeholderColor() const { return placeholderColor_; }
  void setPlaceholderColor(const QColor& color);
  QColor textColor() const { return textColor_; }
  void setTextColor(const QColor& color);
  // The font is the widget's own (setFont / font()).

  // Room between the view's edges and its text; top 8 and bottom 8 unless set.
  QMargins textContainerInset() const { return inset_; }
  void setTextContainerInset(const QMargins& inset);

  // The size of what scrolls: the view's width and the height of its text with the insets. A size
  // set by code stands until the text or the width changes.
  QSizeF contentSize() const;
  void setContentSize(const QSizeF& size);

  TextViewDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(TextViewDelegate* delegate) { delegate_.set(delegate); }

  bool isEditing() const { return editing_; }
  bool isFirstResponder() const;
  bool becomeFirstResponder();
  bool resignFirstResponder();

  // The Qt editor inside, for tests that type into it and for the keyboard observer.
  QTextEdit* editor() const;

 protected:
  // After setText, which tells nobody else: a subclass that follows the text hears it here.
  virtual void textDidSetInCode() {}

 private:
  friend class TextViewEditor;
  bool editingMayBegin();
  void editingBegan();
  void editingEnded();
  void textChangedByUser();
  void applyInset();
  void updateLook();

  TextViewEditor* editor_;
  WeakDelegate<TextViewDelegate> delegate_;
  QString placeholder_;
  QColor placeholderColor_;
  QColor textColor_{Qt::black};
  QMargins inset_{0, 8, 0, 8};
  std::optional<QSizeF> contentSizeOverride_;
  bool editing_ = false;
};
