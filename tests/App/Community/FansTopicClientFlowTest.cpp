// The client as it runs, offscreen against the sample server: a logged-in fan turns the community
// tab to the fans' posts, tips one post and reports another, reports the tipped one from its detail
// (opened by its comment button), opens a post's topic, finds its pinned
// post first, tips it, opens the topic's detail from the bar button and the topic's composer from the
// publish button. Both feeds are saved as screenshots. Then pictures are opened and saved from the
// fans' and a topic's feed, and a voice post plays and pauses in its topic's feed. A tip from a
// post's detail counts on the feed's post though Esc took the detail away before the answer came.

#include "support/FakeAudioStream/FakeAudioStreamFactory.h"
#include "support/FeedPostActions/FeedPostActions.h"
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Community/FansViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Community/PostBarViewModel.h"
#include "App/Community/PublishPostsViewController.h"
#include "App/Community/TopicDetailViewController.h"
#include "App/Detail/CommentBottomViewController.h"
#include "App/Detail/CommentsInputViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Community/TopicViewController.h"
#include "App/Community/TopicFeedOpener.h"
#include "CoreLib/Models/Topic.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/NMNavigationTopicTitleViewViewController.h"
#include "App/Shell/PopupMotion.h"
#include "App/Welfare/RewardConfirmViewController.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Widgets/PostReport.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/NavigationItem.h"
#include "App/Widgets/TipRoad.h"
#include "App/Widgets/PostActions.h"
#include "App/Widgets/PostPictureBrowser.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/Services/Background/SubmitReportManage.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/FansViewModel.h"
#include "CoreLib/ViewModels/TopicViewModel.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableView.h"
#include "SampleServer/SampleMisbehaviour.h"
#include "SampleServer/SampleServer.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>

#include <optional>

namespace {

constexpr auto kFlowFanPhone = "13800000001";  // 星光: follows topics 1, 3 and 4
constexpr auto kFlowOtherFanId = "5a3c9e1d7b2f40c8e6d10002";

class FansTopicClientFlow : public RunningClientFlow {
 protected:

  QStringList toasts() {
    return shownToasts(&screen().window());
  }
  void tapSheetButton(const QString& title) {
    for (ActionSheet* sheet : screen().window().findChildren<ActionSheet*>()) {
      if (!sheet->isVisibleSheet()) continue;
      for (int i = 0; i < sheet->numberOfButtons(); ++i)
        if (sheet->buttonTitleAtIndex(i) == title) {
          sheet->dismissWithClickedButtonIndex(i, true);
          screen().advance(600);
          return;
        }
    }
    ADD_FAILURE() << "no sheet button " << title.toStdString();
  }
  // The text cell of `row` in `table`, scrolled into sight.
  DynamicTableViewCell* textCell(TableView* table, int row) {
    table->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionTop, false);
    screen().advance(100);
    return qobject_cast<DynamicTableViewCell*>(table->cellForRowAtIndexPath({0, row}));
  }
  // Taps the row's tip button, confirms and waits for the server.
  void tip(TableView* table, int row, TipRoad* road) {
    DynamicTableViewCell* cell = textCell(table, row);
    ASSERT_NE(cell, nullptr);
    screen().tap(cell->rewardButton(), cell->rewardButton()->rect().center());
    screen().advance(1000);
    auto* confirm = qobject_cast<RewardConfirmViewController*>(screen().window().topMostViewController());
    ASSERT_NE(confirm, nullptr) << "the confirmation is up";
    screen().tap(confirm->joinButton(), confirm->joinButton()->rect().center());
    screen().advance(1000);
    ASSERT_TRUE(settle(screen(), [road] { return !road->isRequesting(); }));
    screen().advance(600);
  }
  static int firstRowOf(const DynamicDetailedlyViewModelList& rows, const QString& topicId,
                        const QString& publisherId) {
    for (int i = 0; i < rows.size(); ++i)
      if (rows.at(i)->topicId() == topicId && rows.at(i)->publisher() && rows.at(i)->publisher()->userId() == publisherId &&
          rows.at(i)->topicType() == 1)
        return i;
    return -1;
  }
  static QStringList tippedOnServer() {
    const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
    return user ? user->tipPosts() : QStringList{};
  }

};

TEST_F(FansTopicClientFlow, AFanTipsAndReportsInTheFansFeedThenReadsAndTipsATopicsPinnedPost) {
  ASSERT_TRUE(logIn(QString::fromLatin1(kFlowFanPhone)));
  client->tapTab(1);
  // The title's "粉丝" segment turns the pager to the fans' posts.
  Button* fansSegment = client->root()->navigationTopicTitleViewViewController()->fansButton();
  ASSERT_NE(fansSegment, nullptr);
  screen().tap(fansSegment, fansSegment->rect().center());
  screen().advance(1000);
  EXPECT_EQ(client->root()->postBarViewModel()->transitionType(), PostBarTransitionTypeEnumFans);
  FansViewController* fans = client->root()->postBarViewController()->fansViewController();
  ASSERT_NE(fans, nullptr);
  ASSERT_NE(fans->viewModel(), nullptr);
  ASSERT_TRUE(settle(screen(), [fans] {
    return !fans->viewModel()->requestFansCommand().executing().get() && !fans->fansList().isEmpty();
  }));
  screen().advance(1000);
  ASSERT_FALSE(screen().saveScreenshot(QStringLiteral("fans-topic-flow-fans-feed")).isEmpty());

  // Tip a post of another fan in topic 4.
  const int tipped = firstRowOf(fans->fansList(), QStringLiteral("4"), QString::fromLatin1(kFlowOtherFanId));
  ASSERT_GE(tipped, 0);
  const QString tippedId = fans->fansList().at(tipped)->dynamicPostsId();
  tip(fans->tableView(), tipped, fans->postActions()->tipRoad());
  EXPECT_TRUE(tippedOnServer().contains(tippedId));
  const auto tipInfo = fans->fansList().at(tipped)->posts()->tipInfo();
  ASSERT_NE(tipInfo, nullptr);
  EXPECT_TRUE(tipInfo->latestTipPeople().contains(LoginManager::sharedInstance().latestLoginNetRespondBean()->userIcon()));
  screen().advance(3000);

  // Report another post.
  const int reported = firstRowOf(fans->fansList(), QStringLiteral("3"), QString::fromLatin1(kFlowOtherFanId));
  ASSERT_GE(reported, 0);
  DynamicTableViewCell* reportCell = textCell(fans->tableView(), reported);
  ASSERT_NE(reportCell, nullptr);
  screen().tap(reportCell->reportButton(), reportCell->reportButton()->rect().center());
  screen().advance(600);
  tapSheetButton(QString::fromUtf8(PostReport::kReportButtonTitle));
  EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(PostReport::kReportedText)});
  EXPECT_TRUE(SubmitReportManage::sharedInstance().contains(fans->fansList().at(reported)->dynamicPostsId()));
  screen().advance(3000);

  // The tipped post's comment button opens its detail, whose bar reports the post too.
  DynamicTableViewCell* commentCell = textCell(fans->tableView(), tipped);
  ASSERT_NE(commentCell, nullptr);
  screen().tap(commentCell->rewardCommentButton(), commentCell->rewardCommentButton()->rect().center());
  screen().advance(1000);
  auto* postDetail = qobject_cast<DetailViewController*>(fans->navigationController()->topViewController());
  ASSERT_NE(postDetail, nullptr);
  ASSERT_TRUE(settle(screen(), [postDetail] { return postDetail->navigationItem()->rightBarButtonItem() != nullptr; }));
  screen().advance(1000);
  auto* detailReport = qobject_cast<Button*>(postDetail->navigationItem()->rightBarButtonItem()->customView());
  ASSERT_NE(detailReport, nullptr);
  // Opened from the comment button, the detail shows its comment panel: a first tap anywhere above
  // the panel closes it, the next reaches the bar.
  ASSERT_NE(postDetail->commentsInputViewController()->presentingViewController(), nullptr);
  screen().tap(detailReport, detailReport->rect().center());
  screen().advance(1000);
  ASSERT_EQ(postDetail->commentsInputViewController()->presentingViewController(), nullptr);
  screen().tap(detailReport, detailReport->rect().center());
  screen().advance(600);
  tapSheetButton(QString::fromUtf8(PostReport::kReportButtonTitle));
  EXPECT_EQ(toasts(), QStringList{QString::fromUtf8(PostReport::kReportedText)});
  EXPECT_TRUE(SubmitReportManage::sharedInstance().contains(tippedId));
  screen().advance(3000);
  fans->navigationController()->popViewControllerAnimated(false);
  screen().advance(1000);

  // Open the tipped post's topic from its topic button.
  DynamicTableViewCell* topicCell = textCell(fans->tableView(), tipped);
  ASSERT_NE(topicCell, nullptr);
  screen().tap(topicCell->topicButton(), topicCell->topicButton()->rect().center());
  screen().advance(1000);
  auto* topic = qobject_cast<TopicViewController*>(fans->navigationController()->topViewController());
  ASSERT_NE(topic, nullptr);
  EXPECT_EQ(topic->topicPostsID(), QStringLiteral("4"));
  ASSERT_TRUE(settle(screen(), [topic] {
    return !topic->viewModel()->requestTopicCommand().executing().get() &&
           !topic->viewModel()->requestTopTopicCommand().executing().get() && !topic->topicList().isEmpty();
  }));
  screen().advance(1000);
  ASSERT_FALSE(topic->topicList().isEmpty());
  const auto pinned = topic->topicList().first();
  EXPECT_TRUE(pinned->posts()->isTop()) << "the pinned post first";
  int copies = 0;
  for (const auto& row : topic->topicList()) copies += row->dynamicPostsId() == pinned->dynamicPostsId();
  EXPECT_EQ(copies, 1);
  ASSERT_FALSE(screen().saveScreenshot(QStringLiteral("fans-topic-flow-topic-feed")).isEmpty());

  // Tip the pinned post: its pinned copy shows the tipper.
  tip(topic->tableView(), 0, topic->postActions()->tipRoad());
  EXPECT_TRUE(tippedOnServer().contains(pinned->dynamicPostsId()));
  const auto shownPinned = topic->topicList().first()->posts();
  ASSERT_NE(shownPinned->tipInfo(), nullptr);
  EXPECT_TRUE(shownPinned->tipInfo()->latestTipPeople().contains(
      LoginManager::sharedInstance().latestLoginNetRespondBean()->userIcon()));
  screen().advance(3000);

  // The topic's detail from the bar button, then back and the composer of its kind.
  screen().tap(topic->topicDetailButton(), topic->topicDetailButton()->rect().center());
  screen().advance(1000);
  auto* detail = qobject_cast<TopicDetailViewController*>(topic->navigationController()->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->topicID(), QStringLiteral("4"));
  topic->navigationController()->popViewControllerAnimated(false);
  screen().advance(1000);
  screen().tap(topic->publishPostsButton(), topic->publishPostsButton()->rect().center());
  screen().advance(1000);
  auto* composer = qobject_cast<PublishPostsViewController*>(screen().window().topMostViewController());
  ASSERT_NE(composer, nullptr);
  EXPECT_EQ(composer->topicId(), QStringLiteral("4"));
  EXPECT_TRUE(composer->showSyncWeibo());
}

// A fan's feed holds posts with one picture, topic 6 voice posts: from the fans' feed and from a
// topic's feed a post's picture opens in the browser and is saved with a long press, and in the voice
// topic's feed a voice post plays and pauses.
TEST_F(FansTopicClientFlow, PicturesOpenAndSaveFromTheFansAndTopicFeedsAndVoicePostsPlayInTheirTopic) {
  FakeAudioStreamFactory streams;
  ASSERT_TRUE(logIn(QString::fromLatin1(kFlowFanPhone)));
  client->tapTab(1);
  Button* fansSegment = client->root()->navigationTopicTitleViewViewController()->fansButton();
  ASSERT_NE(fansSegment, nullptr);
  screen().tap(fansSegment, fansSegment->rect().center());
  screen().advance(1000);
  FansViewController* fans = client->root()->postBarViewController()->fansViewController();
  ASSERT_NE(fans, nullptr);
  ASSERT_TRUE(settle(screen(), [fans] {
    return !fans->viewModel()->requestFansCommand().executing().get() && !fans->fansList().isEmpty();
  }));
  const auto firstRow = [](const DynamicDetailedlyViewModelList& rows, int topicType, int pictures) {
    for (int i = 0; i < rows.size(); ++i)
      if (rows.at(i)->topicType() == topicType && rows.at(i)->imageAlbumList().size() == pictures) return i;
    return -1;
  };
  const int fansPicture = firstRow(fans->fansList(), 1, 1);
  ASSERT_GE(fansPicture, 0);
  ASSERT_TRUE(FeedPostActions::openPictures(*client, fans->tableView(), fansPicture));
  EXPECT_EQ(fans->postActions()->pictureBrowser()->browseImagesViewModel(), fans->fansList().at(fansPicture));
  EXPECT_TRUE(FeedPostActions::longPressSavesThePicture(*client));

  // A topic's feed, opened as the topic lists open it: the voice topic 6 plays, the picture topic 3 saves.
  for (const auto& [topicId, topicType] : {std::pair{"6", 3}, std::pair{"3", 1}}) {
    SCOPED_TRACE(topicId);
    auto topic = std::make_shared<Topic>();
    topic->setTopicId(QString::fromLatin1(topicId));
    topic->setName(QStringLiteral("话题"));
    topic->setTopicType(TopicTypeEnum(topicType));
    TopicFeedOpener::openTopicFeed(fans, topic);
    screen().advance(1000);
    auto* feed = qobject_cast<TopicViewController*>(fans->navigationController()->topViewController());
    ASSERT_NE(feed, nullptr);
    ASSERT_TRUE(settle(screen(), [feed] {
      return !feed->viewModel()->requestTopicCommand().executing().get() &&
             !feed->viewModel()->requestTopTopicCommand().executing().get() && !feed->topicList().isEmpty();
    }));
    screen().advance(600);
    const int shown = firstRow(feed->topicList(), topicType, topicType == 3 ? 0 : 1);
    ASSERT_GE(shown, 0);
    if (topicType == 3) {
      EXPECT_TRUE(FeedPostActions::playThenPause(*client, streams, feed->tableView(), shown,
                                                 feed->topicList().at(shown)->dynamicPostsId()));
    } else {
      ASSERT_TRUE(FeedPostActions::openPictures(*client, feed->tableView(), shown));
      EXPECT_EQ(feed->postActions()->pictureBrowser()->browseImagesViewModel(), feed->topicList().at(shown));
      EXPECT_TRUE(FeedPostActions::longPressSavesThePicture(*client));
    }
    fans->navigationController()->popViewControllerAnimated(false);
    screen().advance(1000);
  }
}

// A fan opens another fan's post from the fans' feed, tips it from the detail's bar and presses Esc
// while the server holds the answer: nothing holds the detail, and the tip goes on without it. Once
// answered, the feed's post counts the fan among its tippers and the coins are the server's.
TEST_F(FansTopicClientFlow, EscWhileATipIsAnsweredLeavesTheDetailAndTheFeedsPostStillCountsTheTip) {
  ASSERT_TRUE(logIn(QString::fromLatin1(kFlowFanPhone)));
  client->tapTab(1);
  Button* fansSegment = client->root()->navigationTopicTitleViewViewController()->fansButton();
  ASSERT_NE(fansSegment, nullptr);
  screen().tap(fansSegment, fansSegment->rect().center());
  screen().advance(1000);
  FansViewController* fans = client->root()->postBarViewController()->fansViewController();
  ASSERT_NE(fans, nullptr);
  ASSERT_TRUE(settle(screen(), [fans] {
    return !fans->viewModel()->requestFansCommand().executing().get() && !fans->fansList().isEmpty();
  }));
  screen().advance(1000);
  const int row = firstRowOf(fans->fansList(), QStringLiteral("4"), QString::fromLatin1(kFlowOtherFanId));
  ASSERT_GE(row, 0);
  const std::shared_ptr<Posts> posts = fans->fansList().at(row)->posts();
  const qint64 tippersBefore = posts->tipInfo() ? posts->tipInfo()->tipPeopleTotal() : 0;

  DynamicTableViewCell* cell = textCell(fans->tableView(), row);
  ASSERT_NE(cell, nullptr);
  screen().tap(cell->dateLable(), cell->dateLable()->rect().center());
  screen().advance(1000);
  QPointer<DetailViewController> detail = qobject_cast<DetailViewController*>(fans->navigationController()->topViewController());
  ASSERT_TRUE(detail) << "the row opens its detail";
  ASSERT_TRUE(settle(screen(), [detail] {
    return detail->preloadViewController()->type() == PreloadTypeEnumContent &&
           !detail->commentListViewModel()->requestCommentListCommand().executing().get();
  }));
  screen().advance(500);
  server().answerWithFault(QStringLiteral("tip"), SampleFault{SampleFaultKindLate, 1000});
  Button* reward = detail->commentBottomViewController()->rewardButton();
  screen().tap(reward, reward->rect().center());
  screen().advance(1000);
  auto* confirm = qobject_cast<RewardConfirmViewController*>(screen().window().topMostViewController());
  ASSERT_NE(confirm, nullptr) << "the confirmation is up";
  screen().tap(confirm->joinButton(), confirm->joinButton()->rect().center());
  screen().advance(qint64(PopupMotion::kLeaveDuration * 1000));  // the tip goes out once the confirmation has left
  ASSERT_TRUE(settle(screen(), [this] { return server().heldLateAnswers().size() == 1; }));
  screen().advance(500);

  EXPECT_TRUE(screen().pressEscape());
  screen().advance(1000);
  EXPECT_FALSE(detail) << "nothing holds the detail";
  server().releaseLateAnswers();
  server().clearOverrides();
  const QString icon = LoginManager::sharedInstance().latestLoginNetRespondBean()->userIcon();
  ASSERT_TRUE(settle(screen(), [&] { return posts->tipInfo() && posts->tipInfo()->latestTipPeople().contains(icon); }))
      << "the feed's post counts the tip";
  EXPECT_EQ(posts->tipInfo()->tipPeopleTotal(), tippersBefore + 1);
  EXPECT_TRUE(tippedOnServer().contains(posts->postsId()));
  EXPECT_EQ(coinsAgainstServer(), QString());
  EXPECT_EQ(server().requestsTo(QStringLiteral("tip")).size(), 1u);
}

}  // namespace
