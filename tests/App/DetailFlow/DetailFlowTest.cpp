// A reader's way through a post in the running client, offscreen, against the sample server: the
// home tab's banner opens a news item whose comments are paged; the author of a fan's post writes a
// comment, answers one, deletes their own, and closes and reopens the panel with the draft kept.
// Its own executable: the running client's start-up watches every object's events, and the real
// browser that the detail cells' tests start leaves objects behind that are not for it to watch.

#include "App/Detail/CommentBottomViewController.h"
#include "App/Detail/CommentsInputViewController.h"
#include "App/Detail/CommentsTableViewCell.h"
#include "App/Detail/DetailViewController.h"
#include "App/Detail/PostsDetailTableViewCell.h"
#include "App/Media/NMPhotoBrowser.h"
#include "App/Share/ShareViewController.h"
#include "App/Shell/IndexADTableViewCell.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/PopupMotion.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Star/IndexNewsTableViewCell.h"
#include "CoreLib/ViewModels/NewsDetailViewModel.h"
#include "CoreLib/ViewModels/NewsViewModel.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Web/WebViewController.h"
#include "App/Welfare/RewardConfirmViewController.h"
#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Submission/SinaWeiboApiClient.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/CommentViewModel.h"
#include "CoreLib/ViewModels/DetailViewModel.h"
#include "Platform/Device/NetworkActivityIndicatorManager.h"
#include "Platform/Device/SavedPhotosAlbum.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NMCycleScrollView.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"
#include "Platform/Web/ContentWebView.h"
#include "support/FakeContentWebView/FakeContentWebView.h"
#include "support/FakeWebView/FakeWebView.h"
#include "support/FakeWebView/ScopedNoBrowser.h"
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QInputMethodEvent>
#include <QTextEdit>
#include <QDeadlineTimer>

#include <algorithm>
#include <optional>

namespace {

class DetailFlow : public RunningClientFlow {
 protected:
  DetailViewController* topDetail() {
    return qobject_cast<DetailViewController*>(client->navigation()->topViewController());
  }
  static bool pageIn(DetailViewController* detail) {
    return detail->preloadViewController()->type() == PreloadTypeEnumContent &&
           !detail->commentListViewModel()->commandList().isEmpty() &&
           !detail->commentListViewModel()->requestCommentListCommand().executing().get();
  }
  // Types into the open panel as an input method commits, then presses send.
  void typeAndSend(CommentsInputViewController* panel, const QString& text) {
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QCoreApplication::sendEvent(panel->textView()->editor(), &commit);
    client->screen().advance(50);
    panel->sendCommentButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  }
  // The news body needs no browser here (the cells' own tests load it in the real one).
  ContentWebView::ScopedFactory noBrowser_{[](QWidget* parent) -> ContentWebView* { return new FakeContentWebView(parent); }};
};

TEST_F(DetailFlow, ABannerOpensANewsItemWhoseCommentsArePaged) {
  HeadlineViewController* headline = client->root()->indexViewController()->headlineViewController();
  IndexADTableViewCell* banner = headline->adCell();
  ASSERT_TRUE(settle([banner] { return banner->cycleScrollView()->totalPageCount() == 3; }));
  // The second banner, as its page's tap gives it.
  ASSERT_TRUE(banner->cycleScrollView()->tapActionBlock());
  banner->cycleScrollView()->tapActionBlock()(1);
  client->screen().advance(1000);
  DetailViewController* detail = topDetail();
  ASSERT_NE(detail, nullptr) << "the news banner opens the detail";
  EXPECT_EQ(detail->postsId(), "n1");
  ASSERT_TRUE(settle([detail] { return pageIn(detail); }));
  EXPECT_EQ(detail->commentListViewModel()->commandList().size(), 10);
  EXPECT_EQ(detail->commentListViewModel()->total(), 15);
  detail->loadMoreFooter()->beginRefreshing();
  ASSERT_TRUE(settle([detail] { return detail->commentListViewModel()->commandList().size() == 15; }));
  client->screen().advance(100);
  EXPECT_TRUE(detail->commentListViewModel()->isLastPage());
  EXPECT_TRUE(detail->loadMoreFooter()->isHidden());
  EXPECT_EQ(detail->tableView()->numberOfRowsInSection(0), 17);
}

// A news row opens the detail on the very post the list caches: the body is asked for once and the
// post not at all, and a comment written there is counted in the row once the reader is back.
TEST_F(DetailFlow, ANewsRowOpensItsCachedPostAndComesBackWithTheNewCommentCounted) {
  ASSERT_TRUE(logIn("13800000001"));
  HeadlineViewController* headline = client->root()->indexViewController()->headlineViewController();
  ASSERT_TRUE(settle([headline] {
    return !headline->viewModel().newsList().isEmpty() && !headline->viewModel().requestNewsListCommand().executing().get();
  }));
  client->screen().advance(500);
  const auto news = headline->viewModel().newsList().first();
  const qint64 counted = news->commentNum();
  server().clearRequests();
  TableView* table = headline->tableView();
  const QRectF tapped = table->rectForRowAtIndexPath({0, HeadlineViewController::kFirstNewsRow});
  client->screen().tap(table, (tapped.center() - table->contentOffset()).toPoint());
  client->screen().advance(1000);
  DetailViewController* detail = topDetail();
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(settle([detail] { return pageIn(detail) && !detail->newsDetailViewModel().newsHtmlString().isEmpty(); }));
  client->screen().advance(500);
  ASSERT_NE(detail->detailViewModel(), nullptr);
  EXPECT_EQ(detail->detailViewModel()->posts(), news->newsPosts()) << "the post the list caches";
  const auto newsRequests = server().requestsTo("newsdetail");
  ASSERT_EQ(newsRequests.size(), 1u) << "one body request and no post request";
  EXPECT_EQ(newsRequests.front().method, "PUT");

  detail->commentBottomViewController()->writeCommentButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  client->screen().advance(100);
  CommentsInputViewController* panel = detail->commentsInputViewController();
  ASSERT_NE(panel->presentingViewController(), nullptr);
  typeAndSend(panel, QStringLiteral("这条新闻太好了"));
  ASSERT_TRUE(settle([detail] { return !detail->commentListViewModel()->requestSendCommentCommand().executing().get(); }));
  client->screen().advance(500);
  EXPECT_EQ(detail->commentListViewModel()->total(), counted + 1);

  client->navigation()->popViewControllerAnimated(true);
  client->screen().advance(1000);
  auto* row = qobject_cast<IndexNewsTableViewCell*>(
      headline->tableView()->cellForRowAtIndexPath({0, HeadlineViewController::kFirstNewsRow}));
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->commentNumLabel()->text(), QString::number(counted + 1));
  client->screen().saveScreenshot("DetailFlow_HeadlineAfterComment");
}

TEST_F(DetailFlow, TheAuthorWritesAnswersDeletesAndKeepsADraft) {
  ASSERT_TRUE(logIn("13800000002"));
  DetailViewController* detail = pushDetail("f1", PostsTypeEnumFans);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(settle([detail] { return pageIn(detail); }));
  const qsizetype listed = detail->commentListViewModel()->commandList().size();
  CommentsInputViewController* panel = detail->commentsInputViewController();
  ASSERT_NE(panel, nullptr);

  // Write a comment: it comes first, the panel closes, the bar counts it.
  detail->commentBottomViewController()->writeCommentButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  client->screen().advance(100);
  ASSERT_NE(panel->presentingViewController(), nullptr);
  typeAndSend(panel, QStringLiteral("  谢谢大家的喜欢！ "));
  ASSERT_TRUE(settle([&] { return detail->commentListViewModel()->commandList().size() == listed + 1; }));
  client->screen().advance(500);
  EXPECT_EQ(detail->commentListViewModel()->commandList().first()->content(), "谢谢大家的喜欢！");
  EXPECT_EQ(panel->presentingViewController(), nullptr);
  EXPECT_EQ(detail->commentBottomViewController()->commentTotal(), detail->commentListViewModel()->total());
  EXPECT_EQ(detail->tableView()->numberOfRowsInSection(0), int(listed) + 3);

  // Answer a comment that has no answer yet, through its row's reply button.
  int replyRow = -1;
  const auto rows = detail->commentListViewModel()->commandList();
  for (int i = 0; i < rows.size(); ++i)
    if (rows.at(i)->comment() && rows.at(i)->comment()->landlordReply().isEmpty() &&
        rows.at(i)->publisherId() != LoginManager::sharedInstance().latestLoginNetRespondBean()->userId())
      replyRow = i;
  ASSERT_GE(replyRow, 0);
  detail->tableView()->scrollToRowAtIndexPath({0, replyRow + 2}, TableViewScrollPositionTop, false);
  client->screen().advance(100);
  auto* cell = qobject_cast<CommentsTableViewCell*>(detail->tableView()->cellForRowAtIndexPath({0, replyRow + 2}));
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(cell->replyButton()->isVisible());
  cell->replyButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  client->screen().advance(100);
  ASSERT_NE(panel->presentingViewController(), nullptr);
  EXPECT_TRUE(panel->placeholder().startsWith("回复 "));
  client->screen().saveScreenshot("Detail_PanelOpen");
  typeAndSend(panel, QStringLiteral("收到，谢谢！"));
  const auto replied = rows.at(replyRow)->comment();
  ASSERT_TRUE(settle([&] { return replied->landlordReply() == "收到，谢谢！"; }));
  client->screen().advance(500);
  EXPECT_EQ(panel->presentingViewController(), nullptr);

  // Delete one's own comment, the one just written, by a swipe's commit.
  const qint64 total = detail->commentListViewModel()->total();
  ASSERT_TRUE(detail->tableViewCanEditRowAtIndexPath(detail->tableView(), {0, 2}));
  detail->tableViewCommitEditingStyle(detail->tableView(), TableViewCellEditingStyleDelete, {0, 2});
  ASSERT_TRUE(settle([&] { return !detail->commentListViewModel()->requestDeleteCommentCommand().executing().get(); }));
  client->screen().advance(500);
  EXPECT_EQ(detail->commentListViewModel()->total(), total - 1);
  EXPECT_EQ(detail->commentListViewModel()->commandList().size(), listed);
  EXPECT_EQ(detail->tableView()->numberOfRowsInSection(0), int(listed) + 2);

  // A draft outlives closing the panel and shows again when it opens for the same post.
  detail->commentBottomViewController()->writeCommentButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  client->screen().advance(100);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("还没写完的话"));
  QCoreApplication::sendEvent(panel->textView()->editor(), &commit);
  client->screen().advance(50);
  panel->dismissButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  client->screen().advance(300);
  EXPECT_EQ(panel->presentingViewController(), nullptr);
  detail->commentBottomViewController()->writeCommentButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  client->screen().advance(100);
  EXPECT_EQ(panel->textView()->text(), "还没写完的话");
  EXPECT_EQ(panel->placeholder(), QString::fromUtf8(CommentsInputViewController::kDefaultPlaceholder));
}

// A fan tips another fan's post from the bar: the confirmation, the tip, the tipped bar; a second
// tap is refused without asking the server again.
TEST_F(DetailFlow, AFanTipsAPostOnceAndASecondTipIsRefused) {
  ASSERT_TRUE(logIn("13800000001"));
  DetailViewController* detail = pushDetail("f1", PostsTypeEnumFans);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(settle([detail] { return pageIn(detail); }));
  CommentBottomViewController* bar = detail->commentBottomViewController();
  ASSERT_EQ(bar->commentBottomEnum(), CommentBottomEnumReward);

  bar->rewardButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  client->screen().advance(1000);
  auto* confirm = qobject_cast<RewardConfirmViewController*>(client->screen().window().topMostViewController());
  ASSERT_NE(confirm, nullptr) << "the tip asks first";
  client->screen().tap(confirm->joinButton(), confirm->joinButton()->rect().center());
  client->screen().advance(qint64(PopupMotion::kLeaveDuration * 1000));  // the tip goes out once the confirmation has left
  ASSERT_TRUE(settle([bar] { return bar->commentBottomEnum() == CommentBottomEnumRewarded; }));
  EXPECT_EQ(server().requestsTo(QStringLiteral("tip")).size(), 1u);
  client->screen().advance(3000);

  bar->rewardButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  client->screen().advance(100);
  QStringList toasts;
  for (ProgressHUD* hud : client->screen().window().findChildren<ProgressHUD*>())
    if (hud->isShowing()) toasts << hud->detailsLabelText() + hud->labelText();
  EXPECT_EQ(toasts, QStringList{QStringLiteral("不能重复打赏")});
  EXPECT_EQ(server().requestsTo(QStringLiteral("tip")).size(), 1u);
  client->screen().advance(3000);
}

// A post's picture opens in the browser; a long press there saves it into the pictures folder.
TEST_F(DetailFlow, APostsPictureOpensInTheBrowserAndALongPressSavesIt) {
  DetailViewController* detail = pushDetail("f1", PostsTypeEnumFans);
  ASSERT_NE(detail, nullptr);
  // The pictures are placed (shown) once they arrived, which a busy machine may let come after the page.
  ASSERT_TRUE(settle([detail] {
    const PostsDetailTableViewCell* cell = detail->postsDetailTableViewCell();
    if (!cell) return false;
    const QList<ImageView*> pictures = cell->cacheImageViews();
    return pageIn(detail) && pictures.size() == 2 && cell->isVisible() &&
           std::all_of(pictures.begin(), pictures.end(), [](ImageView* view) { return view->isVisible(); });
  }));
  client->screen().advance(500);
  QWidget* picture = reinterpret_cast<QWidget*>(detail->postsDetailTableViewCell()->cacheImageViews().at(1));
  // Its top is on screen, above the bottom bar.
  client->screen().tap(picture, QPoint(picture->width() / 2, 30));
  ASSERT_TRUE(settle([this] { return qobject_cast<NMPhotoBrowser*>(client->screen().window().topMostViewController()); }));
  auto* browser = qobject_cast<NMPhotoBrowser*>(client->screen().window().topMostViewController());
  client->screen().advance(1000);
  ASSERT_EQ(browser->currentPageIndex(), 1u);
  // A long press is taken by the picture, which the page shows once it has downloaded.
  ASSERT_TRUE(settle([browser] { return !browser->photoAtIndex(1)->underlyingImage().isNull(); }));
  client->screen().advance(100);

  const QDir album(SavedPhotosAlbum::defaultFolder());
  const qsizetype savedBefore = album.entryList(QDir::Files).size();
  QWidget* page = browser->view();
  client->screen().press(page, page->rect().center());
  client->screen().advance(1000);
  client->screen().release(page, page->rect().center());
  client->screen().advance(500);
  auto* sheet = client->screen().window().findChild<ActionSheet*>();
  ASSERT_NE(sheet, nullptr) << "the long press offers nothing";
  ASSERT_EQ(sheet->buttonTitleAtIndex(0), QStringLiteral("保存图片"));
  client->tapCentre(sheet->buttonAtIndex(0));
  EXPECT_TRUE(settle([&] { return album.entryList(QDir::Files).size() == savedBefore + 1; }));
  client->screen().advance(3000);
}

// A fan with one coin tips: the confirmation, then the not-enough-coins popup, whose button opens the page
// on earning coins; the post is not tipped.
TEST_F(DetailFlow, ATipWithTooFewCoinsEndsOnTheCoinsPage) {
  ScopedNoBrowser noPageBrowser;
  server().updateData([](SampleData& data) {
    QJsonArray users = data.value(QStringLiteral("users")).toArray();
    for (int i = 0; i < users.size(); ++i) {
      QJsonObject user = users.at(i).toObject();
      if (user.value(QStringLiteral("phone")).toString() == QLatin1String("13800000001")) user[QStringLiteral("integral")] = 1;
      users[i] = user;
    }
    data.setValue(QStringLiteral("users"), users);
  });
  ASSERT_TRUE(logIn("13800000001"));
  DetailViewController* detail = pushDetail("f1", PostsTypeEnumFans);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(settle([detail] { return pageIn(detail); }));
  CommentBottomViewController* bar = detail->commentBottomViewController();

  bar->rewardButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  client->screen().advance(1000);
  auto* confirm = qobject_cast<RewardConfirmViewController*>(client->screen().window().topMostViewController());
  ASSERT_NE(confirm, nullptr);
  client->screen().tap(confirm->joinButton(), confirm->joinButton()->rect().center());
  client->screen().advance(qint64(PopupMotion::kLeaveDuration * 1000));  // the tip goes out once the confirmation has left
  ASSERT_TRUE(settle([this] {
    return qobject_cast<WeflareLackOfGoldCoinsViewController*>(client->screen().window().topMostViewController());
  }));
  client->screen().advance(1000);
  auto* popup = qobject_cast<WeflareLackOfGoldCoinsViewController*>(client->screen().window().topMostViewController());
  ASSERT_NE(popup, nullptr);
  client->screen().tap(popup->sureButton(), popup->sureButton()->rect().center());
  client->screen().advance(qint64(PopupMotion::kLeaveDuration * 1000));  // the page opens once the popup has left
  ASSERT_TRUE(settle([this] { return qobject_cast<WebViewController*>(client->screen().window().topMostViewController()); }));
  auto* page = qobject_cast<WebViewController*>(client->screen().window().topMostViewController());
  EXPECT_EQ(page->webURL(), AppLayerConstant::HowToGetMoneyURL());
  EXPECT_EQ(bar->commentBottomEnum(), CommentBottomEnumReward) << "the post is not tipped";
}

// A fan shares a post to Weibo from the bar: the panel, the sign-on at the Weibo stand-in, and the
// status there carrying the post's text.
TEST_F(DetailFlow, APostSharedToWeiboSignsOnAndPostsItsText) {
  struct WeiboAtTheSampleServer {
    QString previous = SinaWeiboApiClient::apiBaseUrl();
    ~WeiboAtTheSampleServer() { SinaWeiboApiClient::setApiBaseUrl(previous); }
  } weibo;
  SinaWeiboApiClient::setApiBaseUrl(baseUrl() + "/");
  ASSERT_TRUE(logIn("13800000001"));
  DetailViewController* detail = pushDetail("f1", PostsTypeEnumFans);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(settle([detail] { return pageIn(detail); }));
  const QString content = detail->detailViewModel()->posts()->content();
  ASSERT_FALSE(content.isEmpty());

  client->tapCentre(detail->commentBottomViewController()->shareButton());
  client->screen().advance(1000);
  auto* panel = qobject_cast<ShareViewController*>(client->screen().window().topMostViewController());
  ASSERT_NE(panel, nullptr) << "the share button opens the panel";
  client->screen().saveScreenshot("detail-flow-share-panel");
  client->tapCentre(panel->shareToSinaButton());
  ASSERT_TRUE(settle([this] { return qobject_cast<WebViewController*>(client->screen().window().topMostViewController()); }));
  auto* signOn = qobject_cast<WebViewController*>(client->screen().window().topMostViewController());
  auto* browser = qobject_cast<FakeWebView*>(signOn->webView());
  ASSERT_TRUE(browser && !browser->loads.isEmpty());
  browser->navigate(redirectOf(browser->loads.last()), WebNavigationTypeRedirect);

  ASSERT_TRUE(settle([this] {
    return server().lastRequestTo("2/statuses/update.json") || server().lastRequestTo("2/statuses/upload.json");
  }));
  const auto status = server().lastRequestTo("2/statuses/update.json") ? server().lastRequestTo("2/statuses/update.json")
                                                                       : server().lastRequestTo("2/statuses/upload.json");
  EXPECT_TRUE(status->fields.value("status").contains(content.left(10))) << status->fields.value("status").toStdString();
  // The post's answer comes back to the client before it goes: nothing of the share is left running.
  EXPECT_TRUE(settle([] { return NetworkActivityIndicatorManager::sharedManager().activityCount() == 0; }));
  client->screen().advance(3000);
}

}  // namespace
