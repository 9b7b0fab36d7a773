/*
 * Loads one topic by id, shows it in a two-row table and lets the user follow, unfollow or share
 * it. setTopicID and viewDidLoad both lead to requestDetail, whose command ends in topicDidLoad or
 * in the reload page of the preload controller. The view model holds the topic and its followed
 * state; the table, the buttons and the share panel read from it, and the follow button is
 * restyled whenever that state is reported. Following and unfollowing pass through the login gate
 * first and then run commands that share one HUD.
 */
#include "App/Community/TopicDetailViewController.h"

#include "App/Community/ApplyTopicMasterTableViewCell.h"
#include "App/Community/TopicDetailTableViewCell.h"
#include "App/Share/ShareViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/UserPermissions.h"
#include "App/Web/WebViewController.h"
#include "App/Widgets/ActionSheetBlocks.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/DomainBeans/Content/TopicDetailNetRespondBean.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/Utils/isEmpty.h"
#include "CoreLib/ViewModels/TopicDetailViewModel.h"
#include "Platform/Runtime/OwnerBinding.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Layer.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"
#include "App/Widgets/SimpleToast.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

namespace {
constexpr int kTopicDetailShareSide = 18;
constexpr int kTopicDetailFollowHeight = 41;
// Gap between the top of the follow bar and the button; with the button's height it uses 10 + 41 =
// 51 of kFollowBarHeight.
constexpr int kTopicDetailFollowMargin = 10;
constexpr int kTopicDetailFollowSide = 15;
const QColor kTopicDetailBackground(0xF5, 0xF5, 0xF5);
}  // namespace

TopicDetailViewController::TopicDetailViewController(QObject* parent) : ViewController(parent) {}

TopicDetailViewController::~TopicDetailViewController() = default;

TopicDetailTableViewCell* TopicDetailViewController::topicDetailTableViewCell() const { return topicDetailTableViewCell_; }

ApplyTopicMasterTableViewCell* TopicDetailViewController::applyTopicMasterTableViewCell() const {
  return applyTopicMasterTableViewCell_;
}

// Pure mapping from the followed state to background, title, image name and title colour, in that
// order. An empty image name means no picture, which styleFollowButton turns into an empty pixmap.
TopicDetailViewController::FollowButtonStyle TopicDetailViewController::followButtonStyle(bool isFollowed) {
  if (isFollowed)
    return {HexConvert::colorFromHexString(QStringLiteral("#E5E5E5")), QStringLiteral("已关注"), QString(),
            HexConvert::colorFromHexString(QStringLiteral("#8D8D8D"))};
  return {HexConvert::colorFromHexString(QStringLiteral("#42B8FF")), QStringLiteral("关注"),
          QStringLiteral("follow_topic_n.png"), Qt::white};
}

// Gives the space to leave below the table. No value means an unlisted type, for which
// topicDidLoad keeps the space it already has; this differs from 0, which lets the table reach the
// bottom edge.
std::optional<int> TopicDetailViewController::tableViewToBottomForTopicType(int topicType) {
  switch (topicType) {
    case TopicTypeEnumTextAndPicture:
    case TopicTypeEnumVoice:
      return kFollowBarHeight;
    case TopicTypeEnumTextAndPictureWithoutWeibo:
      return 0;
    default:
      return std::nullopt;
  }
}

void TopicDetailViewController::setTopicID(QString topicID) {
  topicID_ = std::move(topicID);
  // Before the view is loaded the id is only stored, and viewDidLoad asks for it at its end.
  // Afterwards a new id starts a request at once.
  if (isViewLoaded()) requestDetail();
}

// Widgets, view model and preload page come first, then the handlers for the detail, and only then
// the first request, so that its outcome finds them subscribed.
void TopicDetailViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), kTopicDetailBackground);
  // 1. and 2.
  navigationItem()->setTitle(kTitle);
  shareButton_ = new Button;
  shareButton_->setImage(Image::imageNamed(QStringLiteral("title_share_n.png")), ControlStateNormal);
  shareButton_->setImage(Image::imageNamed(QStringLiteral("title_share_h.png")), ControlStateHighlighted);
  shareButton_->setFixedSize(kTopicDetailShareSide, kTopicDetailShareSide);
  shareButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { share(); }, this);
  navigationItem()->setRightBarButtonItem(new BarButtonItem(shareButton_, navigationItem()));

  tableView_ = new TableView(view());
  followButton_ = new Button(view());
  followButton_->setTitleFont(Font::system(16));
  View::layer(followButton_)->setCornerRadius(4);
  // Nothing to follow or share until the topic is known.
  followButton_->setEnabled(false);
  shareButton_->setEnabled(false);
  followButton_->addTarget(ControlEventTouchUpInside, [this](Control*) { followTapped(); }, this);

  // 3. to 5.
  hud_ = new ProgressHUD(view());
  viewModel_ = new TopicDetailViewModel(this);
  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view(), this);
  preloadViewController_->reloadButton()->addTarget(
      ControlEventTouchUpInside,
      [this](Control*) {
        // Returns to the loading page and repeats the request with whatever id is set at the time
        // of the tap.
        preloadViewController_->setType(PreloadTypeEnumLoading);
        viewModel_->requestTopicDetailCommand().execute(topicID_);
      },
      this);

  // 6.
  tableView_->registerClass(QString::fromLatin1(TopicDetailTableViewCell::kIdentifier),
                            [] { return new TopicDetailTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(ApplyTopicMasterTableViewCell::kIdentifier),
                            [] { return new ApplyTopicMasterTableViewCell; });
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  // 7. and 8.
  QPointer<TopicDetailViewController> weakSelf(this);
  TopicDetailViewModel::DetailCommand& detail = viewModel_->requestTopicDetailCommand();
  OwnerBinding::bind(this, detail.values()).subscribe([weakSelf](const auto&) {
    if (weakSelf) weakSelf->topicDidLoad();
  });
  // The message is not shown: the reload page with its button takes the place of the content.
  OwnerBinding::bind(this, detail.errors()).subscribe([weakSelf](const ErrorBean&) {
    if (weakSelf) weakSelf->preloadViewController_->setType(PreloadTypeEnumReload);
  });
  // The table ignores touches while the detail is being fetched. The end of the run switches them
  // back on after success and failure alike.
  detail.executing().observe(this, [weakSelf](const bool& executing) {
    if (weakSelf) View::setUserInteractionEnabled(weakSelf->tableView_, !executing);
  });

  // 9. The opener's id asks at once.
  requestDetail();

  // 10. and 11.
  viewModel_->isFollowedObservable().observe(this, [weakSelf](const bool& isFollowed) {
    if (weakSelf) weakSelf->styleFollowButton(isFollowed);
  });
  // Reacts to the start only; hiding is left to the value and error handlers, which both commands
  // share.
  const auto showHUD = [weakSelf](const bool& executing) {
    if (weakSelf && executing) weakSelf->hud_->show(true);
  };
  // Takes its argument as auto because the value itself is not needed, so one lambda serves both
  // commands.
  const auto hideHUD = [weakSelf](const auto&) {
    if (weakSelf) weakSelf->hud_->hide(true);
  };
  viewModel_->requestFollowTopicCommand().executing().observe(this, showHUD);
  viewModel_->requestUnFollowTopicCommand().executing().observe(this, showHUD);
  // The button keeps its state when the server refuses: without a word the tap would seem lost.
  const auto tellWhy = [weakSelf](const ErrorBean& error) {
    if (!weakSelf) return;
    weakSelf->hud_->hide(true);
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
  };
  // Each command needs both subscriptions: with either one missing, that outcome would leave the
  // HUD standing.
  OwnerBinding::bind(this, viewModel_->requestFollowTopicCommand().values()).subscribe(hideHUD);
  OwnerBinding::bind(this, viewModel_->requestFollowTopicCommand().errors()).subscribe(tellWhy);
  OwnerBinding::bind(this, viewModel_->requestUnFollowTopicCommand().values()).subscribe(hideHUD);
  OwnerBinding::bind(this, viewModel_->requestUnFollowTopicCommand().errors()).subscribe(tellWhy);
}

void TopicDetailViewController::requestDetail() {
  // The view model and the preload controller are null until viewDidLoad has made them. An empty
  // id sends nothing and leaves the current page as it is.
  if (!viewModel_ || !preloadViewController_ || isEmpty::isEmpty(topicID_)) return;
  preloadViewController_->setType(PreloadTypeEnumLoading);
  viewModel_->requestTopicDetailCommand().execute(topicID_);
}

void TopicDetailViewController::topicDidLoad() {
  preloadViewController_->setType(PreloadTypeEnumContent);
  // An answer can arrive without a topic. The content page is shown even then, but both buttons
  // stay disabled and the cells are filled from null.
  const bool loaded = viewModel_->topic() != nullptr;
  followButton_->setEnabled(loaded);
  shareButton_->setEnabled(loaded);
  tableView_->reloadData();
  if (!loaded) return;
  // A type without a value skips this block, so the table keeps its present bottom space.
  if (const std::optional<int> bottom = tableViewToBottomForTopicType(viewModel_->topic()->topicType())) {
    m_tableViewToBottomConstraintLayout_ = *bottom;
    view()->update();
    // update() only schedules a repaint and moves nothing, so the layout is run directly to apply
    // the new bottom space.
    viewDidLayoutSubviews();
  }
}

void TopicDetailViewController::styleFollowButton(bool isFollowed) {
  const FollowButtonStyle style = followButtonStyle(isFollowed);
  View::setBackgroundColor(followButton_, style.background);
  followButton_->setTitle(style.title, ControlStateNormal);
  // The empty pixmap is set on purpose: it removes the picture left from the other style.
  const QPixmap image = style.image.isEmpty() ? QPixmap() : Image::imageNamed(style.image);
  followButton_->setImage(image, ControlStateNormal);
  // The highlighted state gets the same picture, otherwise a press could still show the previous
  // one.
  followButton_->setImage(image, ControlStateHighlighted);
  followButton_->setTitleColor(style.titleColor, ControlStateNormal);
}

void TopicDetailViewController::followTapped() {
  // The shared pointer is captured by the blocks below, so the login and the question both end in
  // a command for the topic that was tapped, even if the view model has taken another by then.
  const std::shared_ptr<Topic> topic = viewModel_->topic();
  if (!topic) return;
  QPointer<TopicDetailViewController> weakSelf(this);
  UserPermissions gate;
  gate.authenticateUsersAndJumpToViewFromParentViewController(this, [weakSelf, topic] {
    if (!weakSelf) return;
    // The followed state is read inside the block, once the gate lets the user through, and not at
    // the moment of the tap.
    if (!weakSelf->viewModel_->isFollowed()) {
      weakSelf->viewModel_->requestFollowTopicCommand().execute(topic);
      return;
    }
    // Following runs at once, but unfollowing asks first; only the confirming choice has a block,
    // so cancelling changes nothing.
    Blocks::presentOnView(
        weakSelf->view(), kUnfollowQuestion, QStringLiteral("取消"), QStringLiteral("确定"), {}, {},
        [weakSelf, topic](ActionSheet*) {
          if (weakSelf) weakSelf->viewModel_->requestUnFollowTopicCommand().execute(topic);
        },
        {});
  });
}

void TopicDetailViewController::share() {
  const std::shared_ptr<Topic> topic = viewModel_->topic();
  // The button is disabled without a topic, and this test covers a call that comes by another way.
  if (!topic) return;
  auto* panel = qobject_cast<ShareViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("ShareActivity")));
  if (!panel) return;
  presentViewController(panel, false);
  panel->setShareSceneEnum(ShareSceneEnumTopic);
  panel->setDomainModel(topic);
}

void TopicDetailViewController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  // Keeps the HUD above the other child views after each layout pass.
  if (hud_) hud_->raise();
}

void TopicDetailViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // A layout pass can come before viewDidLoad has built the widgets; the table and the follow
  // button are made together there, so one test covers both.
  if (!tableView_) return;
  const QRect bounds = view()->rect();
  // Only the table's height depends on the topic's type. The button keeps its place in the bar at
  // the bottom: in a view 375 wide it starts at 15 and is 375 - 2 * 15 = 345 wide.
  tableView_->setGeometry(0, 0, bounds.width(), bounds.height() - m_tableViewToBottomConstraintLayout_);
  followButton_->setGeometry(kTopicDetailFollowSide, bounds.height() - kFollowBarHeight + kTopicDetailFollowMargin,
                             bounds.width() - 2 * kTopicDetailFollowSide, kTopicDetailFollowHeight);
  if (hud_) hud_->setGeometry(bounds);
}

// Both rows exist even before a topic is loaded; the cells then receive a null topic.
int TopicDetailViewController::tableViewNumberOfRowsInSection(TableView*, int) { return 2; }

TableViewCell* TopicDetailViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  if (indexPath.row == 0) {
    auto* cell = static_cast<TopicDetailTableViewCell*>(
        tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(TopicDetailTableViewCell::kIdentifier), indexPath));
    cell->setTopic(viewModel_->topic());
    // Remembers the cell last handed out for this row, which is what the accessor returns; it is
    // null until the table first asks.
    topicDetailTableViewCell_ = cell;
    return cell;
  }
  auto* cell = static_cast<ApplyTopicMasterTableViewCell*>(tableView->dequeueReusableCellWithIdentifier(
      QString::fromLatin1(ApplyTopicMasterTableViewCell::kIdentifier), indexPath));
  applyTopicMasterTableViewCell_ = cell;
  cell->setTopic(viewModel_->topic());
  return cell;
}

TableViewCell* TopicDetailViewController::tableViewSizingCellForRowAtIndexPath(TableView* tableView,
                                                                              const IndexPath& indexPath) {
  // Row 1 has a fixed height in tableViewHeightForRowAtIndexPath, so it needs no cell to measure.
  if (indexPath.row != 0) return nullptr;
  auto* cell = static_cast<TopicDetailTableViewCell*>(
      tableView->sizingCellWithIdentifier(QString::fromLatin1(TopicDetailTableViewCell::kIdentifier)));
  // Uses setTexts and not setTopic: the pictures have fixed sizes and do not affect the height, so
  // measuring starts no image loads.
  cell->setTexts(viewModel_->topic());
  return cell;
}

qreal TopicDetailViewController::tableViewHeightForRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  // The automatic height sends row 0 through the sizing cell above, as its name and introduction
  // wrap to any number of lines.
  return indexPath.row == 0 ? TableViewAutomaticDimension : qreal(ApplyTopicMasterTableViewCell::kHeight);
}

void TopicDetailViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  // Row 0 is only deselected; row 1 opens the application page.
  if (indexPath.row != 1) return;
  auto* web = qobject_cast<WebViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("WebActivity")));
  if (!web) return;
  // The address is set before the page is presented, so it is already there when the page appears.
  web->setWebURL(AppLayerConstant::ApplyTopicManagerURL());
  presentViewController(web, true);
}
