// Players of the real Qt Multimedia back end let go while they start: two greetings started together
// then left, covered by a third or one of them replaced, and the star's video opened over a greeting
// (which its page stops as it goes) then left; at once and at moments within the first second, thirty
// rounds in one process. Nothing may crash, and a dropped player's handlers stay silent. The back end
// works on real time, so the moments are real: the steps wait for them on the wall clock.
//
// A player that reads memory it freed crashes only when that memory was reused meanwhile. Freed
// memory is overwritten here, so such a read fails at once: glibc's perturb byte in a plain build; a
// sanitized build's allocator fills what it frees by its own options (SANITIZER_TEST_OPTIONS).
#include "Platform/Media/AudioStream.h"
#include "Platform/Media/MoviePlayer.h"
#include "Platform/Media/Multimedia/MultimediaAudioStreamFactory.h"
#include "Platform/Media/Multimedia/MultimediaMoviePlayerFactory.h"
#include "SampleServer/SampleData.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

const QUrl kGreetings[] = {QUrl(QStringLiteral("qrc:/Sounds/hello_ZPLO.mp3")),
                           QUrl(QStringLiteral("qrc:/Sounds/morning_go_7.mp3")),
                           QUrl(QStringLiteral("qrc:/Sounds/have_lunch_8.mp3")),
                           QUrl(QStringLiteral("qrc:/Sounds/sleep_9.mp3"))};

// Freed memory gets a fill byte for the scope (glibc's M_PERTURB; nothing under the sanitizers).
class ScopedFreedMemoryFill {
 public:
  ScopedFreedMemoryFill() { mallopt(M_PERTURB, 0x5a); }
  ~ScopedFreedMemoryFill() { mallopt(M_PERTURB, 0); }
};

// What the players of a run reported: readiness, and any handler that ran after its player was dropped.
struct Reports {
  int ready = 0;
  int afterDrop = 0;
};

// A greeting as the voice player plays it, with handlers that count what it reports.
class Sound {
 public:
  Sound(const QUrl& url, Reports& reports) : stream_(factory().streamWithUrl(url)) {
    const auto state = state_;
    stream_->setStatusHandler([&reports, state](AudioStream::ItemStatus status, const QString&) {
      if (state->dropped) ++reports.afterDrop;
      if (status == AudioStream::ItemStatus::ReadyToPlay) ++reports.ready;
      state->settled = true;
    });
    stream_->setLoadedRangesHandler([&reports, state](const QList<AudioStream::LoadedRange>&) {
      if (state->dropped) ++reports.afterDrop;
    });
    stream_->setPlayedToEndHandler([&reports, state] {
      if (state->dropped) ++reports.afterDrop;
    });
    stream_->play();
  }
  ~Sound() {
    state_->dropped = true;
    stream_.reset();
  }
  // Ready to play, or failed: the back end has built its pipeline.
  bool settled() const { return state_->settled; }

 private:
  static AudioStreamFactory& factory() {
    static MultimediaAudioStreamFactory factory;
    return factory;
  }
  struct State {
    bool settled = false;
    bool dropped = false;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
  std::unique_ptr<AudioStream> stream_;
};

// The video screen's player: prepared as the screen opens, stopped and let go as it closes.
class Video {
 public:
  Video(const QUrl& url, Reports& reports) : player_(factory().moviePlayerWithContentURL(url)) {
    const auto dropped = dropped_;
    player_->setLoadStateHandler([&reports, dropped](MovieLoadState state) {
      if (*dropped) ++reports.afterDrop;
      if (state & MovieLoadStatePlayable) ++reports.ready;
    });
    player_->setPlaybackStateHandler([&reports, dropped](MoviePlaybackState) {
      if (*dropped) ++reports.afterDrop;
    });
    player_->setPlaybackFinishedHandler([&reports, dropped](MovieFinishReason, const QString&) {
      if (*dropped) ++reports.afterDrop;
    });
    player_->prepareToPlay();
  }
  ~Video() {
    player_->stop();
    *dropped_ = true;
    player_.reset();
  }

 private:
  static MoviePlayerFactory& factory() {
    static MultimediaMoviePlayerFactory factory;
    return factory;
  }
  std::shared_ptr<bool> dropped_ = std::make_shared<bool>(false);
  std::unique_ptr<MoviePlayer> player_;
};

// One round: steps in order, each once what it waits for holds (if anything) and `afterMs` of real
// time have passed since then. The players live in the steps' captures.
struct Step {
  std::function<bool()> waitsFor;
  int afterMs = 0;
  std::function<void()> action;
};
using Round = std::vector<Step>;

// Runs the rounds a few at a time on the real event loop, which between steps handles what the back
// end sent and deletes what was deleted later, as the client's loop does.
void runRounds(const std::vector<std::function<Round()>>& makers, int lanes) {
  struct Lane {
    Round steps;
    size_t next = 0;
    bool waited = false;  // the next step's condition has held
    QElapsedTimer since;  // the previous step, then the condition's holding
  };
  std::vector<Lane> running(lanes);
  size_t made = 0;
  auto turn = [] {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  };
  for (bool busy = true; busy;) {
    busy = false;
    for (Lane& lane : running) {
      if (lane.next == lane.steps.size() && made < makers.size()) {
        lane = Lane{makers[made++](), 0, false, {}};
        lane.since.start();
      }
      while (lane.next < lane.steps.size()) {
        Step& step = lane.steps[lane.next];
        if (!lane.waited) {
          if (step.waitsFor && !step.waitsFor()) {
            ASSERT_LT(lane.since.elapsed(), TestEnvironment::kHungAfterMs) << "a player never got ready";
            break;
          }
          lane.waited = true;
          lane.since.start();
        }
        if (lane.since.elapsed() < step.afterMs) break;
        step.action();
        ++lane.next;
        lane.waited = false;
        lane.since.start();
      }
      busy = busy || lane.next < lane.steps.size() || made < makers.size();
    }
    turn();
  }
  // The rounds' steps, and with them the last players, are gone; what was deleted later goes too.
  running.clear();
  QElapsedTimer settle;
  settle.start();
  while (settle.elapsed() < 100) turn();
}

// A moment within the first second: at once for a third of the rounds, within the first tenth for
// another, and anywhere in it for the rest.
int momentMs(QRandomGenerator& random) {
  switch (random.bounded(3)) {
    case 0: return 0;
    case 1: return int(random.bounded(100));
    default: return int(random.bounded(100, 1000));
  }
}

enum class Ending { Left, Covered, Replaced };

// Two greetings start together; once both are ready (or, in a few rounds, at once while the back
// end still builds them), a moment later they are left, covered by a third or one is replaced; a
// moment after that, all are let go.
std::function<Round()> twoGreetings(Ending ending, bool beforeReady, int atMs, int thenMs, int index,
                                    Reports& reports) {
  return [=, &reports] {
    auto sounds = std::make_shared<std::vector<std::unique_ptr<Sound>>>();
    const QUrl first = kGreetings[index % 4];
    const QUrl second = kGreetings[(index + 1) % 4];
    auto allSettled = [sounds] {
      return std::all_of(sounds->begin(), sounds->end(), [](const auto& sound) { return sound->settled(); });
    };
    Round round;
    round.push_back({{}, 0, [sounds, first, second, &reports] {
                       sounds->push_back(std::make_unique<Sound>(first, reports));
                       sounds->push_back(std::make_unique<Sound>(second, reports));
                     }});
    const std::function<bool()> when = beforeReady ? std::function<bool()>() : allSettled;
    switch (ending) {
      case Ending::Left:
        round.push_back({when, atMs, [sounds] { sounds->clear(); }});
        break;
      case Ending::Covered:
        round.push_back({when, atMs, [sounds, first, &reports] {
                           sounds->push_back(std::make_unique<Sound>(first, reports));
                         }});
        round.push_back({when, thenMs, [sounds] { sounds->clear(); }});
        break;
      case Ending::Replaced:
        round.push_back({when, atMs, [sounds, second, &reports] {
                           (*sounds)[0] = std::make_unique<Sound>(second, reports);
                         }});
        round.push_back({when, thenMs, [sounds] { sounds->clear(); }});
        break;
    }
    return round;
  };
}

// The star's page greets; a moment after the greeting is ready the video is opened over the page,
// which stops the greeting as it goes; a moment later the video screen is left.
std::function<Round()> videoOverAGreeting(const QUrl& clip, int openAtMs, int leaveAtMs, Reports& reports) {
  return [=, &reports] {
    auto greeting = std::make_shared<std::unique_ptr<Sound>>();
    auto video = std::make_shared<std::unique_ptr<Video>>();
    Round round;
    round.push_back({{}, 0, [greeting, &reports] { *greeting = std::make_unique<Sound>(kGreetings[0], reports); }});
    round.push_back({[greeting] { return (*greeting)->settled(); }, openAtMs, [greeting, video, clip, &reports] {
                       *video = std::make_unique<Video>(clip, reports);
                       greeting->reset();
                     }});
    round.push_back({{}, leaveAtMs, [video] { video->reset(); }});
    return round;
  };
}

constexpr int kVideoRounds = 6;
constexpr int kGreetingRounds = 24;

TEST(MultimediaRelease, PlayersLetGoWhileTheyStartNeitherCrashNorReportAfterwards) {
  const QString clipPath = SampleData::defaultFolder() + QStringLiteral("/files/video/clip1.webm");
  ASSERT_TRUE(QFileInfo::exists(clipPath)) << qPrintable(clipPath);
  const QUrl clip = QUrl::fromLocalFile(clipPath);
  ScopedFreedMemoryFill fill;
  QRandomGenerator random(20261216);  // the same moments on every run
  Reports reports;

  // Stopping a video, or a greeting the back end is still building, holds the event loop up to a
  // second (Qt 6.4's gstreamer player waits for its pipeline to pause, which for a qrc: sound needs
  // this loop to feed it): those rounds are few. A player that read freed memory as it went
  // crashed within the first six rounds in every run: thirty guard it.
  std::vector<std::function<Round()>> rounds;
  for (int i = 0; i < kVideoRounds; ++i) rounds.push_back(videoOverAGreeting(clip, momentMs(random), momentMs(random), reports));
  const Ending endings[] = {Ending::Left, Ending::Covered, Ending::Replaced};
  int waitedForReady = 0;
  for (int i = 0; i < kGreetingRounds; ++i) {
    const bool beforeReady = i % (kGreetingRounds / 2) == 0;
    if (!beforeReady) ++waitedForReady;
    rounds.push_back(twoGreetings(endings[i % 3], beforeReady, momentMs(random), int(random.bounded(100)), i, reports));
  }
  runRounds(rounds, 6);

  EXPECT_EQ(reports.afterDrop, 0) << "a handler ran after its player was let go";
  // The greetings did get going: the back end really played the two of every round that waited for them.
  EXPECT_GE(reports.ready, 2 * waitedForReady);
}

}  // namespace
