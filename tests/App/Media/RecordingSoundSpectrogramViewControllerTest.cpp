/*
 * Checks the strip of level bars that grows while a voice clip is recorded. Host embeds the
 * display as a child controller, and LevelDisplay puts that host on a screen of a chosen device
 * once a test calls show(). Levels are then fed into the display's observed list, and the tests
 * read back the bars' rectangles, the scroll offset and the change notices. The list and the drawn
 * bars are kept apart: clearing the bars leaves the list, and removing a level leaves the bars.
 * The last test feeds in levels from a synthetic recorder and checks pixels of the picture.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Media/RecordingSoundSpectrogramViewController.h"
#include "App/Media/SpectrogramBarsView.h"
#include "App/Shell/MainStoryboard.h"
#include "Platform/Media/PowerMeter.h"
#include "Platform/Media/SyntheticAudioRecorder.h"
#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <optional>

namespace {

using Display = RecordingSoundSpectrogramViewController;
using Change = Display::HistogramsChange;

// A recorder-like screen holding the display as a child, as the voice recorder does.
class Host : public ViewController {
 public:
  Display* display = new Display;

 protected:
  void viewDidLoad() override {
    ViewController::viewDidLoad();
    View::setBackgroundColor(view(), QColor(0x44, 0xB8, 0xFF));
    // The usual order for embedding a controller: register the child, put its view into the
    // parent's, then tell the child that the move is done.
    addChildViewController(display);
    display->view()->setParent(view());
    display->view()->show();
    display->didMoveToParentViewController(this);
  }
  void viewDidLayoutSubviews() override {
    ViewController::viewDidLayoutSubviews();
    // Set at each layout and not once at loading, because the width depends on the device the
    // window is built for.
    display->view()->setGeometry(0, 240, view()->width(), Display::kPreferredHeight);
  }
};

struct LevelDisplay : testing::Test {
  std::optional<ScopedDeviceProfile> profile;
  std::optional<ScreenFixture> screen;
  Host* host = nullptr;
  Display* display = nullptr;

  // The device profile must be in place before the screen is made, as the window takes its size
  // from it. A test has to call this before it uses host, display or the helpers below.
  void show(const DeviceProfile& device = DeviceProfile::standard()) {
    profile.emplace(device);
    screen.emplace();
    host = new Host;
    display = host->display;
    screen->window().setRootViewController(host);
    screen->advance(0);
  }
  // The host is taken off the window while the window still exists, then the screen goes, and the
  // profile last as a member. The check is for the test that does not call show().
  ~LevelDisplay() override {
    if (screen) screen->window().setRootViewController(nullptr);
    screen.reset();
  }
  void append(double level) { display->insertObject(level, display->countOfHistograms()); }
  SpectrogramBarsView* bars() const { return display->scrollContentView(); }
  qreal offset() const { return display->scrollView()->contentOffset().x(); }
};

// Each level moves on by 9 points: a 6 point bar and a gap of 3. Heights scale with the level, 85
// for the bar and 51 for the reflection, so 0.2 gives 17 and 10.2. Bars grow up from 56 points
// above the bottom and reflections hang down from 96.
TEST_F(LevelDisplay, EachLevelAddsABarAndItsReflectionNinePointsOn) {
  show();
  const qreal contentHeight = bars()->height();
  ASSERT_EQ(contentHeight, Display::kPreferredHeight);
  struct Bar {
    double level;
    qreal x, upper, reflection;
  };
  const Bar expected[] = {{0.2, 9, 17, 10.2}, {0.4, 18, 34, 20.4}, {1.0, 27, 85, 51}};
  for (const Bar& b : expected) append(b.level);
  ASSERT_EQ(bars()->barCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(bars()->upperBarRect(i).x(), expected[i].x);
    EXPECT_DOUBLE_EQ(bars()->upperBarRect(i).width(), 6);
    EXPECT_NEAR(bars()->upperBarRect(i).height(), expected[i].upper, 1e-9);
    EXPECT_DOUBLE_EQ(bars()->upperBarRect(i).bottom(), contentHeight - 56);
    EXPECT_DOUBLE_EQ(bars()->reflectionBarRect(i).x(), expected[i].x);
    EXPECT_NEAR(bars()->reflectionBarRect(i).height(), expected[i].reflection, 1e-9);
    EXPECT_DOUBLE_EQ(bars()->reflectionBarRect(i).top(), 96);
  }
  EXPECT_EQ(display->histograms(), (QList<double>{0.2, 0.4, 1.0}));
  // The last bar's x plus one screen width: three levels end at x 27, and the standard device is
  // 375 wide.
  EXPECT_EQ(display->scrollView()->contentSize().width(), 27 + 375);
  EXPECT_EQ(offset(), 0);
}

TEST_F(LevelDisplay, TheStripFollowsTheNewestBarOnceItPassesTheScreenWidth) {
  show(DeviceProfile::small());
  struct Step {
    int levels;
    qreal offset;
  };
  // The steps must ascend, since levels are only added up to each count. The offset is 9 * levels
  // + 9 less the width of 320, but not below 0: 34 levels give 315 and stay at 0, 35 give 324 and
  // so 4, and 100 give 909 and so 589.
  for (const Step s : {Step{1, 0}, Step{34, 0}, Step{35, 4}, Step{36, 13}, Step{100, 589}}) {
    while (display->countOfHistograms() < s.levels) append(0.5);
    EXPECT_EQ(offset(), s.offset) << s.levels << " levels";
  }
  // The newest bar ends 3 points before the visible strip's right edge.
  EXPECT_DOUBLE_EQ(bars()->upperBarRect(99).right() - offset(), 320 - 3);
  display->removeSpectrogram();
  EXPECT_EQ(bars()->barCount(), 0);
  EXPECT_EQ(offset(), 0);
  EXPECT_EQ(display->countOfHistograms(), 100) << "the list stays";
  EXPECT_EQ(display->scrollView()->contentSize().width(), 900 + 320) << "so does the width";
}

// Each notice with a new value adds one bar, and so does setting an empty list; a removal adds
// none. The bar's x follows the length of the list and not the number of bars, so the appended and
// the replaced level both stand at 9. Setting {0.1, 0.2} adds a single bar for the last value, at
// 18 and 0.2 * 85 = 17 high.
TEST_F(LevelDisplay, OnlyChangesThatCarryANewValueAddBars) {
  show();
  QList<Change> heard;
  QObject listener;
  display->observeHistograms(&listener, [&](const Change& c) { heard.append(c); });
  struct Step {
    const char* name;
    std::function<void()> change;
    Change::Kind kind;
    int barsAfter;
    qreal lastBarX, lastUpperHeight;
  };
  const Step steps[] = {
      // A new recording starts: the new empty list adds a pair of empty bars at x 0 ...
      {"new empty list", [&] { display->setHistograms({}); }, Change::Setting, 1, 0, 0},
      {"level appended", [&] { append(0.5); }, Change::Insertion, 2, 9, 42.5},
      {"level replaced", [&] { display->replaceObjectInHistogramsAtIndex(0, 1.0); }, Change::Replacement, 3, 9, 85},
      {"level removed", [&] { display->removeObjectFromHistogramsAtIndex(0); }, Change::Removal, 3, 9, 85},
      {"whole list set", [&] { display->setHistograms({0.1, 0.2}); }, Change::Setting, 4, 18, 17},
  };
  for (const Step& s : steps) {
    s.change();
    ASSERT_FALSE(heard.isEmpty()) << s.name;
    EXPECT_EQ(heard.last().kind, s.kind) << s.name;
    EXPECT_EQ(bars()->barCount(), s.barsAfter) << s.name;
    EXPECT_DOUBLE_EQ(bars()->upperBarRect(s.barsAfter - 1).x(), s.lastBarX) << s.name;
    EXPECT_NEAR(bars()->upperBarRect(s.barsAfter - 1).height(), s.lastUpperHeight, 1e-9) << s.name;
  }
  EXPECT_EQ(heard.size(), 5);
  EXPECT_EQ(heard[1].newValues, QList<double>{0.5});
  // The index is the place in the list before the insertion; the list was empty, so the append
  // went in at 0.
  EXPECT_EQ(heard[1].index, 0);
  EXPECT_TRUE(heard[3].newValues.isEmpty());
  EXPECT_EQ(heard[4].newValues, (QList<double>{0.1, 0.2}));
  // ... which the recorder's removeSpectrogram then takes away.
  display->removeSpectrogram();
  EXPECT_EQ(bars()->barCount(), 0);
  display->removeSpectrogram();
  EXPECT_EQ(offset(), 0) << "clearing an empty display only resets the offset";
}

TEST_F(LevelDisplay, IsMadeFromTheMainStoryboard) {
  MainStoryboard::registerScreens();
  std::unique_ptr<ViewController> made(Storyboard::storyboardWithName(QStringLiteral("Main"))
                                           .instantiateViewControllerWithIdentifier(
                                               QStringLiteral("RecordingSoundSpectrogramActivity")));
  auto* madeDisplay = dynamic_cast<Display*>(made.get());
  ASSERT_NE(madeDisplay, nullptr);
  // Called for its effect: it loads the view, and without that the display would not yet be
  // observing its list and the insertion would draw nothing.
  madeDisplay->view();
  EXPECT_TRUE(madeDisplay->histograms().isEmpty());
  madeDisplay->insertObject(1.0, 0);
  EXPECT_EQ(madeDisplay->scrollContentView()->barCount(), 1) << "it observes its own list once loaded";
}

// Levels from a synthetic recording whose tone swells and fades, read every 0.1 s as the recorder
// screen reads them.
TEST_F(LevelDisplay, ScreenshotWhileLevelsArrive) {
  show();
  // Declared before the recorder, so the directory is removed only after the recorder that writes
  // into it is gone.
  QTemporaryDir dir;
  SyntheticAudioRecorder recorder(dir.filePath(QStringLiteral("play.caf")), AudioRecorderSettings(),
                                  [](qint64 frame, int) {
                                    // Turns the frame number into seconds at 11025 frames a
                                    // second.
                                    const double t = frame / 11025.0;
                                    // Runs between 0 and 1 with a period of 2.5 s, so 5 s hold two
                                    // full swells and end at 0.5, well away from silence and from
                                    // full level. The peak of 32000 stays within qint16.
                                    const double swell = 0.5 + 0.5 * std::sin(2 * M_PI * t / 2.5);
                                    return qint16(std::lround(32000 * swell * std::sin(2 * M_PI * 300 * t)));
                                  });
  recorder.setMeteringEnabled(true);
  display->setHistograms({});
  // Setting the empty list has just added an empty pair of bars; without this call the strip would
  // hold one bar more than there are levels.
  display->removeSpectrogram();
  ASSERT_TRUE(recorder.record());
  DispatchTimer levelTick;
  levelTick.setEventHandler([&] {
    // Refreshes the meter first; the power read on the next line is the one from the latest
    // update.
    recorder.updateMeters();
    append(PowerMeter::linearLevel(recorder.averagePowerForChannel(0)));
  });
  // The first tick comes after 100 ms and then one every 100 ms, which makes 50 levels in the 5000
  // ms below.
  levelTick.start(100, 100);
  auto* caption = new Label(QStringLiteral("正在录音 00:05"), host->view());
  caption->setTextColor(Qt::white);
  caption->setGeometry(20, 180, 335, 30);
  caption->show();
  screen->advance(5000);
  // Cancelled before the recorder stops, so no tick reads a stopped recorder and adds a level.
  levelTick.cancel();
  recorder.stop();

  ASSERT_EQ(display->countOfHistograms(), 50);
  const double last = display->histograms().last();
  EXPECT_GT(last, 0.05);
  EXPECT_LT(last, 1.0);
  const QImage shot(screen->saveScreenshot(QStringLiteral("recording-level-display")));
  ASSERT_EQ(shot.size(), QSize(750, 1334));
  const auto inShot = [&](QRectF rect) {
    return bars()->mapTo(&screen->window(), rect.center().toPoint()) * 2;
  };
  const int newest = bars()->barCount() - 1;
  EXPECT_EQ(shot.pixelColor(inShot(bars()->upperBarRect(newest))), QColor(Qt::white));
  EXPECT_EQ(shot.pixelColor(inShot(bars()->reflectionBarRect(newest))), QColor(0xA2, 0xDC, 0xFF));
  // From the middle of a 6 point bar, 4.5 points to the right is 7.5 from its left edge, the
  // middle of the 3 point gap before the next bar's place.
  EXPECT_EQ(shot.pixelColor(inShot(bars()->upperBarRect(newest).translated(4.5, 0))), QColor(0x44, 0xB8, 0xFF))
      << "the gap between bars";
}

}  // namespace
