// The idle benchmark's client: the client's own ApplicationMain (what App/main.cpp runs), linked as
// the client is, with the idle probe (IdleWindowProbe.h) and the scheduler that names its timers
// (SchedulerFiringNames.h). It goes where it is asked as a person would, waits until it has settled
// (the launch image gone, the screen's loading done and no transfer running for kQuietMs), then
// opens the window in which the benchmark leaves it alone.
//   IdleClient REPORT STATE SERVER
// STATE: home (the home tab as the client opens), community, welfare, mine (a tap on that tab), or
// detail (the home tab paged to the star's posts, then the first post opened as a tap on its row
// opens it). SERVER: the base address of the server the client talks to.

#include "App/Detail/DetailViewController.h"
#include "App/Shell/ApplicationMain.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchImageViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Star/DynamicViewController.h"
#include "App/Widgets/PostActions.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/ViewModels/DynamicViewModel.h"
#include "Platform/Device/NetworkActivityIndicatorManager.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/Window.h"
#include "bench/idle/IdleWindowProbe.h"
#include "bench/idle/SchedulerFiringNames.h"
#include "bench/support/ClientHeap.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>

#include <vector>

namespace {

constexpr int kPollMs = 100;
// Settled: no transfer has run for this long.
constexpr qint64 kQuietMs = 2000;
// A step whose screen has not come this long after its action acts again, if it may.
constexpr qint64 kStepRetryMs = 2000;
constexpr int kTabTaps = 3;
constexpr qint64 kGiveUpMs = 60000;
constexpr quint64 kFeedPage = 1;

QString reportPath;
QByteArray stateName;

LaunchScreenController* tabsRoot() {
  const QList<Window*> windows = Window::windows();
  auto* stack = windows.isEmpty() ? nullptr : qobject_cast<NavigationController*>(windows.first()->rootViewController());
  return stack && !stack->viewControllers().isEmpty()
             ? qobject_cast<LaunchScreenController*>(stack->viewControllers().first())
             : nullptr;
}

ViewController* topScreen() {
  const QList<Window*> windows = Window::windows();
  auto* stack = windows.isEmpty() ? nullptr : qobject_cast<NavigationController*>(windows.first()->rootViewController());
  return stack ? stack->topViewController() : nullptr;
}

// A press and a release where a finger would land, sent to the widget under it.
void tap(QWidget* widget, QPoint point) {
  QWidget* top = widget->window();
  const QPoint inTop = widget->mapTo(top, point);
  QWidget* hit = top->childAt(inTop);
  if (!hit) hit = top;
  const QPoint local = hit->mapFrom(top, inTop);
  static quint64 timestamp = 0;
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, local, hit->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    event.setTimestamp(++timestamp);
    QApplication::sendEvent(hit, &event);
  }
}

DynamicViewController* starFeed() {
  LaunchScreenController* root = tabsRoot();
  IndexViewController* home = root ? root->indexViewController() : nullptr;
  return home ? home->dynamicViewController() : nullptr;
}

// One step towards the state: what it does (nothing for a step that only waits), when its screen
// is there, and how many times it may act before the child gives up (a tap may be taken by an
// animation still running; opening a screen twice would stack two).
struct Step {
  std::function<void()> act;
  std::function<bool()> arrived;
  int tries = 1;
};

std::vector<Step> stepsTo(const QByteArray& state) {
  std::vector<Step> steps{{{},
                           [] {
                             LaunchScreenController* root = tabsRoot();
                             return root && root->tabBarController() && root->launchImageViewController() &&
                                    root->launchImageViewController()->isDismissed();
                           }}};
  const QList<QByteArray> tabs{"home", "community", "welfare", "mine"};
  if (const int tab = int(tabs.indexOf(state)); tab > 0) {
    steps.push_back({[tab] {
                       TabBar* bar = tabsRoot()->tabBarController()->tabBar();
                       tap(bar, bar->tabRect(tab).center());
                     },
                     [tab] { return tabsRoot()->tabBarController()->selectedIndex() == tab; },
                     kTabTaps});
  } else if (state == "detail") {
    // What a tap on the feed's title segment does, then what a tap on the first post's row does.
    steps.push_back({[] {
                       IndexViewController* home = tabsRoot()->indexViewController();
                       home->viewModel()->setTransitionType(kFeedPage);
                       home->setViewModel(home->viewModel());
                     },
                     [] {
                       DynamicViewController* feed = starFeed();
                       return feed && feed->viewModel() && !feed->viewModel()->requestDynamicCommand().executing().get() &&
                              !feed->starList().isEmpty();
                     }});
    steps.push_back({[] {
                       DynamicViewController* feed = starFeed();
                       feed->postActions()->openDetail(feed->starList().first(), false);
                     },
                     [] {
                       auto* detail = qobject_cast<DetailViewController*>(topScreen());
                       return detail && detail->preloadViewController() &&
                              detail->preloadViewController()->type() == PreloadTypeEnumContent;
                     }});
  } else if (tab != 0) {
    return {};
  }
  return steps;
}

// Walks the steps, then waits for the transfers to stop, and opens the window.
class Settler : public QObject {
 public:
  Settler(std::vector<Step> steps, IdleProbe::Window* window) : steps_(std::move(steps)), window_(window) {
    clock_.start();
    connect(&poll_, &QTimer::timeout, this, [this] { check(); });
    poll_.start(kPollMs);
  }

 private:
  void check() {
    const qint64 now = clock_.elapsed();
    if (NetworkActivityIndicatorManager::sharedManager().activityCount() > 0) quietSince_ = now;
    if (now > kGiveUpMs)
      IdleProbe::Window::fail("did not settle on " + stateName + " (step " + QByteArray::number(next_) + ")");
    while (next_ < steps_.size() && steps_[next_].arrived()) {
      ++next_;
      tries_ = 0;
    }
    if (next_ < steps_.size()) {
      const Step& step = steps_[next_];
      if (step.act && tries_ < step.tries && (tries_ == 0 || now - actedAt_ > kStepRetryMs)) {
        ++tries_;
        step.act();
        actedAt_ = now;
      }
      return;
    }
    if (now - quietSince_ < kQuietMs || now - actedAt_ < kQuietMs) return;
    poll_.stop();
    window_->begin();
  }

  std::vector<Step> steps_;
  IdleProbe::Window* window_;
  QTimer poll_;
  QElapsedTimer clock_;
  size_t next_ = 0;
  int tries_ = 0;
  qint64 actedAt_ = 0;
  qint64 quietSince_ = 0;
};

// Installed while the client's application object is made, before anything is shown.
void installProbe() {
  FiringNames::NamingScheduler& timers = FiringNames::NamingScheduler::install();
  auto* window = new IdleProbe::Window(reportPath);
  window->setHooks([&timers] { timers.startCounting(); },
                   [&timers] {
                     timers.stopCounting();
                     return timers.report();
                   });
  new Settler(stepsTo(stateName), window);
}

}  // namespace

int main(int argc, char** argv) {
  // As the client's own main starts.
  setUpHeapAsTheClient(ClientHeap::AtLaunch);
  if (argc != 4 || stepsTo(argv[2]).empty()) return 2;
  reportPath = QString::fromLocal8Bit(argv[1]);
  stateName = argv[2];
  qAddPreRoutine(installProbe);
  char server[] = "--server";
  char* arguments[] = {argv[0], server, argv[3], nullptr};
  return ApplicationMain(3, arguments);
}
