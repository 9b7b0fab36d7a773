/*
 * Runs the detail screen of one post: a table with the post, the comment head and the comments,
 * over a bottom bar. An opening, by id or with a model, waits for the route delay and then sends
 * its requests through view model commands. wireCommands routes the answers: showModel puts a post
 * on screen, reloadTable draws the rows again, and a failed post or news body brings up the retry
 * overlay. The row methods read detailViewModel_ and commentListViewModel_ afresh on each reload,
 * so these two must be up to date before one starts.
 */
#include "App/Detail/DetailViewController.h"

#include "App/Community/TopicViewController.h"
#include "App/Detail/CommentBottomEnum.h"
#include "App/Detail/CommentBottomViewController.h"
#include "App/Detail/CommentsHeadTableViewCell.h"
#include "App/Detail/CommentsInputViewController.h"
#include "App/Detail/CommentsNoneTableViewCell.h"
#include "App/Detail/CommentsTableViewCell.h"
#include "App/Detail/DetailRows.h"
#include "App/Detail/ImagesDetailTableViewCell.h"
#include "App/Detail/NewsDetailTableViewCell.h"
#include "App/Detail/PostsDetailTableViewCell.h"
#include "App/Detail/VoiceDetailTableViewCell.h"
#include "App/Media/NMPhotoBrowser.h"
#include "App/Media/PlayerController.h"
#include "App/Share/ShareViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/UserPermissions.h"
#include "App/Widgets/ActionSheetBlocks.h"
#include "App/Widgets/PictureSaver.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Widgets/SimpleToast.h"
#include "App/Widgets/TipRoad.h"
#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Utils/StringHelper.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/CommentViewModel.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/NewsDetailViewModel.h"
#include "Platform/Device/HapticFeedback.h"
#include "Platform/Runtime/Log.h"
#include "Platform/Runtime/MainQueue.h"
#include "Platform/Runtime/OwnerBinding.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DelayedPerform.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/View.h"

#include <QtMath>
#include <QVBoxLayout>

namespace {

// Names the empty cell that fills row 0 before a model shows, and row 2 when the post counts
// comments but none are listed.
const QString kDetailBlankCell = QStringLiteral("DetailBlankCell");
constexpr int kReportButtonSide = 18;
// Server status that closes the detail: the post is gone.
constexpr qint64 kClosePostsDetailStatus = 300008;

// The logged-in user's id, empty with nobody logged in (an empty id matches nobody).
QString loggedInUserId() {
  const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
  return user ? user->userId() : QString();
}

// The empty id is ruled out first, so a publisher without an id never counts as the star, whatever
// the constant holds.
bool isStarId(const QString& userId) { return !userId.isEmpty() && userId == AppLayerConstant::STAR_ID_OF_MXY(); }

// Gives back the base type: callers that need a particular screen cast it with qobject_cast and
// stop on null.
ViewController* instantiateMain(const QString& identifier) {
  return Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(identifier);
}

}  // namespace

// The thread is shared because refreshThreadViews hands it on to the head cell; the post and news
// view models belong to this screen alone. No view exists yet: viewDidLoad makes them.
DetailViewController::DetailViewController(QObject* parent)
    : ViewController(parent),
      commentListViewModel_(std::make_shared<CommentListViewModel>()),
      postsDetailViewModel_(std::make_unique<PostsDetailViewModel>()),
      newsDetailViewModel_(std::make_unique<NewsDetailViewModel>()) {}

DetailViewController::~DetailViewController() {
  DelayedPerform::cancelPreviousPerformRequestsWithTarget(this);
  // The wait for the first comment page is registered under this member's address rather than
  // under the screen, so the line above does not cover it.
  DelayedPerform::cancelPreviousPerformRequestsWithTarget(&postWaitsForFirstPage_);
  contentHeightObservation_.dispose();
  if (tableView_) {
    // Clearing both keeps the table from asking a screen under destruction for its rows.
    tableView_->setDataSource(nullptr);
    tableView_->setDelegate(nullptr);
  }
  // The thread may outlive the screen in the head cell: nothing it still runs may reach here.
  commentListViewModel_->cancelRequestCommentListCommand().execute(0);
  commentListViewModel_->cancelRequestSendCommentCommand().execute(0);
  commentListViewModel_->cancelRequestDeleteCommentCommand().execute(0);
  commentListViewModel_->cancelRequestReplyCommentCommand().execute(0);
  commentListViewModel_->cancelRequestDeleteReplyCommentCommand().execute(0);
  commentListViewModel_->cancelRequestRewardCommand().execute(0);
}

PreloadViewController* DetailViewController::preloadViewController() const { return preloadViewController_; }
// Makes the bar on the first call and returns the same one afterwards. view() has to run first,
// since viewDidLoad creates commentBottomView_, which holds the bar's layout. The member is set
// before wireBottomBar, which reads it. The result is null when the storyboard gives no controller
// of this type, so callers check it.
CommentBottomViewController* DetailViewController::commentBottomViewController() {
  if (commentBottomViewController_) return commentBottomViewController_;
  view();
  commentBottomViewController_ = qobject_cast<CommentBottomViewController*>(instantiateMain(QStringLiteral("CommentBottomActivity")));
  if (!commentBottomViewController_) return nullptr;
  addChildViewController(commentBottomViewController_);
  auto* fill = new QVBoxLayout(commentBottomView_);
  fill->setContentsMargins(0, 0, 0, 0);
  fill->addWidget(commentBottomViewController_->view());
  commentBottomViewController_->didMoveToParentViewController(this);
  wireBottomBar();
  return commentBottomViewController_;
}
// Makes the panel once; comments and replies share it. Made during the wait it gets an empty id,
// because no post shows yet, and showModel gives it the right one later. It is presented over the
// screen when needed, not embedded like the bottom bar, so it only gets a parent here.
CommentsInputViewController* DetailViewController::commentsInputViewController() {
  if (commentsInputViewController_) return commentsInputViewController_;
  commentsInputViewController_ = qobject_cast<CommentsInputViewController*>(instantiateMain(QStringLiteral("CommentsInputActivity")));
  if (!commentsInputViewController_) return nullptr;
  commentsInputViewController_->setParent(this);
  commentsInputViewController_->setCommentID(detailViewModel_ ? detailViewModel_->postsId() : QString());
  return commentsInputViewController_;
}

// One head cell serves every reload and is returned for row 1 directly, without the table's reuse
// queue. view() comes first because the cell's parent is inside the table, which viewDidLoad
// makes. The cell stays hidden until the table places it.
CommentsHeadTableViewCell* DetailViewController::commentsHeadTableViewCell() {
  if (commentsHeadTableViewCell_) return commentsHeadTableViewCell_;
  view();
  commentsHeadTableViewCell_ = new CommentsHeadTableViewCell;
  commentsHeadTableViewCell_->setParent(tableView_->contentView());
  commentsHeadTableViewCell_->hide();
  return commentsHeadTableViewCell_;
}

ProgressHUD* DetailViewController::hud() {
  if (!hud_) hud_ = new ProgressHUD(view());
  return hud_;
}
NewsDetailTableViewCell* DetailViewController::newsDetailTableViewCell() const { return newsDetailTableViewCell_; }

// ---- opening ----

void DetailViewController::setArgumentsWithPostsId(QString postsId, PostsTypeEnum postsType) {
  postsId_ = std::move(postsId);
  postsType_ = postsType;
  hasArguments_ = true;
  // Set before the timer below and with half its delay, so the preparation runs first and the post
  // request finds the cells and the bar already made.
  prepareDuringTheWait();
  // The block holds a guarded pointer, which turns null with the screen, so a timer that fires
  // late touches nothing.
  QPointer<DetailViewController> self(this);
  DelayedPerform::performAfterDelay(this, kRouteDelaySeconds, [self] {
    if (!self) return;
    self->view();
    // Not asked for yet when the view was not loaded halfway: asked for now, before the post (the
    // server takes longer over it).
    self->requestFirstPageAheadOfPost(self->postsId_);
    self->runPostRequest({qint64(self->postsType_), self->postsId_, {}});
  });
}

// The first comment page of the post opened by id (none opened with a model), asked for once before
// the post shows: it needs only the post's id, and its rows show once the post does.
void DetailViewController::requestFirstPageAheadOfPost(const QString& postsId) {
  // Three things stop the request: no id, a thread that already has its post, and rows already
  // listed. The call halfway through the wait and the one at its end therefore send one request
  // between them: the first sets the thread's post, and the second stops at it.
  if (postsId.isEmpty() || commentListViewModel_->posts() || !commentListViewModel_->commandList().isEmpty()) return;
  auto asked = std::make_shared<Posts>();
  asked->setPostsId(postsId);
  commentListViewModel_->setPosts(asked);
  // Remembered only when the command accepts the request. Otherwise showModel finds no matching id
  // and asks for the page itself.
  if (commentListViewModel_->requestCommentListCommand().execute()) firstPageAskedFor_ = postsId;
}

// Every opening waits before it shows anything or asks for the post (the loading overlay fades
// in). Halfway through, the push and the overlay have drawn: the first comment page of a post
// opened by id is asked for then, so its round trip passes in idle time, and the post cell, the
// bottom bar, the comment head and the comment cells of a screen, the input panel and the HUD are
// made, instead of with the screen or when the post and the first page's rows need them.
void DetailViewController::prepareDuringTheWait() {
  QPointer<DetailViewController> self(this);
  DelayedPerform::performAfterDelay(this, kRouteDelaySeconds / 2, [self] {
    // Without a table the view is not loaded yet, and making the cells now would load it early;
    // they are then made on first use.
    if (!self || !self->tableView_) return;
    self->requestFirstPageAheadOfPost(self->postsId_);
    self->postsCell();
    self->commentBottomViewController();
    self->commentsHeadTableViewCell();
    self->commentsInputViewController();
    self->hud();
    if (!self->commentListViewModel_->commandList().isEmpty()) return;
    // Enough cells to fill the table's height, rounded up, and one more for a row cut off at the
    // edge. If the estimate were 100, a table 650 high would get 7 + 1 = 8 cells.
    self->tableView_->prepareReusableCells(CommentsTableViewCell::kIdentifier,
                                           qCeil(self->tableView_->height() / kEstimatedCommentHeight) + 1);
  });
}

// Nothing shows yet and the first page asked for ahead of the post is on its way: the post waits for it
// a little, so the two make one reload and one paint instead of two.
void DetailViewController::showAnsweredPost() {
  const auto model = postsDetailViewModel_->detailViewModel();
  const auto& posts = model ? model->posts() : nullptr;
  // True only when no post shows yet, the answered post is the one whose page was requested early,
  // and that request is still running. If the page has already arrived or failed, or a post is
  // being refreshed, there is nothing to wait for.
  const bool pageOnItsWay = !detailViewModel_ && posts && posts->postsId() == firstPageAskedFor_ &&
                            commentListViewModel_->requestCommentListCommand().executing().get();
  if (!pageOnItsWay) {
    showModel(model);
    return;
  }
  if (postWaitsForFirstPage_) return;  // already waiting: the latest answer shows
  postWaitsForFirstPage_ = true;
  QPointer<DetailViewController> self(this);
  // The timer's target is the address of the flag, not the screen. showPostWaitingForFirstPage can
  // then cancel this one timer without stopping the opening timers, which run under the screen
  // itself.
  DelayedPerform::performAfterDelay(&postWaitsForFirstPage_, kFirstPageWaitSeconds, [self] {
    if (self) self->showPostWaitingForFirstPage();
  });
}

void DetailViewController::showPostWaitingForFirstPage() {
  // The timer, the page's answer and the page's failure all end up here. Whichever comes first
  // clears the flag, and the others return at this line, so the post shows once.
  if (!postWaitsForFirstPage_) return;
  postWaitsForFirstPage_ = false;
  DelayedPerform::cancelPreviousPerformRequestsWithTarget(&postWaitsForFirstPage_);
  // Read from the view model now rather than captured when the wait began, so a newer answer that
  // came in the meantime is the one shown.
  showModel(postsDetailViewModel_->detailViewModel());
}

// Shows a list's copy of a post and refreshes it from the server. With a delay of d, the request
// goes out at d, while the copy waits for a second delay and shows at 2d, unless the server's
// answer arrives between the two.
void DetailViewController::setArgumentsAndRefrushWithDetailViewModel(std::shared_ptr<DetailViewModel> detailViewModel) {
  QPointer<DetailViewController> self(this);
  DelayedPerform::performAfterDelay(this, kRouteDelaySeconds, [self, detailViewModel] {
    if (!self) return;
    self->view();
    self->setArgumentsWithDetailViewModel(detailViewModel);
    // A news item has nothing to refresh but its body, which showing it fetches.
    const auto& posts = detailViewModel ? detailViewModel->posts() : nullptr;
    if (posts && posts->postsType() != PostsTypeEnumNews)
      self->runPostRequest(PostsDetailViewModel::requestOfDetailViewModel(detailViewModel));
  });
}

void DetailViewController::setArgumentsWithDetailViewModel(std::shared_ptr<DetailViewModel> detailViewModel) {
  QPointer<DetailViewController> self(this);
  // Remembers how many answers had come when the wait started. If it is 0 here and one answer
  // arrives meanwhile, the counter reads 1 when the timer fires, and the older copy is dropped.
  const quint64 answersBefore = serverAnswersShown_;
  prepareDuringTheWait();
  DelayedPerform::performAfterDelay(this, kRouteDelaySeconds, [self, detailViewModel, answersBefore] {
    if (!self) return;
    // The server's answer came first: the list's older copy of the post must not cover it.
    if (self->serverAnswersShown_ != answersBefore) return;
    self->view();
    self->showModel(detailViewModel);
  });
}

void DetailViewController::runPostRequest(const PostsDetailViewModel::Request& request) {
  // Kept for two readers: retry sends the same request again, and showModel compares its id to
  // avoid asking twice for a picture set.
  lastPostRequest_ = request;
  // The overlay returns to loading only while no post shows. A post already on screen stays
  // visible during its refresh.
  if (preloadViewController_ && !detailViewModel_ && preloadViewController_->type() != PreloadTypeEnumLoading)
    preloadViewController_->setType(PreloadTypeEnumLoading);
  postsDetailViewModel_->requestPostsDetailCommand().execute(request);
}

void DetailViewController::runNewsRequest() {
  newsDetailViewModel_->requestNewsDetailCommand().execute(detailViewModel_ ? detailViewModel_->postsId() : QString());
}

// Covers the screen with the reload overlay and notes which request failed, so that retry knows
// what to send again.
void DetailViewController::showFailed(FailedRoad road) {
  failedRoad_ = road;
  if (preloadViewController_) preloadViewController_->setType(PreloadTypeEnumReload);
}

// The failed overlay is never a dead end: it runs the road that failed again.
void DetailViewController::retry() {
  // Taken and cleared before the request runs. Clearing it afterwards would wipe out a failure
  // reported while execute() is still running.
  const FailedRoad road = failedRoad_;
  failedRoad_ = FailedRoad::None;
  if (preloadViewController_) preloadViewController_->setType(PreloadTypeEnumLoading);
  switch (road) {
    case FailedRoad::Post:
      if (lastPostRequest_) postsDetailViewModel_->requestPostsDetailCommand().execute(*lastPostRequest_);
      break;
    case FailedRoad::NewsBody:
      runNewsRequest();
      break;
    case FailedRoad::None:
      break;
  }
}

// Puts `model` on screen. The order matters: the model is stored first because the news request
// and the row methods read it, the title, buttons and bar follow, then the table, and the thread
// comes last. A null model is accepted: it gets the news look without report button or tipping, an
// empty row 0 and no comment request.
void DetailViewController::showModel(const std::shared_ptr<DetailViewModel>& model) {
  // A failure of the body asked for below shows over the content set at the end.
  failedRoad_ = FailedRoad::None;
  detailViewModel_ = model;
  newsDetailViewModel_->setDetailViewModel(model);
  // Only an existing panel is updated; one made later reads the id from detailViewModel_ itself.
  if (commentsInputViewController_) commentsInputViewController_->setCommentID(model ? model->postsId() : QString());

  // Only the shown model may reload the table: the previous one is let go.
  contentHeightObservation_.dispose();
  contentHeightObservation_ = Disposable();
  if (model) {
    QPointer<DetailViewController> self(this);
    contentHeightObservation_ = model->contentActualHeightObservable().observe(this, [self](const double& height) {
      // Scheduled instead of run directly, because a height can be reported while the table is
      // measuring row 0. A height of 0 triggers nothing.
      if (self && height != 0) self->scheduleReload();
    });
  }

  const DetailViewModelTypeEnum kind = model ? model->detailViewModelType() : DetailViewModelTypeEnumNews;
  if (model && kind == DetailViewModelTypeEnumNews) runNewsRequest();

  const DetailRows::KindLook look = DetailRows::lookOfKind(kind);
  navigationItem()->setTitle(look.title);
  if (look.reportButton) {
    auto* reportButton = new Button;
    reportButton->setImage(Image::imageNamed(QStringLiteral("title_more_n.png")), ControlStateNormal);
    reportButton->setImage(Image::imageNamed(QStringLiteral("title_more_h.png")), ControlStateHighlighted);
    reportButton->setFixedSize(kReportButtonSide, kReportButtonSide);
    reportButton->addTarget(ControlEventTouchUpInside, [this](Control*) { report(); }, this);
    navigationItem()->setRightBarButtonItem(new BarButtonItem(reportButton, this));
  } else {
    navigationItem()->setRightBarButtonItem(nullptr);
  }
  // Kinds that cannot be tipped keep this value. For the others the user's own tipPosts list
  // decides: a post whose id is in it shows as rewarded, and with nobody logged in, or with an
  // empty id, the bar offers the reward.
  qint64 bottomEnum = CommentBottomEnumNoReward;
  if (look.tippable) {
    const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
    const QString id = model ? model->postsId() : QString();
    bottomEnum = user && !id.isEmpty() && user->tipPosts().contains(id) ? CommentBottomEnumRewarded
                                                                          : CommentBottomEnumReward;
  }
  if (auto* bar = commentBottomViewController()) bar->setCommentBottomEnum(bottomEnum);
  commentsHeadTableViewCell()->setCommentBottomEnum(bottomEnum);
  // The set's own refresh asks what the post's request (either road) asked already: only once.
  const bool postAskedFor = lastPostRequest_ && model && lastPostRequest_->postsId == model->postsId();
  if (kind == DetailViewModelTypeEnumImages && model && model->posts() && !postAskedFor)
    postsDetailViewModel_->requestNewImagesDetailCommand().execute({1, model->postsId(), {}});

  if (preloadViewController_ && failedRoad_ == FailedRoad::None) preloadViewController_->setType(PreloadTypeEnumContent);
  // Comments that arrived before the post get their rows here: shownCommentCount starts to count
  // them once detailViewModel_ is set.
  reloadTable();

  // A model without a post has no thread to ask for. The first page asked for ahead of the post is
  // not asked for twice, even when it listed nothing (unless it failed).
  const auto& posts = model ? model->posts() : nullptr;
  auto& page = commentListViewModel_->requestCommentListCommand();
  const bool firstPageAsked = posts && !firstPageAskedFor_.isEmpty() && firstPageAskedFor_ == posts->postsId();
  // Compared above before it is cleared. The early page counts for one showing only: when the same
  // post shows again after a refresh, the id no longer matches and the page is requested.
  firstPageAskedFor_.clear();
  // Replaces the post that held only an id with the full one, which later comment requests then
  // use.
  commentListViewModel_->setPosts(posts);
  if (firstPageAsked)
    refreshThreadViews();
  else if (posts)
    page.execute();
  if (auto* bar = commentBottomViewController()) bar->setCommentTotal(commentListViewModel_->total());
}

// ---- view ----

void DetailViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  // A player that is already set is kept; the shared one is only the default.
  if (!playerController_) playerController_ = &PlayerController::sharedInstance();

  tableView_ = new TableView;
  tableView_->setEstimatedRowHeight(kEstimatedCommentHeight);
  commentBottomView_ = new QWidget;
  commentBottomView_->setFixedHeight(CommentBottomViewController::kBarHeight);
  auto* column = new QVBoxLayout(view());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The stretch of 1 gives the table all the height that the fixed bar leaves.
  column->addWidget(tableView_, 1);
  column->addWidget(commentBottomView_);

  QPointer<DetailViewController> self(this);
  // Asks for further pages with the same command that fetched the first one. The handlers in
  // wireCommands end its spinning on success as well as on failure.
  loadMoreFooter_ = new LoadMoreFooter(tableView_, [self] {
    if (self) self->commentListViewModel_->requestCommentListCommand().execute();
  });
  // Stays hidden until a comment row is drawn while more pages remain.
  loadMoreFooter_->setHidden(true);

  tableView_->registerClass(CommentsTableViewCell::kIdentifier, [] { return new CommentsTableViewCell; });
  tableView_->registerClass(CommentsNoneTableViewCell::kIdentifier, [] { return new CommentsNoneTableViewCell; });
  tableView_->registerClass(kDetailBlankCell, [] {
    auto* cell = new TableViewCell(kDetailBlankCell);
    cell->setSelectionStyle(TableViewCellSelectionStyleNone);
    return cell;
  });

  // The content cells and the head live as long as the screen: made once, shown on every reload.
  // Each content cell is made when the first of its kind shows (the news cell starts a browser);
  // the post cell, the common one, and the head in the route's wait at the latest. The bottom bar
  // fills its place then too.

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(view(), this);
  preloadViewController_->setType(PreloadTypeEnumLoading);
  preloadViewController_->reloadButton()->addTarget(ControlEventTouchUpInside, [self](Control*) {
    if (self) self->retry();
  }, this);

  // The table takes no touches while the post request runs, so nothing is tapped on a model that
  // is about to be replaced.
  postsDetailViewModel_->requestPostsDetailCommand().executing().observe(this, [self](const bool& executing) {
    if (self) View::setUserInteractionEnabled(self->tableView_, !executing);
  });

  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  // Comes after the views are made, since the page handlers use loadMoreFooter_ without checking
  // it.
  wireCommands();
  // The table first loads when a model shows: until then the overlay covers it, and its cells would
  // only lengthen the push.
}

// Subscribes the screen to its view models. This runs once, from viewDidLoad, and the openings
// load the view before they send a request, so the subscriptions are in place when an answer
// comes. The success handlers ignore the answer passed to them and read the state of the view
// models instead, which therefore has to be updated before an answer is published.
void DetailViewController::wireCommands() {
  QPointer<DetailViewController> self(this);
  auto& posts = postsDetailViewModel_->requestPostsDetailCommand();
  OwnerBinding::bind(this, posts.values()).subscribe([self](const PostsDetailViewModel::Answer&) {
    if (!self) return;
    self->failedRoad_ = FailedRoad::None;
    // Counted even if the post still waits for its first comment page, so a list copy waiting in
    // setArgumentsWithDetailViewModel knows that it is too late.
    ++self->serverAnswersShown_;
    self->showAnsweredPost();
  });
  OwnerBinding::bind(this, posts.errors()).subscribe([self](const ErrorBean& error) {
    if (!self) return;
    self->showFailed(FailedRoad::Post);
    SimpleToast::showWithText(error.localizedDescription(), 2);
    // A post that is gone cannot be fetched by trying again, so the screen closes. After other
    // errors it stays, with the overlay offering a retry.
    if (error.errorCode() == kClosePostsDetailStatus && self->navigationController())
      self->navigationController()->popViewControllerAnimated(true);
  });

  auto& images = postsDetailViewModel_->requestNewImagesDetailCommand();
  OwnerBinding::bind(this, images.values()).subscribe([self](const PostsDetailViewModel::Answer&) {
    if (!self || !self->postsDetailViewModel_->detailViewModel()) return;
    // The refreshed set is swapped in directly. Going through showModel would request the first
    // comment page again.
    self->detailViewModel_ = self->postsDetailViewModel_->detailViewModel();
    self->newsDetailViewModel_->setDetailViewModel(self->detailViewModel_);
    self->reloadTable();
  });

  auto& news = newsDetailViewModel_->requestNewsDetailCommand();
  OwnerBinding::bind(this, news.values()).subscribe([self](const NewsDetailViewModel::Answer&) {
    if (!self) return;
    // A news answer clears only the failure of the news body. If the post's own request has
    // failed, the overlay stays for that retry.
    if (self->failedRoad_ == FailedRoad::NewsBody) self->failedRoad_ = FailedRoad::None;
    if (self->preloadViewController_ && self->failedRoad_ == FailedRoad::None)
      self->preloadViewController_->setType(PreloadTypeEnumContent);
    self->reloadTable();
  });
  OwnerBinding::bind(this, news.errors()).subscribe([self](const ErrorBean&) {
    if (self) self->showFailed(FailedRoad::NewsBody);
  });

  auto& page = commentListViewModel_->requestCommentListCommand();
  OwnerBinding::bind(this, page.values()).subscribe([self](const CommentListViewModel::ListAnswer&) {
    if (!self) return;
    self->loadMoreFooter_->endRefreshing();
    if (self->postWaitsForFirstPage_) {
      // showModel, which this call reaches, fills the thread views and reloads the table, so the
      // handler ends here.
      self->showPostWaitingForFirstPage();
      return;
    }
    self->refreshThreadViews();
    // Before the post shows, its showing lays the rows out.
    if (self->detailViewModel_) self->reloadTable();
  });
  // A failed page ends the footer's spinning; the rows stay. A post waiting for it shows, and asks
  // for it again.
  OwnerBinding::bind(this, page.errors()).subscribe([self](const ErrorBean&) {
    if (!self) return;
    self->loadMoreFooter_->endRefreshing();
    // Has to be cleared before the waiting post shows, because showModel takes a matching id as a
    // page already asked for.
    self->firstPageAskedFor_.clear();
    self->showPostWaitingForFirstPage();
  });

  auto& send = commentListViewModel_->requestSendCommentCommand();
  // Shows and hides the screen's HUD for the whole request. The input panel has a HUD of its own,
  // which the handlers below dismiss.
  send.executing().observe(this, [self](const bool& executing) {
    if (!self) return;
    executing ? self->showHud() : self->hideHud();
  });
  OwnerBinding::bind(this, send.values()).subscribe([self](const CommentListViewModel::SendAnswer&) {
    if (!self) return;
    // The total has changed, so the head and the bar are refreshed along with the rows.
    self->refreshThreadViews();
    if (auto* panel = self->commentsInputViewController_.data()) {
      panel->setCommentID(self->detailViewModel_ ? self->detailViewModel_->postsId() : QString());
      panel->dismissHud();
      panel->dismissForSubmitCommentSuccess();
    }
    self->reloadTable();
  });
  // A failed send removes only the panel's HUD. The panel itself is not dismissed, so sending can
  // be tried again.
  OwnerBinding::bind(this, send.errors()).subscribe([self](const ErrorBean& error) {
    if (!self) return;
    if (self->commentsInputViewController_) self->commentsInputViewController_->dismissHud();
    SimpleToast::showWithText(error.localizedDescription(), 3);
  });

  auto& reply = commentListViewModel_->requestReplyCommentCommand();
  // A reply leaves the head and the bar alone: unlike a new comment, it only has the rows drawn
  // again.
  OwnerBinding::bind(this, reply.values()).subscribe([self](const CommentListViewModel::ReplyAnswer&) {
    if (!self) return;
    if (auto* panel = self->commentsInputViewController_.data()) {
      panel->dismissHud();
      panel->dismissForSubmitCommentSuccess();
    }
    self->reloadTable();
  });
  OwnerBinding::bind(this, reply.errors()).subscribe([self](const ErrorBean& error) {
    if (!self) return;
    if (self->commentsInputViewController_) self->commentsInputViewController_->dismissHud();
    SimpleToast::showWithText(error.localizedDescription(), 2);
  });

  // Has no observer for a running request: deleteReplyCommentAction shows the HUD, so success and
  // failure must both hide it here.
  auto& deleteReply = commentListViewModel_->requestDeleteReplyCommentCommand();
  OwnerBinding::bind(this, deleteReply.values()).subscribe([self](const CommentListViewModel::DeleteReplyAnswer&) {
    if (!self) return;
    self->hideHud();
    self->reloadTable();
  });
  OwnerBinding::bind(this, deleteReply.errors()).subscribe([self](const ErrorBean& error) {
    if (!self) return;
    self->hideHud();
    SimpleToast::showWithText(error.localizedDescription(), 2);
  });

  auto& remove = commentListViewModel_->requestDeleteCommentCommand();
  // Only the start of the request is used here; the two handlers below hide the HUD themselves.
  remove.executing().observe(this, [self](const bool& executing) {
    if (self && executing) self->showHud();
  });
  // The row was already taken out of the table in deleteComment. This pass brings the head, the
  // bar and the rows in line with the thread after the server's answer.
  OwnerBinding::bind(this, remove.values()).subscribe([self](const CommentListViewModel::DeleteAnswer&) {
    if (!self) return;
    self->refreshThreadViews();
    self->reloadTable();
    self->hideHud();
  });
  // The view model has put the row back and the total up by now: show it, and say why.
  OwnerBinding::bind(this, remove.errors()).subscribe([self](const ErrorBean& error) {
    if (!self) return;
    self->hideHud();
    self->refreshThreadViews();
    self->reloadTable();
    SimpleToast::showWithText(error.localizedDescription(), 2);
  });
}

void DetailViewController::wireBottomBar() {
  CommentBottomViewController* bar = commentBottomViewController_;
  // Loads the bar's view before its buttons are used.
  bar->view();
  bar->writeCommentButton()->addTarget(ControlEventTouchUpInside, [this](Control*) {
    // The panel is shared with replies, which leave their own placeholder behind, so the default
    // is set again each time.
    if (auto* panel = commentsInputViewController()) panel->setPlaceholder(QString::fromUtf8(CommentsInputViewController::kDefaultPlaceholder));
    showCommentView();
  }, this);
  bar->commentButton()->addTarget(ControlEventTouchUpInside, [this](Control*) { jumpBetweenPostAndComments(); }, this);
  bar->shareButton()->addTarget(ControlEventTouchUpInside, [this](Control*) { share(); }, this);
  bar->rewardButton()->addTarget(ControlEventTouchUpInside, [this](Control*) { tip(); }, this);
}

// Opens the photo browser with a zoom from the tapped picture. `windowRect` is the picture's place
// in window coordinates; a hidden image view is laid over that place and becomes the starting
// point of the zoom. An index outside the list, or a screen that is in no window, opens nothing.
void DetailViewController::browseImages(int index, const QList<std::shared_ptr<Album>>& albums,
                                        const QRectF& windowRect, PhotoBrowerTypeEnum type) {
  if (index < 0 || index >= albums.size() || !view()->window()) return;
  // The browser reports only an index later, so the list it was opened with is kept. A refresh of
  // the post may change the model's list but not this one.
  browsedAlbums_ = albums;
  if (tempZoomImageView_) tempZoomImageView_->deleteLater();
  tempZoomImageView_ = new ImageView(view());
  tempZoomImageView_->hide();
  // Turns window coordinates into the view's own. If the view starts at (0, 64) in the window, a
  // picture at (30, 400) is placed at (30, 336).
  const QPoint origin = view()->mapFrom(view()->window(), windowRect.topLeft().toPoint());
  tempZoomImageView_->setGeometry(QRect(origin, windowRect.size().toSize()));
  tempZoomImageView_->setContentMode(ViewContentModeScaleAspectFill);
  QPointer<DetailViewController> self(this);
  if (type == PhotoBrowerTypeEnumFooterOnly) {
    // A post's pictures are on screen already: the copy shows at once.
    tempZoomImageView_->setImageWithURL(QUrl(albums.at(index)->mediumImageUrl()));
    presentPhotoBrowser(index, type);
    return;
  }
  // A set's grid shows small pictures: the browser zooms out of the small picture once it is in.
  tempZoomImageView_->setImageWithURL(QUrl(albums.at(index)->smallImageUrl()), {},
                                      [self, index, type](const QImage&, const ImageLoadError&) {
                                        if (self) self->presentPhotoBrowser(index, type);
                                      });
}

void DetailViewController::presentPhotoBrowser(int index, PhotoBrowerTypeEnum type) {
  // The small picture of a set loads in its own time, and the image view may be gone when it
  // arrives.
  if (!tempZoomImageView_) return;
  tempZoomImageView_->setParent(view());
  // The view was hidden when it was made, and changing a widget's parent hides it as well, so it
  // has to be shown here and then raised above the table.
  tempZoomImageView_->show();
  tempZoomImageView_->raise();
  auto* browser = NMPhotoBrowser::browserOverAlbums(browsedAlbums_, tempZoomImageView_, type, std::size_t(index));
  browser->setDelegate(this);
  presentViewController(browser, true);
}

void DetailViewController::photoBrowserLongPressAtIndex(NMPhotoBrowser*, std::size_t index) {
  // The index comes from the browser, so it is checked against the kept list. A long press offers
  // the medium picture; the download below takes the large one.
  if (index >= std::size_t(browsedAlbums_.size())) return;
  PictureSaver::offerToSavePictureWithURL(view(), browsedAlbums_.at(qsizetype(index))->mediumImageUrl());
}

void DetailViewController::photoBrowserDownloadPhotoAtIndex(NMPhotoBrowser*, std::size_t index) {
  if (index >= std::size_t(browsedAlbums_.size())) return;
  QPointer<DetailViewController> self(this);
  PictureSaver::savePictureWithURL(browsedAlbums_.at(qsizetype(index))->largeImageUrl(), hud(), [self](const QString&) {
    // The save took the HUD onto the browser; it comes back for the screen's own requests.
    if (!self || !self->hud_ || self->hud_->parentWidget() == self->view()) return;
    self->hud_->setParent(self->view());
    // Moving a widget to another parent keeps its size, so the HUD is fitted to this view again.
    self->hud_->setGeometry(self->view()->rect());
  });
}

void DetailViewController::photoBrowserWillDismissAtPageIndex(NMPhotoBrowser*, std::size_t) {
  if (!tempZoomImageView_) return;
  // The browser keeps only a guarded pointer to it, so it may go now.
  View::removeFromSuperview(tempZoomImageView_);
  tempZoomImageView_->deleteLater();
}

// Starts a tip for the shown post; without one nothing happens. The TipRoad is made on the first
// tip and used again. After a success the bar and the head switch to the rewarded state together,
// and the head is filled again because it lists the tippers.
void DetailViewController::tip() {
  if (!detailViewModel_ || !detailViewModel_->posts()) return;
  if (!tipRoad_) {
    tipRoad_ = new TipRoad(this);
    tipRoad_->setTipSucceededBlock([this](const std::shared_ptr<Posts>&) {
      commentsHeadTableViewCell()->setDetailViewModel(detailViewModel_);
      if (auto* bar = commentBottomViewController()) bar->setCommentBottomEnum(CommentBottomEnumRewarded);
      commentsHeadTableViewCell()->setCommentBottomEnum(CommentBottomEnumRewarded);
      reloadTable();
    });
  }
  tipRoad_->tipPosts(detailViewModel_->posts());
}

// Updates what a table reload alone does not: the contents of the head cell and the total in the
// bar. It does not reload the rows; callers whose rows changed do that themselves.
void DetailViewController::refreshThreadViews() {
  commentsHeadTableViewCell()->setCommentListViewModel(commentListViewModel_);
  commentsHeadTableViewCell()->setDetailViewModel(detailViewModel_);
  if (auto* bar = commentBottomViewController()) bar->setCommentTotal(commentListViewModel_->total());
}

void DetailViewController::reloadTable() {
  if (!tableView_) return;
  // Measuring row 0 binds its cell, which may report a new height at once: reload after this one.
  if (reloading_) {
    // Put off, not dropped, so that a height found during this pass is laid out in the next one.
    scheduleReload();
    return;
  }
  reloading_ = true;
  tableView_->reloadData();
  reloading_ = false;
}

// Merges the requests of one turn of the main queue: if three cells report a height, the first
// queues a reload and the other two return. The flag is cleared before the reload runs, so a
// height reported during it can queue another.
void DetailViewController::scheduleReload() {
  if (reloadPending_) return;
  reloadPending_ = true;
  QPointer<DetailViewController> self(this);
  MainQueue::async([self] {
    if (!self) return;
    self->reloadPending_ = false;
    self->reloadTable();
  });
}

void DetailViewController::viewWillLayoutSubviews() {
  ViewController::viewWillLayoutSubviews();
  // Views added after the HUD would lie over it, so each layout pass brings it back to the top.
  if (hud_) hud_->raise();
}

void DetailViewController::viewDidAppear(bool animated) {
  ViewController::viewDidAppear(animated);
  // showCommentView clears the flag, so returning to the screen later does not open the panel
  // again.
  if (needShowCommentView_) showCommentView();
}

// Stops what would go on without the screen: the sound, an open input panel and the loading of the
// news page. It tests the members directly instead of calling the getters, which would make a
// panel or a news cell only to stop it.
void DetailViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  if (playerController_) playerController_->stop();
  if (commentsInputViewController_ && commentsInputViewController_->presentingViewController())
    commentsInputViewController_->dismiss();
  if (newsDetailTableViewCell_) newsDetailTableViewCell_->webStopLoading();
}

void DetailViewController::showHud() {
  ProgressHUD* shown = hud();
  shown->raise();
  shown->show(true);
}

void DetailViewController::hideHud() {
  // Uses the member, not hud(), so hiding never makes a HUD.
  if (hud_) hud_->hide(true);
}

// ---- rows ----

// The comment cells learn who the author is from the shown post, never from the thread's: opened by
// id, the first page is asked for with a post that holds only its id, and the rows are drawn when the
// full post shows.
std::shared_ptr<Posts> DetailViewController::shownPosts() const {
  return detailViewModel_ ? detailViewModel_->posts() : nullptr;
}

// Rows that came before the post wait for it; a model without a post lists none.
int DetailViewController::shownCommentCount() const {
  const bool threadShows = detailViewModel_ && commentListViewModel_->posts();
  return threadShows ? int(commentListViewModel_->commandList().size()) : 0;
}

int DetailViewController::tableViewNumberOfRowsInSection(TableView*, int) {
  // Before a post shows the count is 0, which still gives three rows under the overlay.
  return DetailRows::numberOfRows(shownCommentCount());
}

// Needs the table, so callers run after viewDidLoad or check for it. The callbacks that suit every
// post are set once here; the topic tap depends on the kind and is set in contentCell.
PostsDetailTableViewCell* DetailViewController::postsCell() {
  if (postsDetailTableViewCell_) return postsDetailTableViewCell_;
  postsDetailTableViewCell_ = new PostsDetailTableViewCell(tableView_->contentView());
  // Hidden until the table shows it in row 0.
  postsDetailTableViewCell_->hide();
  QPointer<DetailViewController> self(this);
  // The cell may finish its measuring after it was bound. The table then has an outdated height
  // for row 0 and has to ask again.
  postsDetailTableViewCell_->heightCalculateComplete().observe(this, [self](const bool& complete) {
    if (self && complete) self->scheduleReload();
  });
  postsDetailTableViewCell_->setTapAvatarImageActionBlock([self](const std::shared_ptr<DetailViewModel>& model) {
    if (self && model && model->publisher()) self->showStarPageIfStar(model->publisher()->userId());
  });
  postsDetailTableViewCell_->setTapImageActionBlock(
      [self](int index, const QList<std::shared_ptr<Album>>& albums, const QRectF& windowRect) {
        if (self) self->browseImages(index, albums, windowRect, PhotoBrowerTypeEnumFooterOnly);
      });
  return postsDetailTableViewCell_;
}

NewsDetailTableViewCell* DetailViewController::newsCell() {
  if (!newsDetailTableViewCell_) {
    newsDetailTableViewCell_ = new NewsDetailTableViewCell(tableView_->contentView());
    newsDetailTableViewCell_->hide();
  }
  return newsDetailTableViewCell_;
}

ImagesDetailTableViewCell* DetailViewController::imagesCell() {
  if (!imagesDetailTableViewCell_) {
    imagesDetailTableViewCell_ = new ImagesDetailTableViewCell(tableView_->contentView());
    imagesDetailTableViewCell_->hide();
    QPointer<DetailViewController> self(this);
    imagesDetailTableViewCell_->setImagesDetailIsSelectedBlock([self](const IndexPath& indexPath, const QRectF& windowRect) {
      // The pictures are read when one is tapped, not when the block is set, so a set refreshed in
      // between opens with its new list.
      if (self && self->detailViewModel_)
        self->browseImages(indexPath.row, self->detailViewModel_->imageAlbumList(), windowRect,
                           PhotoBrowerTypeEnumDownloadable);
    });
  }
  return imagesDetailTableViewCell_;
}

VoiceDetailTableViewCell* DetailViewController::voiceCell() {
  if (!voiceDetailTableViewCell_) {
    // The player is handed over when the cell is made, so playerController_ must be set by then;
    // viewDidLoad sees to that.
    voiceDetailTableViewCell_ = new VoiceDetailTableViewCell(playerController_, tableView_->contentView());
    voiceDetailTableViewCell_->hide();
  }
  return voiceDetailTableViewCell_;
}

TableViewCell* DetailViewController::contentCell() {
  // Nothing shown yet: an empty row under the overlay.
  if (!detailViewModel_) return tableView_->dequeueReusableCellWithIdentifier(kDetailBlankCell, {0, 0});
  const DetailViewModelTypeEnum kind = detailViewModel_ ? detailViewModel_->detailViewModelType() : DetailViewModelTypeEnumNews;
  const qint64 topicType = detailViewModel_ && detailViewModel_->posts() ? detailViewModel_->posts()->topicType() : 0;
  QPointer<DetailViewController> self(this);
  // Has to make the same choice as contentHeight. Otherwise row 0 would be measured for one cell
  // and show another.
  switch (DetailRows::contentCellFor(kind, topicType)) {
    case DetailRows::ContentCellNews:
      // This cell takes the news view model, which showModel has given the same post. It gets a
      // plain pointer, while the screen keeps the ownership.
      newsCell()->setViewModel(newsDetailViewModel_.get());
      return newsDetailTableViewCell_;
    case DetailRows::ContentCellImages:
      imagesCell()->setViewModel(detailViewModel_);
      return imagesDetailTableViewCell_;
    case DetailRows::ContentCellPosts:
      // A star's or topic feed's post shares this cell but is given no topic tap here.
      if (kind == DetailViewModelTypeEnumFans) {
        postsCell()->setTapTopicActionBlock([self](const QString& topicId, const QString& topicName) {
          if (self) self->openTopic(topicId, topicName, 1);
        });
      }
      postsCell()->setViewModel(detailViewModel_);
      return postsDetailTableViewCell_;
    case DetailRows::ContentCellVoice:
      voiceCell()->setTapTopicActionBlock([self](const QString& topicId, const QString& topicName) {
        if (self) self->openTopic(topicId, topicName, 3);
      });
      voiceDetailTableViewCell_->setTapPlayActionBlock([self](const std::shared_ptr<DetailViewModel>& model) {
        if (self) self->playVoice(model);
      });
      voiceDetailTableViewCell_->setTapAvatarImageActionBlock([self](const std::shared_ptr<DetailViewModel>& model) {
        if (self && model && model->publisher()) self->showStarPageIfStar(model->publisher()->userId());
      });
      voiceDetailTableViewCell_->setViewModel(detailViewModel_);
      return voiceDetailTableViewCell_;
  }
  return newsCell();
}

// Gives each row its cell and, on the way, sets whether the footer shows, since only this method
// knows whether comments are being drawn. Comment rows start at row 2, so row 3 shows the comment
// at index 1.
TableViewCell* DetailViewController::tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  const auto& rows = commentListViewModel_->commandList();
  const qint64 commentNum = detailViewModel_ ? detailViewModel_->commentNum() : 0;
  switch (DetailRows::rowKind(indexPath.row, shownCommentCount(), commentNum)) {
    case DetailRows::RowContent:
      return contentCell();
    case DetailRows::RowHead:
      return commentsHeadTableViewCell();
    case DetailRows::RowNoComments: {
      loadMoreFooter_->setHidden(true);
      // The cast relies on viewDidLoad having registered this identifier with this very class.
      auto* cell = static_cast<CommentsNoneTableViewCell*>(
          tableView->dequeueReusableCellWithIdentifier(CommentsNoneTableViewCell::kIdentifier, indexPath));
      QPointer<DetailViewController> self(this);
      cell->setTapActionBlock([self] {
        if (self) self->showCommentView();
      });
      return cell;
    }
    case DetailRows::RowBlank:
      loadMoreFooter_->setHidden(true);
      return tableView->dequeueReusableCellWithIdentifier(kDetailBlankCell, indexPath);
    case DetailRows::RowComment: {
      // The footer shows as long as the thread has further pages.
      loadMoreFooter_->setHidden(commentListViewModel_->isLastPage());
      auto* cell = static_cast<CommentsTableViewCell*>(
          tableView->dequeueReusableCellWithIdentifier(CommentsTableViewCell::kIdentifier, indexPath));
      commentsTableViewCell_ = cell;
      setCommentsTableViewCellBlocks(cell);
      // Filled from the same two sources as the sizing cell, in the same order, so that the
      // measured height fits what is shown.
      cell->setPosts(shownPosts());
      // value() gives null for an index outside the list, where at() would assert.
      cell->setCommentViewModel(rows.value(indexPath.row - 2));
      return cell;
    }
  }
  return nullptr;
}

// Sets the callbacks of a comment cell. The cell passes its current row to each of them, and no
// block keeps an index, so they still act on the right comment after the cell is reused or the
// rows have moved.
void DetailViewController::setCommentsTableViewCellBlocks(CommentsTableViewCell* cell) {
  QPointer<DetailViewController> self(this);
  cell->setCommentReplyActionBlock([self](const std::shared_ptr<CommentViewModel>& row) {
    if (!self || !row) return;
    const QString nickname = row->publisher() ? row->publisher()->nickname() : QString();
    // A nickname "abc" gives the placeholder "回复 abc:"; without a publisher the name is left
    // empty.
    if (auto* panel = self->commentsInputViewController()) panel->setPlaceholder(QStringLiteral("回复 %1:").arg(nickname));
    self->showReplyCommentView(row->comment());
  });
  cell->setDeleteActionBlock([self](const std::shared_ptr<CommentViewModel>& row) {
    if (!self || !row) return;
    HapticFeedback::vibrate();
    // The block holds the row itself while the question is open, so a reload behind it cannot
    // change which comment is deleted.
    self->confirmDelete([self, row] {
      if (self) self->deleteComment(row);
    });
  });
  cell->setDeleteReplyActionBlock([self](const std::shared_ptr<CommentViewModel>& row) {
    if (!self || !row) return;
    HapticFeedback::vibrate();
    std::shared_ptr<Comment> comment = row->comment();
    self->confirmDelete([self, comment] {
      if (self) self->deleteReplyCommentAction(comment);
    });
  });
  cell->setTapAvatarImageActionBlock([self](const std::shared_ptr<CommentViewModel>& row) {
    if (self && row) self->showStarPageIfStar(row->publisherId());
  });
}

// Measures row 0 by binding its cell to the shown post and asking for the height at the table's
// width. Binding may itself report a new height, which is why the observers schedule their
// reloads. Before a post shows, the row takes no height.
qreal DetailViewController::contentHeight() {
  if (!detailViewModel_) return 0;
  const int width = tableView_->width();
  const DetailViewModelTypeEnum kind = detailViewModel_ ? detailViewModel_->detailViewModelType() : DetailViewModelTypeEnumNews;
  const qint64 topicType = detailViewModel_ && detailViewModel_->posts() ? detailViewModel_->posts()->topicType() : 0;
  switch (DetailRows::contentCellFor(kind, topicType)) {
    case DetailRows::ContentCellNews:
      newsCell()->setViewModel(newsDetailViewModel_.get());
      // The cell's own part, plus the body's reported height, plus 1. A part of 120 and a body of
      // 900 give 1021. Until the body reports its height it counts as 0, and the observer in
      // showModel reloads the table once it does.
      return newsDetailTableViewCell_->contentFittingHeightForWidth(width) +
             (detailViewModel_ ? detailViewModel_->contentActualHeight() : 0) + 1;
    case DetailRows::ContentCellImages:
      imagesCell()->setViewModel(detailViewModel_);
      return imagesDetailTableViewCell_->heightForWidth(width);
    case DetailRows::ContentCellPosts:
      postsCell()->setViewModel(detailViewModel_);
      return postsDetailTableViewCell_->heightForWidth(width);
    case DetailRows::ContentCellVoice:
      // A fixed height, so the voice cell need not be made for measuring.
      return DetailRows::kVoiceHeight;
  }
  return 0;
}

qreal DetailViewController::tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  const qint64 commentNum = detailViewModel_ ? detailViewModel_->commentNum() : 0;
  switch (DetailRows::rowKind(indexPath.row, shownCommentCount(), commentNum)) {
    case DetailRows::RowContent:
      return contentHeight();
    case DetailRows::RowHead:
      return DetailRows::kHeadHeight;
    case DetailRows::RowNoComments:
    case DetailRows::RowBlank:
      // Both fillers have the same height, so the row keeps its size when one replaces the other.
      return DetailRows::kNoCommentsHeight;
    case DetailRows::RowComment:
      return TableViewAutomaticDimension;
  }
  return 0;
}

// Comment rows are measured by the table, on the sizing cell so that measuring never changes a row
// on screen, and only when they come near the screen: a long thread grows by a page at a time.
TableViewCell* DetailViewController::tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  const auto& rows = commentListViewModel_->commandList();
  const int index = indexPath.row - 2;
  // Rows 0 and 1 give -2 and -1, and row 2 of an empty thread gives 0 in a list of size 0: none of
  // them has a comment to measure.
  if (index < 0 || index >= rows.size()) return nullptr;
  auto* cell = static_cast<CommentsTableViewCell*>(tableView->sizingCellWithIdentifier(CommentsTableViewCell::kIdentifier));
  cell->setPosts(shownPosts());
  cell->setCommentViewModel(rows.at(index));
  return cell;
}

void DetailViewController::tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) {
  tableView->deselectRowAtIndexPath(indexPath, true);
}

// Only one's own comments can be swiped away; with nobody logged in, none.
bool DetailViewController::tableViewCanEditRowAtIndexPath(TableView*, const IndexPath& indexPath) {
  if (indexPath.row < 2) return false;
  // In an empty thread row 2 lies beyond the list. value() then gives null, and the row cannot be
  // swiped.
  const auto row = commentListViewModel_->commandList().value(indexPath.row - 2);
  const QString userId = loggedInUserId();
  return row && !userId.isEmpty() && row->publisherId() == userId;
}

void DetailViewController::tableViewCommitEditingStyle(TableView* tableView, TableViewCellEditingStyle style,
                                                       const IndexPath& indexPath) {
  // Ownership is checked again at the commit, since the list or the login may have changed since
  // the swipe began.
  if (style != TableViewCellEditingStyleDelete || !tableViewCanEditRowAtIndexPath(tableView, indexPath)) return;
  // A swipe deletes without the question that confirmDelete asks for the cell's own delete action.
  deleteComment(commentListViewModel_->commandList().value(indexPath.row - 2));
}

// ---- actions ----

void DetailViewController::throughLoginGate(std::function<void()> action) {
  // The gate decides when the action runs, so the callers' blocks check the screen and its post
  // again inside it.
  UserPermissions gate;
  gate.authenticateUsersAndJumpToViewFromParentViewController(this, std::move(action));
}

void DetailViewController::presentInput(std::function<void(const QString&)> sendStep) {
  CommentsInputViewController* panel = commentsInputViewController();
  if (!panel) return;
  // Set on each call, because the panel may still hold the step of an earlier comment or reply.
  panel->setSendCommentActionBlock(std::move(sendStep));
  // A panel that is already up is not presented twice; it only gets the new send step.
  if (!panel->presentingViewController()) presentViewController(panel, false);
}

void DetailViewController::showCommentView() {
  // Cleared before the login gate, so a login that is given up does not bring the panel back at
  // the next appearance.
  needShowCommentView_ = false;
  QPointer<DetailViewController> self(this);
  throughLoginGate([self] {
    if (!self) return;
    self->presentInput([self](const QString& text) {
      // Without a post there is nothing to comment on: nothing is sent.
      if (!self || !self->detailViewModel_ || !self->detailViewModel_->posts()) return;
      // The command takes no text; it works from the content stored in the view model, which must
      // be set before execute().
      self->commentListViewModel_->setCommentContent(Helper::trimSpaceAndEnter(text));
      self->commentListViewModel_->requestSendCommentCommand().execute();
      if (self->commentsInputViewController_) self->commentsInputViewController_->showHud();
    });
  });
}

void DetailViewController::showReplyCommentView(std::shared_ptr<Comment> comment) {
  needShowCommentView_ = false;
  // Kept in a member, which the send step reads only when the text is sent. Starting another reply
  // replaces it.
  comment_ = std::move(comment);
  QPointer<DetailViewController> self(this);
  throughLoginGate([self] {
    if (!self) return;
    self->presentInput([self](const QString& text) {
      if (!self || !self->comment_ || !self->commentListViewModel_->posts()) return;
      // The comment and the text both go into the view model first, since the reply command takes
      // no arguments either.
      self->commentListViewModel_->setComment(self->comment_);
      self->commentListViewModel_->setReplyCommentContent(Helper::trimSpaceAndEnter(text));
      self->commentListViewModel_->requestReplyCommentCommand().execute();
      if (self->commentsInputViewController_) self->commentsInputViewController_->showHud();
    });
  });
}

void DetailViewController::deleteReplyCommentAction(std::shared_ptr<Comment> comment) {
  QPointer<DetailViewController> self(this);
  throughLoginGate([self, comment] {
    // Checked inside the gate, not before it, because the post may have changed by the time the
    // action runs.
    if (!self || !comment || !self->detailViewModel_ || !self->detailViewModel_->posts()) return;
    self->showHud();
    self->commentListViewModel_->setComment(comment);
    self->commentListViewModel_->setPosts(self->detailViewModel_->posts());
    self->commentListViewModel_->requestDeleteReplyCommentCommand().execute();
  });
}

// Removes the row without waiting for the server. With five comments the table goes from 7 rows to
// 6 at once; if the request fails, the error handler in wireCommands shows the restored row and
// the old total. Nothing changes on screen when execute() returns false.
void DetailViewController::deleteComment(const std::shared_ptr<CommentViewModel>& row) {
  if (!row || !detailViewModel_ || !detailViewModel_->posts()) return;
  commentListViewModel_->setPosts(detailViewModel_->posts());
  if (commentListViewModel_->requestDeleteCommentCommand().execute(row->commentId())) {
    // The row has left the list already.
    refreshThreadViews();
    reloadTable();
  }
}

void DetailViewController::confirmDelete(std::function<void()> onConfirm) {
  // Only the confirm button has an action, so cancelling leaves the comment alone. The block holds
  // its own copy of onConfirm, which is needed after this method has returned.
  Blocks::presentOnView(view(), QStringLiteral("是否删除此条评论"), QStringLiteral("取消"), QStringLiteral("确定"), {}, {},
                        [onConfirm](ActionSheet*) { onConfirm(); }, {});
}

void DetailViewController::showStarPageIfStar(const QString& userId) {
  // A tap on the avatar of anyone else does nothing.
  if (!isStarId(userId) || !navigationController()) return;
  if (ViewController* star = instantiateMain(QStringLiteral("StarActivity"))) navigationController()->pushViewController(star, true);
}

void DetailViewController::openTopic(const QString& topicId, const QString& topicName, qint64 topicType) {
  auto* topic = qobject_cast<TopicViewController*>(instantiateMain(QStringLiteral("TopicActivity")));
  if (!topic || !navigationController()) {
    // A controller that is not pushed has no owner, so it is deleted here; deleting null does
    // nothing.
    delete topic;
    return;
  }
  // The topic's values are set before the push, so the new screen has them when it loads.
  topic->setTopicPostsID(topicId);
  topic->setTopicPostsName(topicName);
  topic->setTopicType(topicType);
  navigationController()->pushViewController(topic, true);
}

void DetailViewController::playVoice(const std::shared_ptr<DetailViewModel>& model) {
  if (!model || !model->posts() || !playerController_) return;
  playerController_->loadAndPlayWithUrl(QUrl(model->posts()->audioUrl()), model->postsId());
  // Binds the voice cell again now that the player has been given a new address.
  reloadTable();
}

// The comments button jumps from the post to the comments and back.
void DetailViewController::jumpBetweenPostAndComments() {
  bool commentsInView = false;
  // Row 2 exists even without comments, so it can tell whether the thread is in view. If it is
  // visible the jump goes up to row 0, otherwise down to the head in row 1.
  for (const IndexPath& path : tableView_->indexPathsForVisibleRows()) commentsInView = commentsInView || path.row == 2;
  const IndexPath target{0, commentsInView ? 0 : 1};
  tableView_->selectRowAtIndexPath(target, true, TableViewScrollPositionTop);
}

void DetailViewController::share() {
  // The panel shares the post itself, so none is made without one.
  if (!detailViewModel_ || !detailViewModel_->posts()) return;
  auto* panel = qobject_cast<ShareViewController*>(instantiateMain(QStringLiteral("ShareActivity")));
  if (!panel) return;
  switch (detailViewModel_->detailViewModelType()) {
    case DetailViewModelTypeEnumNews:
      panel->setShareSceneEnum(ShareSceneEnumNewsDetail);
      break;
    case DetailViewModelTypeEnumImages:
      panel->setShareSceneEnum(ShareSceneEnumImagesDetail);
      break;
    // Star, fans, topic and voice posts share one scene.
    default:
      panel->setShareSceneEnum(ShareSceneEnumPOSTS);
      break;
  }
  panel->setDomainModel(detailViewModel_->posts());
  presentViewController(panel, false);
}

void DetailViewController::report() {
  QPointer<DetailViewController> self(this);
  Blocks::presentOnView(view(), QString(), QStringLiteral("取消"), QStringLiteral("举报"), {}, {},
                        [self](ActionSheet*) {
                          // The block belongs to whoever opened the screen and may be unset; the
                          // screen itself sends no report.
                          if (self && self->tapReportActionBlock_) self->tapReportActionBlock_();
                        },
                        {});
}
