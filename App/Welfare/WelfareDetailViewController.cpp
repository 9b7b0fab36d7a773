#include "App/Welfare/WelfareDetailViewController.h"

#include "App/Community/TopicViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Media/NMPhotoBrowser.h"
#include "App/Share/ShareSceneEnum.h"
#include "App/Share/ShareViewController.h"
#include "App/Share/WelfareDetailShareFields.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/UserPermissions.h"
#include "App/Web/WebViewController.h"
#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"
#include "App/Welfare/WelfareBannerTableViewCell.h"
#include "App/Welfare/WelfareCommentHeadTableViewCell.h"
#include "App/Welfare/WelfareCommentTableViewCell.h"
#include "App/Welfare/WelfareConfirmViewController.h"
#include "App/Welfare/WelfareInfoTableViewCell.h"
#include "App/Welfare/WelfareRuleTableViewCell.h"
#include "App/Welfare/WelfareWinnersTableViewCell.h"
#include "App/Widgets/PictureSaver.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "CoreLib/DomainBeans/Welfare/ParticipateWelfareActivityNetRespondBean.h"
#include "CoreLib/DomainBeans/Welfare/WelfareActivityDetailNetRespondBean.h"
#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/PostsTypeEnum.h"
#include "CoreLib/Models/WelfareStateEnum.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ServerStatusEnum.h"
#include "CoreLib/Utils/HexConvert.h"
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"
#include "CoreLib/ViewModels/WelfareViewModel.h"
#include "Platform/Social/IAnalyticsKit.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/Animation.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Font.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <QUrl>

#include <optional>

namespace {

const QString kWelfareDetailPageView = QStringLiteral("福利详情页_%1");
constexpr int kWelfareDetailBarButtonSize = 18;
constexpr double kWelfareDetailFoldFade = 0.25;

ViewController* welfareDetailScreen(const char* identifier) {
  return Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QString::fromLatin1(identifier));
}

// What sharing reads of the activity, read from the view model at the moment it is shared.
class WelfareDetailShareModel : public WelfareDetailShareFields {
 public:
  explicit WelfareDetailShareModel(std::shared_ptr<WelfareDetailViewModel> model) : model_(std::move(model)) {}
  QString title() const override { return model_->title(); }
  QStringList bannerList() const override { return model_->bannerList(); }
  QString shareUrl() const override { return model_->shareUrl(); }

 private:
  std::shared_ptr<WelfareDetailViewModel> model_;
};

// The button's look for a state the button shows: enabled, colours, title.
struct WelfareDetailButtonLook {
  bool enabled;
  QString titleColor;
  QString background;
  QString title;
};

}  // namespace

WelfareDetailViewController::WelfareDetailViewController(QObject* parent) : ViewController(parent) {}

WelfareDetailViewController::~WelfareDetailViewController() {
  // The zoom view may lie on the view, which goes with the screen.
  if (tempZoomImageView_) tempZoomImageView_->deleteLater();
}

WelfareConfirmViewController* WelfareDetailViewController::welfareConfirmViewController() const { return welfareConfirmViewController_; }
WeflareLackOfGoldCoinsViewController* WelfareDetailViewController::weflareLackOfGoldCoinsViewController() const { return weflareLackOfGoldCoinsViewController_; }
ImageView* WelfareDetailViewController::tempZoomImageView() const { return tempZoomImageView_; }
WelfareBannerTableViewCell* WelfareDetailViewController::welfareBannerTableViewCell() const { return welfareBannerTableViewCell_; }
WelfareInfoTableViewCell* WelfareDetailViewController::welfareInfoTableViewCell() const { return welfareInfoTableViewCell_; }
WelfareWinnersTableViewCell* WelfareDetailViewController::welfareWinnersTableViewCell() const { return welfareWinnersTableViewCell_; }
WelfareRuleTableViewCell* WelfareDetailViewController::welfareRuleTableViewCell() const { return welfareRuleTableViewCell_; }
WelfareCommentHeadTableViewCell* WelfareDetailViewController::welfareCommentHeadTableViewCell() const { return welfareCommentHeadTableViewCell_; }
WelfareCommentTableViewCell* WelfareDetailViewController::welfareCommentTableViewCell() const { return welfareCommentTableViewCell_; }

void WelfareDetailViewController::setWelfareID(QString welfareID) {
  welfareID_ = std::move(welfareID);
  if (isViewLoaded() && !welfareID_.isEmpty()) requestDetail();
}

void WelfareDetailViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  navigationItem()->setTitle(QStringLiteral("福利详情"));
  QPointer<WelfareDetailViewController> self(this);

  shareButton_ = new Button;
  shareButton_->setFixedSize(kWelfareDetailBarButtonSize, kWelfareDetailBarButtonSize);
  shareButton_->setImage(Image::imageNamed(QStringLiteral("title_share_n.png")));
  shareButton_->setImage(Image::imageNamed(QStringLiteral("title_share_n.png")), ControlStateHighlighted);
  shareButton_->addTarget(ControlEventTouchUpInside, [self](Control*) {
    if (self) self->share();
  }, this);
  navigationItem()->setRightBarButtonItem(new BarButtonItem(shareButton_, navigationItem()));

  backButton_ = new Button;
  backButton_->setFixedSize(kWelfareDetailBarButtonSize, kWelfareDetailBarButtonSize);
  backButton_->setImage(Image::imageNamed(QStringLiteral("back_n.png")));
  backButton_->setImage(Image::imageNamed(QStringLiteral("back_n.png")), ControlStateHighlighted);
  backButton_->addTarget(ControlEventTouchUpInside, [self](Control*) {
    if (self) self->goBackAction();
  }, this);
  navigationItem()->setLeftBarButtonItem(new BarButtonItem(backButton_, navigationItem()));

  tableView_ = new TableView(view());
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->registerClass(QString::fromLatin1(WelfareInfoTableViewCell::kIdentifier), [] { return new WelfareInfoTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(WelfareBannerTableViewCell::kIdentifier), [] { return new WelfareBannerTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(WelfareWinnersTableViewCell::kIdentifier), [] { return new WelfareWinnersTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(WelfareRuleTableViewCell::kIdentifier), [] { return new WelfareRuleTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(WelfareCommentTableViewCell::kIdentifier), [] { return new WelfareCommentTableViewCell; });
  tableView_->registerClass(QString::fromLatin1(WelfareCommentHeadTableViewCell::kIdentifier),
                            [] { return new WelfareCommentHeadTableViewCell; });

  partakeButton_ = new Button(view());
  partakeButton_->setTitleFont(Font::system(16));
  partakeButton_->setHidden(true);

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view(), this);
  preloadViewController_->reloadButton()->addTarget(ControlEventTouchUpInside, [self](Control*) {
    if (self) self->requestDetail();
  }, this);

  hud_ = new ProgressHUD(view());
  // Taking part may cost coins: the screen waits for the answer before it lets the fan go back.
  hud_->setHoldsScreen(true);

  viewModel_ = std::make_shared<WelfareDetailViewModel>();

  // Made once and kept: the sheet is presented again for every participation.
  welfareConfirmViewController_ = qobject_cast<WelfareConfirmViewController*>(welfareDetailScreen("WelfareConfirmActivity"));
  if (welfareConfirmViewController_) {
    welfareConfirmViewController_->setParent(this);
    welfareConfirmViewController_->setViewModel(viewModel_);
    welfareConfirmViewController_->setDimissCompletionBlock([self] {
      if (self) self->sheetDismissed();
    });
  }

  partakeButton_->addTarget(ControlEventTouchUpInside, [self](Control*) {
    if (self) self->partakeAction();
  }, this);

  viewModel_->requestWelfareDetailCommand().values().subscribe(
      [self](const std::shared_ptr<WelfareActivityDetailNetRespondBean>&) {
        if (!self) return;
        self->preloadViewController_->setType(PreloadTypeEnumContent);
        self->writeCountsToSelectedRow();
        self->reloadState();
        self->tableView_->reloadData();
      });
  viewModel_->requestWelfareDetailCommand().errors().subscribe([self](const ErrorBean& error) {
    if (!self) return;
    self->preloadViewController_->setType(PreloadTypeEnumReload);
    SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
  });
  viewModel_->requestParticipateWelfareActivityCommand().values().subscribe(
      [self](const std::shared_ptr<ParticipateWelfareActivityNetRespondBean>&) {
        if (self) self->participationSucceeded();
      });
  viewModel_->requestParticipateWelfareActivityCommand().errors().subscribe([self](const ErrorBean& error) {
    if (self) self->participationFailed(error);
  });

  if (!welfareID_.isEmpty()) requestDetail();
}

void WelfareDetailViewController::requestDetail() {
  if (!viewModel_ || welfareID_.isEmpty()) return;
  viewModel_->requestWelfareDetailCommand().execute(welfareID_);
  preloadViewController_->setType(PreloadTypeEnumLoading);
}

void WelfareDetailViewController::writeCountsToSelectedRow() {
  if (!selectedWelfareViewModel_) return;
  selectedWelfareViewModel_->setPeopleTotalNumber(viewModel_->peopleTotalNumber());
  selectedWelfareViewModel_->setCurrentPeopleNumber(viewModel_->currentPeopleNumber());
}

void WelfareDetailViewController::viewWillAppear(bool animated) {
  ViewController::viewWillAppear(animated);
  SocialKits::analyticsKit().beginLogPageView(kWelfareDetailPageView.arg(QStringLiteral("WelfareDetailViewController")));
}

void WelfareDetailViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  SocialKits::analyticsKit().endLogPageView(kWelfareDetailPageView.arg(QStringLiteral("WelfareDetailViewController")));
  // Only a state the list knows goes back to its row.
  if (selectedWelfareViewModel_ && viewModel_ && viewModel_->state() >= WelfareStateEnumEnded &&
      viewModel_->state() <= WelfareStateEnumNotEligible)
    selectedWelfareViewModel_->setState(WelfareStateEnum(viewModel_->state()));
}

void WelfareDetailViewController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  if (hud_) hud_->raise();
}

void WelfareDetailViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  if (!tableView_) return;
  const QRect bounds = view()->rect();
  const int bottom = qRound(toBottomLayoutConstraint_);
  tableView_->setGeometry(0, 0, bounds.width(), bounds.height() - bottom);
  partakeButton_->setGeometry(0, bounds.height() - kPartakeButtonHeight, bounds.width(), kPartakeButtonHeight);
  if (hud_) hud_->setGeometry(bounds);
  reloadState();
}

void WelfareDetailViewController::reloadState() {
  if (!viewModel_ || !partakeButton_) return;
  const qint64 state = viewModel_->state();
  const QString grey = QStringLiteral("#8D8D8D");
  const QString pale = QStringLiteral("#E5E5E5");
  std::optional<WelfareDetailButtonLook> look;
  switch (state) {
    case WelfareStateEnumEnded:
      break;
    case WelfareStateEnumAwaitingDraw:
      look = WelfareDetailButtonLook{false, grey, pale, QStringLiteral("等待开奖")};
      break;
    case WelfareStateEnumParticipated:
      look = WelfareDetailButtonLook{
          false, grey, pale,
          QStringLiteral("还差%1人开奖").arg(viewModel_->peopleTotalNumber() - viewModel_->currentPeopleNumber())};
      break;
    case WelfareStateEnumOpen:
      look = WelfareDetailButtonLook{true, QStringLiteral("#FFFFFF"), QStringLiteral("#44B8FF"), QStringLiteral("点击参与")};
      break;
    case WelfareStateEnumNotEligible:
      look = WelfareDetailButtonLook{false, grey, pale, QStringLiteral("不符合参与条件")};
      break;
    default:
      return;  // nothing known to show
  }
  qreal bottom = 0;
  if (state == WelfareStateEnumEnded) {
    partakeButton_->setEnabled(false);
    partakeButton_->setHidden(true);
  } else {
    partakeButton_->setEnabled(look->enabled);
    partakeButton_->setHidden(false);
    partakeButton_->setTitleColor(HexConvert::colorFromHexString(look->titleColor), ControlStateNormal);
    partakeButton_->setTitleColor(HexConvert::colorFromHexString(look->titleColor), ControlStateDisabled);
    View::setBackgroundColor(partakeButton_, HexConvert::colorFromHexString(look->background));
    for (unsigned s : {unsigned(ControlStateDisabled), unsigned(ControlStateNormal), unsigned(ControlStateHighlighted)})
      partakeButton_->setTitle(look->title, s);
    bottom = kPartakeButtonHeight;
  }
  // The same value again starts no new layout pass, so styling after each pass comes to rest.
  if (!qFuzzyCompare(bottom + 1, toBottomLayoutConstraint_ + 1)) {
    toBottomLayoutConstraint_ = bottom;
    view()->update();
    viewDidLayoutSubviews();
  }
}

// ---- going back ----

// Every way back (the back button, Esc, the edge swipe once it ends) comes here: the pop first, so
// the row has taken the state shown here (viewWillDisappear) when the list reloads it. The block and
// the row are copied first: nothing of the screen is read after the pop.
void WelfareDetailViewController::goBackAction() {
  const BackActionBlock handBack = backActionBlock_;
  const std::shared_ptr<WelfareViewModel> row = selectedWelfareViewModel_;
  ViewController::goBackAction();
  if (handBack) handBack(row);
}

// The swipe always may begin; it hands the row back through goBackAction when it ends.
bool WelfareDetailViewController::gestureRecognizerShouldBegin(GestureRecognizer*) { return true; }

// ---- sharing and the screens a row opens ----

void WelfareDetailViewController::share() {
  auto* panel = qobject_cast<ShareViewController*>(welfareDetailScreen("ShareActivity"));
  if (!panel) return;
  presentViewController(panel, false);
  panel->setShareSceneEnum(ShareSceneEnumWelfare);
  panel->setDomainModel(std::shared_ptr<WelfareDetailShareFields>(std::make_shared<WelfareDetailShareModel>(viewModel_)));
}

void WelfareDetailViewController::pushTopic() {
  auto* topic = qobject_cast<TopicViewController*>(welfareDetailScreen("TopicActivity"));
  if (!topic || !navigationController()) return;
  topic->setTopicPostsID(viewModel_->topicId());
  topic->setTopicPostsName(viewModel_->topicName());
  topic->setTopicType(viewModel_->topicType());
  navigationController()->pushViewController(topic, true);
}

void WelfareDetailViewController::pushPostDetail(const std::shared_ptr<Posts>& posts) {
  auto* detail = qobject_cast<DetailViewController*>(welfareDetailScreen("DetailActivity"));
  if (!detail || !posts || !navigationController()) return;
  detail->setNeedShowCommentView(false);
  detail->setArgumentsWithPostsId(posts->postsId(), PostsTypeEnumTopic);
  navigationController()->pushViewController(detail, true);
}

// ---- taking part ----

void WelfareDetailViewController::partakeAction() {
  if (userPermissions_) userPermissions_->deleteLater();
  userPermissions_ = new UserPermissions(this);
  QPointer<WelfareDetailViewController> self(this);
  userPermissions_->authenticateUsersAndJumpToViewFromParentViewController(this, [self] {
    if (self) self->confirmParticipation();
  });
  // A user who logs in through the gate comes back to the detail as that user sees it.
  userPermissions_->setLoginSuccess([self] {
    if (self) self->requestDetail();
  });
}

void WelfareDetailViewController::confirmParticipation() {
  if (!welfareConfirmViewController_) return;
  QPointer<WelfareDetailViewController> self(this);
  welfareConfirmViewController_->setConfirmActionBlock([self] {
    if (!self) return;
    // The HUD first: an answer that comes at once still finds it up and hides it.
    self->hud_->raise();
    self->hud_->show(true);
    auto& command = self->viewModel_->requestParticipateWelfareActivityCommand();
    if (!command.execute(self->welfareID_) && !command.executing().get()) self->hud_->hide(true);
  });
  presentViewController(welfareConfirmViewController_, false);
  sheetShowing_ = welfareConfirmViewController_->presentingViewController() != nullptr;
}

void WelfareDetailViewController::participationSucceeded() {
  pushNoEnoughMoney_ = false;
  writeCountsToSelectedRow();
  hud_->hide(true);
  reloadState();
  tableView_->reloadData();
  SimpleToast::showWithText(QString::fromUtf8(kParticipatedText), kToastDuration);
}

void WelfareDetailViewController::participationFailed(const ErrorBean& error) {
  hud_->hide(true);
  reloadState();
  if (error.errorCode() == ServerStatusEnumLackOfGoldCoins) {
    pushNoEnoughMoney_ = true;
    // The popup waits for the sheet to have gone.
    if (!sheetShowing_) showLackOfGoldCoins();
    return;
  }
  pushNoEnoughMoney_ = false;
  SimpleToast::showWithText(error.localizedDescription(), kToastDuration);
  // The fan may have been taken in: neither state is claimed, the page reads the giveaway again.
  if (error.isUnknownOutcome()) {
    requestDetail();
    return;
  }
  preloadViewController_->setType(PreloadTypeEnumReload);
}

void WelfareDetailViewController::sheetDismissed() {
  sheetShowing_ = false;
  if (pushNoEnoughMoney_) showLackOfGoldCoins();
}

void WelfareDetailViewController::showLackOfGoldCoins() {
  // Shown once per failure: closing the sheet later without joining does not bring it back.
  pushNoEnoughMoney_ = false;
  if (weflareLackOfGoldCoinsViewController_ && weflareLackOfGoldCoinsViewController_->presentingViewController()) return;
  auto* popup = qobject_cast<WeflareLackOfGoldCoinsViewController*>(welfareDetailScreen("WeflareLackOfGoldCoinsActivity"));
  if (!popup) return;
  weflareLackOfGoldCoinsViewController_ = popup;
  QPointer<WelfareDetailViewController> self(this);
  popup->setTagActionBlock([self] {
    auto* page = qobject_cast<WebViewController*>(welfareDetailScreen("WebActivity"));
    if (!page || !self) return;
    page->setWebURL(AppLayerConstant::HowToGetMoneyURL());
    self->presentViewController(page, true);
  });
  presentViewController(popup, false);
}

// ---- the table ----

int WelfareDetailViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  return viewModel_ ? int(viewModel_->cellTypes().size()) : 0;
}

void WelfareDetailViewController::configureCell(TableViewCell* cell, int row) {
  const int kind = viewModel_->cellTypeAtRow(row);
  QPointer<WelfareDetailViewController> self(this);
  switch (kind) {
    case WelfareDetailCellTypeEnumBanner:
      static_cast<WelfareBannerTableViewCell*>(cell)->setViewModel(viewModel_);
      break;
    case WelfareDetailCellTypeEnumInfo: {
      auto* info = static_cast<WelfareInfoTableViewCell*>(cell);
      info->setTapActionBlock([self, row] {
        if (self) self->foldRow(row);
      });
      info->setIsUnfold(viewModel_->isUnfoldAtRow(row));
      info->setViewModel(viewModel_);
      break;
    }
    case WelfareDetailCellTypeEnumWinners:
      static_cast<WelfareWinnersTableViewCell*>(cell)->setViewModel(viewModel_);
      break;
    case WelfareDetailCellTypeEnumRule: {
      auto* rule = static_cast<WelfareRuleTableViewCell*>(cell);
      rule->setTapActionBlock([self, row] {
        if (self) self->foldRow(row);
      });
      rule->setIsUnfold(viewModel_->isUnfoldAtRow(row));
      rule->setViewModel(viewModel_);
      break;
    }
    case WelfareDetailCellTypeEnumCommentHead: {
      auto* head = static_cast<WelfareCommentHeadTableViewCell*>(cell);
      head->setHasData(viewModel_->hasPostRows());
      head->setDiscussActionBlock([self] {
        if (self) self->pushTopic();
      });
      break;
    }
    case WelfareDetailCellTypeEnumComment: {
      auto* comment = static_cast<WelfareCommentTableViewCell*>(cell);
      comment->setIsLast(row == viewModel_->cellTypes().size() - 1);
      comment->setPosts(viewModel_->postsAtRow(row));
      comment->setTapContentImageActionBlock(
          [self](ImageView*, const std::shared_ptr<Posts>& posts, int index, const QRectF& rect) {
            if (self) self->browsePicture(posts, index, rect);
          });
      break;
    }
    default:
      break;
  }
}

TableViewCell* WelfareDetailViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  const int row = indexPath.row;
  const char* identifier = nullptr;
  switch (viewModel_->cellTypeAtRow(row)) {
    case WelfareDetailCellTypeEnumBanner: identifier = WelfareBannerTableViewCell::kIdentifier; break;
    case WelfareDetailCellTypeEnumInfo: identifier = WelfareInfoTableViewCell::kIdentifier; break;
    case WelfareDetailCellTypeEnumWinners: identifier = WelfareWinnersTableViewCell::kIdentifier; break;
    case WelfareDetailCellTypeEnumRule: identifier = WelfareRuleTableViewCell::kIdentifier; break;
    case WelfareDetailCellTypeEnumCommentHead: identifier = WelfareCommentHeadTableViewCell::kIdentifier; break;
    case WelfareDetailCellTypeEnumComment: identifier = WelfareCommentTableViewCell::kIdentifier; break;
    default: return nullptr;  // the table shows a blank row
  }
  TableViewCell* cell = tableView->dequeueReusableCellWithIdentifier(QString::fromLatin1(identifier), indexPath);
  if (!cell) return nullptr;
  configureCell(cell, row);
  switch (viewModel_->cellTypeAtRow(row)) {
    case WelfareDetailCellTypeEnumBanner: welfareBannerTableViewCell_ = static_cast<WelfareBannerTableViewCell*>(cell); break;
    case WelfareDetailCellTypeEnumInfo: welfareInfoTableViewCell_ = static_cast<WelfareInfoTableViewCell*>(cell); break;
    case WelfareDetailCellTypeEnumWinners: welfareWinnersTableViewCell_ = static_cast<WelfareWinnersTableViewCell*>(cell); break;
    case WelfareDetailCellTypeEnumRule: welfareRuleTableViewCell_ = static_cast<WelfareRuleTableViewCell*>(cell); break;
    case WelfareDetailCellTypeEnumCommentHead:
      welfareCommentHeadTableViewCell_ = static_cast<WelfareCommentHeadTableViewCell*>(cell);
      break;
    case WelfareDetailCellTypeEnumComment: welfareCommentTableViewCell_ = static_cast<WelfareCommentTableViewCell*>(cell); break;
    default: break;
  }
  return cell;
}

qreal WelfareDetailViewController::measuredHeight(TableViewCell* cell) const {
  if (!cell) return 0;
  const int width = tableView_->width();
  cell->resize(width, qMax(1, cell->height()));
  cell->forgetContentSizes();
  const qreal height = cell->hasHeightForWidth() ? cell->heightForWidth(width) : cell->sizeHint().height();
  return qMax<qreal>(0, height);
}

qreal WelfareDetailViewController::tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  const int row = indexPath.row;
  switch (viewModel_->cellTypeAtRow(row)) {
    case WelfareDetailCellTypeEnumBanner:
      return WelfareBannerTableViewCell::kHeight;
    case WelfareDetailCellTypeEnumInfo: {
      TableViewCell* sizing = tableView->sizingCellWithIdentifier(QString::fromLatin1(WelfareInfoTableViewCell::kIdentifier));
      auto* info = static_cast<WelfareInfoTableViewCell*>(sizing);
      const bool unfold = viewModel_->isUnfoldAtRow(row);
      info->setIsUnfold(unfold);
      info->setViewModel(viewModel_);
      return measuredHeight(info) + 1 + (unfold ? WelfareInfoTableViewCell::kUnfoldHeight : 0);
    }
    case WelfareDetailCellTypeEnumWinners:
      return WelfareWinnersTableViewCell::heightForWinners(viewModel_->winners().size());
    case WelfareDetailCellTypeEnumRule: {
      if (!viewModel_->isUnfoldAtRow(row)) return WelfareRuleTableViewCell::kFoldedHeight;
      auto* rule = static_cast<WelfareRuleTableViewCell*>(
          tableView->sizingCellWithIdentifier(QString::fromLatin1(WelfareRuleTableViewCell::kIdentifier)));
      rule->setIsUnfold(true);
      rule->setViewModel(viewModel_);
      return measuredHeight(rule) + 1;
    }
    case WelfareDetailCellTypeEnumCommentHead:
      return kCommentHeadHeight;
    case WelfareDetailCellTypeEnumComment: {
      auto* comment = static_cast<WelfareCommentTableViewCell*>(
          tableView->sizingCellWithIdentifier(QString::fromLatin1(WelfareCommentTableViewCell::kIdentifier)));
      comment->setIsLast(row == viewModel_->cellTypes().size() - 1);
      comment->setPosts(viewModel_->postsAtRow(row));
      return measuredHeight(comment) + 1;
    }
    default:
      return kUnknownRowHeight;
  }
}

void WelfareDetailViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
  if (viewModel_->cellTypeAtRow(indexPath.row) == WelfareDetailCellTypeEnumComment)
    pushPostDetail(viewModel_->postsAtRow(indexPath.row));
}

void WelfareDetailViewController::foldRow(int row) {
  // The block was made for a row of an earlier layout: act only on a foldable row that is still there.
  const int kind = viewModel_->cellTypeAtRow(row);
  if (kind != WelfareDetailCellTypeEnumInfo && kind != WelfareDetailCellTypeEnumRule) return;
  if (row >= tableView_->numberOfRowsInSection(0)) return;
  if (!viewModel_->toggleUnfoldAtRow(row)) return;
  QPointer<TableView> table(tableView_);
  Animation::crossFade(tableView_, kWelfareDetailFoldFade, [table, row] {
    if (table) table->reloadRowsAtIndexPaths({IndexPath::indexPathForRow(row, 0)});
  });
}

void WelfareDetailViewController::scrollViewDidScroll(ScrollView* scrollView) {
  if (scrollView != tableView_) return;
  const qreal contentHeight = tableView_->contentSize().height();
  const qreal frameHeight = tableView_->height();
  scrollToEnd_ = qFuzzyCompare(tableView_->contentOffset().y() + 1, contentHeight - frameHeight + 1) || contentHeight < frameHeight;
}

// ---- pictures ----

void WelfareDetailViewController::browsePicture(const std::shared_ptr<Posts>& posts, int index, const QRectF& rect) {
  if (!posts || index < 0 || index >= posts->imageAlbumList().size()) return;
  posts_ = posts;
  if (tempZoomImageView_) tempZoomImageView_->deleteLater();
  auto* zoom = new ImageView;
  tempZoomImageView_ = zoom;
  zoom->setGeometry(rect.toRect());
  zoom->setContentMode(ViewContentModeScaleAspectFill);
  const std::shared_ptr<Album>& album = posts->imageAlbumList().at(index);
  QPointer<WelfareDetailViewController> self(this);
  QPointer<ImageView> zoomView(zoom);
  // Loaded or not, the browser opens once the small picture's load has ended.
  zoom->setImageWithURL(QUrl(album ? album->smallImageUrl() : QString()), {},
                        [self, zoomView, index](const QImage&, const ImageLoadError&) {
                          if (!self || !zoomView || zoomView != self->tempZoomImageView_ || !self->posts_) return;
                          zoomView->setParent(self->view());
                          zoomView->show();
                          zoomView->raise();
                          auto* browser = NMPhotoBrowser::browserOverAlbums(self->posts_->imageAlbumList(), zoomView,
                                                                            PhotoBrowerTypeEnumFooterOnly, std::size_t(index));
                          browser->setDelegate(self);
                          self->presentViewController(browser, true);
                        });
}

void WelfareDetailViewController::photoBrowserWillDismissAtPageIndex(NMPhotoBrowser*, std::size_t) {
  const int rows = tableView_->numberOfRowsInSection(0);
  if (scrollToEnd_ && rows > 0)
    tableView_->scrollToRowAtIndexPath(IndexPath::indexPathForRow(rows - 1, 0), TableViewScrollPositionBottom, true);
}

void WelfareDetailViewController::photoBrowserDidDismissAtPageIndex(NMPhotoBrowser*, std::size_t) {
  if (tempZoomImageView_) {
    tempZoomImageView_->setParent(nullptr);
    tempZoomImageView_->deleteLater();
  }
}

void WelfareDetailViewController::photoBrowserLongPressAtIndex(NMPhotoBrowser*, std::size_t index) {
  if (!posts_ || index >= std::size_t(posts_->imageAlbumList().size())) return;
  const std::shared_ptr<Album>& album = posts_->imageAlbumList().at(qsizetype(index));
  if (album) PictureSaver::offerToSavePictureWithURL(view(), album->mediumImageUrl());
}
