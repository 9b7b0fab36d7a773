// The client as it runs, offscreen against the sample server: a fan writes a post with two pictures
// from the photo library, picks its topic, switches Weibo sync on (signing on at the stand-in),
// sends it, meets the first-post popup, and the post is at the top of the server's posts and on
// the Weibo stand-in; then the fan sends a feedback with a picture. A fan's first post earns the
// popup's reward on the server once, and the client reads the user back at once to show it.
#include "support/FakeWebView/FakeWebView.h"
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/UserHoldings/UserHoldings.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Account/MineViewController.h"
#include "App/Account/UserBasicInfoTableViewCell.h"
#include "App/Community/FeedbackViewController.h"
#include "App/Community/PostSuccessViewController.h"
#include "App/Community/PublishPostsViewController.h"
#include "App/Community/TopicTitleListViewController.h"
#include "App/Media/NMPhotoViewController.h"
#include "App/Media/TopicTitleEnum.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Web/WebViewController.h"
#include "CoreLib/HttpEngine/HttpRequestBuilder.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Submission/SinaWeiboApiClient.h"
#include "CoreLib/Services/Submission/SubmitPostsManage.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "SampleServer/SampleMisbehaviour.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QTextEdit>

#include <optional>

namespace {

class ComposeClientFlow : public RunningClientFlow {
 protected:
  // The client starts in the test, once the photo library and the Weibo stand-in are in place.
  void SetUp() override {
    SampleServerFixture::SetUp();
    previousWeiboBaseUrl = SinaWeiboApiClient::apiBaseUrl();
    SinaWeiboApiClient::setApiBaseUrl(baseUrl() + "/");
    previousLibrary = qgetenv("STARFAN_PHOTO_LIBRARY");
    qputenv("STARFAN_PHOTO_LIBRARY", library.path().toLocal8Bit());
    for (int i = 0; i < 3; ++i) {
      QImage photo(800, 600, QImage::Format_RGB32);
      photo.fill(QColor::fromHsv(60 * i, 160, 220));
      photo.save(library.filePath(QStringLiteral("stage-%1.jpg").arg(i)));
    }
  }
  void TearDown() override {
    if (client) client->screen().window().setRootViewController(nullptr);
    SubmitPostsManage::sharedInstance().reset();
    stopClient();
    if (previousLibrary.isNull())
      qunsetenv("STARFAN_PHOTO_LIBRARY");
    else
      qputenv("STARFAN_PHOTO_LIBRARY", previousLibrary);
    SinaWeiboApiClient::setApiBaseUrl(previousWeiboBaseUrl);
    SampleServerFixture::TearDown();
  }

  QStringList toasts() {
    return shownToasts(&client->screen().window());
  }
  void type(TextView* input, const QString& text) {
    input->becomeFirstResponder();
    QInputMethodEvent committing;
    committing.setCommitString(text);
    QApplication::sendEvent(input->editor(), &committing);
  }
  ViewController* top() { return client->screen().window().topMostViewController(); }

  // Logs the sample fan in; their user id, or an empty text when the log-in failed.
  QString logInTheFan() {
    if (!logIn(QStringLiteral("13800000001"))) return {};
    return LoginManager::sharedInstance().latestLoginNetRespondBean()->userId();
  }
  // The post composer, as the storyboard makes it for any opener.
  static PublishPostsViewController* newComposer() {
    return qobject_cast<PublishPostsViewController*>(Storyboard::storyboardWithName(QStringLiteral("Main"))
                                                         .instantiateViewControllerWithIdentifier(QStringLiteral("PublishPostsActivity")));
  }

  // A composer for the topic 舞台瞬间, as a topic's feed opens it, presented and in place; nullptr
  // when the storyboard makes none.
  PublishPostsViewController* presentComposerForStageMoments() {
    PublishPostsViewController* composer = newComposer();
    if (!composer) return nullptr;
    composer->setTopicTitleEnum(TopicTitleEnumFixed);
    composer->setTopicTypeEnum(1);
    composer->setTopicId(QStringLiteral("3"));
    composer->setTopicName(QStringLiteral("舞台瞬间"));
    top()->presentViewController(composer, true);
    client->screen().advance(600);
    return composer;
  }

  // Picks the library's pictures at `indices` for the composer through its photo picker.
  void pickPictures(PublishPostsViewController* composer, const QList<int>& indices) {
    ScreenFixture* screen = &client->screen();
    PublishPicturesGridView* grid = composer->collectionView();
    screen->tap(grid, grid->frameForItemAtIndexPath({0, 0}).center().toPoint());
    screen->advance(600);
    auto* picker = qobject_cast<NMPhotoViewController*>(top());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->maxPhotos(), 9u);
    ASSERT_TRUE(waitUntil([&] { return picker->photos().size() == 3; }));
    screen->advance(100);
    for (int i : indices) {
      screen->tap(picker->collectionView(), picker->collectionView()->frameForItemAtIndexPath({0, i}).center().toPoint());
      screen->advance(400);
    }
    ASSERT_EQ(picker->selectedPhototsCount(), size_t(indices.size()));
    client->tapCentre(picker->sureButton());
    screen->advance(600);
    ASSERT_EQ(composer->originalImages().size(), indices.size());
  }

  // The posts of the server's data by that publisher with that text.
  int postsOnServer(const QString& publisherId, const QString& text) {
    int count = 0;
    for (const QJsonValue& post : server().dataValue(QStringLiteral("posts")).toArray())
      if (post.toObject().value("publisher").toString() == publisherId && post.toObject().value("content").toString() == text) ++count;
    return count;
  }

  // Sends a text post in a composer for the topic 舞台瞬间 and waits for its answer's toast.
  void post(const QString& text) {
    PublishPostsViewController* composer = presentComposerForStageMoments();
    ASSERT_NE(composer, nullptr);
    ASSERT_EQ(top(), composer);
    type(composer->inputTextView(), text);
    client->tapCentre(composer->rightBarButton());
    ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
    EXPECT_EQ(toasts(), QStringList{"已发送成功"});
    client->screen().advance(3500);  // the composer leaves and the toast goes
  }

  QTemporaryDir library;
  QByteArray previousLibrary;
  QString previousWeiboBaseUrl;
};

TEST_F(ComposeClientFlow, AFanPostsTwoPicturesWithWeiboSyncThenSendsAFeedback) {
  startClient();
  ScreenFixture* screen = &client->screen();
  const QString fanId = logInTheFan();
  ASSERT_FALSE(fanId.isEmpty());

  // As the fans' feed opens it: the user picks the topic.
  PublishPostsViewController* composer = newComposer();
  ASSERT_NE(composer, nullptr);
  composer->setTopicTitleEnum(TopicTitleEnumSelectable);
  composer->setTopicTypeEnum(1);
  composer->setShowSyncWeibo(true);
  int refreshes = 0;
  top()->presentViewController(composer, true);
  composer->setPublishPostsSuccesActionBlock([&refreshes] { ++refreshes; });
  screen->advance(600);
  ASSERT_EQ(top(), composer);

  client->tapCentre(composer->topicButton());
  screen->advance(600);
  auto* topics = qobject_cast<TopicTitleListViewController*>(top());
  ASSERT_NE(topics, nullptr);
  auto stage = std::make_shared<Topic>();
  stage->setTopicId(QStringLiteral("3"));
  stage->setName(QStringLiteral("舞台瞬间"));
  topics->selectTopic(stage);
  screen->advance(600);
  type(composer->inputTextView(), QStringLiteral("舞台上的星遥闪闪发光"));

  // Two pictures from the library through the picker.
  pickPictures(composer, {0, 1});
  PublishPicturesGridView* grid = composer->collectionView();
  EXPECT_EQ(grid->numberOfItemsInSection(0), 3);

  // Sync on: the sign-on at the Weibo stand-in.
  client->tapCentre(composer->syncWeiboButton());
  screen->advance(600);
  auto* signOn = qobject_cast<WebViewController*>(top());
  ASSERT_NE(signOn, nullptr);
  auto* browser = qobject_cast<FakeWebView*>(signOn->webView());
  ASSERT_TRUE(browser && !browser->loads.isEmpty());
  browser->navigate(redirectOf(browser->loads.last()), WebNavigationTypeRedirect);
  ASSERT_TRUE(waitUntil([&] { return composer->viewModel().hasSyncWeibo(); }));
  screen->advance(600);
  ASSERT_EQ(top(), composer);
  EXPECT_TRUE(composer->syncWeiboButton()->isSelected());

  ASSERT_TRUE(composer->rightBarButton()->isEnabled());
  client->tapCentre(composer->rightBarButton());
  ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
  EXPECT_EQ(toasts(), QStringList{"已发送成功"});
  EXPECT_EQ(refreshes, 1);

  // The first post: the shell shows the reward popup.
  ASSERT_TRUE(waitUntil([&] {
    screen->advance(100);
    return qobject_cast<PostSuccessViewController*>(top()) != nullptr;
  }));
  auto* reward = qobject_cast<PostSuccessViewController*>(top());
  EXPECT_TRUE(reward->disableDismissEvent());
  screen->advance(3500);  // the panel slides in and the toast goes

  // The post is the newest of the server's posts, with both pictures.
  const QJsonArray posts = server().dataValue(QStringLiteral("posts")).toArray();
  QJsonObject newest;
  for (const QJsonValue& post : posts)
    if (post.toObject().value("publisher").toString() == fanId &&
        post.toObject().value("createTime").toDouble() >= newest.value("createTime").toDouble())
      newest = post.toObject();
  EXPECT_EQ(newest.value("content").toString(), "舞台上的星遥闪闪发光");
  EXPECT_EQ(newest.value("topicId").toString(), "3");
  EXPECT_EQ(newest.value("imageAlbumList").toArray().size(), 2);

  // And on Weibo: two pictures, then the status.
  ASSERT_TRUE(waitUntil([&] { return !server().requestsTo("2/statuses/upload_url_text.json").empty(); }));
  EXPECT_EQ(server().requestsTo("2/statuses/upload_pic.json").size(), 2u);
  EXPECT_TRUE(server().lastRequestTo("2/statuses/upload_url_text.json")->fields.value("status").contains("舞台上的星遥闪闪发光"));

  client->tapCentre(reward->confirmButton());
  screen->advance(1500);
  EXPECT_NE(qobject_cast<WebViewController*>(top()), nullptr) << "the star guide page, not " << top()->metaObject()->className();
  top()->dismissViewControllerAnimated(false);
  screen->advance(3500);

  // A feedback with a picture, from the app's navigation.
  auto* form = qobject_cast<FeedbackViewController*>(Storyboard::storyboardWithName(QStringLiteral("Main"))
                                                         .instantiateViewControllerWithIdentifier(
                                                             QStringLiteral("FeedbackActivity")));
  ASSERT_NE(form, nullptr);
  client->navigation()->pushViewController(form, true);
  screen->advance(800);
  screen->tap(form->collectionView(), form->collectionView()->frameForItemAtIndexPath({0, 0}).center().toPoint());
  screen->advance(600);
  auto* formPicker = qobject_cast<NMPhotoViewController*>(top());
  ASSERT_NE(formPicker, nullptr);
  ASSERT_TRUE(waitUntil([&] { return formPicker->photos().size() == 3; }));
  screen->advance(100);
  screen->tap(formPicker->collectionView(), formPicker->collectionView()->frameForItemAtIndexPath({0, 2}).center().toPoint());
  screen->advance(400);
  client->tapCentre(formPicker->sureButton());
  screen->advance(600);
  ASSERT_EQ(form->originalImages().size(), 1);
  ASSERT_TRUE(form->commitButton()->isEnabled()) << "a picture alone is enough";
  client->tapCentre(form->commitButton());
  ASSERT_TRUE(waitUntil([&] { return !toasts().isEmpty(); }));
  EXPECT_EQ(toasts(), QStringList{FeedbackViewController::kSentText});
  const auto sent = server().lastRequestTo("feedback");
  ASSERT_TRUE(sent);
  EXPECT_FALSE(sent->fields.contains("text")) << "an empty text is left out";
  EXPECT_EQ(sent->fields.value("imageList").split(',').size(), 1);
}

// The first post's popup names a reward, and the server credits it: the fan's record there grows by
// it on the first post, and by nothing on the second. The post's answer carries no record, so the
// client reads the user once it hears of the first post: 我 shows the reward within seconds, with no
// heartbeat to read the user meanwhile.
TEST_F(ComposeClientFlow, AFansFirstPostEarnsTheRewardItsPopupNamesOnceAndMeShowsItAtOnce) {
  startClient();
  ScreenFixture* screen = &client->screen();
  const QString fanId = logInTheFan();
  ASSERT_FALSE(fanId.isEmpty());
  const UserHoldings before = UserHoldings::onServer(server(), fanId);
  ASSERT_EQ(UserHoldings::inClient(), before);
  HeartbeatManage::sharedInstance().stop();

  post(QStringLiteral("第一次发帖，星遥加油"));
  ASSERT_TRUE(waitUntil([&] {
    screen->advance(100);
    return qobject_cast<PostSuccessViewController*>(top()) != nullptr;
  }));
  const qint64 popupAtMs = screen->clock().nowMs();
  auto* popup = qobject_cast<PostSuccessViewController*>(top());
  screen->advance(1000);  // the panel slides in
  std::optional<UserHoldings> reward;
  for (const QString& text : visibleTexts(popup->view()))
    if (const UserHoldings named = UserHoldings::namedIn(text); named != UserHoldings{}) reward = named;
  ASSERT_TRUE(reward) << "the popup names no reward";
  ASSERT_NE(*reward, (UserHoldings{0, 0}));
  EXPECT_EQ(UserHoldings::onServer(server(), fanId), before + *reward);
  EXPECT_TRUE(settle([&] { return UserHoldings::inClient() == before + *reward; }))
      << "the client holds " << testing::PrintToString(UserHoldings::inClient());
  EXPECT_LT(screen->clock().nowMs() - popupAtMs, 5000) << "the reward came with the popup, not a minute later";

  client->tapCentre(popup->confirmButton());
  screen->advance(1500);
  top()->dismissViewControllerAnimated(false);  // the star guide page the popup leads to
  screen->advance(1000);

  post(QStringLiteral("第二次发帖，没有奖励"));
  screen->advance(1000);
  EXPECT_EQ(qobject_cast<PostSuccessViewController*>(top()), nullptr) << "the second post has no popup";
  EXPECT_EQ(UserHoldings::onServer(server(), fanId), before + *reward) << "the second post earns nothing";

  client->tapTab(3);
  MineViewController* mine = client->root()->mineViewController();
  ASSERT_NE(mine, nullptr);
  ASSERT_NE(mine->userBasicInfoCell(), nullptr);
  EXPECT_EQ(mine->userBasicInfoCell()->integralLable()->text(), QString::number(before.coins + reward->coins));
  EXPECT_EQ(UserHoldings::inClient(), before + *reward);
}

// A post sent to a server that takes the pictures and says nothing, as a stopped server does: a minute
// without traffic ends it with the time-out's own words, and the text and pictures stay for another
// try; a server that answers within the minute publishes it once.
TEST_F(ComposeClientFlow, APostToASilentServerTimesOutKeepingItsWorkAndOneAnsweredInTimeIsPublishedOnce) {
  startClient();
  ScreenFixture* screen = &client->screen();
  const QString fanId = logInTheFan();
  ASSERT_FALSE(fanId.isEmpty());
  PublishPostsViewController* composer = presentComposerForStageMoments();
  ASSERT_NE(composer, nullptr);
  const QString text = QStringLiteral("后台的星遥在候场");
  type(composer->inputTextView(), text);
  pickPictures(composer, {0, 2});

  // The server reads each picture whole and holds its answer until the test lets it go.
  server().answerWithFault(QStringLiteral("uploadimage"), SampleFault{SampleFaultKindLate, 90000});
  client->tapCentre(composer->rightBarButton());
  ASSERT_TRUE(settle([&] { return server().heldLateAnswers().size() == 1; }));
  // A minute without a byte either way: the upload gives up.
  screen->advance(HttpRequestBuilder::kRequestTimeoutMs);
  ASSERT_TRUE(settle([&] { return !toasts().isEmpty(); }));
  EXPECT_EQ(toasts(), QStringList{"网络请求超时, 请稍后再试"});
  EXPECT_EQ(top(), composer);
  EXPECT_EQ(composer->inputTextView()->text(), text);
  EXPECT_EQ(composer->originalImages().size(), 2);
  EXPECT_TRUE(composer->rightBarButton()->isEnabled());
  EXPECT_EQ(postsOnServer(fanId, text), 0);
  server().releaseLateAnswers();
  screen->advance(3500);  // the toast goes

  // Sent again; the server answers half a minute in.
  ASSERT_TRUE(settle([&] { return toasts().isEmpty(); }));
  client->tapCentre(composer->rightBarButton());
  ASSERT_TRUE(settle([&] { return server().heldLateAnswers().size() == 1; }));
  screen->advance(HttpRequestBuilder::kRequestTimeoutMs / 2);
  server().clearOverrides();
  server().releaseLateAnswers();
  ASSERT_TRUE(settle([&] { return !toasts().isEmpty(); }));
  EXPECT_EQ(toasts(), QStringList{"已发送成功"});
  EXPECT_EQ(postsOnServer(fanId, text), 1);
}

}  // namespace
