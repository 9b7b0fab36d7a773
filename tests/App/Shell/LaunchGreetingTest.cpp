/*
 * Checks the launch picture that covers the window at start, plays a spoken greeting at certain
 * hours and then fades away. The fixture sets the wall clock, gives the controller a player that
 * runs on fake streams and lays its view over the window. A parameterised test then drives the
 * stream to one of several endings and expects the same fade after each. Time moves only when a
 * test advances the screen's clock, so the time-out and the fade can be checked to within
 * milliseconds.
 */
#include "support/FakeAudioStream/FakeAudioStreamFactory.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Media/PlayerController.h"
#include "App/Shell/LaunchImageViewController.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace {

using ItemStatus = AudioStream::ItemStatus;

// How the greeting (if any) comes to an end.
enum class Ending { NoGreeting, PlaysToEnd, PlayerError, NeverEnds, MissingResource };

struct GreetingCase {
  const char* name;
  QTime localTime;
  const char* greeting;  // the clip that plays; empty when none does
  Ending ending;
};

// GoogleTest finds this overload by argument type and prints the case's name in failures instead
// of its raw bytes.
void PrintTo(const GreetingCase& c, std::ostream* os) { *os << c.name; }

// The launch image laid over a phone window as the tab root lays it, playing through a player of
// its own on fake streams, at a chosen local time.
class LaunchGreeting : public testing::TestWithParam<GreetingCase> {
 protected:
  // The sounds folder is set through a static function and would outlast the test, so it is reset
  // here even for cases that never changed it.
  ~LaunchGreeting() override { LaunchImageViewController::setSoundsFolder(QString()); }

  void launchAt(QTime time) {
    // The hour and the player must be in place before the appearance calls, which stand in for
    // what a window's container would send.
    screen.clock().setWallClock(QDateTime(QDate(2026, 3, 2), time));
    launch = std::make_unique<LaunchImageViewController>();
    launch->setPlayerController(&player);
    screen.window().addOverlay(launch->view());
    launch->beginAppearanceTransition(true, false);
    launch->endAppearanceTransition();
  }

  bool overlayShown() { return launch->view()->parentWidget() && launch->view()->isVisible() && !launch->isDismissed(); }

  // The fade takes 0.4 s from the moment it starts, then the picture is off the window.
  void expectFadesOutNow() {
    // With a fade of 400 ms the first check falls at 340 ms, still visible but partly transparent,
    // and the second at 460 ms, when the view must have left the window.
    const qint64 fadeMs = qint64(LaunchImageViewController::kFadeDuration * 1000);
    screen.advance(fadeMs - 60);
    EXPECT_TRUE(overlayShown()) << "faded before its 0.4 s were up";
    EXPECT_LT(View::alpha(launch->view()), 1.0) << "the fade has not started";
    screen.advance(120);
    EXPECT_TRUE(launch->isDismissed());
    EXPECT_EQ(launch->view()->parentWidget(), nullptr);
    EXPECT_FALSE(launch->view()->isVisible());
  }

  ScreenFixture screen;
  FakeAudioStreamFactory streams;
  PlayerController player;
  // Declared last, so it is destroyed first, while the player it was given by raw pointer still
  // exists.
  std::unique_ptr<LaunchImageViewController> launch;
};

TEST_P(LaunchGreeting, PlaysTheHoursGreetingAndFadesWhenItEnds) {
  const GreetingCase& c = GetParam();
  QTemporaryDir emptyFolder;
  // Has to come before launchAt, since the clip is looked up during the launch. An empty folder
  // makes the lookup fail at an hour that does have a greeting.
  if (c.ending == Ending::MissingResource) LaunchImageViewController::setSoundsFolder(emptyFolder.path());
  launchAt(c.localTime);

  const bool plays = c.ending != Ending::NoGreeting && c.ending != Ending::MissingResource;
  // A quiet hour and a missing clip must look the same from here: no stream is made, the player
  // gets no id and the fade starts at once.
  ASSERT_EQ(streams.madeCount(), plays ? 1 : 0);
  if (!plays) {
    EXPECT_TRUE(player.playerId().isNull());
    expectFadesOutNow();
    return;
  }
  FakeAudioStream* stream = streams.latest();
  EXPECT_EQ(player.playerId(), QString::fromLatin1(c.greeting));
  EXPECT_EQ(stream->url(), QUrl(QStringLiteral("qrc:/Sounds/%1.mp3").arg(QString::fromLatin1(c.greeting))));
  stream->reportStatus(ItemStatus::ReadyToPlay);
  stream->reportLoadedUpTo(3);
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPlaying);

  // The picture stays while the greeting plays.
  screen.advance(2000);
  EXPECT_TRUE(overlayShown());
  EXPECT_EQ(View::alpha(launch->view()), 1.0);

  switch (c.ending) {
    case Ending::PlaysToEnd:
      stream->reportPlayedToEnd();
      streams.completeSeeks();
      break;
    case Ending::PlayerError:
      stream->reportStatus(ItemStatus::Failed, QStringLiteral("cannot decode"));
      break;
    case Ending::NeverEnds:
      // 2000 ms have already passed above, so this lands one millisecond before the time-out; the
      // single step that follows reaches it.
      screen.advance(LaunchImageViewController::kSafetyTimeoutMs - 2000 - 1);
      EXPECT_TRUE(overlayShown()) << "gave up before the safety time-out";
      EXPECT_EQ(View::alpha(launch->view()), 1.0);
      screen.advance(1);
      break;
    default:
      break;
  }
  // The time-out takes the picture away but does not stop the player, so a greeting that runs on
  // is still playing here.
  EXPECT_EQ(player.playerStatus(), c.ending == Ending::NeverEnds ? PlayerStatusEnumPlaying : PlayerStatusEnumStopped);
  expectFadesOutNow();
}

// The times sit on the edges of the greeting hours: 7:59:59 is silent and 8:00 greets, 22:59:59
// greets and 23:00 is silent. The case names become part of the test names, so they must be unique
// and use just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ByHourAndPlayer, LaunchGreeting,
    testing::Values(GreetingCase{"morning", QTime(8, 30), "morning_go_7", Ending::PlaysToEnd},
                    GreetingCase{"lunch", QTime(12, 0), "have_lunch_8", Ending::PlaysToEnd},
                    GreetingCase{"night_last_minute", QTime(22, 59, 59), "sleep_9", Ending::PlaysToEnd},
                    GreetingCase{"just_before_eight", QTime(7, 59, 59), "", Ending::NoGreeting},
                    GreetingCase{"nine", QTime(9, 0), "", Ending::NoGreeting},
                    GreetingCase{"eleven_at_night", QTime(23, 0), "", Ending::NoGreeting},
                    GreetingCase{"midnight", QTime(0, 0), "", Ending::NoGreeting},
                    GreetingCase{"player_error", QTime(8, 0), "morning_go_7", Ending::PlayerError},
                    GreetingCase{"never_ends", QTime(22, 0), "sleep_9", Ending::NeverEnds},
                    GreetingCase{"missing_clip", QTime(12, 30), "have_lunch_8", Ending::MissingResource}),
    [](const testing::TestParamInfo<GreetingCase>& info) { return std::string(info.param.name); });

// A plain TEST_F on the parameterised fixture has no parameter, so the body must not call
// GetParam.
TEST_F(LaunchGreeting, EveryGreetingIsInTheResources) {
  for (const char* hour : {"08", "12", "22"}) {
    const QString name = LaunchImageViewController::greetingForHour(QString::fromLatin1(hour));
    ASSERT_FALSE(name.isEmpty()) << hour;
    EXPECT_FALSE(LaunchImageViewController::greetingUrl(name).isEmpty()) << qPrintable(name);
  }
}

TEST_F(LaunchGreeting, LaterStopsOfThePlayerFindThePictureGone) {
  launchAt(QTime(8, 5));
  streams.latest()->reportStatus(ItemStatus::ReadyToPlay);
  streams.latest()->reportPlayedToEnd();
  streams.completeSeeks();
  // One second is well past the 0.4 s fade, so the picture is already dismissed before the player
  // is used again.
  screen.advance(1000);
  ASSERT_TRUE(launch->isDismissed());

  // A voice post plays and stops later: the picture does not come back.
  player.loadAndPlayWithUrl(QUrl(QStringLiteral("http://127.0.0.1:1/voice.mp3")), QStringLiteral("post-1"));
  player.stop();
  screen.advance(1000);
  EXPECT_EQ(launch->view()->parentWidget(), nullptr);
  EXPECT_FALSE(launch->view()->isVisible());
}

}  // namespace
