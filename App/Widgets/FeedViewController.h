#pragma once

#include "App/Widgets/DynamicDetailedlyTypeEnum.h"
#include "App/Widgets/PostActions.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModelList.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class CachedListBinder;
class DetailViewController;
class FeedTableSource;
class DetailViewModel;
class PagedListViewModel;
class PlayerController;
class RefreshHeader;

// What the app's post feeds (the star's, the fans', a topic's) share: the table of the feed cells in
// the page's layout, its rows made only as they come near the screen, the loading overlay over it as
// a child screen, the post actions every cell is wired to, the voice player, the login-gated
// composer and the refresh a double tap pulls. A feed declares how its cells look and act, gives its
// rows and its detail, and binds its list (bindCachedList) or drives its own requests.
class FeedViewController : public ViewController {
  Q_OBJECT
 public:
  // How one feed's cells look and act.
  struct Declaration {
    // The text cell's bar (DynamicDetailedlyTypeEnum).
    int textBar = DynamicDetailedlyTypeEnumReward;
    // The voice cell's bar; none keeps the bar the cell was made with.
    std::optional<int> voiceBar;
    PostActions::CellActions textActions;
    PostActions::CellActions voiceActions;
    // A detail opened from the feed offers to report its post.
    bool reportsFromDetail = false;
    // The voice clip stops when the feed disappears.
    bool stopsPlayerOnDisappear = false;
    // The table and the overlay lie in a content view of their own that fills the page.
    bool ownContentView = false;
  };

  ~FeedViewController() override;

  TableView* tableView() const { return tableView_.data(); }
  PreloadViewController* preloadViewController() const { return preloadViewController_.data(); }
  // What a user does to a post; null before the view loads.
  PostActions* postActions() const { return postActions_; }
  // The list binder of a feed that binds its list; null otherwise.
  CachedListBinder* binder() const { return binder_; }
  PlayerController* playerController() const { return playerController_; }
  // Voice rows play on this player instead of the app's (before the view loads).
  void setPlayerController(PlayerController* player) { playerController_ = player; }

  bool isScrollToTop() const { return isScrollToTop_; }
  void setIsScrollToTop(bool scrollsToTop) { isScrollToTop_ = scrollsToTop; }
  // The tab tapped again on this page, or a post sent: a refresh through the header.
  virtual void doubleTapAction();

  void viewDidLoad() override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

 protected:
  FeedViewController(Declaration declaration, QObject* parent);

  // The rows shown, made when first asked for; empty before the view loads.
  virtual DynamicDetailedlyViewModelList feedRows() const = 0;
  // The detail of a row's post, pushed; null when it cannot be.
  virtual DetailViewController* openDetail(const PostActions::Item& item, bool showCommentView) = 0;
  // The header a double tap pulls: the binder's unless the feed has its own.
  virtual RefreshHeader* feedRefreshHeader() const;
  // Lays the publish button where it belongs now: at each layout pass and after each answer.
  virtual void placePublishButton() {}
  // The binder's answer reached the table and the overlay.
  virtual void feedAnswered() { placePublishButton(); }
  // The binder's page failed; `showsRetry`: nothing is left in sight but the retry view.
  virtual void feedFailed(const ErrorBean& error, bool showsRetry) { placePublishButton(); }
  // A tip succeeded: the cache put the user on the post's tippers.
  virtual void postTipped() {}

  // The widget the table and the overlay lie in: the page, or its content view; null before the view loads.
  QWidget* feedContentView() const { return contentView_.data(); }
  // The list binder runs the header, the footer, the overlay and the retry for `viewModel`.
  void bindCachedList(PagedListViewModel* viewModel);
  // Pushes "DetailActivity" on `model`; null (and nothing pushed) without a navigation controller.
  DetailViewController* pushDetail(const std::shared_ptr<DetailViewModel>& model, bool showCommentView);
  // A new screen of storyboard "Main" of class `Screen`; null (and nothing left over) when the
  // identifier makes another.
  template <class Screen>
  static Screen* instantiateScreen(const QString& identifier) {
    ViewController* screen = mainStoryboardScreen(identifier);
    auto* typed = qobject_cast<Screen*>(screen);
    if (!typed) delete screen;
    return typed;
  }
  // Sets a composer up before it is presented; `refresh` is what a post sent runs. False drops it.
  using ComposerSetUp = std::function<bool(ViewController* composer, const std::function<void()>& refresh)>;
  // Behind the login gate: the composer `identifier`, set up, presented; a post sent refreshes the
  // feed through the header. A composer held back for a login is dropped.
  void presentComposer(const QString& identifier, ComposerSetUp setUp);

 private:
  static ViewController* mainStoryboardScreen(const QString& identifier);
  void fill(TableViewCell* cell, int row, bool shown);
  void setUpPostActions();

  Declaration declaration_;
  QPointer<QWidget> contentView_;
  QPointer<TableView> tableView_;
  QPointer<FeedTableSource> tableSource_;
  QPointer<PreloadViewController> preloadViewController_;
  PlayerController* playerController_ = nullptr;
  PostActions* postActions_ = nullptr;
  CachedListBinder* binder_ = nullptr;
  bool isScrollToTop_ = false;
};
