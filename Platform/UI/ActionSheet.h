#pragma once

#include "Platform/UI/PopupOverlay.h"
#include "Platform/UI/WeakDelegate.h"

#include <QPointer>
#include <QStringList>

class ActionSheet;
class Button;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void actionSheetClickedButtonAtIndex(ActionSheet* sheet, int buttonIndex) {}
  // The system took the sheet away (no button was tapped).
  virtual void actionSheetCancel(ActionSheet* sheet) {}
  virtual void actionSheetDidDismissWithButtonIndex(ActionSheet* sheet, int buttonIndex) {}
};

// A panel of buttons rising from the bottom of the window over a dimmed background. Buttons keep the
// indexes they were added with; the destructive one is red, the cancel one sits apart at the
// bottom, and a tap on the dimmed background counts as the cancel button, as Esc does. The sheet
// belongs to the screen whose view it is shown in and goes with it, cancelled (PopupOverlay). It
// deletes itself after its dismissal; hold it through QPointer.
class ActionSheet : public PopupOverlay {
  Q_OBJECT
 public:
  static constexpr double kAnimationDuration = 0.25;

  ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
              const QString& destructiveButtonTitle, const QStringList& otherButtonTitles = {});

  QString title() const { return title_; }
  int addButtonWithTitle(const QString& title);
  int numberOfButtons() const { return int(titles_.size()); }
  QString buttonTitleAtIndex(int index) const { return titles_.value(index); }
  int cancelButtonIndex() const override { return cancelIndex_; }
  void setCancelButtonIndex(int index) { cancelIndex_ = index; }
  int destructiveButtonIndex() const { return destructiveIndex_; }
  void setDestructiveButtonIndex(int index) { destructiveIndex_ = index; }
  ActionSheetDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(ActionSheetDelegate* delegate) { delegate_.set(delegate); }

  // Shows the sheet, sliding up, over the whole window `view` is in, for the screen that shows
  // `view` (over `view` alone when it is in no window); without a view only a log line.
  void showInView(QWidget* view);
  bool isVisibleSheet() const { return shown_; }
  // What a tap on button `index` does: clicked, then did dismiss.
  void dismissWithClickedButtonIndex(int index, bool animated) override;
  // The system cancels the sheet: the delegate hears actionSheetCancel, then it goes.
  void cancel();
  Button* buttonAtIndex(int index) const { return buttons_.value(index); }

 protected:
  // The system takes the sheet away with its screen: cancel().
  void screenWentAway() override;
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();
  void close(int index, bool animated);
  QRect panelFrame() const;

  QString title_;
  QStringList titles_;
  int cancelIndex_ = -1;
  int destructiveIndex_ = -1;
  WeakDelegate<ActionSheetDelegate> delegate_;
  QWidget* panel_ = nullptr;
  QList<Button*> buttons_;
};
