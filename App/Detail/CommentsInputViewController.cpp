/*
 * Shows a comment field that rides on the keyboard over a dimmed host, and keeps an unsent text as
 * a draft under commentID_. Appearing runs presentInputView, which loads that key's draft, so the
 * key has to be set before. Typed text arrives through textViewDidChange and text set in code
 * through setTextInCode; both end in textChanged, which feeds the send command and the bar's
 * height. Keyboard overlap and bar height are two layout constants, and a change of either goes
 * through layoutInputBar. dismiss stores the draft before it hides the bar.
 */
#include "App/Detail/CommentsInputViewController.h"

#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Utils/StringHelper.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CommandBinding.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/KeyboardObserver.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TextViewHelper.h"
#include "Platform/UI/View.h"

#include <QFontMetricsF>

#include <cmath>

namespace {
constexpr int kInputSendButtonWidth = 56;
constexpr int kInputBarPadding = 6;
const QColor kInputDimColor(0, 0, 0, 128);

// Halves away from zero, as the bar's sizes are taken.
int roundedInputHeight(qreal value) { return int(std::round(value)); }
}  // namespace

// The command hands the text to the host's block and completes at once, so it does not wait for
// the sending to finish. The host reports success through dismissForSubmitCommentSuccess. The
// command is enabled only while the latest value of text_ is sendable.
CommentsInputViewController::CommentsInputViewController(QObject* parent)
    : ViewController(parent), sendCommand_([this](const int&) {
        if (sendCommentActionBlock_) sendCommentActionBlock_(textView_ ? textView_->text() : QString());
        return Signal<int, NoError>::empty();
      }) {
  // The host stays visible under the dim.
  setModalPresentationStyle(ModalPresentationOverCurrentContext);
  sendCommand_.setEnabledSignal(text_.signal().map([](const QString& text) { return isSendable(text); }));
}

// The keyboard observer's callback holds this, so it must not stay registered after the controller
// is gone.
CommentsInputViewController::~CommentsInputViewController() { NotificationCenter::defaultCenter().removeObserver(this); }

// The trim serves only this test; the host's block receives the text as typed.
bool CommentsInputViewController::isSendable(const QString& text) {
  return !isEmpty::isEmpty(Helper::trimSpaceAndEnter(text));
}

// Takes the line height, the text view's insets and the line count. With a line height of 18 and
// insets of 8 and 8, one line wants 18 + 16 + 5 = 39, and two lines, while below kMaximumLines,
// want 16 + 5 + 36 + 14 = 71. From kMaximumLines on the extra 14 is dropped and the height stops
// growing. The result is never below kMinimumInputBarHeight.
int CommentsInputViewController::inputBarHeight(qreal lineHeight, int top, int bottom, int lines) {
  const qreal minimum = lineHeight + top + bottom + 5;
  qreal wanted = minimum;
  if (lines >= 2 && lines < kMaximumLines)
    wanted = top + bottom + 5 + roundedInputHeight(lineHeight * lines) + 14;
  else if (lines >= kMaximumLines)
    wanted = top + bottom + 5 + roundedInputHeight(lineHeight * kMaximumLines);
  return qMax(roundedInputHeight(qMax(wanted, minimum)), kMinimumInputBarHeight);
}

void CommentsInputViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  QWidget* root = view();
  View::setBackgroundColor(root, Qt::transparent);

  // Everything above the bar closes the panel.
  dismissButton_ = new Button(root);
  dismissButton_->setObjectName(QStringLiteral("dismissButton"));
  // Closing by a tap goes through dismiss, so the typed text is kept as a draft.
  dismissButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { dismiss(); }, this);

  inputView_ = new QWidget(root);
  inputView_->setObjectName(QStringLiteral("inputView"));
  View::setBackgroundColor(inputView_, QColor(0xF5, 0xF5, 0xF5));
  inputView_->setHidden(true);
  textView_ = new NMJSTextView(inputView_);
  textView_->setFont(Font::system(15));
  textView_->setNm_placeholder(QString::fromUtf8(kDefaultPlaceholder));
  textView_->setNm_placeholderColor(QColor(0xBB, 0xBB, 0xBB));
  textView_->setDelegate(this);
  View::setBackgroundColor(textView_, Qt::white);
  View::layer(textView_)->setCornerRadius(5);
  View::layer(textView_)->setBorderWidth(0.5);
  View::layer(textView_)->setBorderColor(QColor(0xDD, 0xDD, 0xDD));
  sendCommentButton_ = new Button(inputView_);
  sendCommentButton_->setObjectName(QStringLiteral("sendCommentButton"));
  sendCommentButton_->setTitle(QStringLiteral("发送"));
  sendCommentButton_->setTitleFont(Font::system(15, QFont::Medium));
  sendCommentButton_->setTitleColor(QColor(0x42, 0xB8, 0xFF));
  sendCommentButton_->setTitleColor(QColor(0xBB, 0xBB, 0xBB), ControlStateDisabled);
  CommandBinding::bind(sendCommentButton_, sendCommand_);

  // Both constants redo the whole layout, because the bar's top depends on the two together.
  bottomConstraint_ = new LayoutConstant(this, 0, [this](qreal) { layoutInputBar(); });
  textInputbarHC_ = new LayoutConstant(this, kMinimumInputBarHeight, [this](qreal) { layoutInputBar(); });

  // The bar rides on the keyboard; a keyboard leaving the screen gives 0.
  NotificationCenter::defaultCenter().addObserver(
      this, UIKeyboardWillChangeFrameNotification, nullptr, [this](const Notification& note) {
        const QRect end = note.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRect();
        const double duration = note.userInfo.value(UIKeyboardAnimationDurationUserInfoKey).toDouble();
        // The part of the screen from the keyboard's top down: on a screen 667 high, a top at 451
        // gives 216 and a top at 667 gives 0. qMax holds it at 0 for a frame that lies lower
        // still. layoutInputBar subtracts this from the view's own height, so the view has to
        // reach the bottom of the screen.
        const qreal overlap = qMax(0, DeviceProfile::current().screenHeight() - end.y());
        if (duration > 0)
          bottomConstraint_->animateTo(overlap, duration);
        else
          bottomConstraint_->setConstant(overlap);
      });

  // Kept over everything and hidden: nothing shows it.
  preloadView_ = new QWidget(root);
  preloadView_->setObjectName(QStringLiteral("preloadView"));
  hud_ = new ProgressHUD(preloadView_);
  hud_->show(false);
  preloadView_->setHidden(true);

  // Gives the command its first text and the bar its first height; it needs the text view and
  // textInputbarHC_, so it comes last.
  textChanged();
}

void CommentsInputViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  layoutInputBar();
}

void CommentsInputViewController::layoutInputBar() {
  // A layout pass can come before viewDidLoad has made the bar.
  if (!isViewLoaded() || !inputView_) return;
  const QRect bounds = view()->rect();
  const int barHeight = qRound(textInputbarHC_->constant());
  // With a view 667 high, an overlap of 216 and a bar of 50, the bar starts at 401 and the dismiss
  // button covers the 401 above it.
  const int barTop = bounds.height() - qRound(bottomConstraint_->constant()) - barHeight;
  dismissButton_->setGeometry(0, 0, bounds.width(), qMax(0, barTop));
  inputView_->setGeometry(0, barTop, bounds.width(), barHeight);
  // At a width of 375 the field runs from 10 to 313 and the send button starts at 375 - 56 - 3 =
  // 316, so 3 stay free between them.
  textView_->setGeometry(kInputBarPadding + 4, kInputBarPadding, bounds.width() - kInputSendButtonWidth - 2 * kInputBarPadding - 4,
                         barHeight - 2 * kInputBarPadding);
  sendCommentButton_->setGeometry(bounds.width() - kInputSendButtonWidth - kInputBarPadding / 2, 0, kInputSendButtonWidth,
                                  barHeight);
  preloadView_->setGeometry(bounds);
  preloadView_->raise();
}

// An empty prompt is stored, but the text view goes on showing the one it had.
void CommentsInputViewController::setPlaceholder(QString placeholder) {
  placeholder_ = std::move(placeholder);
  if (!isEmpty::isEmpty(placeholder_)) {
    view();  // the prompt lives in the text view
    textView_->setNm_placeholder(placeholder_);
  }
}

void CommentsInputViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  KeyboardManager& manager = KeyboardManager::sharedManager();
  // Read before the manager is switched off, since viewWillDisappear restores from this flag. The
  // manager is off meanwhile because this bar follows the keyboard by itself.
  wasKeyboardManagerEnabled_ = manager.enable();
  manager.setEnable(false);
  manager.setEnableAutoToolbar(false);
  presentInputView();
}

void CommentsInputViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // A view not yet on screen cannot take the focus while it is about to appear.
  if (!inputView_->isHidden() && !textView_->isFirstResponder()) textView_->becomeFirstResponder();
}

void CommentsInputViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  KeyboardManager& manager = KeyboardManager::sharedManager();
  manager.setEnable(wasKeyboardManagerEnabled_);
  manager.setEnableAutoToolbar(wasKeyboardManagerEnabled_);
}

void CommentsInputViewController::presentInputView() {
  view();
  inputView_->setHidden(false);
  View::setBackgroundColor(view(), kInputDimColor);
  // May come too early to take effect, as this runs from viewWillAppear; viewDidAppear asks again
  // if the focus is still missing.
  textView_->becomeFirstResponder();
  // Only this key's own text: another key's text (or the text typed for it) stays out.
  setTextInCode(CacheManageSingleton::sharedInstance().unSubmitCommentByPostsId(commentID_));
}

void CommentsInputViewController::dismiss() {
  if (!isViewLoaded()) return;
  // An empty text forgets this key's draft (and no other's). Without a key nothing is kept.
  QString kept = textView_->text();
  // The cache gets an empty string and never a null one.
  if (kept.isNull()) kept = QStringLiteral("");
  CacheManageSingleton::sharedInstance().setUnSubmitComment(kept, commentID_);
  textView_->resignFirstResponder();
  View::setBackgroundColor(view(), Qt::transparent);
  inputView_->setHidden(true);
  // Without a presenting controller, hiding the bar and clearing the dim is all that happens.
  if (presentingViewController()) dismissViewControllerAnimated(false);
}

void CommentsInputViewController::dismissForSubmitCommentSuccess() {
  if (!isViewLoaded()) return;
  // Cleared before dismiss, which then stores an empty text for this key. Otherwise the comment
  // just sent would come back as a draft.
  setTextInCode(QString());
  textInputbarHC_->setConstant(kMinimumInputBarHeight);
  dismiss();
}

void CommentsInputViewController::setEnabled(bool enabled) {
  enabled_ = enabled;
  view();
  // Disabling drops the focus; enabling does not take it back.
  if (!enabled) textView_->resignFirstResponder();
  sendCommentButton_->setEnabled(enabled);
}

void CommentsInputViewController::textViewDidChange(TextView*) { textChanged(); }

// Calls textChanged itself, so the send command and the height follow without relying on the
// delegate being told of a change made in code.
void CommentsInputViewController::setTextInCode(const QString& text) {
  textView_->setText(text);
  textChanged();
}

void CommentsInputViewController::textChanged() {
  text_.set(textView_->text());
  const QMargins inset = textView_->textContainerInset();
  const qreal lineHeight = QFontMetricsF(textView_->font()).lineSpacing();
  const int height = inputBarHeight(lineHeight, inset.top(), inset.bottom(), Helper::numberOfLines(textView_));
  // inputBarHeight never goes below the minimum, so the other branch means exactly the minimum.
  // Growth above it is animated, while a return to it, as when the text is cleared, happens at
  // once.
  if (height > kMinimumInputBarHeight)
    textInputbarHC_->animateTo(height, kGrowDuration);
  else
    textInputbarHC_->setConstant(kMinimumInputBarHeight);
}
