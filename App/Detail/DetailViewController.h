#pragma once

#include "App/Media/NMPhotoBrowserDelegate.h"
#include "App/Media/PhotoBrowerTypeEnum.h"
#include "CoreLib/Models/PostsTypeEnum.h"
#include "CoreLib/ViewModels/PostsDetailViewModel.h"
#include "Platform/Runtime/Disposable.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewDataSource.h"
#include "Platform/UI/ViewController.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Album;
class Comment;
class ImageView;
class CommentBottomViewController;
class CommentListViewModel;
class CommentViewModel;
class CommentsHeadTableViewCell;
class CommentsInputViewController;
class CommentsTableViewCell;
class DetailViewModel;
class ImagesDetailTableViewCell;
class LoadMoreFooter;
class NewsDetailTableViewCell;
class NewsDetailViewModel;
class PlayerController;
class TipRoad;
class Posts;
class PostsDetailTableViewCell;
class PreloadViewController;
class TableView;
class VoiceDetailTableViewCell;
struct ErrorBean;

// The one screen that shows a single post of any kind ("DetailActivity"): row 0 the post in the
// content cell of its kind, row 1 the comment head, then the comments or a no-comments row; the
// bottom bar under the table, and the loading overlay until the post shows.
//
// Openers name the post after making the screen, before or after pushing it: by id and posts type,
// or with a ready model (shown at once, then refreshed from the server). Each route does its work
// 0.3 s later, when the view has loaded; a screen gone by then does nothing.
class DetailViewController : public ViewController,
                             public TableViewDataSource,
                             public TableViewDelegate,
                             private NMPhotoBrowserDelegate {
  Q_OBJECT
 public:
  // How long a route waits before it starts, and a model before it shows.
  static constexpr double kRouteDelaySeconds = 0.3;
  // How long a post that answered first waits for the first comment page asked for ahead of it, so
  // both show in one layout and one paint; after that the post shows alone.
  static constexpr double kFirstPageWaitSeconds = 0.2;
  // A one-line comment's row: comment rows hold it until they come near the screen.
  static constexpr qreal kEstimatedCommentHeight = 90;

  explicit DetailViewController(QObject* parent = nullptr);
  ~DetailViewController() override;

  // The storyboard identifier the screen is made by.
  QString identifier() const { return QStringLiteral("DetailActivity"); }

  // Opens the post by id and posts type (banner, messages list, welfare detail).
  void setArgumentsWithPostsId(QString postsId, PostsTypeEnum postsType);
  // Opens with a model a list made: shown at once, then, unless it is news, fetched again.
  void setArgumentsAndRefrushWithDetailViewModel(std::shared_ptr<DetailViewModel> detailViewModel);
  // Shows a model (both routes end here).
  void setArgumentsWithDetailViewModel(std::shared_ptr<DetailViewModel> detailViewModel);
  // Open the comment input once the screen has appeared (a comment button tapped in a feed).
  bool needShowCommentView() const { return needShowCommentView_; }
  void setNeedShowCommentView(bool needShowCommentView) { needShowCommentView_ = needShowCommentView; }
  // What the report sheet's button does; without one it does nothing.
  void setTapReportActionBlock(std::function<void()> block) { tapReportActionBlock_ = std::move(block); }

  // What the id route named, for the openers' tests.
  QString postsId() const { return postsId_; }
  PostsTypeEnum postsType() const { return postsType_; }
  bool hasArguments() const { return hasArguments_; }

  // Actions.
  void showCommentView();
  void showReplyCommentView(std::shared_ptr<Comment> comment);
  void deleteReplyCommentAction(std::shared_ptr<Comment> comment);
  // Removes the row at once and asks the server; a refusal puts it back and shows the error.
  void deleteComment(const std::shared_ptr<CommentViewModel>& row);

  const std::shared_ptr<DetailViewModel>& detailViewModel() const { return detailViewModel_; }
  const std::shared_ptr<CommentListViewModel>& commentListViewModel() const { return commentListViewModel_; }
  PostsDetailViewModel& postsDetailViewModel() const { return *postsDetailViewModel_; }
  NewsDetailViewModel& newsDetailViewModel() const { return *newsDetailViewModel_; }
  TableView* tableView() const { return tableView_; }
  PreloadViewController* preloadViewController() const;
  // The four below are made in the route's wait, or when first needed: none shows before the post
  // does (the overlay covers the bar), and the push is what the user waits for.
  CommentBottomViewController* commentBottomViewController();
  CommentsInputViewController* commentsInputViewController();
  CommentsHeadTableViewCell* commentsHeadTableViewCell();
  ProgressHUD* hud();
  // Null until a news item shows.
  NewsDetailTableViewCell* newsDetailTableViewCell() const;
  // Null until a picture set shows.
  ImagesDetailTableViewCell* imagesDetailTableViewCell() const { return imagesDetailTableViewCell_; }
  // Null until a post shows or the route's wait is halfway through.
  PostsDetailTableViewCell* postsDetailTableViewCell() const { return postsDetailTableViewCell_; }
  // Null until a voice post shows.
  VoiceDetailTableViewCell* voiceDetailTableViewCell() const { return voiceDetailTableViewCell_; }
  LoadMoreFooter* loadMoreFooter() const { return loadMoreFooter_; }
  // The comment being replied to.
  const std::shared_ptr<Comment>& comment() const { return comment_; }
  // The player the voice cell follows and the screen stops; the app's own unless a test sets one
  // before the view loads.
  void setPlayerController(PlayerController* player) { playerController_ = player; }

  // Table.
  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override;
  TableViewCell* tableViewCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  TableViewCell* tableViewSizingCellForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  bool tableViewCanEditRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewCommitEditingStyle(TableView* tableView, TableViewCellEditingStyle style,
                                   const IndexPath& indexPath) override;
  qreal tableViewHeightForRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;
  void tableViewDidSelectRowAtIndexPath(TableView* tableView, const IndexPath& indexPath) override;

 protected:
  void viewDidLoad() override;
  void viewWillLayoutSubviews() override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  // Which request the failed overlay's retry runs again.
  enum class FailedRoad { None, Post, NewsBody };

  void wireCommands();
  void wireBottomBar();
  void runPostRequest(const PostsDetailViewModel::Request& request);
  void runNewsRequest();
  void retry();
  void showFailed(FailedRoad road);
  void showModel(const std::shared_ptr<DetailViewModel>& model);
  void refreshThreadViews();
  void reloadTable();
  // One reload on the main queue, however often asked for before it runs.
  void scheduleReload();
  // Runs `action` through the login gate.
  void throughLoginGate(std::function<void()> action);
  void presentInput(std::function<void(const QString&)> sendStep);
  void confirmDelete(std::function<void()> onConfirm);
  void showStarPageIfStar(const QString& userId);
  void openTopic(const QString& topicId, const QString& topicName, qint64 topicType);
  void playVoice(const std::shared_ptr<DetailViewModel>& model);
  void jumpBetweenPostAndComments();
  void share();
  void report();
  // The bottom bar's tip button: the app's one tip road, then the tipped state.
  void tip();
  // A tapped picture of the post or the set: the browser over `albums`, zooming out of a copy of the
  // picture at `windowRect`.
  void browseImages(int index, const QList<std::shared_ptr<Album>>& albums, const QRectF& windowRect,
                    PhotoBrowerTypeEnum type);
  void presentPhotoBrowser(int index, PhotoBrowerTypeEnum type);
  // Long press: offers to save the page's medium picture; the download button (picture sets) saves
  // its large picture under the screen's HUD.
  void photoBrowserLongPressAtIndex(NMPhotoBrowser* browser, std::size_t index) override;
  void photoBrowserDownloadPhotoAtIndex(NMPhotoBrowser* browser, std::size_t index) override;
  void photoBrowserWillDismissAtPageIndex(NMPhotoBrowser* browser, std::size_t index) override;
  void setCommentsTableViewCellBlocks(CommentsTableViewCell* cell);
  TableViewCell* contentCell();
  PostsDetailTableViewCell* postsCell();
  NewsDetailTableViewCell* newsCell();
  ImagesDetailTableViewCell* imagesCell();
  VoiceDetailTableViewCell* voiceCell();
  qreal contentHeight();
  void showHud();
  void hideHud();
  void requestFirstPageAheadOfPost(const QString& postsId);
  void prepareDuringTheWait();
  // The post's answer shown, or held while the first page asked for ahead of it is on its way.
  void showAnsweredPost();
  void showPostWaitingForFirstPage();
  int shownCommentCount() const;
  std::shared_ptr<Posts> shownPosts() const;

  std::shared_ptr<CommentListViewModel> commentListViewModel_;
  std::unique_ptr<PostsDetailViewModel> postsDetailViewModel_;
  std::unique_ptr<NewsDetailViewModel> newsDetailViewModel_;
  std::shared_ptr<DetailViewModel> detailViewModel_;
  // The shown model's height observation: dropped when another model shows.
  Disposable contentHeightObservation_;

  QString postsId_;
  PostsTypeEnum postsType_ = PostsTypeEnumNews;
  bool hasArguments_ = false;
  bool needShowCommentView_ = false;
  std::function<void()> tapReportActionBlock_;
  std::shared_ptr<Comment> comment_;

  FailedRoad failedRoad_ = FailedRoad::None;
  std::optional<PostsDetailViewModel::Request> lastPostRequest_;
  // The id whose first comment page was asked for before the post (opened by id): the post, when it
  // shows, does not ask for it again.
  QString firstPageAskedFor_;
  // The post answered and waits for that first page (at most kFirstPageWaitSeconds).
  bool postWaitsForFirstPage_ = false;

  // The view may go before the screen does.
  QPointer<TableView> tableView_;
  QWidget* commentBottomView_ = nullptr;
  // The save from the browser moves it onto the browser, which may take it along when it goes.
  QPointer<ProgressHUD> hud_;
  LoadMoreFooter* loadMoreFooter_ = nullptr;
  CommentsHeadTableViewCell* commentsHeadTableViewCell_ = nullptr;
  QPointer<CommentsTableViewCell> commentsTableViewCell_;
  QPointer<NewsDetailTableViewCell> newsDetailTableViewCell_;
  ImagesDetailTableViewCell* imagesDetailTableViewCell_ = nullptr;
  PostsDetailTableViewCell* postsDetailTableViewCell_ = nullptr;
  VoiceDetailTableViewCell* voiceDetailTableViewCell_ = nullptr;
  QPointer<CommentsInputViewController> commentsInputViewController_;
  QPointer<CommentBottomViewController> commentBottomViewController_;
  QPointer<PreloadViewController> preloadViewController_;
  PlayerController* playerController_ = nullptr;
  TipRoad* tipRoad_ = nullptr;
  // From a picture tap until the browser closes.
  QPointer<ImageView> tempZoomImageView_;
  QList<std::shared_ptr<Album>> browsedAlbums_;
  // Post answers shown so far: a model waiting to show is dropped once a newer answer showed.
  quint64 serverAnswersShown_ = 0;
  bool reloading_ = false;
  bool reloadPending_ = false;
};
