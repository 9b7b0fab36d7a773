/*
 * Builds and runs a star's home page: one table whose header carries the profile and this week's
 * flower givers and whose rows are message board entries. viewDidLoad subscribes to the view
 * models' commands before it sends the first request; an answer refills the header through
 * reloadData and then the table. Scrolling drives the bar's tint, the stretched header picture and
 * the pull that asks for the page again. Replies and deletions go through a second view model,
 * which hands back the entry to change in place. The appearance hooks tint the shared navigation
 * bar and give it back.
 */
#include "App/Star/StarViewController.h"

#include "App/Detail/CommentsInputViewController.h"
#include "App/Media/MoviePlayerViewController.h"
#include "App/Media/PlayerController.h"
#include "App/Message/MessageBoardHeadTableViewCell.h"
#include "App/Message/MessageBoardTableViewCell.h"
#include "App/Message/MessageBoardViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/HangViewController.h"
#include "App/Shell/NMStatusBarAndNavigationBarStyle.h"
#include "App/Shell/UserPermissions.h"
#include "App/Widgets/ActionSheetBlocks.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/DomainBeans/Content/StarHomePageDetailNetRespondBean.h"
#include "CoreLib/Models/FlowerListThisWeek.h"
#include "CoreLib/Models/GuestBook.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Storage/FirstMarkManage.h"
#include "CoreLib/ViewModels/MessageBoardViewModel.h"
#include "CoreLib/Utils/StringHelper.h"
#include "CoreLib/Utils/isEmpty.h"
#include "CoreLib/ViewModels/StarViewModel.h"
#include "Platform/Device/HapticFeedback.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Awesome.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TapGestureRecognizer.h"
#include "Platform/UI/View.h"

#include <QUrl>
#include <QVBoxLayout>

#include <optional>

namespace {
const QString kStarBoardCellIdentifier = QString::fromLatin1(MessageBoardTableViewCell::kIdentifier);
const QString kStarEmptyCellIdentifier = QStringLiteral("StarHomeEmptyCell");
const QColor kStarBlue(0x44, 0xB8, 0xFF);
const QColor kStarDarkText(0x34, 0x34, 0x34);
const QColor kStarGreyText(0x88, 0x88, 0x88);

// The flower block laid over the lower part of the header picture.
constexpr int kFlowerPanelTop = 276;
// The header picture reaches under the see-through bar; its content begins below the bar.
constexpr int kAvatarTop = 70;
constexpr int kFlowerPanelMargin = 10;
constexpr int kGiverAvatarSize = 44;

Storyboard& storyboardOfStarPage() { return Storyboard::storyboardWithName(QStringLiteral("Main")); }

QImage starDefaultAvatar() { return Image::imageNamed(QStringLiteral("comment_and_post_default_avatar.png")).toImage(); }

Label* starHeaderLabel(QWidget* parent, int pixelSize, const QColor& color, bool bold = false) {
  auto* label = new Label(parent);
  label->setFont(Font::system(pixelSize, bold ? QFont::Bold : QFont::Normal));
  label->setTextColor(color);
  label->setAlignment(Qt::AlignHCenter);
  return label;
}

// A radius of half the size makes the square a circle, 40 for the avatar of 80, and masking to
// bounds clips the picture to it. The default avatar stands in until another picture is set.
ImageView* roundImageView(QWidget* parent, int size) {
  auto* imageView = new ImageView(parent);
  imageView->resize(size, size);
  imageView->setContentMode(ViewContentModeScaleAspectFill);
  View::layer(imageView)->setCornerRadius(size / 2.0);
  View::layer(imageView)->setMasksToBounds(true);
  imageView->setImage(starDefaultAvatar());
  return imageView;
}
}  // namespace

StarViewController::StarViewController(QObject* parent) : ViewController(parent) {}

StarViewController::~StarViewController() {
  // The navigation item only points at its title view; whoever shows it last may have freed it.
  delete titleView_.data();
}

// Runs from 0 at kBarFadeStart to 1 at kBarOpaqueOffset and stays at 1 beyond it. If the two were
// 50 and 150, y = 100 would give 1 + (100 - 150) / 100 = 0.5. There is no lower bound: a y below
// the start gives a negative value, so scrollViewDidScroll calls this only past that point.
qreal StarViewController::navigationBarAlphaForOffset(qreal y) {
  return qMin<qreal>(1, 1 + (y - kBarOpaqueOffset) / (kBarOpaqueOffset - kBarFadeStart));
}

// During a pull y is negative and the picture grows by that amount with its proportions kept. At
// width 400 and a pull of a tenth of kInfoImageHeight the scale is 1.1, the width 440 and x is
// -20, so it grows equally to both sides. The lower edge stays at y + (kInfoImageHeight - y) =
// kInfoImageHeight.
QRectF StarViewController::stretchedInfoImageFrame(qreal y, qreal width) {
  const qreal height = kInfoImageHeight - y;
  const qreal stretchedWidth = width * height / kInfoImageHeight;
  return QRectF(-(stretchedWidth - width) / 2, y, stretchedWidth, height);
}

// The order matters: the header must exist before bindActions hooks up its buttons, and the
// subscriptions must stand before the first request at the end, whose answer they handle.
void StarViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  // The header picture shows through the bar until the page scrolls up.
  setEdgesForExtendedLayout(Qt::TopEdge);
  viewModel_ = new StarViewModel(AppLayerConstant::STAR_ID_OF_MXY(), this);
  messageBoardViewModel_ = new MessageBoardViewModel(AppLayerConstant::STAR_ID_OF_MXY(), this);

  // The spinner in the bar's title, turning while the page reloads.
  auto* titleView = new QWidget;
  titleView_ = titleView;
  titleView->setFixedSize(10, 20);
  activityIndicator_ = new ActivityIndicatorView(ActivityIndicatorViewStyleWhite, titleView);
  activityIndicator_->setHidesWhenStopped(true);
  activityIndicator_->move(10 - activityIndicator_->width() / 2, 10 - activityIndicator_->height() / 2);
  navigationItem()->setTitleView(titleView);

  tableView_ = new TableView;
  tableView_->registerClass(kStarBoardCellIdentifier, [] { return new MessageBoardTableViewCell; });
  tableView_->registerClass(kStarEmptyCellIdentifier, [] { return new TableViewCell(kStarEmptyCellIdentifier); });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  View::setBackgroundColor(tableView_, QColor(0xF2, 0xF2, 0xF2));
  // The picture lies under the table's content, so it can reach above the header while pulled.
  infoImageView_ = new ImageView(tableView_);
  infoImageView_->setContentMode(ViewContentModeScaleAspectFill);
  infoImageView_->setImage(Image::imageNamed(QStringLiteral("star_home_header_bg.png")));
  infoImageView_->lower();
  tableView_->setTableHeaderView(makeHeader());
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(tableView_);

  hud_ = new ProgressHUD(view());
  hud_->hide(false);
  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view(), this);
  preloadViewController_->reloadButton()->addTarget(
      ControlEventTouchUpInside,
      [this](Control*) {
        viewModel_->requestStarCommand().execute(0);
        showNavigationBar(starNickname(), 1);
        preloadViewController_->setType(PreloadTypeEnumLoading);
      },
      this);

  makeOnLineStatusBarButton();
  bindActions();

  // One panel for the page's life, shown or not.
  commentsInputViewController_ = new CommentsInputViewController(this);

  // The value itself is not used: reloadData reads the view model for the header, and the table's
  // data source reads it for the rows. Both calls are needed, since this class's reloadData does
  // not touch the table.
  viewModel_->requestStarCommand().values().subscribe([this](const auto&) {
    showNavigationBar(starNickname(), 0);
    preloadViewController_->setType(PreloadTypeEnumContent);
    activityIndicator_->stopAnimating();
    reloadData();
    tableView_->reloadData();
  });
  viewModel_->requestStarCommand().errors().subscribe([this](const ErrorBean&) {
    preloadViewController_->setType(PreloadTypeEnumReload);
    activityIndicator_->stopAnimating();
  });

  // Each answer lands on the entry its request was sent for.
  messageBoardViewModel_->requestReplyCommentCommand().values().subscribe(
      [this](const MessageBoardViewModel::ReplyAnswer& answer) {
        hud_->hide(true);
        // The answer carries the entry that was replied to. Changing that object and redrawing the
        // table shows the reply without asking for the whole page again.
        if (answer.guestBook) answer.guestBook->starAddReply(answer.replyContent);
        tableView_->reloadData();
      });
  messageBoardViewModel_->requestReplyCommentCommand().errors().subscribe([this](const ErrorBean& error) {
    hud_->hide(true);
    // The panel closed with the text: it is the draft of the entry it was sent for again.
    keepUnsentReply();
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
  });
  messageBoardViewModel_->requestDeleteReplyCommentCommand().values().subscribe(
      [this](const MessageBoardViewModel::ReplyAnswer& answer) {
        hud_->hide(true);
        if (answer.guestBook) answer.guestBook->starDeleteReply();
        tableView_->reloadData();
      });
  messageBoardViewModel_->requestDeleteReplyCommentCommand().errors().subscribe([this](const ErrorBean& error) {
    hud_->hide(true);
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
  });

  // Until the first answer the bar is opaque and has no title. If the page is not appearing yet,
  // the values are only stored and viewWillAppear applies them.
  showNavigationBar(QString(), 1);
  preloadViewController_->setType(PreloadTypeEnumLoading);
  viewModel_->requestStarCommand().execute(0);
}

QWidget* StarViewController::makeHeader() {
  header_ = new QWidget;
  header_->resize(DeviceProfile::current().screenWidth(), int(kInfoImageHeight));
  avatarImageView_ = roundImageView(header_, 80);
  View::layer(avatarImageView_)->setBorderWidth(2);
  View::layer(avatarImageView_)->setBorderColor(Qt::white);
  nicknameLabel_ = starHeaderLabel(header_, 18, Qt::white, true);
  userInfomationLable_ = starHeaderLabel(header_, 14, Qt::white);
  userInfomationLable_->setNumberOfLines(2);
  View::setUserInteractionEnabled(userInfomationLable_, true);

  videoButton_ = new Button(header_);
  videoButton_->setTitle(QStringLiteral("▶ 观看视频"));
  videoButton_->setTitleFont(Font::system(14));
  videoButton_->setTitleColor(Qt::white);
  View::setBackgroundColor(videoButton_, QColor(255, 255, 255, 60));
  View::layer(videoButton_)->setCornerRadius(15);
  View::layer(videoButton_)->setBorderWidth(1);
  View::layer(videoButton_)->setBorderColor(Qt::white);

  auto* panel = new QWidget(header_);
  // viewDidLayoutSubviews looks the panel up by this name, so the two strings must stay the same.
  panel->setObjectName(QStringLiteral("flowerPanel"));
  View::setBackgroundColor(panel, QColor(255, 255, 255, 235));
  View::layer(panel)->setCornerRadius(8);
  auto* panelTitle = new Label(QStringLiteral("本周鲜花榜"), panel);
  panelTitle->setFont(Font::system(15, QFont::Bold));
  panelTitle->setTextColor(kStarDarkText);
  panelTitle->setGeometry(15, 12, 150, 20);
  flowersLabel_ = new Label(panel);
  flowersLabel_->setFont(Font::system(13));
  flowersLabel_->setTextColor(kStarBlue);
  flowersLabel_->setAlignment(Qt::AlignRight);
  for (int place = 0; place < kGiverPlaces; ++place) {
    rankImageViews_[size_t(place)] = roundImageView(panel, kGiverAvatarSize);
    auto* count = new Label(panel);
    count->setFont(Font::system(12));
    count->setTextColor(kStarGreyText);
    count->setAlignment(Qt::AlignHCenter);
    rankLabels_[size_t(place)] = count;
  }
  moreRankingButton_ = new Button(panel);
  moreRankingButton_->setTitle(QStringLiteral("完整榜单"));
  moreRankingButton_->setTitleFont(Font::system(15));
  moreRankingButton_->setTitleColor(kStarBlue);
  View::layer(moreRankingButton_)->setCornerRadius(4);
  View::layer(moreRankingButton_)->setBorderWidth(1);
  View::layer(moreRankingButton_)->setBorderColor(kStarBlue);
  moreRankingButton_->setHidden(true);
  presentFlowersButton_ = new Button(panel);
  presentFlowersButton_->setTitle(QStringLiteral("送花"));
  presentFlowersButton_->setTitleFont(Font::system(15));
  presentFlowersButton_->setTitleColor(Qt::white);
  View::setBackgroundColor(presentFlowersButton_, kStarBlue);
  View::layer(presentFlowersButton_)->setCornerRadius(4);
  return header_;
}

void StarViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  const int width = tableView_->width();
  // The header starts out with the screen's width and follows the table's from here on. It is
  // handed over again after the resize so that the table takes in the new size; the width check
  // avoids doing so on every layout.
  if (header_ && header_->width() != width) {
    header_->resize(width, int(kInfoImageHeight));
    tableView_->setTableHeaderView(header_);
  }
  avatarImageView_->setGeometry(width / 2 - 40, kAvatarTop, 80, 80);
  nicknameLabel_->setGeometry(0, kAvatarTop + 88, width, 24);
  userInfomationLable_->setGeometry(30, kAvatarTop + 116, width - 60, 40);
  videoButton_->setGeometry(width / 2 - 60, kAvatarTop + 162, 120, 30);
  auto* panel = header_->findChild<QWidget*>(QStringLiteral("flowerPanel"));
  const int panelWidth = width - 2 * kFlowerPanelMargin;
  panel->setGeometry(kFlowerPanelMargin, kFlowerPanelTop, panelWidth, int(kInfoImageHeight) - kFlowerPanelTop - 10);
  flowersLabel_->setGeometry(panelWidth - 175, 12, 160, 20);
  // Four columns with 10 to spare at each side: at a page width of 375 the panel is 355 wide and a
  // column (355 - 20) / 4 = 83.
  const int column = (panelWidth - 20) / 4;
  for (int place = 0; place < kGiverPlaces; ++place) {
    // Places fill row by row. Index 5, for instance, falls in column 5 % 4 = 1 and row 5 / 4 = 1,
    // so left is 10 + 83 = 93 and top 42 + 78 = 120; the avatar of 44 is centred in its column at
    // 93 + 19 = 112.
    const int left = 10 + (place % 4) * column;
    const int top = 42 + (place / 4) * 78;
    rankImageViews_[size_t(place)]->move(left + (column - kGiverAvatarSize) / 2, top);
    rankLabels_[size_t(place)]->setGeometry(left, top + kGiverAvatarSize + 4, column, 18);
  }
  // Two equal buttons with 15 at the left, between them and at the right: on a panel of 355 each
  // is (355 - 45) / 2 = 155 wide, and the second runs from 185 to 340.
  const int buttonWidth = (panelWidth - 45) / 2;
  moreRankingButton_->setGeometry(15, panel->height() - 56, buttonWidth, 40);
  presentFlowersButton_->setGeometry(30 + buttonWidth, panel->height() - 56, buttonWidth, 40);
  if (hud_) hud_->setGeometry(view()->rect());
  // The picture is a child of the table and not of the header, so resizing the header does not
  // move it.
  placeInfoImageView();
}

void StarViewController::makeOnLineStatusBarButton() {
  onLineStatusBarButton_ = new Button;
  onLineStatusBarButton_->setFixedSize(63, 18);
  onLineStatusBarButton_->setImageEdgeInsets(QMargins(0, 0, 12, 0));
  onLineStatusBarButton_->setTitleFont(Font::system(14));
  onLineStatusBarButton_->setTitleColor(Qt::white);
  navigationItem()->setRightBarButtonItem(new BarButtonItem(onLineStatusBarButton_, navigationItem()));
  // The heartbeat service is a singleton and may report after the button is gone, hence the
  // QPointer.
  QPointer<Button> button(onLineStatusBarButton_);
  HeartbeatManage::sharedInstance().isMxyOnlineObservable().observe(this, [button](const bool& online) {
    if (!button) return;
    const QString title = online ? QStringLiteral("在线中") : QStringLiteral("离线中");
    const QPixmap image = Image::imageNamed(online ? QStringLiteral("online.png") : QStringLiteral("offline.png"));
    for (unsigned state : {unsigned(ControlStateNormal), unsigned(ControlStateHighlighted)}) {
      button->setTitle(title, state);
      button->setImage(image, state);
    }
  });
}

void StarViewController::bindActions() {
  auto* tap = new TapGestureRecognizer(userInfomationLable_);
  tap->attachTo(userInfomationLable_);
  tap->addTarget([this](GestureRecognizer*) { playGreeting(); });
  videoButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { playVideo(); }, this);
  moreRankingButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { openFlowersList(); }, this);
  presentFlowersButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { presentFlowers(); }, this);
}

QString StarViewController::starNickname() const {
  const auto& star = viewModel_ ? viewModel_->userInfo() : nullptr;
  return star ? star->nickname() : QString();
}

void StarViewController::showNavigationBar(const QString& title, qreal alpha) {
  navigationBarTitle_ = title;
  navigationBarAlpha_ = alpha;
  // The stack's bar is this page's only while it shows: an answer that lands once it began to leave
  // (popped, or a screen pushed above it) must not tint the bar of the screen on top. Coming back, the
  // page tints it again as it was last asked (viewWillAppear).
  const AppearanceState state = appearanceState();
  if (!navigationController() || (state != Appearing && state != Appeared)) return;
  Awesome::lt_setBackgroundImage(navigationController()->navigationBar(),
                                 Image::imageNamed(QStringLiteral("navigation_bar_bg.png")), title, alpha);
}

void StarViewController::restoreNavigationBar() {
  if (navigationController()) Awesome::lt_reset(navigationController()->navigationBar());
  NMStatusBarAndNavigationBarStyle::sharedInstance().setStatusBarAndNavigationBarCustomStyle();
}

// Copies the view model into the header. Without a star the old name, picture and words stay,
// whereas missing flower data counts as a total of 0 with no givers.
void StarViewController::reloadData() {
  if (const auto& star = viewModel_->userInfo()) {
    avatarImageView_->setImageWithURL(QUrl(star->userIcon()), starDefaultAvatar());
    nicknameLabel_->setText(star->nickname());
    userInfomationLable_->setText(star->sendWord());
  }
  const auto& flowers = viewModel_->flowerListThisWeek();
  flowersLabel_->setText(QStringLiteral("已收到%1朵").arg(flowers ? flowers->historyTotal() : 0));
  // The full list is offered only if the week's givers at least fill the places here; with fewer
  // there would be nobody more to show.
  moreRankingButton_->setHidden(!flowers || flowers->giverTotalThisWeek() < kGiverPlaces);
  const auto givers = flowers ? flowers->giverTopListThisWeek() : QList<std::shared_ptr<FlowerGiverInfoThisWeek>>();
  for (int place = 0; place < kGiverPlaces; ++place) {
    ImageView* avatar = rankImageViews_[size_t(place)];
    Label* count = rankLabels_[size_t(place)];
    const auto giver = place < givers.size() ? givers.at(place) : nullptr;
    if (giver) {
      avatar->setImageWithURL(QUrl(giver->giverIcon()), starDefaultAvatar());
      count->setText(QString::number(giver->flowerNumberThisWeek()));
    } else {
      // A place that has no giver this time shows nobody, never the last answer's giver.
      avatar->cancelCurrentImageLoad();
      // Set after the load is cancelled, or a picture still on its way could replace it.
      avatar->setImage(starDefaultAvatar());
      count->setText(QString());
    }
  }
}

void StarViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  // Puts back the bar as last stored, and the next call corrects it for the current offset. This
  // step counts when that one leaves the bar alone, which it does near the top while the page
  // loads.
  showNavigationBar(navigationBarTitle_, navigationBarAlpha_);
  scrollViewDidScroll(tableView_);
  if (navigationController()) navigationController()->navigationBar()->setShadowImage(QPixmap());
  NMStatusBarAndNavigationBarStyle::sharedInstance().resetStatusBarAndNavigationBarStyle();
  // Back to the normal case, in which the bar is restored as the page begins to leave; playVideo
  // sets the flag anew.
  showNavigationAtDidDisappear_ = false;
}

// The greeting plays unasked only until the mark is set, which happens right after the first time.
// Later a tap on the star's words plays it.
void StarViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  FirstMarkManage& marks = FirstMarkManage::sharedInstance();
  if (!marks.isNotFirstEnterStarHomepageActivity()) {
    playGreeting();
    marks.setNotFirstEnterStarHomepageActivity(true);
  }
}

// The bar is normally handed back before the next screen shows. For the video player the flag puts
// this off to viewDidDisappear, so the bar keeps its look while the player comes up. Sound is
// stopped either way, whoever started it, since the player is shared.
void StarViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  if (!showNavigationAtDidDisappear_) restoreNavigationBar();
  PlayerController::sharedInstance().stop();
}

void StarViewController::viewDidDisappear(bool animated) {
  ViewController::viewDidDisappear(animated);
  if (showNavigationAtDidDisappear_) restoreNavigationBar();
}

// The hud and the overlay lie over the same view; raising the hud on each layout keeps it on top.
void StarViewController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  if (hud_) hud_->raise();
}

// Reads the table and not its argument, and viewWillAppear calls it directly as well. The table
// gets its delegate before the overlay is made, so a report that comes in between is dropped by
// the first check.
void StarViewController::scrollViewDidScroll(ScrollView*) {
  if (!tableView_ || !preloadViewController_) return;
  const qreal y = tableView_->contentOffset().y();
  // Stays unset while the page is loading and still near the top, so the opaque bar asked for in
  // viewDidLoad is not touched. Past kBarFadeStart the offset decides; otherwise the bar is fully
  // see-through.
  std::optional<qreal> alpha;
  if (y > kBarFadeStart) alpha = navigationBarAlphaForOffset(y);
  else if (preloadViewController_->type() != PreloadTypeEnumLoading) alpha = 0;
  if (alpha) showNavigationBar(starNickname(), *alpha);

  placeInfoImageView();
  if (y <= kReloadPullOffset) startReloading();
}

// The picture does not scroll with the content, so it is moved to match the offset. At y = -40 the
// frame's top goes from -40 to 0 and its height is kInfoImageHeight + 40: it fills the gap the
// pull opens, down to the header's lower edge. At y = 100 it keeps its size and sits at -100,
// level with the scrolled header.
void StarViewController::placeInfoImageView() {
  const qreal y = tableView_->contentOffset().y();
  const qreal width = view()->width();
  // In the table's own coordinates: the header's top is at -y.
  if (y < 0) infoImageView_->setGeometry(stretchedInfoImageFrame(y, width).translated(0, -y).toRect());
  else infoImageView_->setGeometry(QRectF(0, -y, width, kInfoImageHeight).toRect());
}

// Shared by the pull and the flower popup. The overlay is left alone, so the old content stays in
// view meanwhile; the handlers in viewDidLoad stop the spinner on success and failure alike.
void StarViewController::startReloading() {
  activityIndicator_->startAnimating();
  viewModel_->requestStarCommand().execute(0);
}

// ---- actions ----

void StarViewController::playGreeting() {
  const QString name = QString::fromLatin1(kGreetingName);
  PlayerController::sharedInstance().loadAndPlayWithUrl(QUrl(QStringLiteral("qrc:/Sounds/%1.mp3").arg(name)), name);
}

void StarViewController::playVideo() {
  const auto& star = viewModel_->userInfo();
  const QString video = star ? star->video() : QString();
  if (isEmpty::isEmpty(video)) {
    SimpleToast::showWithText(QStringLiteral("没有可以播放的视频"), kToastDuration);
    return;
  }
  auto* player = qobject_cast<MoviePlayerViewController*>(
      storyboardOfStarPage().instantiateViewControllerWithIdentifier(QStringLiteral("MoviePlayerActivity")));
  if (!player) return;
  player->setUrlStr(video);
  // Set before presenting, because viewWillDisappear reads it as the page starts to leave.
  showNavigationAtDidDisappear_ = true;
  presentViewController(player, true);
}

void StarViewController::openFlowersList() {
  if (!navigationController()) return;
  ViewController* ranking =
      storyboardOfStarPage().instantiateViewControllerWithIdentifier(QStringLiteral("FlowersListActivity"));
  if (ranking) navigationController()->pushViewController(ranking, true);
}

// The work sits in a callback given to UserPermissions, which may run it after the page is gone;
// self guards this block and those given to the popup.
void StarViewController::presentFlowers() {
  QPointer<StarViewController> self(this);
  auto* gate = new UserPermissions(this);
  gate->authenticateUsersAndJumpToViewFromParentViewController(this, [self] {
    if (!self) return;
    if (LoginManager::sharedInstance().isStarLogin()) {
      SimpleToast::showWithText(QStringLiteral("不能给自己送花"), kToastDuration);
      return;
    }
    auto* popup = qobject_cast<HangViewController*>(
        storyboardOfStarPage().instantiateViewControllerWithIdentifier(QStringLiteral("PresentFlowersActivity")));
    if (!popup) return;
    popup->setParticipateSuccessBlock([self] {
      if (!self) return;
      SimpleToast::showWithText(QStringLiteral("赠送成功"), kToastDuration);
      self->startReloading();
    });
    // A gift whose answer was spoilt may have gone: the page shows the total and the givers as the
    // server has them, without a word of success.
    popup->setParticipateUnknownOutcomeBlock([self] {
      if (self) self->startReloading();
    });
    // The about button only closes the popup.
    popup->setDismissCompletionBlock([] {});
    self->presentViewController(popup, false);
  });
}

void StarViewController::openMessageBoard() {
  if (!navigationController()) return;
  auto* board = qobject_cast<MessageBoardViewController*>(
      storyboardOfStarPage().instantiateViewControllerWithIdentifier(QStringLiteral("MessageBoardActivity")));
  if (!board) return;
  board->setUserInfo(viewModel_->userInfo());
  navigationController()->pushViewController(board, true);
}

// Opens the reply panel for one entry from the permission step's callback. Sending stores the
// entry and the text, closes the panel and starts the command; the handlers in viewDidLoad take it
// from there. A reply that fails or is not started ends in keepUnsentReply.
void StarViewController::showCommentViewAndReplyCommentAction(const std::shared_ptr<GuestBook>& guestBook) {
  if (!guestBook) return;
  commentsInputViewController_->setCommentID(guestBook->guestBookId());
  QPointer<StarViewController> self(this);
  auto* gate = new UserPermissions(this);
  gate->authenticateUsersAndJumpToViewFromParentViewController(this, [self, guestBook] {
    if (!self) return;
    CommentsInputViewController* panel = self->commentsInputViewController_;
    // One panel serves every entry, so its block is replaced at each opening and captures the
    // entry it is for. The shared pointer keeps that entry alive even if a reload replaces the
    // board meanwhile.
    panel->setSendCommentActionBlock([self, guestBook](const QString& typed) {
      if (!self) return;
      // One reply at a time. The text must not look sent: the panel stays open with it.
      if (!self->messageBoardViewModel_->requestReplyCommentCommand().enabled().get()) {
        SimpleToast::showWithText(QString::fromUtf8(MessageBoardViewModel::kReplyStillSending), kToastDuration);
        return;
      }
      CommentsInputViewController* input = self->commentsInputViewController_;
      // The trimmed text is what gets sent, while sendingReplyText_ keeps it as typed, so that a
      // draft comes back unchanged.
      const QString text = Helper::trimSpaceAndEnter(typed);
      self->guestBook_ = guestBook;
      self->guestBookContent_ = text;
      self->sendingReplyEntry_ = guestBook;
      self->sendingReplyText_ = typed;
      input->showHud();
      // execute() is given only the entry, so the text must be in the view model before it.
      self->messageBoardViewModel_->setReplyContent(text);
      // Closed before the request starts, so that a failure answered at once leaves its draft behind.
      input->dismissHud();
      input->dismissForSubmitCommentSuccess();
      self->hud_->show(true);
      // On false no answer is awaited, so the hud is hidden and the draft kept right here. The hud
      // goes up before execute(), so that an answer that comes at once can take it down.
      if (!self->messageBoardViewModel_->requestReplyCommentCommand().execute(guestBook)) {
        self->hud_->hide(true);
        self->keepUnsentReply();
      }
    });
    self->presentViewController(panel, false);
  });
}

// Files the text last sent as the draft of the entry it was meant for. One pair of fields is
// enough because a new reply is refused while another is under way. Before the first reply there
// is no entry and nothing is stored.
void StarViewController::keepUnsentReply() {
  if (!sendingReplyEntry_) return;
  CacheManageSingleton::sharedInstance().setUnSubmitComment(sendingReplyText_, sendingReplyEntry_->guestBookId());
}

// Follows the reply's pattern: the hud is up before execute() and comes down in the command's
// handlers, or here if the command did not start.
void StarViewController::deleteReplyCommentAction(const std::shared_ptr<GuestBook>& guestBook) {
  if (!guestBook) return;
  guestBook_ = guestBook;
  hud_->show(true);
  if (!messageBoardViewModel_->requestDeleteReplyCommentCommand().execute(guestBook)) hud_->hide(true);
}

void StarViewController::confirmDeleteReply(const std::shared_ptr<GuestBook>& entry) {
  if (!entry || !LoginManager::sharedInstance().isStarLogin()) return;
  HapticFeedback::vibrate();
  QPointer<StarViewController> self(this);
  // The block holds the entry by shared pointer, so the right reply is deleted even if the table
  // has been reloaded while the sheet was open.
  Blocks::presentOnView(view(), QStringLiteral("是否删除此条评论"), QStringLiteral("取消"), QStringLiteral("确定"), {}, {},
                        [self, entry](ActionSheet*) {
                          if (self) self->deleteReplyCommentAction(entry);
                        },
                        {});
}

// ---- the table ----

qreal StarViewController::tableViewHeightForHeaderInSection(TableView*, int) { return kBoardHeaderHeight; }

QWidget* StarViewController::tableViewViewForHeaderInSection(TableView*, int) {
  // The table keeps the header row across reloads and asks for it once.
  auto* head = new MessageBoardHeadTableViewCell;
  QPointer<StarViewController> self(this);
  head->setTapMessageActionBlock([self] {
    if (self) self->openMessageBoard();
  });
  head->setShowBottomLine(!viewModel_->messageBoard().isEmpty());
  messageBoardHeadTableViewCell_ = head;
  return head;
}

int StarViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  // The head row outlives reloads, so its line is brought up to date here, where the table asks
  // for the new row count: shown if there are entries, hidden for an empty board.
  if (messageBoardHeadTableViewCell_) messageBoardHeadTableViewCell_->setShowBottomLine(!viewModel_->messageBoard().isEmpty());
  return viewModel_ ? int(viewModel_->messageBoard().size()) : 0;
}

// Fills both the cells on show and the sizing cell, so that the measured height belongs to the
// same content. The last row hides its bottom line: with 5 entries that is row 4.
void StarViewController::bindRow(MessageBoardTableViewCell* cell, int row) {
  const auto& entries = viewModel_->messageBoard();
  cell->setHiddenBottomLine(row == entries.size() - 1);
  cell->setUserInfo(viewModel_->userInfo());
  cell->setGuestBook(entries.value(row));
}

TableViewCell* StarViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  // Covers a board that has shrunk since the table last counted: with 3 entries left, row 3 gets
  // an empty cell. The sizing and height methods below make the same check and must stay in step
  // with it.
  if (indexPath.row >= viewModel_->messageBoard().size())
    return tableView->dequeueReusableCellWithIdentifier(kStarEmptyCellIdentifier, indexPath);
  auto* cell = static_cast<MessageBoardTableViewCell*>(
      tableView->dequeueReusableCellWithIdentifier(kStarBoardCellIdentifier, indexPath));
  bindRow(cell, indexPath.row);
  QPointer<StarViewController> self(this);
  // The cell passes its entry back, so the block need not capture a row number, which could mean
  // another entry after a reload.
  cell->setTapReplyActionBlock([self](const std::shared_ptr<GuestBook>& entry) {
    if (!self || !entry) return;
    const QString nickname = entry->publisher() ? entry->publisher()->nickname() : QString();
    self->commentsInputViewController_->setPlaceholder(QStringLiteral("回复 %1:").arg(nickname));
    self->guestBook_ = entry;
    self->showCommentViewAndReplyCommentAction(entry);
  });
  cell->setTapLongPressGestureActionBlock([self](const std::shared_ptr<GuestBook>& entry) {
    if (self) self->confirmDeleteReply(entry);
  });
  return cell;
}

// Fills a cell that is only measured, hence without the tap blocks.
TableViewCell* StarViewController::tableViewSizingCellForRowAtIndexPath(TableView* tableView,
                                                                        const IndexPath& indexPath) {
  if (indexPath.row >= viewModel_->messageBoard().size())
    return tableView->sizingCellWithIdentifier(kStarEmptyCellIdentifier);
  auto* cell = static_cast<MessageBoardTableViewCell*>(tableView->sizingCellWithIdentifier(kStarBoardCellIdentifier));
  bindRow(cell, indexPath.row);
  return cell;
}

// Rows past the end take no height; for the others automatic dimension leaves the height to the
// cell's content.
qreal StarViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  if (indexPath.row >= viewModel_->messageBoard().size()) return 0;
  return TableViewAutomaticDimension;
}
