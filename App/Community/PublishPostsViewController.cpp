/*
 * Runs the composer for a post of text and pictures: it builds the form, decides when the post may
 * be sent, submits it and can mirror it to Weibo. User input goes into observables and the view
 * model, and observers set up in viewDidLoad carry the values on to the buttons. Layout is
 * computed in one pass from the bar down to the sync button, while the topic row is placed from
 * the bottom, above the keyboard. Sending packs the current values into one bean, which the
 * submission and the Weibo mirror share.
 */
#include "App/Community/PublishPostsViewController.h"

#include "App/Community/TopicTitleListViewController.h"
#include "App/Media/PublishPicturesController.h"
#include "App/Share/ShareWeibo.h"
#include "App/Share/SocialServiceKeys.h"
#include "App/Widgets/FormNavigationBar.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/Services/Submission/SinaWeiboSubmitPostsManageSingleton.h"
#include "CoreLib/Services/Submission/SubmitPostsManage.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/Utils/StringHelper.h"
#include "CoreLib/Utils/isEmpty.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Social/IAnalyticsKit.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/KeyboardObserver.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/PublishPicturesGridView.h"
#include "Platform/UI/View.h"

namespace {
const QString kComposerPickedTopicBlue = QStringLiteral("#42B8FF");
const QColor kComposerHintGrey(0x99, 0x99, 0x99);
const QColor kComposerLineGrey(0xE0, 0xE0, 0xE0);

// Where the parts stand, in points; widths follow the screen.
constexpr int kComposerMargin = 10;
constexpr int kComposerTextHeight = 110;
constexpr int kComposerSyncTop = 12;
constexpr int kComposerSyncHeight = 24;
constexpr int kComposerSyncWidth = 150;
constexpr int kComposerTopicRowHeight = 44;

QColor composerHex(const QString& text) { return HexConvert::colorFromHexString(text); }
}  // namespace

PublishPostsViewController::PublishPostsViewController(QObject* parent) : PostComposerViewController(parent) {}

PublishPostsViewController::~PublishPostsViewController() {
  // The input may hold the focus while the view goes: the keyboard then leaves after this screen.
  NotificationCenter::defaultCenter().removeObserver(this);
}

// Empty until viewDidLoad has made the pictures controller.
QList<std::shared_ptr<LocalPhoto>> PublishPostsViewController::originalImages() const {
  return pictures_ ? pictures_->originalImages() : QList<std::shared_ptr<LocalPhoto>>();
}

// ---- building the screen ----

void PublishPostsViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), Qt::white);
  // The bar and the content come before the observers below, which use rightBarButton_,
  // syncWeiboButton_ and topicButton_ without a null check.
  buildNavigationBar();
  buildContent();

  hud_ = new ProgressHUD(view());

  showSyncWeibo_.observe(this, [this](const bool& show) { syncWeiboButton_->setHidden(!show); });

  pictures_ = new PublishPicturesController(this, collectionView_);
  // A changed list can change the grid's height, and the sync button hangs below the grid, so the
  // screen is laid out again after the model has the list.
  pictures_->setChangedBlock([this](const PublishPostsViewModel::PhotoList& list) {
    viewModel_.setOriginalImages(list);
    viewDidLayoutSubviews();
  });

  // The send rule: (a text or a picture) and a topic.
  validInputTextSignal_.set(PublishPostsViewModel::isValidInputText(inputTextView_->text()));
  // These two observers reduce the model's pictures and topic name to a yes or no for the send
  // rule; the text's part is set from textViewDidChange.
  viewModel_.originalImagesObservable().observe(this, [this](const PublishPostsViewModel::PhotoList& list) {
    validInputImageSignal_.set(!list.isEmpty());
  });
  viewModel_.topicNameObservable().observe(
      this, [this](const QString& name) { validInputTopicNameSignal_.set(!isEmpty::isEmpty(name)); });
  // Any of the three parts can change the outcome, so each of them triggers the same
  // recalculation.
  for (const Observable<bool>* part : {&validInputTextSignal_, &validInputImageSignal_, &validInputTopicNameSignal_})
    part->observe(this, [this](const bool&) { updatePostSignal(); });
  postSignal_.observe(this, [this](const bool& enabled) { rightBarButton_->setEnabled(enabled); });
  rightBarButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { sendPosts(); }, this);

  // The topic row rides on the keyboard; a keyboard leaving the screen gives 0.
  topicButtonToBottomLayout_ = new LayoutConstant(this, 0, [this](qreal) { viewDidLayoutSubviews(); });
  NotificationCenter::defaultCenter().addObserver(
      this, UIKeyboardWillChangeFrameNotification, nullptr, [this](const Notification& note) {
        const QRect end = note.userInfo.value(UIKeyboardFrameEndUserInfoKey).toRect();
        const double duration = note.userInfo.value(UIKeyboardAnimationDurationUserInfoKey).toDouble();
        // The height covered is measured from the keyboard's top edge: on a screen 667 high, a top
        // at 409 gives 258, and a top at 667 gives 0. The lower bound keeps a frame placed further
        // down from giving a negative distance.
        const qreal covered = qMax(0, DeviceProfile::current().screenHeight() - end.y());
        // Without a duration there is nothing to animate, so the row jumps to its place.
        if (duration > 0)
          topicButtonToBottomLayout_->animateTo(covered, duration);
        else
          topicButtonToBottomLayout_->setConstant(covered);
      });

  topicTitleEnum_.observe(this, [this](const quint64& value) { applyTopicTitleEnum(value); });
  // The button's selected look follows the model and not the tap, so it stays unselected while a
  // Weibo sign-on is pending or after one fails.
  viewModel_.hasSyncWeiboObservable().observe(this, [this](const bool& sync) { syncWeiboButton_->setSelected(sync); });
  syncWeiboButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { syncWeibo(); }, this);
  topicName_.observe(this, [this](const QString& name) { applyTopicName(name); });
  topicButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { openTopicPicker(); }, this);
}

void PublishPostsViewController::buildNavigationBar() {
  // Presented without a navigation controller: the screen brings its own bar.
  const FormNavigationBar bar = FormNavigationBar::make(this, QStringLiteral("填写内容"), QStringLiteral("发布"));
  navigationBar_ = bar.bar;
  navigationItem_ = bar.item;
  closeButton_ = bar.closeButton;
  closeButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { goBackAction(); }, this);
  rightBarButton_ = bar.rightButton;
  // Off at the start, as an empty form may not be sent; postSignal_ switches it from then on.
  rightBarButton_->setEnabled(false);
}

void PublishPostsViewController::buildContent() {
  inputTextView_ = new NMJSTextView(view());
  inputTextView_->setNm_placeholder(QStringLiteral("快写点什么吧~~~"));
  inputTextView_->setNm_placeholderColor(QColor(Qt::lightGray));
  // Brings the return key and every text change to the two textView methods below.
  inputTextView_->setDelegate(this);

  collectionView_ = new PublishPicturesGridView(view());
  // The layout gives the grid its full content height, so it has nothing to scroll.
  collectionView_->setScrollEnabled(false);

  syncWeiboButton_ = new Button(view());
  syncWeiboButton_->setImage(Image::imageNamed(QStringLiteral("sync_weibo_n.png")), ControlStateNormal);
  syncWeiboButton_->setImage(Image::imageNamed(QStringLiteral("sync_weibo_h.png")), ControlStateSelected);
  syncWeiboButton_->setTitle(QStringLiteral("同步到新浪微博"));
  syncWeiboButton_->setTitleFont(Font::system(13));
  syncWeiboButton_->setTitleColor(kComposerHintGrey, ControlStateNormal);
  syncWeiboButton_->setTitleColor(composerHex(kComposerPickedTopicBlue), ControlStateSelected);
  syncWeiboButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignmentLeft);

  topicLineView_ = new QWidget(view());
  View::setBackgroundColor(topicLineView_, kComposerLineGrey);
  topicButton_ = new Button(view());
  topicButton_->setTitleFont(Font::system(15));
  topicButton_->setContentHorizontalAlignment(ControlContentHorizontalAlignmentLeft);
  View::setBackgroundColor(topicButton_, Qt::white);
  // The disabled state needs the title too, because a fixed topic shows its row with the button
  // disabled.
  for (unsigned state : {ControlStateNormal, ControlStateHighlighted, ControlStateDisabled})
    topicButton_->setTitle(kNoTopicTitle, state);
  setTopicTitleColor(kComposerHintGrey);
}

void PublishPostsViewController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  // Keeps the progress display above views added or raised since the last layout.
  if (hud_) hud_->raise();
}

void PublishPostsViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // A layout before viewDidLoad has built the screen has nothing to place. The keyboard constant
  // and the progress display are made later than the bar and have their own checks below.
  if (!navigationBar_) return;
  const int width = view()->width();
  const int barHeight = NavigationBar::fullHeight();
  navigationBar_->setGeometry(0, 0, width, barHeight);
  const int inner = width - 2 * kComposerMargin;
  inputTextView_->setGeometry(kComposerMargin, barHeight + kComposerMargin, inner, kComposerTextHeight);
  // QRect::bottom() is the last row inside the rectangle, hence the 1. With a bar 64 high the text
  // starts at 74 and is 110 high, bottom() is 183 and the grid starts at 194.
  const int gridTop = inputTextView_->geometry().bottom() + 1 + kComposerMargin;
  // Rounded up, so a fractional height does not cut off the grid's last points.
  const int gridHeight = int(std::ceil(collectionView_->contentHeightForWidth(inner)));
  collectionView_->setGeometry(kComposerMargin, gridTop, inner, gridHeight);
  syncWeiboButton_->setGeometry(kComposerMargin, gridTop + gridHeight + kComposerSyncTop, kComposerSyncWidth,
                                kComposerSyncHeight);
  const int bottom = topicButtonToBottomLayout_ ? qRound(topicButtonToBottomLayout_->constant()) : 0;
  // Measured from the bottom: a view 667 high with 258 covered puts the row at 667 - 258 - 44 =
  // 365 and the line at 364.
  const int rowTop = view()->height() - bottom - kComposerTopicRowHeight;
  topicButton_->setGeometry(0, rowTop, width, kComposerTopicRowHeight);
  topicButton_->setContentEdgeInsets(QMargins(kComposerMargin + 5, 0, kComposerMargin, 0));
  topicLineView_->setGeometry(0, rowTop - 1, width, 1);
  // The raised keyboard can push the row over the grid or the sync button, so line and row go to
  // the front, and the progress display goes above them afterwards.
  topicLineView_->raise();
  topicButton_->raise();
  if (hud_) {
    hud_->setGeometry(view()->rect());
    hud_->raise();
  }
}

// ---- appearing ----

void PublishPostsViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  KeyboardManager& manager = KeyboardManager::sharedManager();
  // Remembered before it is switched off, because the manager is shared and viewWillDisappear
  // hands the setting back. While this screen shows, its own keyboard observer does the moving.
  wasKeyboardManagerEnabled_ = manager.enable();
  manager.setEnable(false);
  manager.setEnableAutoToolbar(false);
  SocialKits::analyticsKit().beginLogPageView(kPageViewFormat.arg(QStringLiteral("PublishPostsViewController")));
}

void PublishPostsViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  KeyboardManager& manager = KeyboardManager::sharedManager();
  manager.setEnable(wasKeyboardManagerEnabled_);
  manager.setEnableAutoToolbar(wasKeyboardManagerEnabled_);
  // Whatever is still going up is cancelled: the submitter forgets this screen's blocks.
  SubmitPostsManage::sharedInstance().reset();
  SocialKits::analyticsKit().endLogPageView(kPageViewFormat.arg(QStringLiteral("PublishPostsViewController")));
}

// ---- text, topic row and send rule ----

bool PublishPostsViewController::textViewShouldChangeTextInRange(TextView*, TextRange, const QString& text) {
  // The return key closes the keyboard instead of adding a line. Only a change that is exactly one
  // line break is caught, so longer pasted text keeps its breaks.
  if (text == QStringLiteral("\n")) {
    KeyboardManager::sharedManager().resignFirstResponder();
    return false;
  }
  return true;
}

void PublishPostsViewController::textViewDidChange(TextView* textView) {
  validInputTextSignal_.set(PublishPostsViewModel::isValidInputText(textView->text()));
}

// Text without a topic gives (true or false) and false, so sending stays off; a picture with a
// topic is enough without text. The signal is written only when the result differs, so typing on
// does not notify the button again.
void PublishPostsViewController::updatePostSignal() {
  const bool enabled =
      (validInputTextSignal_.get() || validInputImageSignal_.get()) && validInputTopicNameSignal_.get();
  if (enabled != postSignal_.get()) postSignal_.set(enabled);
}

// A fixed topic stays readable but cannot be tapped, a hidden one takes its dividing line with it,
// and an unknown value leaves the row as it is.
void PublishPostsViewController::applyTopicTitleEnum(quint64 topicTitleEnum) {
  switch (topicTitleEnum) {
    case TopicTitleEnumSelectable:
      topicButton_->show();
      topicButton_->setEnabled(true);
      topicLineView_->show();
      break;
    case TopicTitleEnumFixed:
      topicButton_->show();
      topicButton_->setEnabled(false);
      topicLineView_->show();
      break;
    case TopicTitleEnumHidden:
      topicButton_->hide();
      topicLineView_->hide();
      break;
    default:
      break;
  }
}

void PublishPostsViewController::applyTopicName(const QString& topicName) {
  // An empty name is ignored, so the title and the model keep the topic they had.
  if (isEmpty::isEmpty(topicName)) return;
  // Writing the name to the model also feeds the topic part of the send rule through the observer
  // set up in viewDidLoad.
  viewModel_.setTopicName(topicName);
  const QString title = QStringLiteral("#%1#").arg(topicName);
  for (unsigned state : {ControlStateNormal, ControlStateHighlighted, ControlStateDisabled})
    topicButton_->setTitle(title, state);
  // A topic the opener gave reads as text; one the user picks turns blue.
  setTopicTitleColor(Qt::black);
}

void PublishPostsViewController::setTopicTitleColor(const QColor& color) {
  for (unsigned state : {ControlStateNormal, ControlStateHighlighted, ControlStateDisabled})
    topicButton_->setTitleColor(color, state);
}

void PublishPostsViewController::openTopicPicker() {
  QPointer<PublishPostsViewController> self(this);
  // Text-and-picture topics, whatever this composer's own type.
  TopicTitleListViewController::presentFromViewController(this, TopicTypeEnumTextAndPicture, [self](const std::shared_ptr<Topic>& topic) {
    // The composer may be gone by the time a topic is picked, and a null topic changes nothing.
    if (!self || !topic) return;
    self->setTopicId(topic->topicId());
    self->setTopicName(topic->name());
    // Has to follow the name, because applyTopicName paints the title black.
    self->setTopicTitleColor(composerHex(kComposerPickedTopicBlue));
  });
}

// ---- sending, closing and Weibo ----

void PublishPostsViewController::sendPosts() {
  auto bean = std::make_shared<SubmitPostsNetRequestBean>(topicId_, topicName(), topicTypeEnum_);
  // The text goes out without its outer spaces and line breaks; the input itself is left
  // untouched.
  bean->setText(Helper::trimSpaceAndEnter(inputTextView_->text()));
  bean->setImageList(originalImages());
  // The choice at the moment of sending counts, also if the switch moves while the post goes up.
  const bool mirror = viewModel_.hasSyncWeibo();

  // The block holds the bean as a shared pointer, so the mirror gets the very post that was
  // submitted even if the input has changed since.
  submitPost(bean, [this, bean, mirror] {
    // Only a post the server took goes to Weibo; the mirror keeps each post once.
    if (mirror) mirrorToWeibo(bean);
  });
  KeyboardManager::sharedManager().resignFirstResponder();
}

void PublishPostsViewController::mirrorToWeibo(const std::shared_ptr<SubmitPostsNetRequestBean>& bean) {
  // Read when the post is mirrored, not when sync was switched on, so the token current at that
  // moment is used.
  const QString token = ShareWeibo::sharedInstance().accessToken();
  // A block that is set takes the post in place of the shared Weibo submitter, never in addition
  // to it.
  if (weiboMirrorBlock_) {
    weiboMirrorBlock_(bean, token, SocialServiceKeys::kSinaAppKey);
    return;
  }
  SinaWeiboSubmitPostsManageSingleton::sharedInstance().submitPosts(bean, token, SocialServiceKeys::kSinaAppKey);
}

void PublishPostsViewController::goBackAction() {
  KeyboardManager::sharedManager().resignFirstResponder();
  // Typed text or a chosen picture counts as something to lose; a topic alone does not. The text
  // is taken untrimmed here, so even a single space counts.
  closeAskingFirst(!inputTextView_->text().isEmpty() || !viewModel_.originalImages().isEmpty(), kCloseQuestion,
                   [] { KeyboardManager::sharedManager().resignFirstResponder(); });
}

// Switching off takes effect at once, while switching on only starts a sign-on; the model changes
// to true when the success block runs.
void PublishPostsViewController::syncWeibo() {
  if (viewModel_.hasSyncWeibo()) {
    viewModel_.setHasSyncWeibo(false);
    return;
  }
  // Signed on anew every time sync is switched on, token or not.
  QPointer<PublishPostsViewController> self(this);
  ShareWeibo& weibo = ShareWeibo::sharedInstance();
  // The blocks are kept by a shared object that can outlive this screen, so they hold it through a
  // QPointer and do nothing to it once it is gone.
  weibo.setSsoSuccessBlock([self](ShareWeibo&) {
    Log::line(QStringLiteral("微博同步授权成功"));
    if (self) self->viewModel_.setHasSyncWeibo(true);
  });
  weibo.setSsoFailedBlock([self](const ErrorBean&) {
    if (self) self->viewModel_.setHasSyncWeibo(false);
  });
  // Started only after both blocks are in place, so even an immediate answer reaches this screen.
  weibo.ssoWeiboWithViewController(this);
}
