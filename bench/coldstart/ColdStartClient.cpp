// The cold-start benchmark's client: the client's own ApplicationMain (what App/main.cpp runs),
// linked as the client is, with a probe that reports when the star posts' feed has drawn its
// cached rows.
//   ColdStartClient --first-frame REPORT   the home tab opens on the feed page; reports the first
//                                          frame that draws its rows (or the empty feed), which
//                                          the half-transparent launch picture still covers; then
//                                          the first frame that draws them with the launch picture
//                                          gone, as a person sees them; then the memory and the
//                                          feed's rows once start-up has settled: the work it
//                                          leaves for after the first frame run when the client
//                                          runs it (the rest of the cached list read, the area
//                                          database open) and the screens given time to take it
//   ColdStartClient --open-feed REPORT     the home tab opens as always; right after its first
//                                          frame the feed is opened as a tap on its title does, and
//                                          the report says when its rows are drawn with the launch
//                                          picture gone, as a person sees them

#include "App/Shell/ApplicationMain.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchImageViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Star/DynamicViewController.h"
#include "CoreLib/Services/Storage/FirstMarkManage.h"
#include "CoreLib/Utils/SimpleAreaQueryTools.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"
#include "Platform/UI/ViewController.h"
#include "bench/coldstart/FirstFrameProbe.h"
#include "bench/support/ClientHeap.h"

#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

constexpr quint64 kFeedPage = 1;

QString reportPath;
bool opensOnFeed = false;

template <class Controller>
Controller* controllerAround(QWidget* widget) {
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (auto* controller = qobject_cast<Controller*>(ViewController::controllerOfView(w))) return controller;
  return nullptr;
}

// A frame of the feed that shows its rows: a row's own paint, or any paint of an empty feed.
bool drawsFeedRows(QWidget* widget) {
  DynamicViewController* feed = controllerAround<DynamicViewController>(widget);
  if (!feed || !feed->tableView()) return false;
  return feed->starList().isEmpty() || qobject_cast<TableViewCell*>(widget);
}

// Whether the launch picture has faded out and left the window: until then it lies over the
// screens, half-transparent, and what they draw is not yet seen as it is.
bool launchPictureGone(QWidget* widget) {
  LaunchScreenController* root = controllerAround<LaunchScreenController>(widget);
  if (!root) return false;
  LaunchImageViewController* launch = root->launchImageViewController();
  return !launch || launch->isDismissed();
}

void noteFeedRows(ColdStartProbe::Probe* probe, QWidget* anyFeedWidget, const char* name) {
  DynamicViewController* feed = controllerAround<DynamicViewController>(anyFeedWidget);
  probe->note(name, feed && feed->tableView() ? feed->tableView()->numberOfRowsInSection(0) : -1);
}

// A target of the probe that keeps the last widget it accepted, for the notes that follow.
ColdStartProbe::Probe::Target keepingLast(std::shared_ptr<QPointer<QWidget>> last, std::function<bool(QWidget*)> accepts) {
  return [last, accepts](QWidget* w) {
    if (!accepts(w)) return false;
    *last = w;
    return true;
  };
}

// Start-up has settled once the client has run, at its own moment, the work it leaves for after
// the first frame (the area database's open on a worker is its last piece), a first launch has
// shown its welcome guide, and the window has been quiet a while (the screens took what the work
// read, the guide's motion is over). Then notes the memory and the feed's rows.
void noteAfterStartUpSettled(ColdStartProbe::Probe* probe, QPointer<QWidget> anyFeedWidget) {
  probe->whenSettled(
      [] {
        return SimpleAreaQueryTools::sharedInstance().isInitSuccessed() &&
               FirstMarkManage::sharedInstance().isNotFirstEnterMainActivity();
      },
      [probe, anyFeedWidget] {
        probe->note("settled_rss_kb", ColdStartProbe::residentKilobytes());
        noteFeedRows(probe, anyFeedWidget, "settled_rows");
        probe->finish();
      });
}

// Turns the home tab to the feed before its first frame, as if it had opened there.
class OpenOnFeed : public QObject {
 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    auto* home = qobject_cast<IndexViewController*>(ViewController::controllerOfView(static_cast<QWidget*>(watched)));
    if (!home || !home->viewModel() || !home->scrollView()) return false;
    home->viewModel()->setTransitionType(kFeedPage);
    home->scrollView()->setContentOffset(QPointF(qreal(kFeedPage) * DeviceProfile::current().screenWidth(), 0), false);
    qApp->removeEventFilter(this);
    return false;
  }
};

// Installed while the client's application object is made, before anything is shown.
void installProbe() {
  auto* probe = new ColdStartProbe::Probe(reportPath);
  if (opensOnFeed) {
    qApp->installEventFilter(new OpenOnFeed);
    auto last = std::make_shared<QPointer<QWidget>>();
    probe->waitFor(keepingLast(last, drawsFeedRows), [probe, last] {
      probe->note("first_frame_ns", probe->frameNs());
      probe->note("rss_kb", probe->frameResidentKilobytes());
      noteFeedRows(probe, *last, "rows");
      probe->waitFor(keepingLast(last, [](QWidget* w) { return drawsFeedRows(w) && launchPictureGone(w); }),
                     [probe, last] {
                       probe->note("visible_frame_ns", probe->frameNs());
                       probe->note("visible_rss_kb", probe->frameResidentKilobytes());
                       noteFeedRows(probe, *last, "visible_rows");
                       noteAfterStartUpSettled(probe, *last);
                     });
    });
  } else {
    auto home = std::make_shared<QPointer<IndexViewController>>();
    probe->waitFor(
        [home](QWidget* w) {
          *home = controllerAround<IndexViewController>(w);
          return !home->isNull();
        },
        [probe, home] {
          probe->note("home_frame_ns", probe->frameNs());
          if (!*home || !(*home)->viewModel()) probe->finish();
          // What a tap on the feed's title segment does.
          (*home)->viewModel()->setTransitionType(kFeedPage);
          (*home)->setViewModel((*home)->viewModel());
          auto last = std::make_shared<QPointer<QWidget>>();
          probe->waitFor(keepingLast(last, [](QWidget* w) { return drawsFeedRows(w) && launchPictureGone(w); }),
              [probe, last] {
                probe->note("feed_rows_ns", probe->frameNs());
                noteFeedRows(probe, *last, "rows");
                probe->finish();
              });
        });
  }
  qApp->installEventFilter(probe);
}

}  // namespace

int main(int argc, char** argv) {
  // As the client's own main starts.
  setUpHeapAsTheClient(ClientHeap::AtLaunch);
  if (argc != 3 || (qstrcmp(argv[1], "--first-frame") != 0 && qstrcmp(argv[1], "--open-feed") != 0)) return 2;
  opensOnFeed = qstrcmp(argv[1], "--first-frame") == 0;
  reportPath = QString::fromLocal8Bit(argv[2]);
  qAddPreRoutine(installProbe);
  char* arguments[] = {argv[0], nullptr};
  return ApplicationMain(1, arguments);
}
