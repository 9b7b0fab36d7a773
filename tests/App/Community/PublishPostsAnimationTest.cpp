// The floating publish button's four states: every transition of its table with the blocks it runs,
// taps while it turns, the two fan buttons' visibility and places, and how it looks open.

#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Community/PublishPostsAnimationViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QImage>

namespace {

using Controller = PublishPostsAnimationViewController;

// Hosts the button in a container of its own, as the feeds do, and journals its blocks.
class PublishButtonHost : public ViewController {
 public:
  // Loads the button as a child controller: it is added first, its view then moves into the
  // container and is pinned there, and didMoveToParentViewController comes last, once the view has
  // its final parent.
  void viewDidLoad() override {
    ViewController::viewDidLoad();
    View::setBackgroundColor(view(), QColor(0xF2, 0xF2, 0xF2));
    button = new Controller;
    addChildViewController(button);
    container = new QWidget(view());
    button->view()->setParent(container);
    View::pinToSuperviewEdges(button->view());
    // QWidget::setParent leaves a widget hidden, so it has to be shown again after the move.
    button->view()->show();
    button->didMoveToParentViewController(this);
    // The container has to grow as the turn starts, or the fan would have no room to slide into.
    // The flag is set before the layout call because the layout reads it.
    button->setBeginSwellActionBlock([this] {
      journal << "beginSwell";
      open = true;
      viewDidLayoutSubviews();
    });
    button->setFinishSwellActionBlock([this] { journal << "finishSwell"; });
    button->setBeginShrinkActionBlock([this] { journal << "beginShrink"; });
    // The container shrinks only at the end of the turn, so the fan keeps its room while it slides
    // back.
    button->setFinishShrinkActionBlock([this] {
      journal << "finishShrink";
      open = false;
      viewDidLayoutSubviews();
    });
    button->setTapPublishPostsActionBlock([this] { journal << "text"; });
    button->setTapPublishVoiceActionBlock([this] { journal << "voice"; });
  }
  void viewDidLayoutSubviews() override {
    ViewController::viewDidLayoutSubviews();
    const QRect bounds = view()->rect();
    // Closed, the container is a 60 by 60 square near the bottom right corner. In a view 375 wide
    // it starts at x = 300 and ends at 360, which leaves 15 on the right; below it 84 - 60 = 24
    // are left. Open, it covers the whole view.
    container->setGeometry(open ? bounds : QRect(bounds.width() - 75, bounds.height() - 84, 60, 60));
  }
  Controller* button = nullptr;
  QWidget* container = nullptr;
  bool open = false;
  QStringList journal;
};

class PublishPostsAnimation : public ::testing::Test {
 protected:
  void SetUp() override {
    host = new PublishButtonHost;
    screen.window().setRootViewController(host);
    screen.advance(100);
  }
  // Takes the host off the window first and then runs what the clock still holds, so that a turn
  // left unfinished by one test doesn't fire during the next.
  void TearDown() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  Controller& button() { return *host->button; }
  void tapOn(QWidget* view) { screen.tap(view, view->rect().center()); }
  // One event of the table, by name.
  void send(const QString& event) {
    // Taps go to the real widgets through the screen, while the two time events only move the
    // clock. A name that matches no branch sends nothing.
    if (event == "main") tapOn(button().publishImageView());
    else if (event == "text") tapOn(button().publishPostsImageView());
    else if (event == "voice") tapOn(button().publishVoiceImageView());
    // Its corner away from the buttons, which lie over its middle while it is small.
    else if (event == "background") screen.tap(button().backgroundButton(), QPoint(2, 2));
    else if (event == "turnEnds") screen.advance(200 + 50);  // the turn takes 0.2 s
    else if (event == "halfway") screen.advance(200 / 2);
  }
  // Plays the events that lead to a starting state and then empties the journal, so a test sees
  // only the blocks of what follows. Reaching the open state, for example, journals beginSwell and
  // finishSwell, and both are dropped here.
  void reach(const QStringList& events) {
    for (const QString& event : events) send(event);
    host->journal.clear();
  }

  ScreenFixture screen;
  PublishButtonHost* host = nullptr;
};

TEST_F(PublishPostsAnimation, StartsClosedWithTheFanHiddenBehindTheMainButton) {
  EXPECT_EQ(button().publishAnimationType(), PublishAnimationTypeEnumClosed);
  EXPECT_FALSE(button().publishPostsImageView()->isVisible());
  EXPECT_FALSE(button().publishVoiceImageView()->isVisible());
  // Both constraints rest at 15 while closed and at 85 once open, so each fan button travels 70.
  EXPECT_EQ(button().toBottomLayoutConstraint(), 15);
  EXPECT_EQ(button().toRightLayoutConstraint(), 15);
  EXPECT_TRUE(button().publishImageView()->isVisible());
}

// One row of the table: the event is sent after those in before, and blocks must match the journal
// exactly, order included. An empty list means that no block may run.
struct PublishTransition {
  const char* name;
  QStringList before;  // events that reach the starting state
  QString event;
  unsigned to;
  QStringList blocks;
};

TEST_F(PublishPostsAnimation, FollowsItsTransitionTable) {
  const QStringList open{"main", "turnEnds"};
  const QList<PublishTransition> table{
      {"closed, main tapped", {}, "main", PublishAnimationTypeEnumSwelling, {"beginSwell"}},
      {"swelling, turn ends", {"main"}, "turnEnds", PublishAnimationTypeEnumOpen, {"finishSwell"}},
      {"open, main tapped", open, "main", PublishAnimationTypeEnumShrinking, {"beginShrink"}},
      {"open, background tapped", open, "background", PublishAnimationTypeEnumShrinking, {"beginShrink"}},
      {"open, text tapped", open, "text", PublishAnimationTypeEnumShrinking, {"beginShrink", "text"}},
      {"open, voice tapped", open, "voice", PublishAnimationTypeEnumShrinking, {"beginShrink", "voice"}},
      {"shrinking, turn ends", open + QStringList{"main"}, "turnEnds", PublishAnimationTypeEnumClosed, {"finishShrink"}},
      // Taps while it turns.
      {"swelling, main tapped", {"main", "halfway"}, "main", PublishAnimationTypeEnumSwelling, {}},
      {"shrinking, main tapped", open + QStringList{"main", "halfway"}, "main", PublishAnimationTypeEnumShrinking, {}},
      {"swelling, text tapped", {"main", "halfway"}, "text", PublishAnimationTypeEnumShrinking, {"beginShrink", "text"}},
      {"swelling, voice tapped", {"main", "halfway"}, "voice", PublishAnimationTypeEnumShrinking, {"beginShrink", "voice"}},
      {"shrinking, voice tapped", open + QStringList{"main", "halfway"}, "voice", PublishAnimationTypeEnumShrinking,
       {"beginShrink", "voice"}},
      // Ignored.
      {"closed, background tapped", {}, "background", PublishAnimationTypeEnumClosed, {}},
      {"swelling, background tapped", {"main", "halfway"}, "background", PublishAnimationTypeEnumSwelling, {}},
  };
  for (const PublishTransition& row : table) {
    SCOPED_TRACE(row.name);
    // Each row gets a host of its own, so no state leaks from one row to the next. The pair is
    // called by hand in this order: the test framework has already run SetUp once before the first
    // row, and its closing TearDown takes care of the last row's host.
    TearDown();
    SetUp();
    // For "shrinking, main tapped" this plays main, turnEnds, main and halfway, which leaves the
    // closing turn half done. The further tap on main must then keep the state at shrinking and
    // journal nothing.
    reach(row.before);
    send(row.event);
    EXPECT_EQ(button().publishAnimationType(), row.to);
    EXPECT_EQ(host->journal, row.blocks);
  }
}

// Two turns overlap here. Counting only the clock's advances, the opening turn runs from 0 to 200
// ms and the closing one, started by the text tap at 100, runs until 300. The first end, at 200,
// already completes the close, so the end at 300 finds the button closed and must not run
// finishShrink a second time.
TEST_F(PublishPostsAnimation, ATextTapWhileOpeningClosesOnTheFirstTurnToEndAndALaterEndChangesNothing) {
  reach({"main", "halfway"});
  send("text");
  send("halfway");  // the opening turn ends while shrinking: the close completes
  EXPECT_EQ(button().publishAnimationType(), PublishAnimationTypeEnumClosed);
  EXPECT_EQ(host->journal, (QStringList{"beginShrink", "text", "finishShrink"}));
  send("turnEnds");  // the closing turn ends too
  EXPECT_EQ(button().publishAnimationType(), PublishAnimationTypeEnumClosed);
  EXPECT_EQ(host->journal, (QStringList{"beginShrink", "text", "finishShrink"}));
  EXPECT_FALSE(button().publishPostsImageView()->isVisible());
  EXPECT_EQ(button().publishAngle(), 0);
  EXPECT_EQ(button().toBottomLayoutConstraint(), 15);
}

TEST_F(PublishPostsAnimation, OpeningSlidesTheFanOutAndTurnsTheMainButtonAndClosingTakesThemBack) {
  // Taken while closed, to show later that turning the button leaves its size as it was. Positions
  // aren't compared with it, since the container grows in between.
  const QRect mainFrame = button().publishImageView()->geometry();
  send("main");
  EXPECT_TRUE(host->open) << "the host grows the container as opening starts";
  EXPECT_TRUE(button().publishPostsImageView()->isVisible());
  send("turnEnds");
  EXPECT_EQ(button().toBottomLayoutConstraint(), 85);
  EXPECT_EQ(button().toRightLayoutConstraint(), 85);
  EXPECT_EQ(button().publishAngle(), -45);
  const QRect main = button().publishImageView()->geometry();
  const QRect text = button().publishPostsImageView()->geometry();
  const QRect voice = button().publishVoiceImageView()->geometry();
  EXPECT_EQ(main.size(), mainFrame.size());
  EXPECT_EQ(text.center().x(), main.center().x());
  // Qt's y grows downwards, so a smaller bottom than the main button's top means higher up, with
  // no overlap.
  EXPECT_LT(text.bottom(), main.top()) << "the text button stands above the main button";
  EXPECT_EQ(voice.center().y(), main.center().y());
  EXPECT_LT(voice.right(), main.left()) << "the voice button stands left of it";

  const QImage shot(screen.saveScreenshot("publish-button-open"));
  ASSERT_FALSE(shot.isNull());
  for (QWidget* fanButton : {static_cast<QWidget*>(button().publishPostsImageView()),
                             static_cast<QWidget*>(button().publishVoiceImageView())}) {
    const QPoint centre = fanButton->mapTo(&screen.window(), fanButton->rect().center());
    // The screenshot holds two pixels per point, so a centre at (300, 500) is read at pixel (600,
    // 1000). The colour compared with is the one the host paints behind everything, so finding it
    // there would mean the fan button was not drawn.
    EXPECT_NE(shot.pixelColor(centre * 2), QColor(0xF2, 0xF2, 0xF2)) << "each fan button is drawn";
  }

  send("main");
  send("turnEnds");
  EXPECT_FALSE(host->open);
  EXPECT_EQ(button().publishAngle(), 0);
  EXPECT_EQ(button().toBottomLayoutConstraint(), 15);
  EXPECT_FALSE(button().publishVoiceImageView()->isVisible());
}

// The controller is the root itself here, without a host to set its blocks, so each step of
// opening and closing runs with all of them unset. The tap methods are called directly, and 300 ms
// is enough for a turn of 200.
TEST_F(PublishPostsAnimation, WithNoBlocksItStillOpensAndCloses) {
  auto* bare = new Controller;
  screen.window().setRootViewController(bare);
  screen.advance(100);
  bare->tapPublishAcion();
  screen.advance(300);
  EXPECT_EQ(bare->publishAnimationType(), PublishAnimationTypeEnumOpen);
  bare->tapPublishVoiceAcion();
  screen.advance(300);
  EXPECT_EQ(bare->publishAnimationType(), PublishAnimationTypeEnumClosed);
}

}  // namespace
