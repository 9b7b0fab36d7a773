/*
 * Runs a feed screen: a table of text and voice posts whose bars, actions and page layout are
 * chosen by a Declaration. viewDidLoad() builds the player, table, row source, preload view and
 * post actions, in that order; bindCachedList() hands the table and the preload view to a binder,
 * so it belongs after that. The row source asks feedRows() anew for each count, height and fill.
 * The binder's results come back through feedAnswered() and feedFailed(), and taps on posts go
 * through postActions_.
 */
#include "App/Widgets/FeedViewController.h"

#include "App/Detail/DetailViewController.h"
#include "App/Media/PlayerController.h"
#include "App/Shell/UserPermissions.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/DynamicFeedRows.h"
#include "App/Widgets/DynamicPostHeaderView.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "App/Widgets/TipRoad.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "Platform/UI/FeedTableSource.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/RefreshHeader.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"

#include <QVBoxLayout>

namespace {

const QColor kFeedBackground(0xF2, 0xF2, 0xF2);
// A post of two lines with one picture: thousands of cached posts are measured only as they come
// near the screen, so the feed's first frame does not wait for them all.
constexpr qreal kEstimatedFeedPostHeight = 10 + DynamicPostHeaderView::kHeight + 13 + 2 * 20 + 9 +
                                           PostPicturesView::kSinglePictureHeight + 50;

// A layout of one widget filling `parent`.
void fillWith(QWidget* parent, QWidget* child) {
  // The layout makes the child a child widget of the parent, which then owns it. A widget takes
  // one layout only, so this is for a parent that has none.
  auto* column = new QVBoxLayout(parent);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(child);
}

}  // namespace

// Only stores the declaration; the table and its helpers do not exist until viewDidLoad().
FeedViewController::FeedViewController(Declaration declaration, QObject* parent)
    : ViewController(parent), declaration_(std::move(declaration)) {}

// The page's view may outlive the screen (a pager's page is a child of the pager's view): the table
// must not ask a screen that is gone.
FeedViewController::~FeedViewController() { delete tableSource_.data(); }

void FeedViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  View::setBackgroundColor(view(), kFeedBackground);
  // A player set before the view loads is kept; otherwise the shared one is used.
  if (!playerController_) playerController_ = &PlayerController::sharedInstance();

  // In a layout, so the table has the page's size from its first show on: a table shown at a
  // passing size lays out rows for it.
  contentView_ = view();
  if (declaration_.ownContentView) {
    contentView_ = new QWidget;
    fillWith(view(), contentView_);
  }
  tableView_ = new TableView;
  fillWith(feedContentView(), tableView_);
  View::setBackgroundColor(tableView_, kFeedBackground);
  tableView_->registerClass(QString::fromLatin1(DynamicTableViewCell::kIdentifier), [] { return new DynamicTableViewCell; });
  // The factory captures this pointer and not the screen, so voice cells made later follow the
  // player chosen here.
  PlayerController* player = playerController_;
  tableView_->registerClass(QString::fromLatin1(DynamicVoiceTableViewCell::kIdentifier),
                            [player] { return new DynamicVoiceTableViewCell(player); });
  DynamicFeedRows::registerEmptyCell(tableView_);
  tableView_->setEstimatedRowHeight(kEstimatedFeedPostHeight);

  // The table asks every row's height at once: the post decides it, without making its row.
  FeedTableSource::Rows rows;
  rows.count = [this] { return int(feedRows().size()); };
  rows.reuseIdentifier = [this](int row) { return DynamicFeedRows::reuseIdentifierForViewModel(*feedRows().at(row)); };
  rows.height = [this](int row) {
    // One copy of the rows serves both questions, so the post and the feed's type belong together.
    // A row without a post gets height 0.
    const auto list = feedRows();
    const auto posts = list.postAt(row);
    return posts ? DynamicFeedRows::rowHeight(*posts, list.dynamicType()) : 0;
  };
  rows.fill = [this](TableViewCell* cell, int row, bool shown) { fill(cell, row, shown); };
  rows.selected = [this](int row) {
    if (const auto item = feedRows().at(row)) postActions_->openDetail(item, false);
  };
  tableSource_ = new FeedTableSource(tableView_, std::move(rows));

  preloadViewController_ = PreloadViewController::preloadViewControllerWithContentView(feedContentView(), this);
  setUpPostActions();
}

// Gives the cell its bar and its post, and wires actions only when the cell is really shown; a
// cell filled with shown false gets no blocks. Cells of other classes, such as the empty one, pass
// through untouched.
void FeedViewController::fill(TableViewCell* cell, int row, bool shown) {
  const auto item = feedRows().at(row);
  if (auto* text = qobject_cast<DynamicTableViewCell*>(cell)) {
    text->setDynamicDetailedlyType(declaration_.textBar);
    text->setViewModel(item);
    if (shown) postActions_->wireTextCell(text, declaration_.textActions);
  } else if (auto* voice = qobject_cast<DynamicVoiceTableViewCell*>(cell)) {
    // Without a declared bar the voice cell keeps its own default, the reward bar, whereas text
    // cells are told their bar every time.
    if (declaration_.voiceBar) voice->setDynamicVoiceDetailedlyType(*declaration_.voiceBar);
    voice->setViewModel(item);
    if (shown) postActions_->wireVoiceCell(voice, declaration_.voiceActions);
  }
}

void FeedViewController::setUpPostActions() {
  postActions_ = new PostActions(this, playerController_);
  postActions_->setReportsFromDetail(declaration_.reportsFromDetail);
  // The blocks hold a guarded pointer that turns null when the screen is destroyed, so a late call
  // does nothing, or returns null for the detail page.
  QPointer<FeedViewController> self(this);
  postActions_->setOpenDetailBlock([self](const PostActions::Item& item, bool showCommentView) -> DetailViewController* {
    return self ? self->openDetail(item, showCommentView) : nullptr;
  });
  postActions_->setReloadRowsBlock([self] {
    if (self) self->tableView_->reloadData();
  });
  postActions_->tipRoad()->setTipSucceededBlock([self](const std::shared_ptr<Posts>&) {
    if (self) self->postTipped();
  });
}

// Needs the table and the preload view that viewDidLoad() makes. Until this has run,
// feedRefreshHeader() is null.
void FeedViewController::bindCachedList(PagedListViewModel* viewModel) {
  binder_ = new CachedListBinder(viewModel, tableView_, preloadViewController_);
  QPointer<FeedViewController> self(this);
  binder_->setSucceededBlock([self] {
    if (self) self->feedAnswered();
  });
  binder_->setFailedBlock([self](const ErrorBean& error, bool showsRetry) {
    if (self) self->feedFailed(error, showsRetry);
  });
}

void FeedViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  // The player is still null if the view never loaded.
  if (declaration_.stopsPlayerOnDisappear && playerController_) playerController_->stop();
}

void FeedViewController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  // Repeated after each layout pass, so the button's place can follow the page's size.
  placePublishButton();
}

RefreshHeader* FeedViewController::feedRefreshHeader() const { return binder_ ? binder_->refreshHeader() : nullptr; }

void FeedViewController::doubleTapAction() {
  // Does nothing before a list is bound. The composer's refresh callback ends here too.
  if (RefreshHeader* header = feedRefreshHeader()) header->beginRefreshing();
}

ViewController* FeedViewController::mainStoryboardScreen(const QString& identifier) {
  return Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(identifier);
}

// Returns null when nothing was pushed, either because the storyboard gave no such screen or
// because there is no navigation controller.
DetailViewController* FeedViewController::pushDetail(const std::shared_ptr<DetailViewModel>& model, bool showCommentView) {
  auto* detail = instantiateScreen<DetailViewController>(QStringLiteral("DetailActivity"));
  if (!detail) return nullptr;
  if (!navigationController()) {
    // Nothing has taken the new screen over yet, so it is deleted here.
    delete detail;
    return nullptr;
  }
  // The model and the comment flag are set before the push, so the page has them when it comes up.
  detail->setArgumentsAndRefrushWithDetailViewModel(model);
  detail->setNeedShowCommentView(showCommentView);
  navigationController()->pushViewController(detail, true);
  return detail;
}

void FeedViewController::presentComposer(const QString& identifier, ComposerSetUp setUp) {
  QPointer<FeedViewController> self(this);
  UserPermissions gate;
  // The block carries its own copies of the identifier and the set-up function plus a guarded
  // pointer, so it does not depend on this call still being active.
  gate.authenticateUsersAndJumpToViewFromParentViewController(this, [self, identifier, setUp] {
    if (!self) return;
    ViewController* composer = mainStoryboardScreen(identifier);
    if (!composer) return;
    // Handed to the set-up function so that a composer can make the feed reload; it does nothing
    // once the feed is gone.
    const auto refresh = [self] {
      if (self) self->doubleTapAction();
    };
    // A set-up function that returns false calls the presentation off, and the composer, still
    // unowned, is deleted. An empty one presents the composer as it comes.
    if (setUp && !setUp(composer, refresh)) {
      delete composer;
      return;
    }
    self->presentViewController(composer, true);
  });
}
