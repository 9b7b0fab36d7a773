// The video screen on the fake player: the spinner by load and playback state, the two ways out
// and the escaping of the video's address.
#include "support/FakeMoviePlayer/FakeMoviePlayerFactory.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Media/MoviePlayerViewController.h"
#include "App/Shell/AppDelegate.h"
#include "App/Shell/MainStoryboard.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <optional>

namespace {

// Holds one window with home as its root, on which open() presents the movie screen. Members are
// destroyed in reverse order, so the fake factory and the delegate outlive the window. The
// destructor takes the root controller away first, while all of them still exist.
class MoviePlayerScreen : public testing::Test {
 protected:
  FakeMoviePlayerFactory players;
  AppDelegate delegate;
  ScreenFixture screen;
  ViewController* home = new ViewController;
  QPointer<MoviePlayerViewController> movie;

  MoviePlayerScreen() { screen.window().setRootViewController(home); }
  ~MoviePlayerScreen() override { screen.window().setRootViewController(nullptr); }

  // Opened as the star's home page does: from the storyboard, the address set, presented.
  void open(const QString& address = QStringLiteral("http://127.0.0.1/files/video/clip1.webm")) {
    MainStoryboard::registerScreens();
    // The cast gives null when the storyboard has no such screen or makes another class for this
    // identifier, which the next check catches.
    movie = qobject_cast<MoviePlayerViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("MoviePlayerActivity")));
    ASSERT_NE(movie, nullptr);
    movie->setUrlStr(address);
    home->presentViewController(movie, true);
    // The presentation is animated, so the clock is moved past the transition before a test looks
    // at geometry or taps.
    screen.advance(ViewController::kTransitionDuration * 1000 + 20);
    ASSERT_NE(players.latest(), nullptr);
  }
  // Refers to the newest player, so it is valid only after one was made and until its screen is
  // gone.
  FakeMoviePlayer& player() { return *players.latest(); }
  ActivityIndicatorView* spinner() { return movie->activityIndicator(); }
  // Both parts are needed: a spinner that animates while hidden would not be seen.
  bool isSpinning() { return spinner()->isAnimating() && !spinner()->isHidden(); }
  QList<ProgressHUD*> toasts() { return screen.window().findChildren<ProgressHUD*>(); }
};

TEST_F(MoviePlayerScreen, OpensLoadingWithThePlayerFillingTheScreenAndRotationAllowed) {
  open();
  EXPECT_EQ(players.madeCount(), 1);
  EXPECT_EQ(player().prepareCount(), 1);
  EXPECT_EQ(player().scalingMode(), MovieScalingModeAspectFit);
  EXPECT_TRUE(isSpinning());
  EXPECT_TRUE(delegate.allowRotation());
  EXPECT_EQ(delegate.supportedInterfaceOrientationsForWindow(&screen.window()), InterfaceOrientationMaskAllButUpsideDown);

  QWidget* picture = player().view();
  ASSERT_EQ(picture->parentWidget(), movie->contentView());
  EXPECT_EQ(picture->geometry(), movie->contentView()->rect());
  EXPECT_EQ(movie->contentView()->geometry(), movie->view()->rect());
  EXPECT_EQ(spinner()->geometry().center(), movie->view()->rect().center());
  // The spinner and the close button lie above the picture.
  const QObjectList order = movie->view()->children();
  // Later siblings are drawn over earlier ones in Qt, so a higher index in the child list means
  // nearer to the viewer.
  EXPECT_GT(order.indexOf(spinner()), order.indexOf(movie->contentView()));
  EXPECT_GT(order.indexOf(movie->closeButton()), order.indexOf(movie->contentView()));
  EXPECT_EQ(movie->moviePlayer(), &player()) << "the player is made once";
}

// Load states count as a whole value, not bit by bit: stalled alone starts the spinner and
// playthrough alone stops it, but either one joined with playable changes nothing. The rows that
// change nothing for playable come twice, once from a turning and once from a still spinner, since
// one row alone could not tell "unchanged" from "started" or "stopped".
TEST_F(MoviePlayerScreen, TheSpinnerFollowsTheLoadAndPlaybackStates) {
  open();
  enum Kind { Load, Playback };
  struct Case {
    const char* what;
    Kind kind;
    // Holds a value of either enum; kind says which one it is cast back to.
    int value;
    bool spinningBefore;
    bool spinningAfter;
  };
  const Case cases[] = {
      {"stalled starts it", Load, MovieLoadStateStalled, false, true},
      {"able to play through stops it", Load, MovieLoadStatePlaythroughOK, true, false},
      {"an open state stops it", Load, MovieLoadStateUnknown, true, false},
      {"playable leaves it turning", Load, MovieLoadStatePlayable, true, true},
      {"playable leaves it still", Load, MovieLoadStatePlayable, false, false},
      {"playable and through leaves it turning", Load, MovieLoadStatePlayable | MovieLoadStatePlaythroughOK, true, true},
      {"playable and through leaves it still", Load, MovieLoadStatePlayable | MovieLoadStatePlaythroughOK, false, false},
      {"stalled with playable is no plain stall", Load, MovieLoadStateStalled | MovieLoadStatePlayable, false, false},
      {"stopped stops it", Playback, MoviePlaybackStateStopped, true, false},
      {"playing stops it", Playback, MoviePlaybackStatePlaying, true, false},
      {"paused starts it", Playback, MoviePlaybackStatePaused, false, true},
      {"interrupted starts it", Playback, MoviePlaybackStateInterrupted, false, true},
      {"seeking forward starts it", Playback, MoviePlaybackStateSeekingForward, false, true},
      {"seeking backward starts it", Playback, MoviePlaybackStateSeekingBackward, false, true},
      {"playing again keeps it still", Playback, MoviePlaybackStatePlaying, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Sets the spinner directly instead of through the player, so no row depends on the one before
    // it.
    if (c.spinningBefore) spinner()->startAnimating(); else spinner()->stopAnimating();
    if (c.kind == Load) player().reportLoadState(MovieLoadState(c.value));
    else player().reportPlaybackState(MoviePlaybackState(c.value));
    EXPECT_EQ(isSpinning(), c.spinningAfter);
    EXPECT_EQ(spinner()->isHidden(), !c.spinningAfter) << "a stopped spinner hides";
  }
  EXPECT_EQ(movie->presentingViewController(), home) << "no state closes the screen";
}

TEST_F(MoviePlayerScreen, PausingShowsTheSpinnerAndResumingHidesIt) {
  open();
  // This combined state leaves the spinner turning as it was since opening, so it is the playing
  // state that stops it.
  player().reportLoadState(MovieLoadState(MovieLoadStatePlayable | MovieLoadStatePlaythroughOK));
  player().reportPlaybackState(MoviePlaybackStatePlaying);
  ASSERT_FALSE(isSpinning());
  player().reportPlaybackState(MoviePlaybackStatePaused);
  EXPECT_TRUE(isSpinning());
  const int phase = spinner()->phase();
  // One animation step must be enough to change the phase; a spinner that is only visible but
  // frozen would fail here.
  screen.advance(ActivityIndicatorView::kStepMs);
  EXPECT_NE(spinner()->phase(), phase) << "it turns while paused";
  player().reportPlaybackState(MoviePlaybackStatePlaying);
  EXPECT_FALSE(isSpinning());
}

// Each row opens a new screen on the same window and leaves it in one way. The checks before the
// transition cover what must happen at once: rotation withdrawn, the player stopped once, the
// toast shown. Those after it cover the dismissal and the release of the controller and its
// player.
TEST_F(MoviePlayerScreen, EveryWayOutStopsThePlayerGivesBackPortraitAndDismisses) {
  enum Way { CloseButton, EscapeKey, Finish };
  struct Case {
    const char* what;
    Way way;
    // Used only by the Finish rows; the others leave it at its zero value.
    MovieFinishReason reason;
    bool toast;
  };
  const Case cases[] = {
      {"the close button", CloseButton, {}, false},
      {"the Esc key", EscapeKey, {}, false},
      {"the end of the video", Finish, MovieFinishReasonPlaybackEnded, false},
      {"the user leaving the player", Finish, MovieFinishReasonUserExited, false},
      {"a video that cannot be played", Finish, MovieFinishReasonPlaybackError, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    player().reportPlaybackState(MoviePlaybackStatePlaying);
    switch (c.way) {
      case CloseButton:
        screen.tap(movie->closeButton(), movie->closeButton()->rect().center());
        break;
      case EscapeKey:
        // Asks the window to go back directly; no key event is sent.
        ASSERT_TRUE(screen.window().goBackFromTopScreen());
        break;
      case Finish:
        player().reportPlaybackState(MoviePlaybackStatePaused);  // spinning until the end
        // The player's own message "no decoder" must not reach the user: the toast checked below
        // carries the fixed text instead.
        player().reportFinished(c.reason, c.reason == MovieFinishReasonPlaybackError ? QStringLiteral("no decoder") : QString());
        EXPECT_FALSE(isSpinning());
        break;
    }
    EXPECT_FALSE(delegate.allowRotation());
    EXPECT_EQ(delegate.supportedInterfaceOrientationsForWindow(&screen.window()), InterfaceOrientationMaskPortrait);
    EXPECT_EQ(player().stopCount(), 1);
    // A finish the player reports after the screen began closing changes nothing more.
    player().reportFinished(MovieFinishReasonPlaybackEnded);
    // This has to come before the clock moves on, because the player is destroyed together with
    // the dismissed screen.
    EXPECT_EQ(player().stopCount(), 1);

    ASSERT_EQ(toasts().size(), c.toast ? 1 : 0);
    if (c.toast) { EXPECT_EQ(toasts().first()->detailsLabelText(), MoviePlayerViewController::kLoadFailedText); }
    screen.advance(ViewController::kTransitionDuration * 1000 + 20);
    EXPECT_EQ(home->presentedViewController(), nullptr);
    // QPointer turns null when its object is deleted, so this proves deletion and not just removal
    // from the screen.
    EXPECT_TRUE(movie.isNull()) << "the dismissed screen is gone";
    EXPECT_EQ(players.liveCount(), 0) << "and its player with it";
    // The toast belongs to the window and outlives the movie screen. Waiting for its display time
    // and fade keeps it out of the next row's count, whatever the order of the rows.
    screen.advance(MoviePlayerViewController::kLoadFailedToastSeconds * 1000 + ProgressHUD::kFadeDuration * 1000 + 20);
  }
}

TEST_F(MoviePlayerScreen, APlayerMadeBeforeTheViewStillFillsIt) {
  movie = new MoviePlayerViewController;
  movie->setUrlStr(QStringLiteral("http://127.0.0.1/v.webm"));
  // Asking for the player creates it but must not load the view. When the view loads later, it has
  // to take in this player and not make a second one.
  MoviePlayer* early = movie->moviePlayer();
  ASSERT_FALSE(movie->isViewLoaded());
  home->presentViewController(movie, false);
  screen.advance(0);
  EXPECT_EQ(players.madeCount(), 1);
  EXPECT_EQ(movie->moviePlayer(), early);
  EXPECT_EQ(early->view()->parentWidget(), movie->contentView());
  EXPECT_EQ(early->view()->geometry(), movie->contentView()->rect());
  EXPECT_EQ(player().prepareCount(), 1);
}

TEST_F(MoviePlayerScreen, TheAddressIsEscapedOnceBeforeThePlayerGetsIt) {
  open(QStringLiteral("http://127.0.0.1/files/video/星遥 的 视频.webm"));
  // Each Chinese character becomes its three UTF-8 bytes and each space %20. Escaping this text
  // once more without care would turn every % into %25.
  const QString escaped = QStringLiteral("http://127.0.0.1/files/video/%E6%98%9F%E9%81%A5%20%E7%9A%84%20%E8%A7%86%E9%A2%91.webm");
  EXPECT_EQ(movie->urlStr(), escaped);
  EXPECT_EQ(player().contentURL().toString(QUrl::FullyEncoded), escaped);
  // path() decodes the escapes, so the original name coming back shows that they were applied just
  // once.
  EXPECT_EQ(player().contentURL().path(), QStringLiteral("/files/video/星遥 的 视频.webm"));
  EXPECT_EQ(movie->getNetworkUrl().toString(QUrl::FullyEncoded), escaped) << "escaping again changes nothing";
}

// A % is kept only when two hex digits follow, in either case; otherwise it becomes %25. So "a%2"
// turns into "a%252", and a second pass sees %25 followed by a plain 2 and changes nothing.
// Characters with a meaning in a URL, such as ; ? & # and the brackets, stay as they are.
TEST(MoviePlayerAddress, EscapesWhatAUrlDoesNotAllowAndKeepsEscapesThatAreThere) {
  struct Case {
    const char* address;
    const char* escaped;
  };
  const Case cases[] = {
      {"http://h/v/clip.webm", "http://h/v/clip.webm"},
      {"http://h/v/a b.webm", "http://h/v/a%20b.webm"},
      {"http://h/v/a%20b.webm", "http://h/v/a%20b.webm"},
      {"http://h/v/%e8%a7%86.webm", "http://h/v/%e8%a7%86.webm"},
      {"http://h/v/视频.webm", "http://h/v/%E8%A7%86%E9%A2%91.webm"},
      {"http://h/v/100%.webm", "http://h/v/100%25.webm"},
      {"http://h/v/%zz.webm", "http://h/v/%25zz.webm"},
      {"http://h/v/a%2", "http://h/v/a%252"},
      {"http://h/v/a%", "http://h/v/a%25"},
      {"http://u:p@h:8080/v;x?a=1&b=(2)+3,4*5!$'#t=1~_.-[]", "http://u:p@h:8080/v;x?a=1&b=(2)+3,4*5!$'#t=1~_.-[]"},
      {"http://h/\"<>\\^`{|}", "http://h/%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {"http://h/a\tb\nc", "http://h/a%09b%0Ac"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    // The table holds UTF-8 bytes, so fromUtf8() is needed to get the Chinese characters as text
    // before they are escaped.
    const QString escaped = MoviePlayerViewController::percentEscapedAddress(QString::fromUtf8(c.address));
    EXPECT_EQ(escaped, QString::fromUtf8(c.escaped));
    // An address already escaped by the screen can be escaped again on its way to the player, so a
    // second pass must leave it alone.
    EXPECT_EQ(MoviePlayerViewController::percentEscapedAddress(escaped), escaped) << "escaping twice is escaping once";
  }
}

}  // namespace
