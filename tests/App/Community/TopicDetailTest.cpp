// The topic detail over a scripted transport: the follow button's looks, the apply row's line, the
// table's room under it by topic type, following at once and unfollowing after the question, a
// failed follow, the overlay, and the share and follow buttons waiting for the topic.

#include "CommunityAnswers.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/FakeWebView/FakeWebView.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Community/ApplyTopicMasterTableViewCell.h"
#include "App/Community/TopicDetailTableViewCell.h"
#include "App/Community/TopicDetailViewController.h"
#include "App/Share/ShareViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Web/WebViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/TopicDetailViewModel.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

namespace {

// Checks the topic detail screen at two levels: its static look helpers are called directly, with
// no window, while the fixture tests push a real controller and work its buttons. Answers are JSON
// bodies built here from a topic type, a follow state and a creation time in milliseconds. A
// fixture test runs in a fixed order: open() leaves the detail request pending, answer() gives it
// a body, and only then do the follow and share buttons react. Time moves only through the
// screen's advance calls, so the state between a request and its answer can be checked.
QByteArray topicDetailAnswer(int topicType, bool followed, qint64 creationMs = 0) {
  const QJsonObject user{{"id", "u1"}, {"nickname", "星星"}, {"userIcon", "http://127.0.0.1:9/u1.png"}};
  // One user is both publisher and creator, so the author label of the first row and the creation
  // line of the second must show the same nickname.
  const QJsonObject topic{{"id", "t7"},           {"name", "舞台瞬间"},  {"intro", "记录每一场演出的精彩瞬间"},
                          {"iconUrl", "http://127.0.0.1:9/t7.png"}, {"topicType", topicType},
                          {"isFollowed", followed}, {"publisher", user}, {"creator", user},
                          {"creationDate", creationMs}, {"shareUrl", "http://127.0.0.1:9/topic?id=t7"}};
  // The topic sits two levels down, under data and then topic, beside the status and msg fields.
  return QJsonDocument(QJsonObject{{"status", 1}, {"msg", ""}, {"data", QJsonObject{{"topic", topic}}}})
      .toJson(QJsonDocument::Compact);
}

TEST(TopicDetailLooks, FollowButtonStyleFollowsTheFollowState) {
  const TopicDetailViewController::FollowButtonStyle followed = TopicDetailViewController::followButtonStyle(true);
  EXPECT_EQ(followed.background, QColor(0xE5, 0xE5, 0xE5));
  EXPECT_EQ(followed.title, "已关注");
  EXPECT_TRUE(followed.image.isEmpty());
  EXPECT_EQ(followed.titleColor, QColor(0x8D, 0x8D, 0x8D));
  const TopicDetailViewController::FollowButtonStyle notFollowed = TopicDetailViewController::followButtonStyle(false);
  EXPECT_EQ(notFollowed.background, QColor(0x42, 0xB8, 0xFF));
  EXPECT_EQ(notFollowed.title, "关注");
  EXPECT_EQ(notFollowed.image, "follow_topic_n.png");
  EXPECT_EQ(notFollowed.titleColor, QColor(Qt::white));
}

TEST(TopicDetailLooks, TableRoomUnderItByTopicType) {
  const struct {
    int topicType;
    // An empty optional means the type sets no room of its own, which differs from 0, where the
    // table reaches the bottom of the view. The screen then keeps whatever room it had.
    std::optional<int> bottom;
  } cases[] = {{1, 61}, {3, 61}, {2, 0}, {0, std::nullopt}, {4, std::nullopt}, {-1, std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(TopicDetailViewController::tableViewToBottomForTopicType(c.topicType), c.bottom) << c.topicType;
}

TEST(TopicDetailLooks, ApplyRowNamesTheCreatorAndTheLocalDay) {
  // The test main pins the time zone to Asia/Shanghai (UTC+8).
  const QTimeZone shanghai("Asia/Shanghai");
  // The first case is 00:30 in Shanghai, which is 16:30 UTC on the day before, so formatting in
  // UTC would give 2016.02.29. The second is 23:30 UTC, which is 07:30 on 1 March in Shanghai. The
  // third is the last second of a year and must not round up; its nickname also shows that an
  // inner space is kept.
  const struct {
    QDateTime created;
    const char* nickname;
    const char* text;
  } cases[] = {
      {QDateTime(QDate(2016, 3, 1), QTime(0, 30), shanghai), "星星", "由星星在2016.03.01创建"},
      // Still 29 February in UTC: the device's day counts.
      {QDateTime(QDate(2016, 2, 29), QTime(23, 30), QTimeZone::utc()), "星星", "由星星在2016.03.01创建"},
      {QDateTime(QDate(2015, 12, 31), QTime(23, 59, 59), shanghai), "a b", "由a b在2015.12.31创建"},
  };
  for (const auto& c : cases) {
    Topic topic;
    auto creator = std::make_shared<LoginNetRespondBean>();
    creator->setNickname(QString::fromUtf8(c.nickname));
    topic.setCreator(creator);
    // Only the instant in milliseconds goes into the topic; the zone the case was written in is
    // lost here, so creationText has to choose the zone itself.
    topic.setCreationDate(c.created.toMSecsSinceEpoch());
    EXPECT_EQ(ApplyTopicMasterTableViewCell::creationText(&topic), QString::fromUtf8(c.text));
  }
  // Without a topic the text is empty. QString treats null and empty as equal, so either passes.
  EXPECT_EQ(ApplyTopicMasterTableViewCell::creationText(nullptr), QString());
}

class TopicDetail : public ::testing::Test {
 protected:
  // The transport and the list cache are put in place before a detail controller exists, so its
  // first request already meets the scripted answers. A plain controller lies at the bottom of the
  // stack, which lets open() push the detail as the app would.
  void SetUp() override {
    MainStoryboard::registerScreens();
    seams.useTransport(netLayer).useListCache();
    auto user = std::make_shared<LoginNetRespondBean>();
    user->setUserId(QStringLiteral("me"));
    user->setUserType(UserTypeEnum(2));
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(user);
    root = new ViewController;
    navigation = new NavigationController(root);
    screen.window().setRootViewController(navigation);
    screen.advance(100);
  }
  // The login manager is a shared instance that outlives the test, so its user is cleared for the
  // next one. The controllers leave the window before the pending work runs, and that work runs
  // here because the transport and the seams are members, destroyed only after TearDown.
  void TearDown() override {
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  // The id is set before the push, so the screen comes up knowing its topic. On return the detail
  // request is still unanswered.
  void open(const QString& topicId = QStringLiteral("t7")) {
    detail = new TopicDetailViewController;
    detail->setTopicID(topicId);
    navigation->pushViewController(detail, true);
    screen.advance(1000);
  }
  void answer(const QByteArray& body) {
    netLayer->answerPending(ScriptedNetLayer::body(body));
    screen.advance(500);
  }
  // Returns the topic ids of the requests for one operation, in sending order, so a repeated
  // request shows as a repeated id. The slash is part of the match: without it, "followtopic"
  // would also count the requests that end in "unfollowtopic".
  QStringList sent(const QString& operation) const {
    QStringList ids;
    for (const auto& request : netLayer->sentRequests())
      if (request.urlString.endsWith(QLatin1Char('/') + operation))
        ids << request.httpParams.value(QStringLiteral("topicId")).toString();
    return ids;
  }
  void tapFollow() {
    screen.tap(detail->followButton(), detail->followButton()->rect().center());
    screen.advance(100);
  }
  // Looks for a sheet that is visible, not just present among the window's children, so a
  // dismissed one that still exists is not taken for an open question. The const_cast is there
  // because this const helper needs the fixture's window.
  ActionSheet* sheet() const {
    for (ActionSheet* s : const_cast<ScreenFixture&>(screen).window().findChildren<ActionSheet*>())
      if (s->isVisibleSheet()) return s;
    return nullptr;
  }
  // Finds the button by title, so the tests don't depend on the order of the buttons. The
  // assertion here ends only this helper: when no sheet is up, the failure is recorded and the
  // calling test goes on.
  void tapSheetButton(const QString& title) {
    ActionSheet* shown = sheet();
    ASSERT_NE(shown, nullptr);
    for (int i = 0; i < shown->numberOfButtons(); ++i) {
      if (shown->buttonTitleAtIndex(i) == title) {
        shown->dismissWithClickedButtonIndex(i, true);
        screen.advance(1000);
        return;
      }
    }
    FAIL() << "no button " << title.toStdString();
  }

  ScreenFixture screen;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  // Declared after the transport and therefore destroyed before it.
  ScopedEngineSeams seams;
  // The application page opens without a browser.
  WebView::ScopedFactory noBrowser{[](QWidget* parent) -> WebView* { return new FakeWebView(parent); }};
  ViewController* root = nullptr;
  NavigationController* navigation = nullptr;
  TopicDetailViewController* detail = nullptr;
};

TEST_F(TopicDetail, OpeningAsksForTheTopicAndShowsItWhenItAnswers) {
  open();
  EXPECT_EQ(detail->navigationItem()->title(), "话题详情");
  EXPECT_EQ(sent("topicdetail"), QStringList{"t7"});
  EXPECT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumLoading);
  EXPECT_FALSE(View::isUserInteractionEnabled(detail->tableView()));
  // 09:00 in Shanghai is 01:00 UTC on the same day, so the row reads 2016.03.01 in either zone;
  // the cases near midnight are covered by the creationText test.
  answer(topicDetailAnswer(1, false, QDateTime(QDate(2016, 3, 1), QTime(9, 0), QTimeZone("Asia/Shanghai")).toMSecsSinceEpoch()));
  EXPECT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumContent);
  EXPECT_TRUE(View::isUserInteractionEnabled(detail->tableView()));
  auto* top = qobject_cast<TopicDetailTableViewCell*>(detail->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0)));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->topicNameLable()->text(), "舞台瞬间");
  EXPECT_EQ(top->topicAuthorLable()->text(), "星星");
  EXPECT_EQ(top->briefLable()->text(), "记录每一场演出的精彩瞬间");
  auto* apply = qobject_cast<ApplyTopicMasterTableViewCell*>(
      detail->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(apply, nullptr);
  EXPECT_EQ(apply->contentLable()->text(), "由星星在2016.03.01创建");
  EXPECT_EQ(detail->tableView()->rectForRowAtIndexPath(IndexPath::indexPathForRow(1, 0)).height(), 346);
  EXPECT_EQ(detail->m_tableViewToBottomConstraintLayout(), 61);
  // The constraint value alone would not prove the layout, so the table's real height is compared
  // too: the view's height less the 61 points.
  EXPECT_EQ(detail->tableView()->height(), detail->view()->height() - 61);
  EXPECT_EQ(detail->followButton()->currentTitle(), "关注");
  screen.saveScreenshot(QStringLiteral("topic-detail"));
}

TEST_F(TopicDetail, TypeTwoTakesTheWholeHeightAndAnUnknownTypeKeepsIt) {
  open();
  answer(topicDetailAnswer(2, false));
  EXPECT_EQ(detail->m_tableViewToBottomConstraintLayout(), 0);
  EXPECT_EQ(detail->tableView()->height(), detail->view()->height());
  // A new id on a screen that is already open sends a second detail request at once, without
  // another push.
  detail->setTopicID(QStringLiteral("t8"));
  EXPECT_EQ(sent("topicdetail"), (QStringList{"t7", "t8"}));
  answer(topicDetailAnswer(0, false));
  // Type 0 has no room of its own, so the 0 set by type 2 stays; a fallback to 61 would fail here.
  EXPECT_EQ(detail->m_tableViewToBottomConstraintLayout(), 0);
}

TEST_F(TopicDetail, FollowingIsAtOnceAndUnfollowingAsksFirst) {
  open();
  answer(topicDetailAnswer(1, false));
  tapFollow();
  EXPECT_EQ(sent("followtopic"), QStringList{"t7"});
  // No question comes before a follow: the request is already out and the progress display stays
  // up until the answer.
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_TRUE(detail->hud()->isShowing());
  answer(CommunityAnswers::ok());
  EXPECT_FALSE(detail->hud()->isShowing());
  EXPECT_TRUE(detail->viewModel()->isFollowed());
  EXPECT_EQ(detail->followButton()->currentTitle(), "已关注");
  EXPECT_EQ(View::backgroundColor(detail->followButton()), QColor(0xE5, 0xE5, 0xE5));

  // The same button now takes the other path, because the view model says the topic is followed.
  tapFollow();
  ASSERT_NE(sheet(), nullptr);
  EXPECT_EQ(sheet()->title(), "是否要取消关注当前话题?");
  tapSheetButton(QStringLiteral("取消"));
  // Cancelling must leave no trace: no request is sent and the follow state stays.
  EXPECT_TRUE(sent("unfollowtopic").isEmpty());
  EXPECT_TRUE(detail->viewModel()->isFollowed());

  tapFollow();
  tapSheetButton(QStringLiteral("确定"));
  EXPECT_EQ(sent("unfollowtopic"), QStringList{"t7"});
  answer(CommunityAnswers::ok());
  EXPECT_FALSE(detail->viewModel()->isFollowed());
  EXPECT_EQ(detail->followButton()->currentTitle(), "关注");
}

TEST_F(TopicDetail, AFailedFollowKeepsTheButtonSaysWhyAndMayBeTriedAgain) {
  open();
  answer(topicDetailAnswer(3, false));
  tapFollow();
  answer(CommunityAnswers::failed());
  EXPECT_FALSE(detail->hud()->isShowing());
  EXPECT_FALSE(detail->viewModel()->isFollowed());
  EXPECT_EQ(detail->followButton()->currentTitle(), "关注");
  EXPECT_EQ(shownToasts(&screen.window()), QStringList{"服务器开小差了"});
  screen.advance(3000);  // the toast goes
  tapFollow();
  // The second entry shows that a failure doesn't leave the follow action blocked.
  EXPECT_EQ(sent("followtopic"), (QStringList{"t7", "t7"}));
}

TEST_F(TopicDetail, AFailedUnfollowKeepsTheTopicFollowedAndSaysWhy) {
  open();
  answer(topicDetailAnswer(3, true));
  tapFollow();
  tapSheetButton(QStringLiteral("确定"));
  // The body breaks off inside a string, so it can't be parsed as JSON. The toast is then the one
  // about bad data, not the one a refused request gives.
  answer(QByteArrayLiteral(R"({"status":1,"data":{"na)"));
  EXPECT_FALSE(detail->hud()->isShowing());
  EXPECT_TRUE(detail->viewModel()->isFollowed());
  EXPECT_EQ(shownToasts(&screen.window()), QStringList{"服务器数据异常, 请稍后再试"});
}

TEST_F(TopicDetail, AFollowedTopicShowsFollowedFromItsAnswer) {
  open();
  // Before the answer the button already wears the not-followed look, so the change below can come
  // only from the topic's isFollowed value.
  EXPECT_EQ(detail->followButton()->currentTitle(), "关注");
  answer(topicDetailAnswer(1, true));
  EXPECT_EQ(detail->followButton()->currentTitle(), "已关注");
}

TEST_F(TopicDetail, ShareAndFollowWaitForTheTopic) {
  open();
  EXPECT_FALSE(detail->shareButton()->isEnabled());
  EXPECT_FALSE(detail->followButton()->isEnabled());
  // The actions are fired on the buttons themselves, with no tap on the screen. Even so, no panel
  // may open and no follow request may go out while the topic is absent.
  detail->shareButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  detail->followButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  screen.advance(500);
  EXPECT_EQ(detail->presentedViewController(), nullptr);
  EXPECT_TRUE(sent("followtopic").isEmpty());
  // A failed detail keeps them waiting too.
  answer(CommunityAnswers::failed());
  EXPECT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumReload);
  EXPECT_FALSE(detail->shareButton()->isEnabled());
  // The retry asks again; its answer brings the topic and the buttons.
  screen.tap(detail->preloadViewController()->reloadButton(), detail->preloadViewController()->reloadButton()->rect().center());
  screen.advance(100);
  EXPECT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumLoading);
  EXPECT_EQ(sent("topicdetail"), (QStringList{"t7", "t7"}));
  answer(topicDetailAnswer(1, false));
  ASSERT_TRUE(detail->shareButton()->isEnabled());
  screen.tap(detail->shareButton(), detail->shareButton()->rect().center());
  screen.advance(1000);
  auto* panel = qobject_cast<ShareViewController*>(detail->presentedViewController());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->shareSceneEnum(), ShareSceneEnumTopic);
  // The panel's model is a variant; get_if gives null when it holds something other than a topic,
  // which the assertion catches before the pointer is used.
  const auto* shared = std::get_if<std::shared_ptr<Topic>>(&panel->domainModel());
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ((*shared)->topicId(), "t7");
}

TEST_F(TopicDetail, TheApplyRowOpensTheApplicationPage) {
  open();
  answer(topicDetailAnswer(1, false));
  // The first row is selected beforehand to show that it opens nothing, so the page found later
  // must come from the second row. Both selections call the delegate method directly.
  detail->tableViewDidSelectRowAtIndexPath(detail->tableView(), IndexPath::indexPathForRow(0, 0));
  screen.advance(1000);
  EXPECT_EQ(detail->presentedViewController(), nullptr);
  detail->tableViewDidSelectRowAtIndexPath(detail->tableView(), IndexPath::indexPathForRow(1, 0));
  screen.advance(1000);
  auto* web = qobject_cast<WebViewController*>(detail->presentedViewController());
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->webURL(), AppLayerConstant::ApplyTopicManagerURL());
}

}  // namespace
