// The detail screen against the sample server: how each kind of post opens, its rows and heights,
// the failed overlay and its retry, the comment thread's ends, and a picture of each state.

#include "App/Detail/CommentBottomViewController.h"
#include "App/Detail/CommentsHeadTableViewCell.h"
#include "App/Detail/CommentsInputViewController.h"
#include "App/Detail/CommentsNoneTableViewCell.h"
#include "App/Detail/CommentsTableViewCell.h"
#include "App/Detail/DetailRows.h"
#include "App/Detail/DetailViewController.h"
#include "App/Detail/NewsDetailTableViewCell.h"
#include "App/Detail/PostsDetailTableViewCell.h"
#include "App/Detail/VoiceDetailTableViewCell.h"
#include "App/Media/PlayerController.h"
#include "App/Share/ShareViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/CommentViewModel.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "CoreLib/ViewModels/NewsDetailViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NMUILabel.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"
#include "Platform/Web/ContentWebView.h"
#include "SampleServer/SampleMisbehaviour.h"
#include "support/FakeAudioStream/FakeAudioStreamFactory.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedPictureEngine/ScopedPictureEngine.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/TestEnvironment.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <gtest/gtest.h>

#include <QtMath>

#include <algorithm>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>

#include <memory>
#include <optional>

namespace {

// The rules of the rows, whatever the server says.
struct DetailContentCase {
  DetailViewModelTypeEnum kind;
  qint64 topicType;
  DetailRows::ContentCell cell;
};

TEST(DetailRowsTable, TheContentCellFollowsTheKindAndForStarAndTopicPostsTheTopicType) {
  const DetailContentCase cases[] = {
      {DetailViewModelTypeEnumNews, 0, DetailRows::ContentCellNews},
      {DetailViewModelTypeEnumImages, 0, DetailRows::ContentCellImages},
      {DetailViewModelTypeEnumFans, 1, DetailRows::ContentCellPosts},
      {DetailViewModelTypeEnumFans, 2, DetailRows::ContentCellPosts},
      {DetailViewModelTypeEnumVoice, 3, DetailRows::ContentCellVoice},
      {DetailViewModelTypeEnumStar, 1, DetailRows::ContentCellPosts},
      {DetailViewModelTypeEnumStar, 2, DetailRows::ContentCellPosts},
      {DetailViewModelTypeEnumStar, 3, DetailRows::ContentCellVoice},
      {DetailViewModelTypeEnumTopic, 2, DetailRows::ContentCellPosts},
      {DetailViewModelTypeEnumTopic, 3, DetailRows::ContentCellVoice},
  };
  for (const DetailContentCase& c : cases)
    EXPECT_EQ(DetailRows::contentCellFor(c.kind, c.topicType), c.cell) << "kind " << c.kind << ", topic type " << c.topicType;
}

struct DetailRowCase {
  int commentRows;
  qint64 commentNum;
  int rows;
  QList<DetailRows::RowKind> kinds;
};

TEST(DetailRowsTable, RowsByCommentCount) {
  using namespace DetailRows;
  const DetailRowCase cases[] = {
      {0, 0, 3, {RowContent, RowHead, RowNoComments}},
      {0, 5, 3, {RowContent, RowHead, RowBlank}},
      {1, 1, 3, {RowContent, RowHead, RowComment}},
      {3, 23, 5, {RowContent, RowHead, RowComment, RowComment, RowComment}},
  };
  for (const DetailRowCase& c : cases) {
    EXPECT_EQ(numberOfRows(c.commentRows), c.rows) << c.commentRows << " comments";
    for (int row = 0; row < c.kinds.size(); ++row)
      EXPECT_EQ(rowKind(row, c.commentRows, c.commentNum), c.kinds.at(row)) << c.commentRows << " comments, row " << row;
  }
}

TEST(DetailRowsTable, TitleReportButtonAndTipByKind) {
  struct Case {
    DetailViewModelTypeEnum kind;
    QString title;
    bool report;
  };
  const Case cases[] = {
      {DetailViewModelTypeEnumNews, "新闻详情", false}, {DetailViewModelTypeEnumImages, "影像详情", false},
      {DetailViewModelTypeEnumStar, "动态详情", false}, {DetailViewModelTypeEnumFans, "正文", true},
      {DetailViewModelTypeEnumTopic, "正文", true},     {DetailViewModelTypeEnumVoice, "正文", true},
  };
  for (const Case& c : cases) {
    const DetailRows::KindLook look = DetailRows::lookOfKind(c.kind);
    EXPECT_EQ(look.title, c.title) << c.kind;
    EXPECT_EQ(look.reportButton, c.report) << c.kind;
    EXPECT_EQ(look.tippable, c.report) << c.kind;
  }
}

constexpr int kDetailScreenTimeoutMs = TestEnvironment::kHungAfterMs;

// Counts the table's reloads (each asks for the number of rows).
class CountingDetailViewController : public DetailViewController {
 public:
  int tableViewNumberOfRowsInSection(TableView* tableView, int section) override {
    ++rowCountQuestions;
    return DetailViewController::tableViewNumberOfRowsInSection(tableView, section);
  }
  int rowCountQuestions = 0;
};

class DetailScreen : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    seams().useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
    MainStoryboard::registerScreens();
    navigation_ = new NavigationController(new ViewController);
    screen_.window().setRootViewController(navigation_);
    screen_.advance(50);
  }
  void TearDown() override {
    screen_.window().setRootViewController(nullptr);
    screen_.clock().runPending();
    SampleServerFixture::TearDown();
  }

  // Moves virtual time on while real answers arrive, until `done` or the time-out.
  bool settle(const std::function<bool()>& done, int timeoutMs = kDetailScreenTimeoutMs) {
    return SampleServerFixture::settle(screen_, done, timeoutMs);
  }
  void settleFor(int virtualMs) {
    for (int t = 0; t < virtualMs; t += 16) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      screen_.advance(16);
    }
  }

  DetailViewController* push(DetailViewController* detail = nullptr) {
    if (!detail) {
      detail = qobject_cast<DetailViewController*>(Storyboard::storyboardWithName(QStringLiteral("Main"))
                                                       .instantiateViewControllerWithIdentifier(QStringLiteral("DetailActivity")));
    }
    detail->setPlayerController(&player_);
    navigation_->pushViewController(detail, false);
    screen_.advance(50);
    return detail;
  }
  DetailViewController* openById(const QString& id, PostsTypeEnum type, DetailViewController* detail = nullptr) {
    detail = push(detail);
    detail->setArgumentsWithPostsId(id, type);
    routeGoesOnAtMs_ = screen_.clock().nowMs() + kRouteMs;
    return detail;
  }
  // Opened with a list's model: the refresh goes out a route's wait later, and the model shows a
  // route's wait after that.
  DetailViewController* openWithListModel(std::shared_ptr<DetailViewModel> model) {
    DetailViewController* detail = push();
    detail->setArgumentsAndRefrushWithDetailViewModel(std::move(model));
    routeGoesOnAtMs_ = screen_.clock().nowMs() + 2 * kRouteMs;
    return detail;
  }
  // Where the opener's route has gone on (a route waits kRouteDelaySeconds on the clock): the clock
  // moves there on purpose, unless it is past it, and only the answers are waited for in real time.
  void untilTheRouteGoesOn() {
    const qint64 left = routeGoesOnAtMs_ - screen_.clock().nowMs();
    if (left > 0) screen_.advance(left);
  }
  // Opened and its first comment page in (or the post has none).
  bool shown(DetailViewController* detail) {
    untilTheRouteGoesOn();
    return settle([detail] {
      const auto& model = detail->detailViewModel();
      if (!model || detail->preloadViewController()->type() != PreloadTypeEnumContent) return false;
      if (model->detailViewModelType() == DetailViewModelTypeEnumNews &&
          detail->newsDetailViewModel().newsHtmlString().isEmpty())
        return false;
      return model->commentNum() == 0 || !detail->commentListViewModel()->commandList().isEmpty();
    });
  }
  static int rows(DetailViewController* detail) { return detail->tableView()->numberOfRowsInSection(0); }
  static qreal height(DetailViewController* detail, int row) {
    return detail->tableView()->rectForRowAtIndexPath({0, row}).height();
  }
  QStringList toasts() { return shownToasts(&screen_.window()); }

  static constexpr qint64 kRouteMs = qint64(DetailViewController::kRouteDelaySeconds * 1000);

  ScreenFixture screen_;
  qint64 routeGoesOnAtMs_ = 0;
  QPointer<NavigationController> navigation_;
  ScopedPictureEngine pictureEngine_;
  FakeAudioStreamFactory streams_;
  PlayerController player_;
};

// Every kind opened by id: its content cell, title, buttons, rows and heights.
TEST_F(DetailScreen, EachKindOpensWithItsRowsAndHeights) {
  struct Case {
    QString id;
    PostsTypeEnum type;
    DetailViewModelTypeEnum kind;
    QString title;
    bool report;
    qint64 bottom;
    bool voice;
    QString picture;
  };
  const Case cases[] = {
      {"n1", PostsTypeEnumNews, DetailViewModelTypeEnumNews, "新闻详情", false, 0, false, "Detail_News"},
      {"g1", PostsTypeEnumImages, DetailViewModelTypeEnumImages, "影像详情", false, 0, false, "Detail_Images"},
      {"s1", PostsTypeEnumStar, DetailViewModelTypeEnumStar, "动态详情", false, 0, false, "Detail_Star"},
      {"s3", PostsTypeEnumStar, DetailViewModelTypeEnumStar, "动态详情", false, 0, true, "Detail_StarVoice"},
      {"f1", PostsTypeEnumFans, DetailViewModelTypeEnumFans, "正文", true, 1, false, "Detail_Fans"},
      {"f3", PostsTypeEnumFans, DetailViewModelTypeEnumVoice, "正文", true, 1, true, "Detail_Voice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id.toStdString());
    DetailViewController* detail = openById(c.id, c.type);
    ASSERT_TRUE(shown(detail));
    settleFor(300);
    const auto& model = detail->detailViewModel();
    EXPECT_EQ(model->detailViewModelType(), c.kind);
    EXPECT_EQ(detail->navigationItem()->title(), c.title);
    EXPECT_EQ(detail->navigationItem()->rightBarButtonItem() != nullptr, c.report);
    EXPECT_EQ(detail->commentBottomViewController()->commentBottomEnum(), c.bottom);
    EXPECT_EQ(detail->commentsHeadTableViewCell()->commentBottomEnum(), c.bottom);
    const int n = int(detail->commentListViewModel()->commandList().size());
    EXPECT_EQ(rows(detail), n == 0 ? 3 : n + 2);
    EXPECT_EQ(height(detail, 1), 52);
    if (c.voice) {
      EXPECT_EQ(height(detail, 0), 249);
    }
    if (c.kind == DetailViewModelTypeEnumImages) {
      EXPECT_EQ(height(detail, 0), detail->imagesDetailTableViewCell()->heightForWidth(detail->tableView()->width()));
    }
    if (n > 0) {
      // A picture of the post that arrives late makes row 0 taller and moves the rows under it: scroll
      // again until the first comment's cell is in sight.
      CommentsTableViewCell* first = nullptr;
      ASSERT_TRUE(settle([&] {
        detail->tableView()->scrollToRowAtIndexPath({0, 2}, TableViewScrollPositionTop, false);
        screen_.advance(50);
        first = qobject_cast<CommentsTableViewCell*>(detail->tableView()->cellForRowAtIndexPath({0, 2}));
        return first != nullptr;
      }));
      EXPECT_EQ(first->commentViewModel(), detail->commentListViewModel()->commandList().first());
      EXPECT_EQ(height(detail, 2), first->TableViewCell::heightForWidth(detail->tableView()->width()) + 1);
    }
    EXPECT_EQ(detail->commentBottomViewController()->commentTotal(), detail->commentListViewModel()->total());
    detail->tableView()->setContentOffset(QPointF(0, 0));
    screen_.advance(50);
    screen_.saveScreenshot(c.picture);
    navigation_->popViewControllerAnimated(false);
    screen_.advance(50);
  }
}

TEST_F(DetailScreen, APostWithoutCommentsShowsTheNoCommentsRowAndNoFooter) {
  DetailViewController* detail = openById("s2", PostsTypeEnumStar);
  ASSERT_TRUE(shown(detail));
  settleFor(300);
  ASSERT_EQ(detail->detailViewModel()->commentNum(), 0);
  EXPECT_EQ(rows(detail), 3);
  EXPECT_EQ(server().requestsTo("commentlist").size(), 1u) << "a first page that listed nothing is not asked for again";
  // Below the post's pictures once they are all in (the row measured again after them): brought
  // into view first.
  auto* post = qobject_cast<PostsDetailTableViewCell*>(detail->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(post, nullptr);
  ASSERT_TRUE(settle([&] { return post->dowloadingImageCount() == 0 && post->heightCalculateComplete().get(); }));
  settleFor(100);
  detail->tableView()->scrollToRowAtIndexPath({0, 2}, TableViewScrollPositionBottom, false);
  screen_.advance(50);
  EXPECT_NE(qobject_cast<CommentsNoneTableViewCell*>(detail->tableView()->cellForRowAtIndexPath({0, 2})), nullptr);
  EXPECT_EQ(height(detail, 2), 202);
  EXPECT_TRUE(detail->loadMoreFooter()->isHidden());
  detail->tableView()->setContentOffset(QPointF(0, 0));
  screen_.advance(50);
  screen_.saveScreenshot("Detail_NoComments");
}

// A post opened with a list's model is fetched again, and the server's copy is what stays shown.
TEST_F(DetailScreen, OpeningWithAModelShowsItThenTheRefresh) {
  DetailViewController* detail = push();
  auto listPost = std::make_shared<StarPosts>();
  listPost->setPostsId("s1");
  listPost->setPostsType(PostsTypeEnumStar);
  listPost->setTopicType(TopicTypeEnumTextAndPicture);
  auto listModel = DetailViewModel::creatDetailViewModelFromStarPosts(listPost);
  server().clearRequests();
  detail->setArgumentsAndRefrushWithDetailViewModel(listModel);
  screen_.advance(310);
  ASSERT_TRUE(settle([&] {
    return detail->detailViewModel() && detail->detailViewModel() != listModel &&
           !detail->commentListViewModel()->commandList().isEmpty();
  }));
  settleFor(700);
  EXPECT_NE(detail->detailViewModel(), listModel) << "the server's copy stays";
  EXPECT_EQ(detail->detailViewModel()->postsId(), "s1");
  EXPECT_EQ(server().requestsTo("activitydetail").size(), 1u);
}

// The server's answer before the list's copy showed: the copy, older, never covers it.
TEST_F(DetailScreen, ARefreshAnsweredFirstIsNotCoveredByTheListsCopy) {
  DetailViewController* detail = push();
  auto listPost = std::make_shared<StarPosts>();
  listPost->setPostsId("s1");
  listPost->setPostsType(PostsTypeEnumStar);
  listPost->setTopicType(TopicTypeEnumTextAndPicture);
  auto listModel = DetailViewModel::creatDetailViewModelFromStarPosts(listPost);
  detail->setArgumentsAndRefrushWithDetailViewModel(listModel);
  screen_.advance(310);  // the route runs: the refresh goes out, the copy waits 0.3 s more
  ASSERT_TRUE(waitUntil([&] { return detail->detailViewModel() != nullptr; }));  // real time only
  ASSERT_NE(detail->detailViewModel(), listModel);
  const auto answered = detail->detailViewModel();
  screen_.advance(400);
  EXPECT_EQ(detail->detailViewModel(), answered);
}

// Retry: the overlay goes back to loading and the road that failed runs again.
TEST_F(DetailScreen, TheFailedOverlaysRetryRunsThePostRequestAgain) {
  server().answerStatus("activitydetail", 300001, "服务器繁忙");
  DetailViewController* detail = openById("f1", PostsTypeEnumFans);
  untilTheRouteGoesOn();
  ASSERT_TRUE(settle([detail] { return detail->preloadViewController()->type() == PreloadTypeEnumReload; }));
  screen_.saveScreenshot("Detail_Failed");
  server().clearOverrides();
  server().clearRequests();
  detail->preloadViewController()->reloadButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  EXPECT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumLoading);
  ASSERT_TRUE(shown(detail));
  EXPECT_EQ(detail->detailViewModel()->postsId(), "f1");
  EXPECT_EQ(server().requestsTo("activitydetail").size(), 1u);
}

// Opened by id, the first comment page needs only the id: it is asked for ahead of the post, once, and
// its rows show when the post does, even when the post came only on the overlay's retry.
TEST_F(DetailScreen, OpeningByIdAsksForTheFirstCommentPageOnce) {
  server().answerStatus("activitydetail", 300001, "服务器繁忙");
  DetailViewController* detail = openById("f1", PostsTypeEnumFans);
  CommentListViewModel& thread = *detail->commentListViewModel();
  untilTheRouteGoesOn();
  ASSERT_TRUE(settle([&] {
    return detail->preloadViewController()->type() == PreloadTypeEnumReload && !thread.requestCommentListCommand().executing().get();
  }));
  ASSERT_EQ(server().requestsTo("commentlist").size(), 1u);
  EXPECT_EQ(server().requestsTo("commentlist").front().fields.value("postId"), "f1");
  EXPECT_EQ(thread.commandList().size(), 3);
  // No post shows: none of its rows do (the table loads with the first post it shows).
  EXPECT_EQ(rows(detail), 0);

  server().clearOverrides();
  detail->preloadViewController()->reloadButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  ASSERT_TRUE(shown(detail));
  settleFor(100);
  EXPECT_EQ(server().requestsTo("commentlist").size(), 1u);
  EXPECT_EQ(rows(detail), 3 + 2);
  EXPECT_EQ(thread.posts(), detail->detailViewModel()->posts());
  EXPECT_EQ(detail->commentBottomViewController()->commentTotal(), 3);
}

// The wait before an opening asks for anything is idle time: the comment head and the comment cells
// of a screen are made in it, out of sight, and the first page's rows take them. The push makes no
// row: the overlay covers the table until a post shows.
TEST_F(DetailScreen, TheCommentCellsOfAScreenAreMadeDuringTheOpeningsWait) {
  DetailViewController* detail = openById("s1", PostsTypeEnumStar);
  const auto commentCells = [detail] { return detail->tableView()->contentView()->findChildren<CommentsTableViewCell*>(); };
  const auto headCells = [detail] { return detail->tableView()->contentView()->findChildren<CommentsHeadTableViewCell*>(); };
  ASSERT_TRUE(commentCells().isEmpty());
  EXPECT_TRUE(headCells().isEmpty());
  EXPECT_EQ(rows(detail), 0);
  screen_.advance(int(DetailViewController::kRouteDelaySeconds * 1000) - 1);
  EXPECT_TRUE(server().requestsTo("activitydetail").empty()) << "nothing asked for yet";
  EXPECT_EQ(headCells().size(), 1);
  const auto made = commentCells();
  EXPECT_EQ(made.size(), 2 + qCeil(detail->tableView()->height() / DetailViewController::kEstimatedCommentHeight))
      << "the sizing cell and a screen of rows at their estimate";
  for (CommentsTableViewCell* cell : made) EXPECT_FALSE(cell->isVisible());

  ASSERT_TRUE(shown(detail));
  EXPECT_EQ(commentCells().size(), made.size()) << "the rows took the cells made in the wait";
  EXPECT_TRUE(std::any_of(made.begin(), made.end(), [](CommentsTableViewCell* cell) { return cell->isVisible(); }));
}

// The first comment page needs only the post's id: it is asked for halfway through the opening's
// wait when the view has loaded by then, so its round trip passes in idle time; otherwise when the
// route goes on. Either way once, before the post, and its rows show with the post.
TEST_F(DetailScreen, TheFirstCommentPageIsAskedForInTheWaitOnceTheViewHasLoaded) {
  const int routeMs = int(DetailViewController::kRouteDelaySeconds * 1000);
  struct Case {
    const char* name;
    int pushAfterMs;  // after the arguments; the push loads the view
    bool askedInTheWait;
  };
  for (const Case& c : {Case{"pushed at once", 0, true}, Case{"pushed past the wait's halfway point", 200, false}}) {
    SCOPED_TRACE(c.name);
    server().clearRequests();
    auto* detail = qobject_cast<DetailViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("DetailActivity")));
    detail->setArgumentsWithPostsId("s1", PostsTypeEnumStar);
    screen_.advance(c.pushAfterMs);
    push(detail);  // 50 ms more
    screen_.advance(routeMs - 1 - c.pushAfterMs - 50);
    CommentListViewModel& thread = *detail->commentListViewModel();
    ASSERT_TRUE(waitUntil([&] { return !thread.requestCommentListCommand().executing().get(); }));  // real time only
    EXPECT_EQ(server().requestsTo("commentlist").size(), c.askedInTheWait ? 1u : 0u);
    EXPECT_TRUE(server().requestsTo("activitydetail").empty()) << "the post is asked for when the route goes on";

    ASSERT_TRUE(shown(detail));
    EXPECT_EQ(rows(detail), 10 + 2);
    settleFor(100);
    EXPECT_EQ(server().requestsTo("commentlist").size(), 1u);
    EXPECT_EQ(server().requestsTo("activitydetail").size(), 1u);
    navigation_->popViewControllerAnimated(false);
    screen_.advance(50);
  }
}

// A first page that failed before the post is asked for again when the post shows.
TEST_F(DetailScreen, AFirstPageThatFailedBeforeThePostIsAskedForWhenThePostShows) {
  server().answerStatus("commentlist", 300001, "服务器繁忙");
  server().answerStatus("activitydetail", 300001, "服务器繁忙");
  DetailViewController* detail = openById("s1", PostsTypeEnumStar);
  CommentListViewModel& thread = *detail->commentListViewModel();
  untilTheRouteGoesOn();
  ASSERT_TRUE(settle([&] {
    return detail->preloadViewController()->type() == PreloadTypeEnumReload && !thread.requestCommentListCommand().executing().get();
  }));
  ASSERT_EQ(server().requestsTo("commentlist").size(), 1u);
  server().clearOverrides();
  detail->preloadViewController()->reloadButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  ASSERT_TRUE(shown(detail));
  settleFor(100);
  EXPECT_EQ(server().requestsTo("commentlist").size(), 2u);
  EXPECT_EQ(rows(detail), 10 + 2);
}

// The post answering before the first comment page asked for ahead of it waits for the page a
// little, under the loading overlay, so both show in one layout; a page later than that leaves the
// post to show alone, its rows following. Either way the page is asked for once.
TEST_F(DetailScreen, ThePostWaitsBrieflyForTheFirstCommentPageAskedAheadOfIt) {
  const int waitMs = int(DetailViewController::kFirstPageWaitSeconds * 1000);
  struct Case {
    const char* name;
    int pageLateMs;
  };
  for (const Case& c : {Case{"page in time", waitMs / 4}, Case{"page too late", waitMs * 2}}) {
    SCOPED_TRACE(c.name);
    server().clearRequests();
    server().answerWithFault("commentlist", SampleFault{SampleFaultKindLate, c.pageLateMs});
    DetailViewController* detail = openById("s1", PostsTypeEnumStar);
    CommentListViewModel& thread = *detail->commentListViewModel();
    screen_.advance(int(DetailViewController::kRouteDelaySeconds * 1000));
    // Real time only: the post's answer comes while the page is held by the server.
    ASSERT_TRUE(waitUntil([&] { return detail->postsDetailViewModel().detailViewModel() != nullptr; }));
    ASSERT_TRUE(thread.requestCommentListCommand().executing().get());
    EXPECT_EQ(detail->detailViewModel(), nullptr) << "the post shows before its page";
    EXPECT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumLoading);

    screen_.advance(c.pageLateMs);
    const bool pageInTime = c.pageLateMs < waitMs;
    EXPECT_EQ(detail->detailViewModel() != nullptr, !pageInTime);
    if (!pageInTime) {
      EXPECT_EQ(rows(detail), DetailRows::numberOfRows(0));
      EXPECT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumContent);
    }
    ASSERT_TRUE(waitUntil([&] { return server().heldLateAnswers().size() == 1; }));
    server().releaseLateAnswers();
    ASSERT_TRUE(waitUntil([&] { return !thread.requestCommentListCommand().executing().get(); }));
    ASSERT_NE(detail->detailViewModel(), nullptr);
    EXPECT_EQ(detail->detailViewModel()->postsId(), "s1");
    EXPECT_EQ(rows(detail), 10 + 2);
    EXPECT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumContent);
    settleFor(100);
    EXPECT_EQ(server().requestsTo("commentlist").size(), 1u);
    EXPECT_EQ(server().requestsTo("activitydetail").size(), 1u);
    server().clearOverrides();
    navigation_->popViewControllerAnimated(false);
    screen_.advance(50);
  }
}

TEST_F(DetailScreen, TheFailedOverlaysRetryRunsTheNewsBodyAgain) {
  auto news = std::make_shared<NewsPosts>();
  news->setPostsId("n1");
  news->setPostsType(PostsTypeEnumNews);
  auto model = DetailViewModel::creatDetailViewModelFromNewsPosts(news);
  server().answerStatus("newsdetail", 300001, "服务器繁忙");
  DetailViewController* detail = openWithListModel(model);
  untilTheRouteGoesOn();
  ASSERT_TRUE(settle([detail] { return detail->preloadViewController()->type() == PreloadTypeEnumReload; }));
  server().clearOverrides();
  server().clearRequests();
  detail->preloadViewController()->reloadButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  EXPECT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumLoading);
  ASSERT_TRUE(settle([detail] { return !detail->newsDetailViewModel().newsHtmlString().isEmpty(); }));
  settleFor(100);
  EXPECT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumContent);
  ASSERT_EQ(server().requestsTo("newsdetail").size(), 1u);
  EXPECT_EQ(server().requestsTo("newsdetail").front().method, "PUT");
}

// The news body in the real browser is a row like any other: the wheel and the touchpad over the
// title or the body move the table, notch by notch, down to the comments; the page never scrolls.
TEST_F(DetailScreen, TheWheelOverTheNewsTitleAndBodyScrollsTheTableDownToTheComments) {
  DetailViewController* detail = openById("n1", PostsTypeEnumNews);
  ASSERT_TRUE(shown(detail));
  NewsDetailTableViewCell* news = detail->newsDetailTableViewCell();
  ASSERT_NE(news, nullptr);
  if (!settle([&] { return news->contentActualHeight() > 600; }))
    GTEST_SKIP() << "the browser (QtWebEngine) did not measure the page in time";
  settleFor(300);
  TableView* table = detail->tableView();
  ASSERT_EQ(height(detail, 0), news->heightForWidth(table->width())) << "the row holds the whole page";
  // What the page answers a script, waited for as the screen runs.
  const auto pageSays = [&](const char* script) {
    std::optional<QVariant> answer;
    news->webView()->evaluateJavaScript(QString::fromLatin1(script), [&](const QVariant& v) { answer = v; });
    EXPECT_TRUE(settle([&] { return answer.has_value(); })) << script;
    return answer.value_or(QVariant());
  };
  // Points of the window over the title and over the body as the screen opens.
  const QPoint overTitle = news->titleLabel()->mapTo(&screen_.window(), news->titleLabel()->rect().center());
  const QPoint overBody = news->webView()->mapTo(&screen_.window(), QPoint(news->webView()->width() / 2, 150));
  struct Case {
    const char* what;
    QPoint at;
    QPoint angle, pixels;
    qreal step;
  };
  const Case cases[] = {
      {"mouse wheel over the title", overTitle, {0, -120}, {}, ScrollView::kWheelNotch},
      {"mouse wheel over the body", overBody, {0, -120}, {}, ScrollView::kWheelNotch},
      {"touchpad over the body", overBody, {0, -80}, {0, -40}, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    table->setContentOffset(QPointF(0, 0));
    screen_.advance(50);
    for (int event = 1; event <= 4; ++event) {
      EXPECT_TRUE(screen_.wheel(&screen_.window(), c.at, c.angle, c.pixels)) << "event " << event;
      EXPECT_EQ(table->contentOffset().y(), c.step * event) << "event " << event;
    }
  }

  // From the top, notch after notch over the body until the comments' head shows: each one moves.
  table->setContentOffset(QPointF(0, 0));
  screen_.advance(50);
  const auto headInView = [&] { return table->rectForRowAtIndexPath({0, 1}).bottom() <= table->contentOffset().y() + table->height(); };
  int notches = 0;
  while (!headInView() && notches < 60) {
    const qreal before = table->contentOffset().y();
    screen_.wheel(&screen_.window(), overBody, {0, -120});
    screen_.advance(20);
    ++notches;
    ASSERT_EQ(table->contentOffset().y(), before + ScrollView::kWheelNotch) << "notch " << notches;
  }
  ASSERT_TRUE(headInView()) << "the comments are reached by the wheel";
  for (int more = 0; more < 3; ++more) screen_.wheel(&screen_.window(), overBody, {0, -120});
  screen_.advance(100);
  EXPECT_NE(qobject_cast<CommentsTableViewCell*>(table->cellForRowAtIndexPath({0, 2})), nullptr) << "the first comment shows";

  EXPECT_EQ(pageSays("window.scrollY").toDouble(), 0) << "the page never scrolled itself";
  EXPECT_EQ(pageSays("window.innerWidth - document.documentElement.clientWidth").toInt(), 0) << "no scroll bar of its own";
  // The page's end above the comments, once the browser has drawn it there (dark text on white).
  const QRect pageShown = QRect(news->webView()->mapTo(&screen_.window(), QPoint()), news->webView()->size())
                              .intersected(QRect(table->mapTo(&screen_.window(), QPoint()), table->size()));
  ASSERT_GT(pageShown.height(), 40) << "the page's end shows above the comments";
  EXPECT_TRUE(settle([&] {
    const QImage shot = screen_.window().grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    for (int y = pageShown.top(); y < pageShown.bottom(); y += 2)
      for (int x = pageShown.left(); x < pageShown.right(); x += 2)
        if (shot.pixelColor(QPoint(x, y) * scale).lightness() < 128) return true;
    return false;
  })) << "the browser draws the page where the table shows it";
  screen_.saveScreenshot("Detail_News_WheeledToComments");
}

TEST_F(DetailScreen, AFailedCommentPageEndsTheFootersSpinningAndKeepsTheRows) {
  DetailViewController* detail = openById("s1", PostsTypeEnumStar);
  ASSERT_TRUE(shown(detail));
  settleFor(100);
  const int listed = int(detail->commentListViewModel()->commandList().size());
  ASSERT_EQ(listed, 10);
  EXPECT_FALSE(detail->loadMoreFooter()->isHidden());
  server().answerStatus("commentlist", 300001, "服务器繁忙");
  detail->loadMoreFooter()->beginRefreshing();
  ASSERT_TRUE(settle([detail] { return !detail->commentListViewModel()->requestCommentListCommand().executing().get(); }));
  settleFor(50);
  EXPECT_FALSE(detail->loadMoreFooter()->isRefreshing());
  EXPECT_EQ(rows(detail), listed + 2);
  // The next page follows once the server answers again.
  server().clearOverrides();
  detail->loadMoreFooter()->beginRefreshing();
  ASSERT_TRUE(settle([&] { return int(detail->commentListViewModel()->commandList().size()) == 20; }));
  settleFor(50);
  EXPECT_EQ(rows(detail), 22);
  EXPECT_FALSE(detail->loadMoreFooter()->isRefreshing());
}

// Only the shown model reloads the table: a model shown before and let go changes nothing.
TEST_F(DetailScreen, AModelNoLongerShownNeverReloadsTheTable) {
  auto* detail = new CountingDetailViewController;
  push(detail);
  auto first = DetailViewModel::creatDetailViewModelFromNewsPosts(std::make_shared<NewsPosts>());
  auto second = DetailViewModel::creatDetailViewModelFromNewsPosts(std::make_shared<NewsPosts>());
  detail->setArgumentsWithDetailViewModel(first);
  screen_.advance(350);
  detail->setArgumentsWithDetailViewModel(second);
  screen_.advance(350);
  ASSERT_EQ(detail->detailViewModel(), second);
  settleFor(100);
  const int before = detail->rowCountQuestions;
  first->setContentActualHeight(480);
  settleFor(50);
  EXPECT_EQ(detail->rowCountQuestions, before) << "the old model reloaded the table";
  second->setContentActualHeight(480);
  settleFor(50);
  EXPECT_GT(detail->rowCountQuestions, before) << "the shown model reloads it";
}

// A model without a post shows what it can: no comment page, no "(null)", a failed overlay (the
// body cannot be asked for) whose retry asks nothing of the server.
TEST_F(DetailScreen, AModelWithoutAPostShowsWhatItCanAndSendsNothing) {
  auto empty = std::make_shared<DetailViewModel>();
  DetailViewController* detail = push();
  server().clearRequests();
  detail->setArgumentsWithDetailViewModel(empty);
  screen_.advance(kRouteMs);  // the model shows
  ASSERT_TRUE(settle([detail] { return detail->preloadViewController()->type() == PreloadTypeEnumReload; }));
  EXPECT_EQ(detail->navigationItem()->title(), "新闻详情");
  EXPECT_EQ(rows(detail), 3);
  detail->commentBottomViewController()->shareButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  settleFor(100);
  EXPECT_EQ(detail->presentedViewController(), nullptr) << "nothing to share";
  EXPECT_TRUE(server().requests().empty());
  for (auto* label : detail->view()->findChildren<Label*>()) EXPECT_FALSE(label->text().contains("(null)"));
}

// Logged in as a fan: one's own comments may be swiped away, nobody else's, never rows 0 and 1.
TEST_F(DetailScreen, OnlyOnesOwnCommentsCanBeSwipedAway) {
  DetailViewController* detail = openById("f1", PostsTypeEnumFans);
  ASSERT_TRUE(shown(detail));
  for (int row = 0; row < rows(detail); ++row)
    EXPECT_FALSE(detail->tableViewCanEditRowAtIndexPath(detail->tableView(), {0, row})) << "nobody logged in, row " << row;
  ASSERT_TRUE(logIn("13800000002"));
  const QString me = LoginManager::sharedInstance().latestLoginNetRespondBean()->userId();
  const auto list = detail->commentListViewModel()->commandList();
  int own = 0;
  for (int row = 0; row < rows(detail); ++row) {
    const bool mine = row >= 2 && list.value(row - 2)->publisherId() == me;
    own += mine;
    EXPECT_EQ(detail->tableViewCanEditRowAtIndexPath(detail->tableView(), {0, row}), mine) << "row " << row;
  }
  EXPECT_EQ(own, 1);
}

// A picture set is asked for once, whichever road opened it: the refresh of the grid's model, or the
// post by id, already brings what the set's own refresh would ask for again.
TEST_F(DetailScreen, APictureSetIsAskedForOnce) {
  for (const bool byId : {true, false}) {
    SCOPED_TRACE(byId ? "by id" : "with the grid's model");
    server().clearRequests();
    DetailViewController* detail = nullptr;
    if (byId) {
      detail = openById("g1", PostsTypeEnumImages);
    } else {
      auto listPost = std::make_shared<ImagesPosts>();
      listPost->setPostsId("g1");
      listPost->setPostsType(PostsTypeEnumImages);
      detail = openWithListModel(DetailViewModel::creatDetailViewModelFromImagesPosts(listPost));
    }
    ASSERT_TRUE(shown(detail));
    settleFor(1000);
    ASSERT_TRUE(settle([detail] {
      return !detail->postsDetailViewModel().requestPostsDetailCommand().executing().get() &&
             !detail->postsDetailViewModel().requestNewImagesDetailCommand().executing().get();
    }));
    EXPECT_EQ(detail->detailViewModel()->detailViewModelType(), DetailViewModelTypeEnumImages);
    EXPECT_FALSE(detail->detailViewModel()->imageAlbumList().isEmpty()) << "the server's copy shows";
    const auto asked = server().requestsTo("gallerydetail");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front().fields.value("postId"), "g1");
    EXPECT_EQ(rows(detail), 1 + 2) << "its comment listed";
    screen_.advance(50);
    if (!byId) screen_.saveScreenshot("Detail_ImagesFromTheGrid");
    navigation_->popViewControllerAnimated(false);
    screen_.advance(50);
  }
}

// The reply button shows to the post's author only, on others' comments without a reply, whichever
// road opened the post: by id the first page comes before the post, with only its id to go on.
TEST_F(DetailScreen, TheReplyButtonShowsToThePostsAuthorWhicheverRoadOpenedIt) {
  const QString author = QStringLiteral("5a3c9e1d7b2f40c8e6d10002");  // 晚风, who wrote f1
  struct Case {
    const char* name;
    const char* phone;
    bool byId;
  };
  const Case cases[] = {{"the author, by id", "13800000002", true},
                        {"the author, with a model", "13800000002", false},
                        {"a fan, by id", "13800000001", true},
                        {"a fan, with a model", "13800000001", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(logIn(c.phone));
    const bool viewerIsAuthor = LoginManager::sharedInstance().latestLoginNetRespondBean()->userId() == author;
    DetailViewController* detail = nullptr;
    if (c.byId) {
      detail = openById("f1", PostsTypeEnumFans);
    } else {
      auto listPost = std::make_shared<FansPosts>();
      listPost->setPostsId("f1");
      listPost->setPostsType(PostsTypeEnumFans);
      listPost->setTopicType(TopicTypeEnumTextAndPicture);
      auto publisher = std::make_shared<LoginNetRespondBean>();
      publisher->setUserId(author);
      listPost->setPublisher(publisher);
      detail = openWithListModel(DetailViewModel::creatDetailViewModelFromFansPosts(listPost));
    }
    ASSERT_TRUE(shown(detail));
    // A list post carries no comment count, so `shown` cannot wait for the page: wait for its rows.
    ASSERT_TRUE(settle([detail] { return detail->commentListViewModel()->commandList().size() >= 3; }));
    settleFor(300);
    const auto list = detail->commentListViewModel()->commandList();
    ASSERT_EQ(list.size(), 3);
    int replyable = 0;
    for (int i = 0; i < list.size(); ++i) {
      SCOPED_TRACE(i);
      const bool expected = viewerIsAuthor && list.at(i)->publisherId() != author && list.at(i)->comment() &&
                            list.at(i)->comment()->landlordReply().isEmpty();
      replyable += expected;
      CommentsTableViewCell* cell = nullptr;
      // A picture arriving late moves the rows: scroll again until the row's cell is in sight.
      ASSERT_TRUE(settle([&] {
        detail->tableView()->scrollToRowAtIndexPath({0, i + 2}, TableViewScrollPositionTop, false);
        screen_.advance(50);
        cell = qobject_cast<CommentsTableViewCell*>(detail->tableView()->cellForRowAtIndexPath({0, i + 2}));
        return cell != nullptr;
      }));
      EXPECT_EQ(cell->replyButton()->isVisibleTo(cell), expected);
    }
    EXPECT_EQ(replyable, viewerIsAuthor ? 1 : 0) << "the star's comment waits for the author's reply";
    if (c.byId && viewerIsAuthor) screen_.saveScreenshot("Detail_AuthorByIdReplyButton");
    navigation_->popViewControllerAnimated(false);
    screen_.advance(50);
  }
}

// A refused deletion: the row is back in its place, the total restored, the error shown.
TEST_F(DetailScreen, ARefusedDeletionPutsTheRowBackAndSaysWhy) {
  ASSERT_TRUE(logIn("13800000001"));
  DetailViewController* detail = openById("f1", PostsTypeEnumFans);
  ASSERT_TRUE(shown(detail));
  settleFor(100);
  const auto before = detail->commentListViewModel()->commandList();
  const qint64 total = detail->commentListViewModel()->total();
  const QString me = LoginManager::sharedInstance().latestLoginNetRespondBean()->userId();
  std::shared_ptr<CommentViewModel> others;
  for (const auto& row : before)
    if (row->publisherId() != me) others = row;
  ASSERT_TRUE(others);
  detail->deleteComment(others);
  EXPECT_EQ(rows(detail), int(before.size()) + 1) << "gone at once";
  EXPECT_EQ(detail->commentBottomViewController()->commentTotal(), total - 1);
  ASSERT_TRUE(settle([detail] { return !detail->commentListViewModel()->requestDeleteCommentCommand().executing().get(); }));
  settleFor(50);
  EXPECT_EQ(detail->commentListViewModel()->commandList(), before);
  EXPECT_EQ(rows(detail), int(before.size()) + 2);
  EXPECT_EQ(detail->commentBottomViewController()->commentTotal(), total);
  EXPECT_EQ(toasts(), QStringList{"不能删除别人的评论"});
  screen_.advance(2100);
  EXPECT_TRUE(toasts().isEmpty()) << "shown for 2 s";
}

}  // namespace
