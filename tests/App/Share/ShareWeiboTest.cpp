/*
 * Runs Weibo sign-on, sign-out and sharing against a local sample server, from the app's share
 * calls down to the requests the server recorded. Signing on presents a page whose fake web view
 * notes the address to load; the test gets the redirect for that address and plays it back, and
 * the app then exchanges the code for a token over the network. Animations and toasts follow the
 * screen's clock, moved with advance(), while network answers are awaited with waitUntil().
 * ShareWeibo, the API base address and the channel registration are shared by the whole process,
 * so the tests reset or restore what they change.
 */
#include "support/FakeWebView/FakeWebView.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ShareWeiboTestAccess/ShareWeiboTestAccess.h"

#include "App/Share/InvitationShareModel.h"
#include "App/Share/ShareManage.h"
#include "App/Share/ShareModel.h"
#include "App/Share/ShareWeibo.h"
#include "App/Share/SinaWeiboShareChannel.h"
#include "App/Share/SocialServiceKeys.h"
#include "App/Share/UMShareSDK.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Web/WebViewController.h"
#include "CoreLib/Services/Submission/SinaWeiboApiClient.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/ViewController.h"
#include "SampleServer/SampleOperationRegistry.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QUrlQuery>

#include <memory>
#include <optional>

namespace {

// Sign-on and sharing against the sample server standing in for Weibo: the authorise page is
// asked for its redirect like a browser would be, and the fake web view plays that redirect back.
class ShareWeiboTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    // The base fixture comes first, because baseUrl() below needs its server.
    SampleServerFixture::SetUp();
    // The address is static state; the old value is kept so that TearDown can put it back for
    // other tests.
    previousApiBaseUrl_ = SinaWeiboApiClient::apiBaseUrl();
    SinaWeiboApiClient::setApiBaseUrl(baseUrl() + "/");
    MainStoryboard::registerScreens();
    root_ = new ViewController;
    screen_.window().setRootViewController(root_);
    listenToSignOn();
  }
  // The test's own blocks, which a share to Weibo replaces with its own while it signs on.
  void listenToSignOn() {
    // Stores the address of the object handed over, so a test can check that it is the shared
    // instance.
    weibo.setSsoSuccessBlock([this](ShareWeibo& signedOn) { succeeded_.push_back(&signedOn); });
    weibo.setSsoFailedBlock([this](const ErrorBean& error) {
      failures_.push_back(error);
      // Taken inside the block, since only this moment can prove that the toast was up before the
      // block ran.
      toastsWhenFailed_ = toastTexts();
    });
  }
  void TearDown() override {
    // The shared instance outlives the fixture and both blocks capture this; left in place, they
    // would call into a destroyed object.
    weibo.setSsoSuccessBlock({});
    weibo.setSsoFailedBlock({});
    screen_.window().setRootViewController(nullptr);
    screen_.clock().runPending();
    SinaWeiboApiClient::setApiBaseUrl(previousApiBaseUrl_);
    SampleServerFixture::TearDown();
  }

  // Starts sign-on from the root and answers the page it shows, once presented.
  WebViewController* startSignOn() {
    // Returns null when nothing was presented or the presented controller is no web page. The
    // transition time is in seconds: 0.25 would give 251 ms, just past the end of the animation.
    weibo.ssoWeiboWithViewController(root_);
    screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
    return qobject_cast<WebViewController*>(root_->presentedViewController());
  }
  // The cast holds because fakeBrowser_ makes web views created during the test FakeWebView
  // objects.
  static FakeWebView* fake(WebViewController* page) { return qobject_cast<FakeWebView*>(page->webView()); }


  // A whole successful sign-on; false when it did not end in the success block.
  bool signOn() {
    // succeeded_ must be empty on entry, or an earlier success would satisfy the wait. Tests that
    // sign on repeatedly clear it before each call.
    WebViewController* page = startSignOn();
    if (!page || fake(page)->loads.isEmpty()) return false;
    fake(page)->navigate(redirectOf(fake(page)->loads.last()), WebNavigationTypeRedirect);
    return waitUntil([&] { return !succeeded_.empty(); });
  }

  QStringList toastTexts() {
    QStringList texts;
    for (ProgressHUD* hud : screen_.window().findChildren<ProgressHUD*>()) {
      // A hidden HUD can still be a child of the window, so only visible ones count as toasts.
      if (hud->isVisible()) texts << hud->detailsLabelText();
    }
    return texts;
  }

  ShareWeibo& weibo = ShareWeibo::sharedInstance();
  ScreenFixture screen_;
  WebView::ScopedFactory fakeBrowser_{[](QWidget* parent) -> WebView* { return new FakeWebView(parent); }};
  ViewController* root_ = nullptr;
  std::vector<ShareWeibo*> succeeded_;
  std::vector<ErrorBean> failures_;
  QStringList toastsWhenFailed_;
  QString previousApiBaseUrl_;
};

TEST_F(ShareWeiboTest, SignOnInOurPageStoresTheIssuedCredentialsRunsTheSuccessBlockAndLogsNoToken) {
  // Capturing starts before the sign-on, so lines logged while the token is issued are searched as
  // well.
  LogCapture log;
  // The page is destroyed in the course of the sign-on, so it is held through a QPointer.
  QPointer<WebViewController> page = startSignOn();
  ASSERT_TRUE(page);
  ASSERT_EQ(fake(page)->loads.size(), 1);
  const QUrl authorise = fake(page)->loads.first();
  // The address and the query are compared apart, which keeps the check independent of the order
  // of the parameters.
  EXPECT_EQ(authorise.adjusted(QUrl::RemoveQuery).toString(), baseUrl() + "/oauth2/authorize");
  EXPECT_EQ(QUrlQuery(authorise).queryItemValue("client_id"), SocialServiceKeys::kSinaAppKey);

  // The page may move about Weibo's own pages; only our callback is kept from loading.
  EXPECT_TRUE(fake(page)->navigate(baseUrl() + "/oauth2/authorize?step=2", WebNavigationTypeFormSubmitted));
  const QString callback = redirectOf(authorise);
  ASSERT_TRUE(callback.startsWith(SocialServiceKeys::kSinaRedirectUrl + "?code=")) << callback.toStdString();
  EXPECT_FALSE(fake(page)->navigate(callback, WebNavigationTypeRedirect));
  ASSERT_TRUE(waitUntil([&] { return !succeeded_.empty(); }));

  ASSERT_EQ(succeeded_, std::vector<ShareWeibo*>{&weibo});
  // The server keeps issued tokens keyed by the access token. Finding an entry proves that the
  // stored token was really issued, and the entry supplies the values expected for the other two.
  const QJsonObject issued = server().dataValue("weiboTokens").toObject().value(weibo.accessToken()).toObject();
  ASSERT_FALSE(issued.isEmpty()) << weibo.accessToken().toStdString();
  EXPECT_EQ(weibo.usid(), issued.value("uid").toString());
  // The access secret holds the refresh token of the server's answer.
  EXPECT_EQ(weibo.accessSecret(), issued.value("refresh_token").toString());
  EXPECT_FALSE(weibo.accessSecret().isEmpty());
  EXPECT_TRUE(failures_.empty());
  EXPECT_TRUE(toastTexts().isEmpty());

  // The page leaves, animated.
  screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
  EXPECT_EQ(root_->presentedViewController(), nullptr);
  // Searched only after the page has left, so its closing is covered too.
  for (const QString& line : log.lines) {
    EXPECT_FALSE(line.contains(weibo.accessToken())) << line.toStdString();
    EXPECT_FALSE(line.contains(weibo.accessSecret())) << line.toStdString();
  }
}

TEST_F(ShareWeiboTest, ARefusedAuthorisationShowsTheFailureToastRunsTheFailedBlockAndKeepsTheLastValues) {
  struct Refusal {
    const char* name;
    bool userDeclines;
    QString replacedCode;  // non-empty: the callback carries this code instead of the issued one
    qint64 errorCode;
    QString toast;
  };
  const std::vector<Refusal> cases = {
      {"the user declines", true, {}, 21330, "新浪微博授权失败 ErrorCode:21330 ErrorMessage:user denied your request."},
      {"a code Weibo never issued", false, "c0ffee", 21325,
       "新浪微博授权失败 ErrorCode:21325 ErrorMessage:invalid authorization code:c0ffee"},
  };
  // A successful sign-on first, so there are stored values that a failed one could wrongly
  // overwrite.
  ASSERT_TRUE(signOn());
  const QString usid = weibo.usid(), token = weibo.accessToken(), secret = weibo.accessSecret();
  for (const Refusal& row : cases) {
    SCOPED_TRACE(row.name);
    succeeded_.clear();
    failures_.clear();
    toastsWhenFailed_.clear();
    // Set for each row, so the second row also switches the first row's refusal off again.
    server().updateData([&](SampleData& data) { data.setValue("weiboAuthorize", QJsonObject{{"refuse", row.userDeclines}}); });

    QPointer<WebViewController> page = startSignOn();
    ASSERT_TRUE(page);
    QUrl callback(redirectOf(fake(page)->loads.last()));
    // Replaces the whole query and keeps the rest of the callback: the page accepts it as usual,
    // and the server then turns down "c0ffee" when it is offered for a token.
    if (!row.replacedCode.isEmpty()) callback.setQuery(QUrlQuery{{"code", row.replacedCode}});
    EXPECT_FALSE(fake(page)->navigate(callback.toString(QUrl::FullyEncoded), WebNavigationTypeRedirect));
    ASSERT_TRUE(waitUntil([&] { return !failures_.empty(); }));

    ASSERT_EQ(failures_.size(), 1u);
    EXPECT_EQ(failures_.front().errorCode(), row.errorCode);
    EXPECT_EQ(toastsWhenFailed_, QStringList{row.toast});  // shown before the block ran
    EXPECT_TRUE(succeeded_.empty());
    EXPECT_EQ(weibo.usid(), usid);
    EXPECT_EQ(weibo.accessToken(), token);
    EXPECT_EQ(weibo.accessSecret(), secret);
    // Checks both sides of the toast's end: still shown 100 ms before it, gone 900 ms after it.
    screen_.advance(qint64(ShareWeibo::kFailureToastSeconds * 1000) - 100);
    EXPECT_EQ(toastTexts(), QStringList{row.toast});
    screen_.advance(1000);
    EXPECT_TRUE(toastTexts().isEmpty());
    EXPECT_EQ(root_->presentedViewController(), nullptr);
  }
}

TEST_F(ShareWeiboTest, ClosingThePageEndsTheSignOnAsACancelledFailure) {
  QPointer<WebViewController> page = startSignOn();
  ASSERT_TRUE(page);
  screen_.tap(page->closeButton(), page->closeButton()->rect().center());
  screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
  // The closed page is freed with the pending work, not at the end of its animation.
  screen_.clock().runPending();
  ASSERT_TRUE(page.isNull());

  // Closing and destroying the page must together report one failure, not two.
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_EQ(failures_.front().errorCode(), ShareWeibo::kCancelledErrorCode);
  EXPECT_EQ(toastsWhenFailed_, QStringList{"新浪微博授权失败 ErrorCode:5005 ErrorMessage:用户取消了授权"});
  EXPECT_TRUE(succeeded_.empty());
  // Without a code there is nothing to exchange, so no token request may have gone out.
  EXPECT_TRUE(server().requestsTo("oauth2/access_token").empty());
}

TEST_F(ShareWeiboTest, SigningOutWithdrawsTheTokenAtWeiboLogsTheAnswerAndKeepsTheStoredValues) {
  ASSERT_TRUE(signOn());
  // Copies from before the sign-out, to compare with what the instance holds afterwards.
  const QString usid = weibo.usid(), token = weibo.accessToken(), secret = weibo.accessSecret();
  LogCapture log;
  weibo.ssoOut();
  // Sign-out takes no completion block here, so the logged answer is the sign that the request has
  // finished.
  ASSERT_TRUE(waitUntil([&] { return log.lines.filter("response is").size() == 1; }));

  const auto request = server().lastRequestTo("oauth2/revokeoauth2");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->fields.value("access_token"), token);
  EXPECT_FALSE(server().dataValue("weiboTokens").toObject().contains(token));
  EXPECT_EQ(log.lines.filter("response is"), QStringList{R"(response is {"result":"true"})"});
  EXPECT_TRUE(log.lines.filter(token).isEmpty());
  // The client keeps the token that the server has dropped. A later share therefore still sends it
  // and is refused, which starts the new sign-on tested further down.
  EXPECT_EQ(weibo.usid(), usid);
  EXPECT_EQ(weibo.accessToken(), token);
  EXPECT_EQ(weibo.accessSecret(), secret);
}

// Keeps each file part that reaches `path` before the server answers it as usual.
class KeptUploads {
 public:
  // Looks up the registered handler and puts a wrapper in its place that records the file parts
  // and then passes the request on. The path must belong to a registered operation, or there is
  // nothing to pass it to. The wrapper captures this, so the object must live as long as requests
  // to the path can arrive.
  KeptUploads(SampleServer& server, const QString& path) {
    SampleOperationHandler original;
    for (const SampleOperationEntry& entry : SampleOperationRegistry::entries())
      if (entry.path == path) original = entry.handler;
    server.addOperation(path, [this, original](SampleOperationRequest& request) {
      // Guards parts_ between the handler and the test that reads it, which may be on different
      // threads. It is held until the original handler returns, so uploads pass one at a time.
      QMutexLocker lock(&mutex_);
      for (const SampleUploadedPart& part : request.files) parts_.push_back(part);
      return original(request);
    });
  }
  std::vector<SampleUploadedPart> parts() {
    // Returns a copy made under the lock, so the caller can read it while further uploads arrive.
    QMutexLocker lock(&mutex_);
    return parts_;
  }

 private:
  QMutex mutex_;
  std::vector<SampleUploadedPart> parts_;
};

TEST_F(ShareWeiboTest, AShareReachesWeiboAsAStatusWithItsTextAndPicture) {
  ASSERT_TRUE(signOn());
  // Installed after the sign-on and before the share, so that the upload below passes through it.
  KeptUploads uploads(server(), "2/statuses/upload.json");
  SocialKits::setShareChannel(SharePlatformTypeSina, &SinaWeiboShareChannel::sharedChannel());
  QImage picture(24, 16, QImage::Format_ARGB32);
  picture.fill(QColor(0xE6, 0x51, 0x00));
  auto model = std::make_shared<ShareModel>();
  model->setText(QStringLiteral("穆星遥的新舞台 #星粉#"));
  model->setTargetUrl(QStringLiteral("http://share.test/p/1"));
  model->setImageBitmap(picture);
  bool completed = false;
  LogCapture log;
  UMShareSDK().shareWithController(root_, ShareChannelEnumSina, model, [&completed] { completed = true; });
  const bool done = waitUntil([&] { return completed; });
  // Unregistered before the assertion, because a failing ASSERT leaves the test at once and the
  // channel would stay registered for later tests.
  SocialKits::setShareChannel(SharePlatformTypeSina, nullptr);
  ASSERT_TRUE(done);
  EXPECT_TRUE(log.lines.filter(weibo.accessToken()).isEmpty()) << log.lines.join('\n').toStdString();

  const auto request = server().lastRequestTo("2/statuses/upload.json");
  ASSERT_TRUE(request);
  // Weibo takes the link inside the status.
  EXPECT_EQ(request->fields.value("status"), QStringLiteral("穆星遥的新舞台 #星粉# http://share.test/p/1"));
  EXPECT_EQ(request->fields.value("access_token"), weibo.accessToken());
  // Exactly one part: the picture is sent once, and the text travels as a field and not as a file.
  ASSERT_EQ(uploads.parts().size(), 1u);
  EXPECT_EQ(uploads.parts().front().name, "pic");
  // QImage compares unequal when formats differ, so the decoded picture is first brought to the
  // format of the original. Equality also demands that the upload lost no pixel data.
  EXPECT_EQ(QImage::fromData(uploads.parts().front().content).convertToFormat(QImage::Format_ARGB32), picture);
  // The adapter shows nothing for a share that went through.
  EXPECT_TRUE(toastTexts().isEmpty());
}

TEST_F(ShareWeiboTest, TheChannelPostsAPlainStatusWithoutAPictureAndReportsWhatWeiboAnswered) {
  ASSERT_TRUE(signOn());
  struct Post {
    const char* name;
    QString text;
    QString expectedPath;
    ShareResponseCode expectedCode;
  };
  // Neither row has a picture, so both go to the plain update address. The empty text is not
  // stopped in the app: the request is sent and the server's refusal comes back as the failed
  // code.
  const std::vector<Post> cases = {
      {"text only", QStringLiteral("只有文字"), "2/statuses/update.json", ShareResponseCodeSuccess},
      {"an empty status Weibo refuses", QString(), "2/statuses/update.json", ShareResponseCodeFailed},
  };
  for (const Post& row : cases) {
    SCOPED_TRACE(row.name);
    // Drops the requests of the sign-on and of the previous row, so the count of one below covers
    // this post alone.
    server().clearRequests();
    ShareContent content;
    content.text = row.text;
    std::optional<ShareResponseCode> answered;
    // No controller is needed, because a valid token is already stored and no sign-on page has to
    // be shown.
    SinaWeiboShareChannel::sharedChannel().postShare(content, nullptr, [&](ShareResponseCode code) { answered = code; });
    ASSERT_TRUE(waitUntil([&] { return answered.has_value(); }));
    EXPECT_EQ(*answered, row.expectedCode);
    ASSERT_EQ(server().requests().size(), 1u);
    EXPECT_EQ(server().requests().front().path, row.expectedPath);
  }
}

// A share before any sign-on: the channel signs on from the sharing screen first, then posts; a
// sign-on the user closes ends the share without a post.
TEST_F(ShareWeiboTest, AShareBeforeAnySignOnSignsOnFromTheSharingScreenFirst) {
  struct Row {
    const char* name;
    bool signOnCompleted;
  };
  for (const Row& row : {Row{"sign-on completed", true}, Row{"sign-on page closed", false}}) {
    SCOPED_TRACE(row.name);
    // The shared instance may still hold credentials from an earlier test, and the second row
    // would otherwise start with those of the first.
    ShareWeiboTestAccess::forgetSignOn(weibo);
    server().clearRequests();
    SocialKits::setShareChannel(SharePlatformTypeSina, &SinaWeiboShareChannel::sharedChannel());
    auto model = std::make_shared<ShareModel>();
    model->setText(QStringLiteral("第一次分享到微博"));
    bool completed = false;
    // The completion carries no result and runs in both rows, so only the server's requests tell a
    // posted share from an abandoned one.
    UMShareSDK().shareWithController(root_, ShareChannelEnumSina, model, [&completed] { completed = true; });
    screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
    QPointer<WebViewController> page = qobject_cast<WebViewController*>(root_->presentedViewController());
    ASSERT_TRUE(page);
    EXPECT_FALSE(completed);  // nothing is posted while the sign-on runs
    if (row.signOnCompleted) {
      fake(page)->navigate(redirectOf(fake(page)->loads.last()), WebNavigationTypeRedirect);
    } else {
      screen_.tap(page->closeButton(), page->closeButton()->rect().center());
    }
    // The token and the post go over the network; the page leaves with its animation.
    const auto finishTransitions = [&] {
      screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
      screen_.clock().runPending();
      return completed;
    };
    const bool done = waitUntil(finishTransitions);
    // The share may complete before the page is gone; one more pass finishes the animation and
    // frees the page for the check below.
    finishTransitions();
    SocialKits::setShareChannel(SharePlatformTypeSina, nullptr);
    ASSERT_TRUE(done);
    EXPECT_TRUE(page.isNull());
    // The share carries the app's default picture, so it goes as an upload.
    const auto posted = server().lastRequestTo("2/statuses/upload.json");
    // A closed page must leave both no token and no upload, although the share itself has
    // completed.
    if (row.signOnCompleted) {
      EXPECT_FALSE(weibo.accessToken().isEmpty());
      ASSERT_TRUE(posted);
      EXPECT_EQ(posted->fields.value("status"), QStringLiteral("第一次分享到微博"));
      EXPECT_EQ(posted->fields.value("access_token"), weibo.accessToken());
    } else {
      EXPECT_TRUE(weibo.accessToken().isEmpty());
      EXPECT_FALSE(posted);
    }
  }
}

// A share to Weibo carries its link in the status, as Weibo takes links: an invitation from the web
// page (scene 2006) keeps its address.
TEST_F(ShareWeiboTest, AnInvitationSharedToWeiboCarriesItsLinkInTheStatus) {
  ASSERT_TRUE(signOn());
  SocialKits::setShareChannel(SharePlatformTypeSina, &SinaWeiboShareChannel::sharedChannel());
  // The link has its own "#", "?" and "=", which have to survive the encoding of the request; the
  // expected status ends with the whole address.
  const QString link = urlFor("invite/#/?id=u1001");
  auto invitation = std::make_shared<InvitationShareModel>();
  invitation->setTargetUrl(link);
  bool completed = false;
  // Only the link is set on the model, so the words of the status come from the app's handling of
  // the invite scene.
  ShareManage::sharedInstance().shareWithController(root_, ShareSceneEnumInvite, ShareChannelEnumSina, invitation,
                                                    [&completed] { completed = true; });
  const bool done = waitUntil([&] { return completed; });
  SocialKits::setShareChannel(SharePlatformTypeSina, nullptr);
  ASSERT_TRUE(done);
  // The invitation has no picture of its own: the default one goes along, as an upload.
  const auto posted = server().lastRequestTo("2/statuses/upload.json");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->fields.value("status"),
            QStringLiteral("【送澜星的一份礼物】快去下载官方APP领取吧，可以偶遇穆星遥哦~！@穆星遥全球澜星社区 #穆星遥APP# ") + link);
}

// Needs no server, as statusOf() works on the content alone. One blank separates text and link,
// but none is added after a text that ends in blanks or is empty: "正文 @社区  " keeps its two blanks
// and the link follows directly. A link the text already contains is not repeated.
TEST(SinaWeiboShareChannelStatus, TheLinkFollowsTheTextOnce) {
  const struct {
    const char* name;
    QString text;
    QString link;
    QString status;
  } cases[] = {
      {"text ending in blanks", "【标题】正文 @社区  ", "http://s.test/p/1", "【标题】正文 @社区  http://s.test/p/1"},
      {"text ending in a word", "#穆星遥APP#", "http://s.test/p/1", "#穆星遥APP# http://s.test/p/1"},
      {"no text", "", "http://s.test/p/1", "http://s.test/p/1"},
      {"no link", "只有文字", "", "只有文字"},
      {"link already in the text", "看这里 http://s.test/p/1 吧", "http://s.test/p/1", "看这里 http://s.test/p/1 吧"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ShareContent content;
    content.text = c.text;
    content.urlResource = c.link;
    EXPECT_EQ(SinaWeiboShareChannel::statusOf(content), c.status);
  }
}

// Weibo refuses a token that expired or was withdrawn: the share signs on again from its screen and
// posts the same status with the new token; without a screen it fails.
TEST_F(ShareWeiboTest, ARefusedTokenSignsOnAgainAndThenPostsTheShare) {
  struct Row {
    const char* name;
    bool withdrawn;  // else expired
    bool withScreen;
  };
  for (const Row& row : {Row{"withdrawn token", true, true}, Row{"expired token", false, true},
                         Row{"expired token, no screen", false, false}}) {
    SCOPED_TRACE(row.name);
    succeeded_.clear();
    // A share that signs on puts its own blocks in place, so each row has to install the test's
    // blocks again or signOn() would never see its success.
    listenToSignOn();
    ASSERT_TRUE(signOn());
    // Lets the first page leave, so that a page found later can only come from the renewed
    // sign-on.
    screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
    const QString oldToken = weibo.accessToken();
    // Either way the app still holds the old token and learns of its end only from the server's
    // refusal.
    if (row.withdrawn) {
      LogCapture log;
      weibo.ssoOut();
      ASSERT_TRUE(waitUntil([&] { return log.lines.filter("response is").size() == 1; }));
    } else {
      server().updateData([&](SampleData& data) {
        // Qt's JSON values are copies, so the changed token has to be put back into the list and
        // the list back into the data.
        QJsonObject tokens = data.value("weiboTokens").toObject();
        QJsonObject token = tokens.value(oldToken).toObject();
        token.insert("expires_in", 0);
        tokens.insert(oldToken, token);
        data.setValue("weiboTokens", tokens);
      });
    }
    server().clearRequests();
    ShareContent content;
    content.text = QStringLiteral("再分享一次");
    std::optional<ShareResponseCode> answered;
    SinaWeiboShareChannel::sharedChannel().postShare(content, row.withScreen ? root_ : nullptr,
                                                     [&](ShareResponseCode code) { answered = code; });
    // With no controller there is nowhere to present a page, so the refusal ends the share as
    // failed.
    if (!row.withScreen) {
      ASSERT_TRUE(waitUntil([&] { return answered.has_value(); }));
      EXPECT_EQ(*answered, ShareResponseCodeFailed);
      EXPECT_EQ(root_->presentedViewController(), nullptr);
      continue;
    }
    // The page appears only after the first post has gone out and been refused, hence a wait and
    // not just a step of the clock.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<WebViewController*>(root_->presentedViewController()) != nullptr; }))
        << "no new sign-on after Weibo refused the token";
    // The caller hears nothing of the refusal while the new sign-on is still open.
    EXPECT_FALSE(answered.has_value());
    auto* page = qobject_cast<WebViewController*>(root_->presentedViewController());
    screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
    fake(page)->navigate(redirectOf(fake(page)->loads.last()), WebNavigationTypeRedirect);
    ASSERT_TRUE(waitUntil([&] { return answered.has_value(); }));
    EXPECT_EQ(*answered, ShareResponseCodeSuccess);
    EXPECT_NE(weibo.accessToken(), oldToken);
    const std::vector<SampleRecordedRequest> statuses = server().requestsTo("2/statuses/update.json");
    // The same share is posted twice: first with the refused token, then with the new one.
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_EQ(statuses.front().fields.value("access_token"), oldToken);
    EXPECT_EQ(statuses.back().fields.value("access_token"), weibo.accessToken());
    EXPECT_EQ(statuses.back().fields.value("status"), QStringLiteral("再分享一次"));
    // Clears the page off the root before the next row signs on from it.
    screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
  }
}

// A sign-on whose page cannot be presented (the screen has left its window) frees the page and ends
// as a failure at once rather than waiting for a page nobody sees.
TEST_F(ShareWeiboTest, ARefusedPresentationFreesThePageAndFailsTheSignOn) {
  QPointer<WebViewController> made;
  // Swaps the storyboard's entry for one that remembers the page it makes, since a page that is
  // never presented cannot be reached through the root.
  Storyboard::storyboardWithName("Main").registerViewController("WebActivity", [&made]() -> ViewController* {
    auto* page = new WebViewController;
    made = page;
    return page;
  });
  ViewController outside;  // in no window
  weibo.ssoWeiboWithViewController(&outside);
  screen_.advance(1000);
  // Puts the normal screen back before any assertion can end the test; the replacement captures a
  // local variable.
  MainStoryboard::registerScreens();
  EXPECT_TRUE(made.isNull()) << "the refused page is left to nobody";
  ASSERT_EQ(failures_.size(), 1u);
  EXPECT_TRUE(succeeded_.empty());
  // Runs past the end of the failure toast, so none is left showing at teardown.
  screen_.advance(qint64(ShareWeibo::kFailureToastSeconds * 1000) + 100);
}

// "--weibo-api" may be given with or without the trailing slash; either way the addresses are whole.
TEST_F(ShareWeiboTest, ABaseAddressWithoutTheTrailingSlashSignsOnAsWell) {
  for (const QString& base : {baseUrl(), baseUrl() + "/"}) {
    SCOPED_TRACE(base.toStdString());
    // Without this the second sign-on would count the success of the first as its own.
    succeeded_.clear();
    SinaWeiboApiClient::setApiBaseUrl(base);
    // The setter brings both forms to one: a missing slash is added and an existing one is not
    // doubled, so the paths below can be appended as they are.
    EXPECT_EQ(SinaWeiboApiClient::apiBaseUrl(), baseUrl() + "/");
    EXPECT_EQ(SinaWeiboApiClient::accessTokenUrl(), baseUrl() + "/oauth2/access_token");
    EXPECT_EQ(SinaWeiboApiClient::statusUpdateUrl(), baseUrl() + "/2/statuses/update.json");
    ASSERT_TRUE(signOn());
    EXPECT_TRUE(failures_.empty());
    // The page has to be gone before the next round presents another one from the same root.
    screen_.advance(qint64(ViewController::kTransitionDuration * 1000) + 1);
  }
}

}  // namespace
