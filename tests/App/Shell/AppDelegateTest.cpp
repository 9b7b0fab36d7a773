#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Share/SinaWeiboShareChannel.h"
#include "App/Shell/AppDelegate.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Share/SocialServiceKeys.h"
#include "App/Shell/UMOAuthController.h"
#include "CoreLib/Services/Startup/ApplicationLifecycle.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Social/IAnalyticsKit.h"
#include "Platform/Social/IShareKit.h"
#include "Platform/Social/SocialKits.h"

#include <gtest/gtest.h>

namespace {

// Kits that write every call into one journal.
class JournalShareKit : public IShareKit {
 public:
  explicit JournalShareKit(QStringList* journal) : journal_(journal) {}
  void setAppKey(const QString& key) override { *journal_ << "share key " + key; }
  void setSinaSSOWithAppKey(const QString& key, const QString& secret, const QString& redirect) override {
    *journal_ << QStringLiteral("sina %1 %2 %3").arg(key, secret, redirect);
  }
  bool handleOpenURL(const QUrl& url) override {
    *journal_ << "open " + url.toString();
    return url.scheme() == QLatin1String("kit");
  }

 private:
  QStringList* journal_;
};

class JournalAnalyticsKit : public IAnalyticsKit {
 public:
  explicit JournalAnalyticsKit(QStringList* journal) : journal_(journal) {}
  void startWithConfigure(const Configuration& c) override {
    *journal_ << QStringLiteral("analytics %1 policy %2").arg(c.appKey).arg(c.reportPolicy);
  }
  void beginLogPageView(const QString&) override {}
  void endLogPageView(const QString&) override {}

 private:
  QStringList* journal_;
};

struct Kits {
  QStringList journal;
  JournalShareKit share{&journal};
  JournalAnalyticsKit analytics{&journal};
  Kits() {
    SocialKits::setShareKit(&share);
    SocialKits::setAnalyticsKit(&analytics);
  }
  ~Kits() {
    SocialKits::setShareKit(nullptr);
    SocialKits::setAnalyticsKit(nullptr);
    SocialKits::setShareChannel(SharePlatformTypeSina, nullptr);
  }
};

TEST(AppDelegate, LaunchShowsTheStatusBarRegistersTheKitsThenStartsUpWithTheStarsId) {
  ScreenFixture screen;
  Kits kits;
  screen.window().setStatusBarHidden(true);
  AppDelegate delegate;
  delegate.setWindow(&screen.window());
  delegate.setStartupInitialiser([&kits](const QString& starId) { kits.journal << "start-up " + starId; });

  EXPECT_TRUE(delegate.applicationDidFinishLaunchingWithOptions({}));
  EXPECT_FALSE(screen.window().isStatusBarHidden());
  const QString key = SocialServiceKeys::kKitAppKey;
  EXPECT_EQ(kits.journal, (QStringList{"share key " + key, "analytics " + key + " policy 1",
                                       "start-up " + AppLayerConstant::STAR_ID_OF_MXY()}));
  // Weibo posts through our own client from launch on.
  EXPECT_EQ(&SocialKits::shareChannel(SharePlatformTypeSina), &SinaWeiboShareChannel::sharedChannel());
}

TEST(AppDelegate, SinaSingleSignOnIsRegisteredWithTheSinaKeys) {
  Kits kits;
  UMOAuthController::registSinaSSOHandle();
  EXPECT_EQ(kits.journal, QStringList{QStringLiteral("sina 2907461385 e1f08d3c59b47a62c0d8e913f4a25b76 %1")
                                          .arg(SocialServiceKeys::kSinaRedirectUrl)});
  EXPECT_TRUE(SocialServiceKeys::kSinaRedirectUrl.endsWith("/sina2/callback"));
}

TEST(AppDelegate, OpenURLAnswersWhatTheShareKitAnswers) {
  Kits kits;
  AppDelegate delegate;
  EXPECT_TRUE(delegate.applicationOpenURL(QUrl("kit://oauth?code=1"), "other.app", QVariant()));
  EXPECT_FALSE(delegate.applicationOpenURL(QUrl("https://example.org/page"), QString(), QVariant()));
  EXPECT_EQ(kits.journal, (QStringList{"open kit://oauth?code=1", "open https://example.org/page"}));
  SocialKits::setShareKit(nullptr);
  EXPECT_FALSE(delegate.applicationOpenURL(QUrl("kit://oauth"), QString(), QVariant()));  // the desktop kit takes none
}

TEST(AppDelegate, EveryReturnOfTheWindowAnnouncesTheForeground) {
  ScreenFixture screen;
  ApplicationLifecycle::install();  // as start-up does
  AppDelegate delegate;
  delegate.setWindow(&screen.window());
  int announced = 0;
  QObject owner;
  NotificationCenter::defaultCenter().addObserver(&owner, "APPLICATION_WILL_ENTER_FOREGROUND_NOTIFICATION", nullptr,
                                                  [&announced](const Notification& n) {
                                                    EXPECT_EQ(n.object, nullptr);
                                                    EXPECT_TRUE(n.userInfo.isEmpty());
                                                    ++announced;
                                                  });
  screen.window().show();  // already shown: nothing came back
  EXPECT_EQ(announced, 0);
  screen.window().hide();
  screen.window().show();
  EXPECT_EQ(announced, 1);
  screen.window().setWindowState(Qt::WindowMinimized);
  screen.window().setWindowState(Qt::WindowNoState);
  EXPECT_EQ(announced, 2);
  screen.window().hide();
  screen.window().show();
  EXPECT_EQ(announced, 3);
}

// The video player reaches the delegate through the shared access, never through a pointer of its own.
TEST(AppDelegate, ScreensReachTheLivingDelegateAndNeverOneThatIsGone) {
  {
    AppDelegate delegate;
    ASSERT_EQ(AppDelegate::sharedDelegate(), &delegate);
    AppDelegate::sharedDelegate()->setAllowRotation(true);
    EXPECT_EQ(delegate.supportedInterfaceOrientationsForWindow(nullptr), 26u);
  }
  EXPECT_EQ(AppDelegate::sharedDelegate(), nullptr);
}

TEST(AppDelegate, TheWindowTurnsOnlyWhileRotationIsAllowedAndNeverUpsideDown) {
  AppDelegate delegate;
  EXPECT_EQ(delegate.supportedInterfaceOrientationsForWindow(nullptr), 2u);
  delegate.setAllowRotation(true);
  EXPECT_EQ(delegate.supportedInterfaceOrientationsForWindow(nullptr), 26u);
}

}  // namespace
