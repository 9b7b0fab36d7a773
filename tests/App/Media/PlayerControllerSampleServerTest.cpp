// The player on the real Qt Multimedia back end, streaming a voice clip from the sample server.
#include "App/Media/PlayerController.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QObject>

#include <algorithm>
#include <vector>

namespace {

// Which Qt Multimedia back end the process loaded, read from its own memory map.
bool processHasLoaded(const char* library) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

class PlayerControllerSampleServerTest : public SampleServerFixture {
 protected:
  PlayerController player;
  QObject owner;
};

TEST_F(PlayerControllerSampleServerTest, AVoiceClipPlaysOnGstreamerAndStopsAtItsEnd) {
  std::vector<PlayerStatusEnum> statuses;
  player.observePlayerStatus(&owner, [&](PlayerStatusEnum s) { statuses.push_back(s); });
  QString loadError;
  player.setLoadErrorBlock([&](const ErrorBean& error) { loadError = error.errorMessage(); });

  // voice2.mp3 is a 5-second tone whose length gstreamer first estimates a little short (4.78 s).
  player.loadAndPlayWithUrl(QUrl(urlFor(QStringLiteral("files/voice/voice2.mp3"))), QStringLiteral("post-1"));
  EXPECT_TRUE(processHasLoaded("libgstreamermediaplugin"));
  EXPECT_FALSE(processHasLoaded("libffmpegmediaplugin"));

  const bool advanced = waitUntil([&] { return player.px() > 0 || !loadError.isEmpty(); }, 4000);
  if (!advanced && QMediaDevices::audioOutputs().isEmpty()) {
    GTEST_SKIP() << "no usable audio output on this machine: the back end never started the clip";
  }
  ASSERT_TRUE(advanced) << "the clip neither advanced nor failed";
  ASSERT_TRUE(loadError.isEmpty()) << qPrintable(loadError);
  EXPECT_TRUE(player.isReadyToPlay());
  EXPECT_EQ(player.checkUpPlayStatusPlayerId(QStringLiteral("post-1")), PlayerStatusEnumPlaying);

  ASSERT_TRUE(waitUntil([&] { return player.playerStatus() == PlayerStatusEnumStopped; }, 7000))
      << "the clip did not end; px " << player.px();
  EXPECT_GE(player.px(), 400);  // most of the five seconds were heard
  EXPECT_LE(player.px(), 600);
  EXPECT_EQ(player.currentTime(), 0);
  EXPECT_TRUE(player.playerId().isNull());
  EXPECT_EQ(statuses.front(), PlayerStatusEnumInitial);
  EXPECT_EQ(statuses.back(), PlayerStatusEnumStopped);
  // A local clip never runs short of data, neither while it plays nor while it rewinds at the end.
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), PlayerStatusEnumBuffering), 0);
}

TEST_F(PlayerControllerSampleServerTest, AMissingDamagedEmptyOrUnreachableClipStopsWithAnError) {
  QByteArray damaged("ID3");
  for (int i = 0; i < 400; ++i) damaged += char((i * 37) % 251);
  server().addFile(QStringLiteral("files/voice/damaged.mp3"), damaged, QStringLiteral("audio/mpeg"));
  struct Case {
    QString owner;
    QUrl address;
  };
  const Case cases[] = {
      {"missing", QUrl(urlFor(QStringLiteral("files/voice/none.mp3")))},
      {"damaged", QUrl(urlFor(QStringLiteral("files/voice/damaged.mp3")))},
      {"empty", QUrl()},
      {"unreachable", QUrl(QStringLiteral("http://127.0.0.1:1/files/voice/voice2.mp3"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner.toStdString());
    QString loadError;
    player.setLoadErrorBlock([&](const ErrorBean& error) { loadError = error.errorMessage(); });
    player.loadAndPlayWithUrl(c.address, c.owner);
    ASSERT_TRUE(waitUntil([&] { return player.playerStatus() == PlayerStatusEnumStopped; }, 4000))
        << "status " << player.playerStatus();
    EXPECT_FALSE(loadError.isEmpty());
    EXPECT_EQ(player.checkUpPlayStatusPlayerId(c.owner), PlayerStatusEnumStopped);
  }
}

}  // namespace
