// The video player on the real Qt Multimedia back end, playing the sample server's WebM clip.
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Media/MoviePlayerViewController.h"
#include "App/Shell/AppDelegate.h"
#include "Platform/Media/MovieFrameView.h"
#include "Platform/Media/Multimedia/MultimediaMoviePlayerFactory.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/ProgressHUD.h"
#include "SampleServer/SampleData.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>

#include <optional>
#include <vector>

namespace {

// The clip is VP8 in WebM: gstreamer decodes it with the vpx and matroska plugins of the good set.
bool gstreamerCanDecodeWebm() {
  // SkipEmptyParts matters when the variable is unset: an empty entry would become QDir(""), which
  // is the current folder.
  QStringList folders = qEnvironmentVariable("GST_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
  folders << QStringLiteral("/usr/lib/x86_64-linux-gnu/gstreamer-1.0") << QStringLiteral("/usr/lib/gstreamer-1.0")
          << QStringLiteral("/usr/lib64/gstreamer-1.0");
  for (const QString& folder : folders) {
    const QDir dir(folder);
    // Both plugins must lie in the same folder; one in each of two folders does not count.
    if (dir.exists(QStringLiteral("libgstvpx.so")) && dir.exists(QStringLiteral("libgstmatroska.so"))) return true;
  }
  return false;
}

// Starts the sample server for each test, then skips the test where the clip could not be decoded.
// A skip in SetUp() leaves out the test body but still runs TearDown().
class MoviePlayerSampleServerTest : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    if (!gstreamerCanDecodeWebm()) GTEST_SKIP() << "gstreamer has no VP8/WebM decoder here (gstreamer1.0-plugins-good)";
  }
  const QString clip = QStringLiteral("files/video/clip1.webm");
};

TEST_F(MoviePlayerSampleServerTest, TheClipLoadsPlaysAndEndsOnce) {
  MultimediaMoviePlayerFactory factory;
  std::unique_ptr<MoviePlayer> player = factory.moviePlayerWithContentURL(QUrl(urlFor(clip)));
  std::vector<MovieLoadState> loads;
  std::vector<MoviePlaybackState> playbacks;
  std::vector<std::pair<MovieFinishReason, QString>> finishes;
  // The handlers are set before prepareToPlay() so that the first states, which are checked below,
  // are not missed.
  player->setLoadStateHandler([&](MovieLoadState s) { loads.push_back(s); });
  player->setPlaybackStateHandler([&](MoviePlaybackState s) { playbacks.push_back(s); });
  player->setPlaybackFinishedHandler([&](MovieFinishReason r, const QString& e) { finishes.emplace_back(r, e); });
  player->prepareToPlay();

  ASSERT_TRUE(waitUntil([&] { return !finishes.empty(); }, 10000)) << "the three-second clip never ended";
  ASSERT_EQ(finishes.size(), 1u);
  EXPECT_EQ(finishes[0].first, MovieFinishReasonPlaybackEnded) << qPrintable(finishes[0].second);
  ASSERT_FALSE(loads.empty());
  // Load states are bit flags, so this asks for the playable bit and allows others beside it.
  EXPECT_TRUE(loads.front() & MovieLoadStatePlayable);
  // Waiting for the first data counts as interrupted, so the screen's spinner turns until then.
  ASSERT_FALSE(playbacks.empty());
  EXPECT_EQ(playbacks.front(), MoviePlaybackStateInterrupted);
  EXPECT_NE(std::find(playbacks.begin(), playbacks.end(), MoviePlaybackStatePlaying), playbacks.end());
  EXPECT_EQ(playbacks.back(), MoviePlaybackStateStopped);
  auto* frames = qobject_cast<MovieFrameView*>(player->view());
  ASSERT_NE(frames, nullptr);
  // The view still holds a frame after playback has stopped, in the clip's own size and not that
  // of the widget.
  EXPECT_EQ(frames->frame().size(), QSize(320, 180));

  // Stopping after the end reports no second finish.
  player->stop();
  // The condition is never true, so this just keeps waiting for 200 ms, time enough for a second
  // finish to show up.
  waitUntil([] { return false; }, 200);
  EXPECT_EQ(finishes.size(), 1u);
}

// Adds a real screen with the movie controller presented on it. The tests read
// delegate.allowRotation() as the sign that the movie screen is open: it is true while the clip
// shows and turns false when closing begins, before the transition has run and the controller is
// dismissed.
class MoviePlayerScreenSampleServerTest : public MoviePlayerSampleServerTest {
 protected:
  AppDelegate delegate;
  std::optional<ScreenFixture> screen;
  ViewController* home = nullptr;
  QPointer<MoviePlayerViewController> movie;

  void open(const QString& path) { openAddress(urlFor(path)); }
  void openAddress(const QString& address) {
    // The test of bad addresses comes here once per address. emplace() destroys the former
    // ScreenFixture and builds a new one, so toasts of one address are not counted for the next.
    screen.emplace();
    home = new ViewController;
    screen->window().setRootViewController(home);
    movie = new MoviePlayerViewController;
    movie->setUrlStr(address);
    home->presentViewController(movie, false);
    screen->advance(0);
  }
  void TearDown() override {
    // The screen is empty when the test was skipped in SetUp(), as openAddress() never ran.
    if (screen) screen->window().setRootViewController(nullptr);
    screen.reset();
    MoviePlayerSampleServerTest::TearDown();
  }
  // Goes through movie, so it may be called only while the movie controller is alive.
  MovieFrameView* frames() const { return movie->contentView()->findChild<MovieFrameView*>(); }
};

TEST_F(MoviePlayerScreenSampleServerTest, ShowsTheClipsFramesAndClosesAtItsEnd) {
  // Spaces and Chinese in the address reach the server escaped, and the file is found.
  const QString path = QStringLiteral("files/video/星遥 的 片段.webm");
  // Serves the sample clip's own bytes under the new name, so only the address differs from a
  // plain playback.
  QFile bytes(SampleData::defaultFolder() + QLatin1Char('/') + clip);
  ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
  server().addFile(path, bytes.readAll(), QStringLiteral("video/webm"));
  open(path);
  ASSERT_NE(frames(), nullptr);
  EXPECT_TRUE(movie->activityIndicator()->isAnimating());

  // The first frame may be drawn before the player reports that it plays, which hides the spinner.
  const auto playingWithAFrame = [&] {
    return !frames()->frame().isNull() && !movie->activityIndicator()->isAnimating();
  };
  // Also stops waiting when the screen closes by itself, so a load failure shows up at once and is
  // told apart by the next check.
  ASSERT_TRUE(waitUntil([&] { return playingWithAFrame() || !delegate.allowRotation(); }, 6000))
      << (frames()->frame().isNull() ? "no frame arrived" : "playing did not hide the spinner");
  ASSERT_TRUE(delegate.allowRotation()) << "the screen closed before a frame showed";
  // A little way into the clip, for a picture that is not the first frame.
  waitUntil([] { return false; }, 500);
  const QImage shot(screen->saveScreenshot(QStringLiteral("video-player-playing")));
  ASSERT_FALSE(shot.isNull());
  const qreal scale = screen->window().devicePixelRatioF();
  // The 16:9 clip fits the width of the portrait screen, centred, with black above and below.
  const QRectF picture = frames()->frameRect();
  EXPECT_NEAR(picture.width(), movie->view()->width(), 0.5);
  // For example, a width of 360 gives a picture 202.5 high.
  EXPECT_NEAR(picture.height(), movie->view()->width() * 9.0 / 16, 0.5);
  EXPECT_EQ(shot.pixelColor((QPointF(10, 100) * scale).toPoint()), QColor(Qt::black));
  // The middle of the screen lies inside the picture, so black here would mean that the frame was
  // not drawn.
  EXPECT_NE(shot.pixelColor((movie->view()->rect().center() * scale)), QColor(Qt::black));

  ASSERT_TRUE(waitUntil([&] { return !delegate.allowRotation(); }, 8000)) << "the end of the clip did not close the screen";
  EXPECT_TRUE(screen->window().findChildren<ProgressHUD*>().isEmpty()) << "a normal end shows no toast";
  // The duration is in seconds and advance() takes milliseconds; the extra 20 carries the clock
  // past the end of the transition.
  screen->advance(ViewController::kTransitionDuration * 1000 + 20);
  EXPECT_EQ(home->presentedViewController(), nullptr);
}

TEST_F(MoviePlayerScreenSampleServerTest, AMissingDamagedEmptyOrUnreachableClipSaysSoAndCloses) {
  QByteArray damaged("\x1A\x45\xDF\xA3");  // a WebM header and then nothing that decodes
  // The filler is computed, not random, so each run serves the same 604 bytes. It begins 0, 53,
  // 106, 159, 212, 14.
  for (int i = 0; i < 600; ++i) damaged += char((i * 53) % 251);
  server().addFile(QStringLiteral("files/video/damaged.webm"), damaged, QStringLiteral("video/webm"));
  // In order: a file the server was not given, the damaged one, no address at all, and a port
  // where no server is expected to listen. All four must end in the same toast and a closed
  // screen.
  const QString addresses[] = {urlFor(QStringLiteral("files/video/none.webm")),
                               urlFor(QStringLiteral("files/video/damaged.webm")), QString(),
                               QStringLiteral("http://127.0.0.1:1/files/video/clip1.webm")};
  for (const QString& address : addresses) {
    SCOPED_TRACE(address.toStdString());
    openAddress(address);
    ASSERT_TRUE(waitUntil([&] { return !delegate.allowRotation(); }, 6000)) << "the screen stayed open";
    const QList<ProgressHUD*> toasts = screen->window().findChildren<ProgressHUD*>();
    ASSERT_EQ(toasts.size(), 1);
    EXPECT_EQ(toasts.first()->detailsLabelText(), MoviePlayerViewController::kLoadFailedText);
    screen->advance(ViewController::kTransitionDuration * 1000 + 20);
    EXPECT_EQ(home->presentedViewController(), nullptr);
  }
}

}  // namespace
