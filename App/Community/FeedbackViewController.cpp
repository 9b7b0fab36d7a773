/*
 * Gathers a text and pictures and submits them as one bean. Typing sets one observable, while
 * picture changes go through the view model to another; updatePostSignal joins the two into
 * postSignal_, which switches the send button. commit hands the bean to SubmitPostsManage, whose
 * callbacks drive the HUD, the toasts, the swipe flag and the navigation. The views exist from
 * viewDidLoad on, and layout does nothing before that.
 */
#include "App/Community/FeedbackViewController.h"

#include "App/Media/PublishPicturesController.h"
#include "App/Widgets/ActionSheetBlocks.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/DomainBeans/Welfare/FeedbackNetRequestBean.h"
#include "CoreLib/Services/Submission/SubmitPostsManage.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/PublishPicturesGridView.h"
#include "Platform/UI/View.h"
#include "Platform/UI/Window.h"

#include <cmath>

namespace {
constexpr int kFeedbackMargin = 10;
constexpr int kFeedbackTextHeight = 130;
constexpr int kFeedbackButtonHeight = 40;
const QColor kFeedbackBlue(0x42, 0xB8, 0xFF);
const QColor kFeedbackBackground(0xF2, 0xF4, 0xF6);
}  // namespace

FeedbackViewController::FeedbackViewController(QObject* parent) : ViewController(parent) {}

// hud_ is a QPointer: if the other screen's view went first and took the HUD with it, the pointer
// is already null and the delete does nothing.
FeedbackViewController::~FeedbackViewController() {
  // The HUD lives on another screen's view.
  delete hud_;
}

// Before viewDidLoad there is no picture controller, and the list is simply empty.
QList<std::shared_ptr<LocalPhoto>> FeedbackViewController::originalImages() const {
  return pictures_ ? pictures_->originalImages() : QList<std::shared_ptr<LocalPhoto>>();
}

void FeedbackViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  canGestureRecognizer_ = true;
  setTitle(QStringLiteral("意见反馈"));
  View::setBackgroundColor(view(), kFeedbackBackground);

  inputTextView_ = new NMJSTextView(view());
  inputTextView_->setNm_placeholder(QStringLiteral("澜星的意见是我们前进的动力！（至少输入10个字符）"));
  inputTextView_->setNm_placeholderColor(QColor(Qt::lightGray));
  inputTextView_->setDelegate(this);
  setFieldTakingKeys(inputTextView_);
  View::setBackgroundColor(inputTextView_, Qt::white);
  placeholderTextView_ = new QWidget(view());
  placeholderTextView_->hide();

  collectionView_ = new PublishPicturesGridView(view());
  collectionView_->setScrollEnabled(false);
  pictures_ = new PublishPicturesController(this, collectionView_);
  // The model is set first, which updates the send rule through its observable. The layout pass
  // follows because the grid's height can change with the number of pictures, and the button sits
  // right below the grid.
  pictures_->setChangedBlock([this](const FeedbackViewModel::PhotoList& list) {
    viewModel_.setOriginalImages(list);
    viewDidLayoutSubviews();
  });

  commitButton_ = new Button(view());
  commitButton_->setTitle(QStringLiteral("提交"));
  commitButton_->setTitleFont(Font::system(16));
  commitButton_->setTitleColor(Qt::white, ControlStateNormal);
  View::setBackgroundColor(commitButton_, kFeedbackBlue);
  View::layer(commitButton_)->setCornerRadius(5);
  commitButton_->setDimsWhenDisabled(true);

  // The HUD goes on the top-most screen so that it covers the bar as well.
  ViewController* top = Window::keyWindow() ? Window::keyWindow()->rootViewController() : nullptr;
  while (top && top->presentedViewController()) top = top->presentedViewController();
  // Stays null without a key window or a root screen; the HUD then falls back to the form's own
  // view.
  naverVC_ = top;
  hud_ = new ProgressHUD(naverVC_ ? naverVC_->view() : view());

  NavigationItem* item = navigationItem();
  QPointer<FeedbackViewController> self(this);
  item->setLeftBarButtonItem(new BarButtonItem(Image::imageNamed(QStringLiteral("back_n.png")),
                                               BarButtonItemStylePlain,
                                               [self] {
                                                 if (self) self->goBackAction();
                                               },
                                               item));

  // Takes the starting value from the text view, so the signal is right before the first keystroke
  // reports a change.
  validInputTextSignal_.set(FeedbackViewModel::isValidInputText(inputTextView_->text()));
  viewModel_.originalImagesObservable().observe(
      this, [this](const FeedbackViewModel::PhotoList& list) { validInputImageSignal_.set(!list.isEmpty()); });
  validInputTextSignal_.observe(this, [this](const bool&) { updatePostSignal(); });
  validInputImageSignal_.observe(this, [this](const bool&) { updatePostSignal(); });
  postSignal_.observe(this, [this](const bool& enabled) { commitButton_->setEnabled(enabled); });
  // postSignal_ starts out false and updatePostSignal writes changes only, so it would not push
  // that first false to the button; the disabled state is set by hand.
  commitButton_->setEnabled(false);
  commitButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { commit(); }, this);
}

void FeedbackViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // A layout pass can come before viewDidLoad has made the views; everything below relies on them.
  if (!inputTextView_) return;
  const int width = view()->width();
  const int inner = width - 2 * kFeedbackMargin;
  inputTextView_->setGeometry(kFeedbackMargin, kFeedbackMargin, inner, kFeedbackTextHeight);
  // QRect::bottom() is the last row inside the rectangle, hence the + 1. With the text at 10 and
  // 130 high, bottom() is 139 and the grid starts at 139 + 1 + 10 = 150.
  const int gridTop = inputTextView_->geometry().bottom() + 1 + kFeedbackMargin;
  // Rounded up so that a fractional height does not cut off the last row of pixels. A grid of 100
  // starting at 150 puts the button at 150 + 100 + 20 = 270.
  const int gridHeight = int(std::ceil(collectionView_->contentHeightForWidth(inner)));
  collectionView_->setGeometry(kFeedbackMargin, gridTop, inner, gridHeight);
  commitButton_->setGeometry(kFeedbackMargin, gridTop + gridHeight + 2 * kFeedbackMargin, inner, kFeedbackButtonHeight);
  placeholderTextView_->hide();
  // The HUD is sized to its own parent, which may be another screen's view, and raised above
  // siblings added since.
  if (hud_ && hud_->parentWidget()) {
    hud_->setGeometry(hud_->parentWidget()->rect());
    hud_->raise();
  }
}

void FeedbackViewController::textViewDidChange(TextView* textView) {
  validInputTextSignal_.set(FeedbackViewModel::isValidInputText(textView->text()));
}

// Either input is enough: 9 characters alone leave the button off, 9 characters with one picture
// turn it on. The comparison keeps further keystrokes from notifying the button again while the
// result stays the same.
void FeedbackViewController::updatePostSignal() {
  const bool enabled = validInputTextSignal_.get() || validInputImageSignal_.get();
  if (enabled != postSignal_.get()) postSignal_.set(enabled);
}

// The swipe is refused before the submitter is called, so no callback can find it still allowed.
// The text goes out as typed, and the pictures are read from the picture controller rather than
// from the view model's copy.
void FeedbackViewController::commit() {
  canGestureRecognizer_ = false;
  auto bean = std::make_shared<FeedbackNetRequestBean>();
  bean->setText(inputTextView_->text());
  bean->setImageList(originalImages());
  QPointer<FeedbackViewController> self(this);
  // The callbacks may run after the form has gone, so each checks the weak pointer before touching
  // it. The two toasts stand outside that check and show either way.
  SubmitPostsManage::sharedInstance().submitPosts(
      bean,
      [self] {
        if (self && self->hud_) self->hud_->show(true);
      },
      [self](const std::shared_ptr<BaseModel>&) {
        SimpleToast::showWithText(kSentText, 3);
        if (self && self->navigationController()) self->navigationController()->popViewControllerAnimated(true);
      },
      [self](const ErrorBean& error) {
        SimpleToast::showWithText(error.localizedDescription(), 3);
        if (self) self->canGestureRecognizer_ = true;
      },
      [self] {
        if (!self) return;
        if (self->hud_) self->hud_->hide(true);
        self->canGestureRecognizer_ = true;
      });
  KeyboardManager::sharedManager().resignFirstResponder();
}

// The test here is stricter than the send rule: a single space cannot be sent on its own, yet it
// brings up the question. An empty form returns to the root of the stack, while a confirmed exit
// goes back one screen.
void FeedbackViewController::goBackAction() {
  KeyboardManager::sharedManager().resignFirstResponder();
  // Pictures count as content as much as text does: nothing made is dropped without a question.
  if (inputTextView_->text().isEmpty() && viewModel_.originalImages().isEmpty()) {
    if (navigationController()) navigationController()->popToRootViewControllerAnimated(true);
    return;
  }
  QPointer<FeedbackViewController> self(this);
  Blocks::presentOnView(view(), QStringLiteral("有修改内容,是否要直接退出"), QStringLiteral("取消"),
                        QStringLiteral("退出"), {}, {},
                        [self](ActionSheet*) {
                          KeyboardManager::sharedManager().resignFirstResponder();
                          if (self && self->navigationController())
                            self->navigationController()->popViewControllerAnimated(true);
                        },
                        {});
}

// The flag can only refuse; when it is true the base class still decides.
bool FeedbackViewController::gestureRecognizerShouldBegin(GestureRecognizer* recognizer) {
  if (!canGestureRecognizer_) return false;
  return ViewController::gestureRecognizerShouldBegin(recognizer);
}
