#pragma once

#include "Platform/UI/PopupOverlay.h"
#include "Platform/UI/WeakDelegate.h"

#include <QLineEdit>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class AlertView;
class Button;

enum AlertViewStyle : int {
  AlertViewStyleDefault = 0,
  AlertViewStyleSecureTextInput = 1,
  AlertViewStylePlainTextInput = 2,
  AlertViewStyleLoginAndPasswordInput = 3,
};

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void alertViewClickedButtonAtIndex(AlertView* alertView, int buttonIndex) {}
  virtual void alertViewWillDismissWithButtonIndex(AlertView* alertView, int buttonIndex) {}
  virtual void alertViewDidDismissWithButtonIndex(AlertView* alertView, int buttonIndex) {}
};

// A centred alert over a dimmed window: title, message (plain text), optional text fields and
// buttons. The cancel button, when given, has index 0 and the other buttons follow in the order
// added. Two buttons sit side by side (cancel on the left); more are stacked with cancel last.
// Esc taps the cancel button. The alert belongs to the screen a person sees when it shows and goes
// with it, cancelled (PopupOverlay). It deletes itself after its dismissal; hold it through QPointer.
class AlertView : public PopupOverlay {
  Q_OBJECT
 public:
  static constexpr double kDismissDuration = 0.2;

  AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate, const QString& cancelButtonTitle,
            const QStringList& otherButtonTitles = {});

  QString title() const { return title_; }
  QString message() const { return message_; }
  int addButtonWithTitle(const QString& title);
  int numberOfButtons() const { return int(titles_.size()); }
  QString buttonTitleAtIndex(int index) const { return titles_.value(index); }
  // -1 without a cancel button.
  int cancelButtonIndex() const override { return cancelIndex_; }
  int firstOtherButtonIndex() const;
  AlertViewStyle alertViewStyle() const { return style_; }
  void setAlertViewStyle(AlertViewStyle style);
  QLineEdit* textFieldAtIndex(int index) const;
  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  AlertViewDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(AlertViewDelegate* delegate) { delegate_.set(delegate); }

  // Shows the alert over the key window, for the screen it shows (Window::visibleViewController).
  void show();
  bool isVisibleAlert() const { return shown_; }
  // What a tap on button `index` does: clicked, will dismiss, then (after the fade) did dismiss.
  void dismissWithClickedButtonIndex(int index, bool animated) override;
  // The button widget of `index`, for taps.
  Button* buttonAtIndex(int index) const { return buttons_.value(index); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();

  QString title_;
  QString message_;
  QStringList titles_;
  int cancelIndex_ = -1;
  AlertViewStyle style_ = AlertViewStyleDefault;
  int tag_ = 0;
  WeakDelegate<AlertViewDelegate> delegate_;
  QWidget* box_ = nullptr;
  QList<Button*> buttons_;
  QList<QLineEdit*> fields_;
};
