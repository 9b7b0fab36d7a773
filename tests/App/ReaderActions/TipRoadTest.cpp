// The tip road against the sample server, as a host screen uses it: the refusals, the login gate, the
// confirmation, the tip itself, too few coins and any other failure.

#include "App/Account/LoginGuideViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Web/WebViewController.h"
#include "App/Welfare/RewardConfirmViewController.h"
#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"
#include "App/Widgets/TipRoad.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "support/FakeWebView/ScopedNoBrowser.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace {

// Sends tips through TipRoad as a host screen does and checks, for each way a tip can end, what is
// on the screen, what was sent and what the post and the user record hold. The fixture puts a host
// in a navigation controller, ties the shared LoginManager to the session and collects the ids of
// posts reported as tipped. A single table drives the test: prepare coins and login, call
// tipPosts, then follow the expected ending, through confirmAndWait where a request is sent. The
// cases share one road, one screen and one server, so each sets up its own state and clears the
// screen when done.
constexpr auto kTipFanPhone = "13800000001";  // 星光, 120 coins
constexpr auto kTipFanId = "5a3c9e1d7b2f40c8e6d10001";
constexpr auto kTipOtherFanId = "5a3c9e1d7b2f40c8e6d10002";  // 晚风

class TipRoadSampleServer : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    // Made after the base SetUp and taken down before the base TearDown, with the screen living
    // inside that span.
    sessionSeams.emplace();
    sessionSeams->useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
    MainStoryboard::registerScreens();
    screen.emplace();
    // With nothing presented, top() gives this navigation controller. The test uses that both to
    // show that no screen opened and to know when clearing up is finished.
    navigation = new NavigationController(host);
    screen->window().setRootViewController(navigation);
    screen->advance(500);
    road = new TipRoad(host);
    road->setTipSucceededBlock([this](const std::shared_ptr<Posts>& posts) { succeeded << posts->postsId(); });
  }
  void TearDown() override {
    screen->window().setRootViewController(nullptr);
    // Queued work of closing screens runs while the road and the success list still exist.
    screen->clock().runPending();
    screen.reset();
    // LoginManager is shared by the whole process, so a login left here would carry over into the
    // next test.
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    sessionSeams.reset();
    SampleServerFixture::TearDown();
  }

  // Builds the post on the client only; the server knows it just by its id. The publisher decides
  // whether it counts as the user's own, and the empty TipInfo is there for a successful tip to
  // fill.
  static std::shared_ptr<Posts> postOf(const QString& id, const QString& publisherId) {
    auto posts = std::make_shared<Posts>();
    posts->setPostsId(id);
    auto publisher = std::make_shared<LoginNetRespondBean>();
    publisher->setUserId(publisherId);
    posts->setPublisher(publisher);
    posts->setTipInfo(std::make_shared<TipInfo>());
    return posts;
  }

  // Qt's JSON containers hand out copies, so the changed user has to go back into the array and
  // the array back into the data. Users with another phone number are written back unchanged.
  void setFanCoins(int coins) {
    server().updateData([coins](SampleData& data) {
      QJsonArray users = data.value(QStringLiteral("users")).toArray();
      for (int i = 0; i < users.size(); ++i) {
        QJsonObject user = users.at(i).toObject();
        if (user.value(QStringLiteral("phone")).toString() == QLatin1String(kTipFanPhone)) user[QStringLiteral("integral")] = coins;
        users[i] = user;
      }
      data.setValue(QStringLiteral("users"), users);
    });
  }

  QStringList shownToasts() {
    // The leading colons call the free function; without them this method would be found first and
    // hide it.
    return ::shownToasts(&screen->window());
  }

  ViewController* top() { return screen->window().topMostViewController(); }

  // Confirms the tip on the confirmation that is up and waits for the server's answer.
  void confirmAndWait() {
    screen->advance(1000);  // the panel has risen
    auto* confirm = qobject_cast<RewardConfirmViewController*>(top());
    // In a helper, a failed ASSERT returns from the helper only, and the calling test goes on; it
    // also requires the return type void.
    ASSERT_NE(confirm, nullptr) << "the confirmation is up";
    screen->tap(confirm->joinButton(), confirm->joinButton()->rect().center());
    // The tip is sent only after the confirmation has closed. Without this step isRequesting()
    // could still be false from before the request, and the wait below would end too early.
    screen->advance(1000);
    EXPECT_NE(top(), confirm) << "the confirmation has gone before the tip is sent";
    ASSERT_TRUE(waitUntil([this] {
      screen->advance(0);
      return !road->isRequesting();
    }));
    // Gives whatever the answer brings, a popup or a toast, time to appear before the caller
    // looks.
    screen->advance(1000);
  }

  ScopedNoBrowser noBrowser;
  std::optional<ScopedEngineSeams> sessionSeams;
  std::optional<ScreenFixture> screen;
  ViewController* host = new ViewController;
  NavigationController* navigation = nullptr;
  TipRoad* road = nullptr;
  // Ids in the order the success block reports them; an empty list means no tip was reported.
  QStringList succeeded;
};

TEST_F(TipRoadSampleServer, EachWayATipEnds) {
  enum Ending { EndsRefused, EndsLoginGuide, EndsClosed, EndsTipped, EndsLackOfCoins, EndsOtherError };
  // The "own post already tipped" row fixes the order of the refusals: the repeat is reported
  // before the ownership. Rows that need f1 untipped stand before the row that tips it, because
  // the user record lists f1 from then on.
  const struct {
    const char* name;
    bool loggedIn;
    const char* postsId;
    const char* publisherId;
    bool alreadyTipped;
    int coins;
    Ending ending;
    const char* toast;
  } cases[] = {
      {"already tipped", true, "f1", kTipOtherFanId, true, 120, EndsRefused, "不能重复打赏"},
      {"own post", true, "f2", kTipFanId, false, 120, EndsRefused, "不能给自己打赏"},
      {"own post already tipped", true, "f2", kTipFanId, true, 120, EndsRefused, "不能重复打赏"},
      {"nobody logged in", false, "f1", kTipOtherFanId, false, 120, EndsLoginGuide, ""},
      {"confirmation closed", true, "f1", kTipOtherFanId, false, 120, EndsClosed, ""},
      {"tipped", true, "f1", kTipOtherFanId, false, 120, EndsTipped, ""},
      {"too few coins", true, "f5", kTipOtherFanId, false, 1, EndsLackOfCoins, ""},
      {"post deleted", true, "gone", kTipOtherFanId, false, 120, EndsOtherError, "帖子已被删除"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    succeeded.clear();
    // Set afresh for each case, as an earlier row may have left another amount on the server.
    setFanCoins(c.coins);
    // Logging out first, even when a login follows, drops the old record with any tipped posts
    // written into it by hand.
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    if (c.loggedIn) {
      ASSERT_TRUE(logIn(QString::fromLatin1(kTipFanPhone)));
    }
    if (c.alreadyTipped) {
      // Changes the client's record alone and tells the server nothing, so the refusal has to come
      // from what the client knows. It needs a login, because there is no record without one.
      LoginManager::sharedInstance().latestLoginNetRespondBean()->setTipPosts({QString::fromLatin1(c.postsId)});
    }
    const std::shared_ptr<Posts> posts = postOf(QString::fromLatin1(c.postsId), QString::fromLatin1(c.publisherId));

    road->tipPosts(posts);
    screen->advance(100);
    switch (c.ending) {
      case EndsRefused:
        EXPECT_EQ(shownToasts(), QStringList{QString::fromUtf8(c.toast)});
        // The refusal must come before the confirmation: a toast and no new screen.
        EXPECT_EQ(top(), navigation) << "nothing opens";
        break;
      case EndsLoginGuide:
        EXPECT_NE(qobject_cast<LoginGuideViewController*>(top()), nullptr) << "the gate asks for a login first";
        EXPECT_TRUE(shownToasts().isEmpty());
        break;
      case EndsClosed: {
        screen->advance(1000);
        auto* confirm = qobject_cast<RewardConfirmViewController*>(top());
        ASSERT_NE(confirm, nullptr);
        screen->tap(confirm->dismissButton(), confirm->dismissButton()->rect().center());
        screen->advance(1000);
        EXPECT_EQ(top(), navigation);
        EXPECT_FALSE(road->isRequesting()) << "nothing is sent";
        // Closing must leave the post untouched and the success block unused, just as if no tip
        // had been asked for.
        EXPECT_TRUE(posts->tipInfo()->latestTipPeople().isEmpty());
        EXPECT_TRUE(succeeded.isEmpty());
        break;
      }
      case EndsTipped: {
        confirmAndWait();
        EXPECT_EQ(succeeded, QStringList{QStringLiteral("f1")});
        const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
        // value(0) gives an empty string for an empty list, so a missing tipper shows up as a
        // failed comparison and not as a crash.
        EXPECT_EQ(posts->tipInfo()->latestTipPeople().value(0), user->userIcon()) << "the tipper is on the post";
        EXPECT_EQ(posts->tipInfo()->tipPeopleTotal(), 1);
        EXPECT_TRUE(user->tipPosts().contains(QStringLiteral("f1"))) << "the new user record";
        EXPECT_TRUE(shownToasts().isEmpty());
        // A second tap is refused.
        road->tipPosts(posts);
        // The same post object is used again; this time the refusal rests on the record that the
        // tip itself updated.
        screen->advance(100);
        EXPECT_EQ(shownToasts(), QStringList{QStringLiteral("不能重复打赏")});
        break;
      }
      case EndsLackOfCoins: {
        // Counted beforehand because earlier steps may have asked for the record too; only one
        // further request is expected.
        const size_t recordsBefore = server().requestsTo(QStringLiteral("updateuserinfo")).size();
        confirmAndWait();
        // Waited for separately, since isRequesting() covers the tip and this request may come
        // after its answer.
        EXPECT_TRUE(waitUntil([&] { return server().requestsTo(QStringLiteral("updateuserinfo")).size() == recordsBefore + 1; }))
            << "the user's record read again: the server holds fewer coins than it showed";
        auto* popup = qobject_cast<WeflareLackOfGoldCoinsViewController*>(top());
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(road->weflareLackOfGoldCoinsViewController(), popup);
        screen->tap(popup->sureButton(), popup->sureButton()->rect().center());
        // Longer than the other steps: the popup has to close before its link block runs, and the
        // page then has to open.
        screen->advance(1500);
        auto* page = qobject_cast<WebViewController*>(top());
        ASSERT_NE(page, nullptr) << "the link opens the coins page";
        EXPECT_EQ(page->webURL(), AppLayerConstant::HowToGetMoneyURL());
        EXPECT_TRUE(succeeded.isEmpty());
        EXPECT_TRUE(posts->tipInfo()->latestTipPeople().isEmpty());
        break;
      }
      case EndsOtherError:
        // The client cannot tell that the post is gone, so the confirmation still appears and the
        // failure comes with the server's answer.
        confirmAndWait();
        EXPECT_EQ(shownToasts(), QStringList{QString::fromUtf8(c.toast)});
        EXPECT_EQ(top(), navigation);
        EXPECT_TRUE(succeeded.isEmpty());
        break;
    }
    // Whatever is up goes, and toasts fade, before the next case.
    while (top() != navigation) {
      // Repeated until the navigation controller is on top again, because a case may leave more
      // than one screen over it.
      navigation->dismissViewControllerAnimated(false);
      screen->advance(500);
    }
    // A toast still showing would be counted among the next case's toasts, which are compared as a
    // whole list.
    screen->advance(3000);
  }
}

}  // namespace
