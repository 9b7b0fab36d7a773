/*
 * Checks on fake streams how the voice clip player moves between statuses, whom it counts as a
 * clip's owner and how it turns stream time into seconds, text and hundredths. The player gets its
 * streams from the fake factory, and a test then plays the back end's part on the newest one: it
 * reports readiness, loaded ranges, time, the end or a failure. The outcome is read from the
 * player's getters and from the statuses its observer received. Seeks stay pending until a test
 * completes them, so the player can be examined in between.
 */
#include "App/Media/PlayerController.h"
#include "support/FakeAudioStream/FakeAudioStreamFactory.h"

#include <gtest/gtest.h>

#include <QObject>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using ItemStatus = AudioStream::ItemStatus;

const QUrl kClipA(QStringLiteral("http://127.0.0.1:1/files/voice/voice1.mp3"));
const QUrl kClipB(QStringLiteral("http://127.0.0.1:1/files/voice/voice2.mp3"));

// A player of its own on fake streams, with every status observers saw.
class PlayerControllerTest : public ::testing::Test {
 protected:
  // Observing answers at once with the current status, so statuses already holds Initial before a
  // test starts a clip. Tests that compare a later stretch clear the list first.
  PlayerControllerTest() {
    player.observePlayerStatus(&owner, [this](PlayerStatusEnum s) { statuses.push_back(s); });
  }

  // Starts owner `id` and brings its clip to ready with `loadedSeconds` of data.
  FakeAudioStream& startReady(const QString& id, const QUrl& url = kClipA, double loadedSeconds = 10) {
    // This call toggles pause when `id` already owns the loaded clip, so the id must not own one
    // here. The returned reference serves only until the player drops the clip, by a stop or for
    // another owner.
    player.loadAndPlayWithUrl(url, id);
    FakeAudioStream* stream = streams.latest();
    stream->reportStatus(ItemStatus::ReadyToPlay);
    stream->reportLoadedUpTo(loadedSeconds);
    return *stream;
  }

  // Declared ahead of the player, so it is there before the player is built and outlives it.
  FakeAudioStreamFactory streams;
  PlayerController player;
  QObject owner;
  std::vector<PlayerStatusEnum> statuses;
};

TEST_F(PlayerControllerTest, TheSameOwnerTogglesPauseAndPlayOnOneClipWhateverTheUrl) {
  EXPECT_EQ(statuses, std::vector<PlayerStatusEnum>{PlayerStatusEnumInitial});  // a greeting's watcher is not told "stopped"
  FakeAudioStream& stream = startReady(QStringLiteral("post-1"));
  EXPECT_EQ(stream.url(), kClipA);
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPlaying);
  EXPECT_TRUE(stream.isPlaying());
  stream.setCurrentTime(3300, 1000);
  ASSERT_TRUE(stream.fireTimeObserver());

  // An equal text in another string object is the same owner; its URL is not looked at.
  QString sameOwner = QStringLiteral("post-");
  sameOwner += QLatin1Char('1');
  player.loadAndPlayWithUrl(kClipB, sameOwner);
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPaused);
  EXPECT_FALSE(stream.isPlaying());

  player.loadAndPlayWithUrl(kClipB, QStringLiteral("post-1"));
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPlaying);
  EXPECT_TRUE(stream.isPlaying());
  EXPECT_EQ(streams.madeCount(), 1);
  EXPECT_EQ(player.px(), 330);  // resumed where it was, not from the start
  // Start, ready and loaded data each say "playing"; then pause and resume.
  EXPECT_EQ(statuses, (std::vector<PlayerStatusEnum>{PlayerStatusEnumInitial, PlayerStatusEnumPlaying,
                                                      PlayerStatusEnumPlaying, PlayerStatusEnumPlaying,
                                                      PlayerStatusEnumPaused, PlayerStatusEnumPlaying}));
}

TEST_F(PlayerControllerTest, AnotherOwnerStopsTheClipAndStartsItsOwnFromTheBeginning) {
  FakeAudioStream& first = startReady(QStringLiteral("A"));
  first.setCurrentTime(2500, 1000);
  first.fireTimeObserver();
  ASSERT_EQ(player.px(), 250);
  statuses.clear();

  player.loadAndPlayWithUrl(kClipB, QStringLiteral("B"));
  // The old clip's stop is told before the new one's start. Playing is told although B's stream is
  // not ready: the status follows what was asked, isReadyToPlay() follows the stream.
  EXPECT_EQ(statuses, (std::vector<PlayerStatusEnum>{PlayerStatusEnumStopped, PlayerStatusEnumPlaying}));
  EXPECT_EQ(streams.madeCount(), 2);
  EXPECT_EQ(streams.liveCount(), 1);  // A's clip is gone
  ASSERT_NE(streams.latest(), nullptr);
  EXPECT_EQ(streams.latest()->url(), kClipB);
  EXPECT_EQ(player.px(), 0);
  EXPECT_EQ(player.currentTimeString(), QStringLiteral("00:00"));
  EXPECT_FALSE(player.isReadyToPlay());
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(QStringLiteral("A")), PlayerStatusEnumStopped);
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(QStringLiteral("B")), PlayerStatusEnumPlaying);
}

TEST_F(PlayerControllerTest, CheckUpAnswersStoppedToEveryoneButTheOwnerOfALoadedClip) {
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(QStringLiteral("A")), PlayerStatusEnumStopped);  // nothing played yet

  player.loadAndPlayWithUrl(kClipA, QString());  // a clip whose owner id is the empty text
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPlaying);
  // A null and an empty QString both count as no owner: the clip plays, yet neither can claim it.
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(QString()), PlayerStatusEnumStopped);
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(QStringLiteral("")), PlayerStatusEnumStopped);

  player.loadAndPlayWithUrl(kClipA, QStringLiteral("A"));
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(QStringLiteral("A")), PlayerStatusEnumPlaying);
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(QString()), PlayerStatusEnumStopped);
  player.pause();
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(QStringLiteral("A")), PlayerStatusEnumPaused);

  player.stop();
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(QStringLiteral("A")), PlayerStatusEnumStopped);
  EXPECT_TRUE(player.playerId().isNull());
}

TEST_F(PlayerControllerTest, StopEndsTheClipButKeepsTheLastPositionForTheCells) {
  FakeAudioStream& stream = startReady(QStringLiteral("A"));
  // 65.5 s: currentTime keeps the whole 65 seconds, the text reads 1 min 5 s, and px keeps 6550
  // hundredths.
  stream.setCurrentTime(65'500, 1000);
  stream.fireTimeObserver();
  ASSERT_EQ(player.currentTime(), 65);

  player.stop();
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumStopped);
  EXPECT_FALSE(player.isReadyToPlay());
  // Only the seconds go back to 0; px and the text stay until another clip starts.
  EXPECT_EQ(player.currentTime(), 0);
  EXPECT_EQ(player.px(), 6550);
  EXPECT_EQ(player.currentTimeString(), QStringLiteral("01:05"));
  EXPECT_EQ(streams.liveCount(), 0);

  // The same owner starts afresh after a stop.
  player.loadAndPlayWithUrl(kClipA, QStringLiteral("A"));
  EXPECT_EQ(streams.madeCount(), 2);
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPlaying);
}

TEST_F(PlayerControllerTest, ReadinessStartsTheTimeObserverAndPlaysOnlyAClipStillAskedToPlay) {
  player.loadAndPlayWithUrl(kClipA, QStringLiteral("A"));
  FakeAudioStream* stream = streams.latest();
  EXPECT_EQ(stream->timeObserverIntervalMs(), 0);
  // Starting may already have called play, so the count is compared with this value, and readiness
  // must add exactly one.
  const int playsBefore = stream->playCount();
  stream->reportStatus(ItemStatus::ReadyToPlay);
  EXPECT_TRUE(player.isReadyToPlay());
  EXPECT_EQ(stream->timeObserverIntervalMs(), 20);
  EXPECT_EQ(stream->playCount(), playsBefore + 1);
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPlaying);

  // Paused before it was ready: readiness and data leave it paused.
  player.loadAndPlayWithUrl(kClipB, QStringLiteral("B"));
  // The same owner asking twice toggles even before the stream is ready, so this line is the
  // pause.
  player.loadAndPlayWithUrl(kClipB, QStringLiteral("B"));
  stream = streams.latest();
  ASSERT_EQ(player.playerStatus(), PlayerStatusEnumPaused);
  stream->reportStatus(ItemStatus::ReadyToPlay);
  stream->reportLoadedUpTo(10);
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPaused);
  EXPECT_FALSE(stream->isPlaying());
}

// The clip stands at 5 s and a range is a start and a length, so its end is their sum: {4, 1.5}
// ends at 5.5 and plays, while {0, 5} ends at exactly 5 and buffers, since the end must lie past
// the time. With two ranges, {0, 1} decides and the 60 s of the second are ignored.
TEST_F(PlayerControllerTest, LoadedDataDecidesBetweenBufferingAndPlaying) {
  struct Case {
    const char* name;
    bool pauseFirst;
    QList<AudioStream::LoadedRange> ranges;
    PlayerStatusEnum expected;
  };
  // A NaN start makes the end NaN, which is neither above nor below the time, so the expected
  // status is the Playing that startReady left.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {"data beyond the time plays", false, {{0, 8}}, PlayerStatusEnumPlaying},
      {"data ending at the time buffers", false, {{0, 5}}, PlayerStatusEnumBuffering},
      {"data ending before the time buffers", false, {{0, 2.5}}, PlayerStatusEnumBuffering},
      {"a range starting later counts from its start", false, {{4, 1.5}}, PlayerStatusEnumPlaying},
      {"only the first range counts", false, {{0, 1}, {0, 60}}, PlayerStatusEnumBuffering},
      {"no range is no data", false, {}, PlayerStatusEnumBuffering},
      {"not a number changes nothing", false, {{nan, 1}}, PlayerStatusEnumPlaying},
      {"a paused clip stays paused", true, {{0, 2}}, PlayerStatusEnumPaused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Owner A must be free here, or the load in startReady would pause the last round's clip
    // instead of making a new stream.
    player.stop();
    FakeAudioStream& stream = startReady(QStringLiteral("A"));
    stream.setCurrentTime(5000, 1000);
    stream.fireTimeObserver();
    if (c.pauseFirst) player.pause();
    stream.reportLoadedRanges(c.ranges);
    EXPECT_EQ(player.playerStatus(), c.expected);
  }
}

TEST_F(PlayerControllerTest, BufferingReturnsToPlayingOnceDataPassesTheTime) {
  // 3 s of data is enough at time 0, so the clip starts as playing; at 3 s the same range no
  // longer reaches past the time.
  FakeAudioStream& stream = startReady(QStringLiteral("A"), kClipA, 3);
  stream.setCurrentTime(3000, 1000);
  stream.fireTimeObserver();
  stream.reportLoadedUpTo(3);
  ASSERT_EQ(player.playerStatus(), PlayerStatusEnumBuffering);
  // A second request of the owner pauses a buffering clip as it does a playing one.
  player.loadAndPlayWithUrl(kClipA, QStringLiteral("A"));
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPaused);
  player.loadAndPlayWithUrl(kClipA, QStringLiteral("A"));
  stream.reportLoadedUpTo(3);
  ASSERT_EQ(player.playerStatus(), PlayerStatusEnumBuffering);
  stream.reportLoadedUpTo(4.5);
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPlaying);
  EXPECT_TRUE(stream.isPlaying());
}

// px is the time in hundredths of a second, rounded down: 1001 / 3 is 333.67 s and gives 33366. A
// scale of 0 gives zero for seconds, text and px. In the last case value times 100 would be 9e20,
// above the qint64 limit of about 9.2e18, though the result 9e11 fits, so the order of the
// arithmetic matters. Dividing the scale by 100 first would not do either: 50 and 3 would become
// 0.
TEST_F(PlayerControllerTest, EachTimeTickSetsSecondsTheirTextAndHundredths) {
  struct Case {
    qint64 value;
    qint32 scale;
    double seconds;
    const char* text;
    qint64 px;
  };
  const std::vector<Case> cases = {
      {441, 44100, 0, "00:00", 1},
      {150, 600, 0, "00:00", 25},
      {123, 0, 0, "00:00", 0},
      {-5, 0, 0, "00:00", 0},
      {150, 50, 3, "00:03", 300},    // a scale below 100 keeps its precision
      {1001, 3, 333, "05:33", 33366},  // a scale that 100 does not divide
      {65'500, 1000, 65, "01:05", 6550},
      {3'600'000, 1000, 3600, "01:00:00", 360000},
      {Q_INT64_C(9'000'000'000'000'000'000), 1'000'000'000, 9e9, nullptr, Q_INT64_C(900'000'000'000)},  // no overflow
  };
  FakeAudioStream& stream = startReady(QStringLiteral("A"));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << "/" << c.scale);
    stream.setCurrentTime(c.value, c.scale);
    stream.fireTimeObserver();
    EXPECT_EQ(player.currentTime(), c.seconds);
    if (c.text) {
      EXPECT_EQ(player.currentTimeString(), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(player.px(), c.px);
  }
}

// Hours appear from 3600 on and do not wrap at a day, so 86459 gives 24:00:59; a negative count
// reads as zero.
TEST(PlayerControllerClockText, CountsMinutesAndSecondsThenHours) {
  const std::vector<std::pair<qint64, const char*>> cases = {
      {0, "00:00"}, {59, "00:59"}, {60, "01:00"}, {65, "01:05"}, {3599, "59:59"}, {3600, "01:00:00"},
      {3661, "01:01:01"}, {86400 + 59, "24:00:59"}, {-3, "00:00"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(PlayerController::convertTime(seconds), QString::fromLatin1(text)) << seconds;
}

// Reaching the end starts a seek back to the beginning, and status and seconds stay as they were
// until it completes. Its completion brings the stop, which frees the owner and the stream.
TEST_F(PlayerControllerTest, AtTheEndItStopsOnlyOnceTheSeekToTheStartHasCompleted) {
  FakeAudioStream& stream = startReady(QStringLiteral("A"));
  stream.setCurrentTime(4000, 1000);
  stream.fireTimeObserver();
  stream.reportPlayedToEnd();
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPlaying);
  EXPECT_EQ(player.currentTime(), 4);
  ASSERT_EQ(streams.pendingSeekCount(), 1);

  streams.completeSeeks();
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumStopped);
  EXPECT_EQ(player.currentTime(), 0);
  EXPECT_TRUE(player.playerId().isNull());
  EXPECT_EQ(streams.liveCount(), 0);

  player.loadAndPlayWithUrl(kClipA, QStringLiteral("A"));  // the same owner starts anew
  EXPECT_EQ(streams.madeCount(), 2);
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPlaying);
}

// A's end leaves a seek pending, and B's start drops A's clip before it completes. If the
// completion acted on whatever clip is loaded, it would stop B, and the status, the 1 s from 1500
// / 1000 and the live stream would show it. `first` must not be used once B has started.
TEST_F(PlayerControllerTest, ALateSeekCompletionOfAnEndedClipLeavesTheNextOwnersClipPlaying) {
  FakeAudioStream& first = startReady(QStringLiteral("A"));
  first.reportPlayedToEnd();
  player.loadAndPlayWithUrl(kClipB, QStringLiteral("B"));
  FakeAudioStream& second = *streams.latest();
  second.reportStatus(ItemStatus::ReadyToPlay);
  second.setCurrentTime(1500, 1000);
  second.fireTimeObserver();

  streams.completeSeeks();  // the ended clip's seek, and the seek of the stop that dropped it
  EXPECT_EQ(player.playerStatus(), PlayerStatusEnumPlaying);
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(QStringLiteral("B")), PlayerStatusEnumPlaying);
  EXPECT_EQ(player.currentTime(), 1);
  EXPECT_EQ(streams.liveCount(), 1);
  EXPECT_TRUE(second.isPlaying());
}

// The round with the block comes first, and the next one replaces the block with nullptr before
// its stream fails. That order matters, because the block holds references to errors and
// statusWhenTold, which end with their round.
TEST_F(PlayerControllerTest, AClipThatFailsToLoadReportsTheErrorAndStops) {
  for (const bool withBlock : {true, false}) {
    SCOPED_TRACE(withBlock ? "with a load-error block" : "without one");
    std::vector<QString> errors;
    std::vector<PlayerStatusEnum> statusWhenTold;
    if (withBlock) {
      player.setLoadErrorBlock([&](const ErrorBean& error) {
        errors.push_back(error.errorMessage());
        statusWhenTold.push_back(player.playerStatus());
      });
    } else {
      player.setLoadErrorBlock(nullptr);
    }
    statuses.clear();
    player.loadAndPlayWithUrl(QUrl(QStringLiteral("http://127.0.0.1:1/missing.mp3")), QStringLiteral("A"));
    FakeAudioStream* stream = streams.latest();
    stream->reportStatus(ItemStatus::Failed, QStringLiteral("Not Found"));

    if (withBlock) {
      EXPECT_EQ(errors, std::vector<QString>{QStringLiteral("Not Found")});
      EXPECT_EQ(statusWhenTold, std::vector<PlayerStatusEnum>{PlayerStatusEnumPlaying});  // told before the stop
    }
    EXPECT_EQ(statuses, (std::vector<PlayerStatusEnum>{PlayerStatusEnumPlaying, PlayerStatusEnumStopped}));
    EXPECT_EQ(player.checkUpPlayStatusPlayerId(QStringLiteral("A")), PlayerStatusEnumStopped);
    EXPECT_EQ(player.px(), 0);
    EXPECT_EQ(streams.liveCount(), 0);
  }
}

// The block runs inside reportStatus(), before the player's own stop. That stop must apply to the
// failed clip only, or it would end the fallback just started. The failed stream is replaced while
// its own call is still running.
TEST_F(PlayerControllerTest, ALoadErrorBlockThatStartsAnotherClipKeepsIt) {
  player.setLoadErrorBlock([this](const ErrorBean&) { player.loadAndPlayWithUrl(kClipB, QStringLiteral("fallback")); });
  player.loadAndPlayWithUrl(kClipA, QStringLiteral("A"));
  streams.latest()->reportStatus(ItemStatus::Failed, QStringLiteral("bad"));
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(QStringLiteral("fallback")), PlayerStatusEnumPlaying);
  ASSERT_NE(streams.latest(), nullptr);
  EXPECT_EQ(streams.latest()->url(), kClipB);
}

}  // namespace
