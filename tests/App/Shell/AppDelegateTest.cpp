#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Share/SinaWeiboShareChannel.h"
#include "App/Shell/AppDelegate.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Share/SocialServiceKeys.h"
#include "App/Shell/UMOAuthController.h"
#include "CoreLib/Services/Startup/ApplicationLifecycle.h"
#include "Platform/Runtime/LargePageHeap.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/Social/IAnalyticsKit.h"
#include "Platform/Social/IShareKit.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/FirstFrame.h"
#include "Platform/UI/ScreenLeftHeapRelease.h"
#include "Platform/UI/ViewController.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>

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

// The child below starts up with its heap as this variable says: "client" (set up as the client's main
// sets it, LargePageHeap::adviseHeap) or "defaults" (glibc's, as a benchmark's reference leaves it).
const char* const kStartUpHeap = "APP_DELEGATE_START_UP_HEAP";

// What screens free goes back to the system from the first frame on: the app delegate's start turns
// the screen-left release on once the first frame is drawn, in a process whose heap is the client's,
// and leaves it off on glibc's heap. Each side is a process of its own, as the heap's set-up lasts
// for the process.
TEST(AppDelegate, TheFirstFrameTurnsTheScreenLeftReleaseOnOnTheClientsHeapOnly) {
  struct Case {
    const char* heap;
    const char* afterTheFirstFrame;
  };
  for (const Case& c : {Case{"client", "on"}, Case{"defaults", "off"}}) {
    SCOPED_TRACE(c.heap);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kStartUpHeap), QString::fromLatin1(c.heap));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=AppDelegate.ChildStartsUp")});
    ASSERT_TRUE(child.waitForFinished(TestEnvironment::kHungAfterMs)) << "the child did not finish";
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("release before the first frame: off"))) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("release after the first frame: ") + QLatin1String(c.afterTheFirstFrame)))
        << output.toStdString();
  }
}

// Started only by the test above: the app delegate's start on a window, its first frame drawn, and
// whether the screen-left release is on before and after.
TEST(AppDelegate, ChildStartsUp) {
  const QByteArray heap = qgetenv(kStartUpHeap);
  if (heap.isEmpty()) GTEST_SKIP() << "started by AppDelegate.TheFirstFrameTurnsTheScreenLeftReleaseOnOnTheClientsHeapOnly";
  if (heap == "client") LargePageHeap::adviseHeap();
  ScreenFixture screen;
  Kits kits;
  AppDelegate delegate;
  delegate.setWindow(&screen.window());
  delegate.setStartupInitialiser([](const QString&) {});
  ASSERT_TRUE(delegate.applicationDidFinishLaunchingWithOptions({}));
  const auto state = [] { return ScreenLeftHeapRelease::shared().isEnabled() ? "on" : "off"; };
  std::printf("release before the first frame: %s\n", state());
  screen.window().setRootViewController(new ViewController);
  QCoreApplication::processEvents();  // the first frame's paint pass
  screen.advance(FirstFrame::kLatestMs);
  std::printf("release after the first frame: %s\n", state());
  std::fflush(stdout);
}

TEST(AppDelegate, TheWindowTurnsOnlyWhileRotationIsAllowedAndNeverUpsideDown) {
  AppDelegate delegate;
  EXPECT_EQ(delegate.supportedInterfaceOrientationsForWindow(nullptr), 2u);
  delegate.setAllowRotation(true);
  EXPECT_EQ(delegate.supportedInterfaceOrientationsForWindow(nullptr), 26u);
}

}  // namespace
