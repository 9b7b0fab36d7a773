// Sending a post from the composer through the post submitter to the sample server, and when the
// post goes on to the Weibo mirror.
#include "ComposeSampleServerFixture.h"

#include "App/Media/TopicTitleEnum.h"
#include "CoreLib/DomainBeans/Welfare/SubmitPostsNetRequestBean.h"
#include "Platform/UI/ProgressHUD.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sends posts from a presented composer to the sample server and compares the toast, the requests
// the server recorded and what was passed to the mirror. The compose method replaces the success
// and mirror blocks with ones that count on the test object, then enters the text and pictures;
// tapSend starts the send and waitForToast marks its end, so results are read only after it. The
// counters live as long as the test, which is why a test that composes in a loop has to reset them
// itself.
class PublishPostsSampleServerTest : public ComposeSampleServerFixture {
 protected:
  // A composer on topic "2" with sync switched on, its mirror counted instead of sent.
  PublishPostsViewController* compose(const QString& topicId, const QString& text, int pictures) {
    PublishPostsViewController* composer = f->presentComposer(TopicTitleEnumFixed, topicId, QStringLiteral("星遥的声音"));
    composer->setPublishPostsSuccesActionBlock([this] { ++successBlockRuns; });
    composer->setWeiboMirrorBlock(
        [this](const std::shared_ptr<SubmitPostsNetRequestBean>& bean, const QString&, const QString& appKey) {
          mirrored.append(bean);
          mirrorKeys.append(appKey);
        });
    // Set on the view model directly, because tapping the sync button would open the sign-on page
    // first.
    composer->viewModel().setHasSyncWeibo(true);
    f->type(composer->inputTextView(), text);
    composer->pictures()->appendPhotos(f->pictures(pictures));
    return composer;
  }
  void tapSend(PublishPostsViewController* composer) { f->tapCentre(composer->rightBarButton()); }
  bool waitForToast() {
    return waitUntil([this] { return !f->toasts().isEmpty(); });
  }

  int successBlockRuns = 0;
  QList<std::shared_ptr<SubmitPostsNetRequestBean>> mirrored;
  QStringList mirrorKeys;
};

TEST_F(PublishPostsSampleServerTest, TwoPicturesAreUploadedThePostGoesOutAndOnToWeiboOnce) {
  PublishPostsViewController* composer = compose(QStringLiteral("2"), QStringLiteral("  rehearsal day  "), 2);
  ASSERT_TRUE(composer->rightBarButton()->isEnabled());
  tapSend(composer);
  // Read straight after the tap and before any waiting, while the send is still under way.
  EXPECT_TRUE(composer->hud()->isShowing()) << "from the begin block on";
  ASSERT_TRUE(waitForToast());
  EXPECT_EQ(f->toasts(), QStringList{"已发送成功"});
  EXPECT_EQ(successBlockRuns, 1);

  // One upload per picture. The post then names both in one field, separated by a comma.
  EXPECT_EQ(server().requestsTo("uploadimage").size(), 2u);
  const auto posted = server().lastRequestTo("submitactivity");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->fields.value("topicId"), "2");
  EXPECT_EQ(posted->fields.value("topicType"), "1");
  EXPECT_EQ(posted->fields.value("text"), "rehearsal day") << "trimmed";
  EXPECT_EQ(posted->fields.value("imageList").split(',').size(), 2);

  ASSERT_EQ(mirrored.size(), 1) << "a post the server took goes to Weibo";
  EXPECT_EQ(mirrored.first()->text(), "rehearsal day");
  EXPECT_EQ(mirrorKeys, QStringList{"2907461385"});
  f->settle();
  EXPECT_FALSE(f->isComposerPresented());
}

TEST_F(PublishPostsSampleServerTest, APostTurnedDownNeverReachesWeibo) {
  const struct Case {
    const char* name;
    const char* topicId;
    int status;  // -1: the submitter refuses before sending
    // The empty topic id still comes with a topic name, so the send button can be tapped and it is
    // the submitter that turns the post down. Status 0 stands for a failure here, not for success.
    const char* message;
    bool closes;
  } cases[] = {{"refused by the submitter", "", -1, "topicId 不能为空.", false},
               {"refused by the server", "2", 0, "服务器开小差了", false},
               {"topic closed", "2", 300009, "该话题已关闭发帖", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture gives each row a fresh composer, but the overrides belong to the server and
    // the counters to the test, so these are cleared separately.
    f.emplace();
    mirrored.clear();
    successBlockRuns = 0;
    server().clearOverrides();
    if (c.status >= 0) server().answerStatus("submitactivity", c.status, QString::fromUtf8(c.message));
    // The last row closes the composer, which may delete it. The QPointer would then turn null,
    // and the composer is read after the send only in rows that keep it open.
    QPointer<PublishPostsViewController> composer = compose(QString::fromUtf8(c.topicId), QStringLiteral("hello"), 1);
    tapSend(composer);
    if (c.status < 0) {
      EXPECT_FALSE(composer->hud()->isShowing()) << "a refusal shows no HUD";
    }
    ASSERT_TRUE(waitForToast());
    EXPECT_EQ(f->toasts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_TRUE(mirrored.isEmpty());
    EXPECT_EQ(successBlockRuns, 0);
    f->settle();
    EXPECT_EQ(f->isComposerPresented(), !c.closes);
    if (!c.closes) {
      EXPECT_EQ(composer->inputTextView()->text(), "hello") << "everything entered stays";
      EXPECT_EQ(composer->originalImages().size(), 1);
      EXPECT_FALSE(composer->hud()->isShowing());
    }
  }
}

TEST_F(PublishPostsSampleServerTest, ASecondTryAfterAFailureMirrorsOnce) {
  server().answerStatus("submitactivity", 0, QStringLiteral("服务器开小差了"));
  PublishPostsViewController* composer = compose(QStringLiteral("2"), QStringLiteral("again"), 1);
  tapSend(composer);
  ASSERT_TRUE(waitForToast());
  // The failure's toast has to go first; otherwise the next waitForToast would return at once with
  // the old one.
  f->advance(3500);
  ASSERT_TRUE(f->toasts().isEmpty());
  EXPECT_TRUE(mirrored.isEmpty());

  server().clearOverrides();
  tapSend(composer);
  ASSERT_TRUE(waitForToast());
  EXPECT_EQ(f->toasts(), QStringList{"已发送成功"});
  // The server's record survives clearOverrides, so both tries are counted, while the mirror got
  // only the second.
  EXPECT_EQ(server().requestsTo("submitactivity").size(), 2u);
  EXPECT_EQ(mirrored.size(), 1);
}

}  // namespace
