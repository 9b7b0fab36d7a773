#pragma once

#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/UI/TextViewDelegate.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QString>

#include <functional>

class Button;
class LayoutConstant;
class NMJSTextView;
class ProgressHUD;

// The panel in which a comment, an author's reply or a message-board entry is typed
// ("CommentsInputActivity"). Each host keeps one for its whole life, sets commentID (the key of the
// unsent text), the prompt and the send block, and presents it without animation. The panel dims
// the host, rides its input bar on the keyboard (where the device has one; on the desktop the bar
// sits at the bottom), grows the bar with the text from one to five lines, and hands the typed text
// to the send block. Closing keeps the unsent text under its key (each key its own; an empty text
// forgets the key's).
// Opening shows the text kept for the key, or an empty one: a text typed for one key never shows
// up under another (a reply meant for one entry must not go to another).
class CommentsInputViewController : public ViewController, public TextViewDelegate {
  Q_OBJECT
 public:
  using SendCommand = Command<int, int, NoError>;
  static constexpr auto kDefaultPlaceholder = "写评论...";
  // The bar's smallest height, and how long it takes to grow.
  static constexpr int kMinimumInputBarHeight = 44;
  static constexpr double kGrowDuration = 1.0;
  static constexpr int kMaximumLines = 5;

  explicit CommentsInputViewController(QObject* parent = nullptr);
  ~CommentsInputViewController() override;

  // A non-empty prompt replaces the shown one; an empty one leaves it.
  QString placeholder() const { return placeholder_; }
  void setPlaceholder(QString placeholder);
  QString commentID() const { return commentID_; }
  void setCommentID(QString commentID) { commentID_ = std::move(commentID); }
  // Called with the text as typed (not trimmed) when send is pressed; the panel stays open.
  void setSendCommentActionBlock(std::function<void(const QString&)> block) { sendCommentActionBlock_ = std::move(block); }

  // Shows the bar, dims the host, focuses the text and restores the text kept for commentID.
  void presentInputView();
  // Keeps the text for commentID and closes.
  void dismiss();
  // Esc closes the panel as its close button does: dismiss().
  void goBackAction() override { dismiss(); }
  // After a sent text: empties the text, the bar back to its smallest, then dismiss().
  void dismissForSubmitCommentSuccess();
  // Hosts call these around a send; the panel shows nothing for them.
  void showHud() {}
  void dismissHud() {}
  // Ends editing and sets the send button's enabled state. Nothing calls it; the send rule is
  // the send command's.
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // The height of the input bar for a text of `lines` lines in a font of `lineHeight` with the
  // text container's `top` and `bottom` insets: one line is the minimum, two to four add 14, five
  // and more stop growing; never less than the minimum nor than kMinimumInputBarHeight.
  static int inputBarHeight(qreal lineHeight, int top, int bottom, int lines);
  // Whether a text may be sent: something left once spaces and line breaks are trimmed.
  static bool isSendable(const QString& text);

  // Runs the send block; enabled exactly while the text is sendable.
  SendCommand& sendCommand() { return sendCommand_; }
  const Observable<QString>& textObservable() const { return text_; }

  NMJSTextView* textView() const { return textView_; }
  Button* sendCommentButton() const { return sendCommentButton_; }
  Button* dismissButton() const { return dismissButton_; }
  QWidget* inputView() const { return inputView_; }
  LayoutConstant* bottomConstraint() const { return bottomConstraint_; }
  LayoutConstant* textInputbarHC() const { return textInputbarHC_; }
  QWidget* preloadView() const { return preloadView_; }
  ProgressHUD* hud() const { return hud_; }
  bool wasKeyboardManagerEnabled() const { return wasKeyboardManagerEnabled_; }

  void textViewDidChange(TextView* textView) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

 private:
  // The send state and the bar's height follow the text.
  void textChanged();
  void setTextInCode(const QString& text);
  void layoutInputBar();

  QString placeholder_;
  QString commentID_;
  std::function<void(const QString&)> sendCommentActionBlock_;
  bool enabled_ = true;
  bool wasKeyboardManagerEnabled_ = true;
  Observable<QString> text_;

  NMJSTextView* textView_ = nullptr;
  Button* sendCommentButton_ = nullptr;
  Button* dismissButton_ = nullptr;
  QWidget* inputView_ = nullptr;
  LayoutConstant* bottomConstraint_ = nullptr;
  LayoutConstant* textInputbarHC_ = nullptr;
  QWidget* preloadView_ = nullptr;
  ProgressHUD* hud_ = nullptr;
  // Last: it goes before the text it reads.
  SendCommand sendCommand_;
};
