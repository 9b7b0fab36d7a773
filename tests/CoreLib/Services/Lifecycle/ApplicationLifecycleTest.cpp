// The background and foreground moments are process-wide state, so these tests have a process of
// their own.
#include "CoreLib/DomainBeans/Content/PostsListNetRespondBean.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Startup/ApplicationLifecycle.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Storage/GlobalDataCacheForDisk.h"
#include "CoreLib/Utils/ProjectHelper.h"
#include "Platform/Runtime/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QWindow>

#include <functional>
#include <vector>

namespace {

// Short words stand in for the notification names, so that expected sequences are easy to read and
// compare.
const QString kBackground = QStringLiteral("background");
const QString kForeground = QStringLiteral("foreground");

// Two real top-level windows and the life-cycle moments posted while the test runs.
class ApplicationLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs before each test in the same process. Repeating it must not make a move post twice,
    // which the exact lists below would show.
    ApplicationLifecycle::install();
    for (const auto& [name, word] : {std::pair{ApplicationLifecycle::UIApplicationDidEnterBackgroundNotification, kBackground},
                                     std::pair{ApplicationLifecycle::UIApplicationWillEnterForegroundNotification, kForeground}}) {
      // The word is copied into the lambda by name because a structured binding cannot be captured
      // directly in C++17. The copy also outlives the loop.
      NotificationCenter::defaultCenter().addObserver(&owner, name, nullptr,
                                                      [this, word = word](const Notification&) { posted << word; });
    }
    // Showing the window may itself post a foreground moment, so the list is cleared only
    // afterwards.
    first.show();  // the app on screen; an earlier test may have left it in the background
    posted.clear();
  }

  // The offscreen platform confirms a window's new state through its event queue, as a window
  // manager does.
  static void settle() { QCoreApplication::processEvents(); }
  static void minimise(QWindow& w) {
    w.setWindowState(Qt::WindowMinimized);
    settle();
  }
  static void restore(QWindow& w) {
    w.setWindowState(Qt::WindowNoState);
    settle();
  }

  QObject owner;
  QStringList posted;
  QWindow first;
  QWindow second;
};

// One move of the windows and exactly what it posts; an empty list means that the app did not
// change sides.
struct Step {
  const char* what;
  std::function<void(QWindow& first, QWindow& second)> act;
  QStringList expected;  // what this step posts
};

}  // namespace

TEST_F(ApplicationLifecycleTest, EachMoveOfTheAppBetweenBackgroundAndForegroundIsPostedOnce) {
  const auto hide = [](QWindow& w) { w.hide(); };
  const auto show = [](QWindow& w) { w.show(); };
  // The flags are set before showing, so the window appears as a pop-up from the start.
  const auto popUp = [](QWindow& w) {
    w.setFlags(Qt::Popup);
    w.show();
  };
  // The steps run in order on the same two windows, and each starts from the state the last one
  // left, so moving or removing one changes what later ones should post. The app counts as in the
  // foreground while at least one window, pop-ups aside, is shown and not minimised. Hiding the
  // first of two therefore posts nothing, and minimising the second then posts background.
  const std::vector<Step> steps = {
      {"hiding the only window", [&](QWindow& a, QWindow&) { hide(a); }, {kBackground}},
      {"showing it again", [&](QWindow& a, QWindow&) { show(a); }, {kForeground}},
      {"minimising it", [&](QWindow& a, QWindow&) { minimise(a); }, {kBackground}},
      {"minimising it once more", [&](QWindow& a, QWindow&) { minimise(a); }, {}},
      {"hiding it while minimised", [&](QWindow& a, QWindow&) { hide(a); }, {}},
      {"showing it (the platform shows it restored)", [&](QWindow& a, QWindow&) { show(a); }, {kForeground}},
      {"minimising it again", [&](QWindow& a, QWindow&) { minimise(a); }, {kBackground}},
      {"restoring it", [&](QWindow& a, QWindow&) { restore(a); }, {kForeground}},
      {"restoring it once more", [&](QWindow& a, QWindow&) { restore(a); }, {}},
      {"showing a second window", [&](QWindow&, QWindow& b) { show(b); }, {}},
      {"hiding the first of two", [&](QWindow& a, QWindow&) { hide(a); }, {}},
      {"minimising the last one on screen", [&](QWindow&, QWindow& b) { minimise(b); }, {kBackground}},
      {"showing the other one", [&](QWindow& a, QWindow&) { show(a); }, {kForeground}},
      {"hiding it again", [&](QWindow& a, QWindow&) { hide(a); }, {kBackground}},
      {"restoring the minimised one", [&](QWindow&, QWindow& b) { restore(b); }, {kForeground}},
      {"showing the hidden one too", [&](QWindow& a, QWindow&) { show(a); }, {}},
      {"minimising both while a pop-up stays", [&](QWindow& a, QWindow& b) {
         // Lives only within this step and is still open when both windows are minimised.
         // Minimising a posts nothing because b is on screen; minimising b posts background.
         QWindow popup;
         popUp(popup);
         minimise(a);
         minimise(b);
         // Proves that the pop-up was still showing, so the background moment came in spite of it.
         EXPECT_TRUE(popup.isVisible());
       },
       {kBackground}},
  };
  for (const Step& step : steps) {
    // Each step is compared with its own posts alone, so one failure does not carry over into the
    // next.
    posted.clear();
    step.act(first, second);
    EXPECT_EQ(posted, step.expected) << step.what;
  }
}

TEST_F(ApplicationLifecycleTest, MinimisingArchivesTheListCacheAndSetsTheBackgroundFlagUntilRestored) {
  // An archive left by an earlier run would break both the check that none exists yet and the
  // expected size of 1.
  QDir(GlobalDataCacheForDisk::cacheDirectoryPath()).removeRecursively();
  GlobalDataCacheForDisk::newVersionUpgradeHandle();
  CacheManageSingleton& cache = CacheManageSingleton::sharedInstance();
  cache.reloadFromDevice();
  auto post = std::make_shared<Posts>();
  post->setPostsId("kept");
  cache.newsPostsList()->appendItem(post);
  // Adding the post must not have written it yet; otherwise finding it later would not show that
  // minimising did the archiving.
  ASSERT_FALSE(GlobalDataCacheForDisk::readArchive(QStringLiteral("NewsPostsList")).has_value());
  ASSERT_FALSE(ProjectHelper::isAppInBackground());

  minimise(first);
  // The platform keeps calling the app active (so does X11 for a minimised window): the windows tell.
  EXPECT_EQ(QGuiApplication::applicationState(), Qt::ApplicationActive);
  EXPECT_TRUE(ProjectHelper::isAppInBackground());
  cache.reloadFromDevice();  // what a new process would read
  // The post can only have come back from the archive written on minimising, since the list was
  // read again from the device.
  ASSERT_EQ(cache.newsPostsList()->listOf<Posts>().size(), 1);
  EXPECT_EQ(cache.newsPostsList()->listOf<Posts>().first()->postsId(), "kept");

  restore(first);
  EXPECT_FALSE(ProjectHelper::isAppInBackground());
  // The list has not been cleared since set-up, so this covers the whole test: one move each way
  // and no repeats.
  EXPECT_EQ(posted, (QStringList{kBackground, kForeground}));
}
