// The client as it runs, offscreen against the sample server: a fan opens the star's posts on the
// home tab, scrolls, loads the older page, plays and pauses a voice post, opens a post's pictures,
// shares a post and comments on one; then the star's own account opens and closes the publish button
// and opens the text-post composer from it.
#include "support/FakeAudioStream/FakeAudioStreamFactory.h"
#include "support/FeedPostActions/FeedPostActions.h"
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/PixelColours/ColourNear.h"

#include "App/Community/PublishPostsAnimationViewController.h"
#include "App/Community/PublishPostsViewController.h"
#include "App/Detail/CommentsInputViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Share/ShareViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Star/DynamicViewController.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/DynamicVoiceTableViewCell.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/DynamicViewModel.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QPointer>
#include <QTextEdit>


namespace {

// The tests log in first and then call openFeed(), which answers null on failure, so each test
// asserts on its result before going on. Simulated time moves only where a step advances the
// screen, which is why taps and page changes here are followed by an advance before anything is
// checked.
class StarFeedClientFlow : public RunningClientFlow {
 protected:
  // Pages the home tab to the feed, as a tap on its title does, and waits for its first answer.
  DynamicViewController* openFeed() {
    IndexViewController* home = client->root()->indexViewController();
    if (!home) return nullptr;
    home->viewModel()->setTransitionType(1);
    // The offset is one screen width, so a 375-wide screen lands on x = 375, the page right after
    // the first. It is set without animation, together with the transition type above.
    home->scrollView()->setContentOffset(QPointF(DeviceProfile::current().screenWidth(), 0), false);
    screen().advance(500);
    // Read once, after the 500 ms, and captured as it is: if the feed does not exist by now, the
    // wait below cannot succeed and the caller gets null.
    DynamicViewController* feed = home->dynamicViewController();
    // An idle command alone proves nothing, since it is also idle before the request starts, so
    // the list must hold posts as well. An empty feed therefore counts as not opened.
    const bool answered = waitUntil([&] {
      screen().advance(50);
      return feed && !feed->viewModel()->requestDynamicCommand().executing().get() && !feed->starList().isEmpty();
    });
    return answered ? feed : nullptr;
  }

  // Scrolls the row into view and answers its cell.
  template <class Cell>
  Cell* cellOf(DynamicViewController* feed, int row) {
    // The row is put at the top without animation, so the table's offset changes with every call
    // and positions measured earlier no longer hold.
    feed->tableView()->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionTop, false);
    screen().advance(50);
    // The cast gives null both when the row has no cell and when its cell is of another class, so
    // a non-null result also proves which kind of cell the row uses.
    return qobject_cast<Cell*>(feed->tableView()->cellForRowAtIndexPath({0, row}));
  }
  // The index in the post list doubles as the row in section 0. With topic types 1, 3, 2, asking
  // for 2 gives 2; a type that is absent gives -1, which callers must rule out before using it as
  // a row.
  int firstRowOf(DynamicViewController* feed, int topicType) {
    const auto rows = feed->starList();
    for (int i = 0; i < rows.size(); ++i)
      if (rows.at(i)->topicType() == topicType) return i;
    return -1;
  }
  ViewController* topMost() { return screen().window().topMostViewController(); }
  void dismissTop() {
    if (ViewController* top = topMost()) top->dismissViewControllerAnimated(false);
    screen().advance(600);
  }

  // Being a member of the derived fixture, it is built after the RunningClientFlow base and
  // destroyed before it.
  FakeAudioStreamFactory streams;
};

TEST_F(StarFeedClientFlow, AFanReadsPlaysBrowsesSharesAndCommentsOnTheStarsPosts) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000001")));
  DynamicViewController* feed = openFeed();
  ASSERT_NE(feed, nullptr);
  EXPECT_EQ(feed->starList().size(), 10) << "the newest page";
  EXPECT_FALSE(feed->publishPostsView()->isVisible()) << "a fan does not publish here";

  // Scroll to the end and load the older posts.
  TableView* table = feed->tableView();
  table->setContentOffset(table->maximumOffset());
  screen().advance(100);
  // The older page is asked for through the command itself, so the test does not depend on the
  // scroll above starting a load.
  feed->viewModel()->requestDynamicCommand().execute(ListRequestDirectionEnumMore);
  // Waits for the list to outgrow the first page of 10 instead of watching the command, so the
  // checks below read the list after the older posts have joined it.
  ASSERT_TRUE(waitUntil([&] {
    screen().advance(50);
    return feed->starList().size() > 10;
  }));
  // 10 newest posts plus 5 older ones. The last id then shows that the older posts were appended
  // after the newer ones.
  EXPECT_EQ(feed->starList().size(), 15);
  EXPECT_EQ(feed->starList().last()->dynamicPostsId(), "s15");
  // The post without the Weibo mirror shows in a measured text cell.
  const int typeTwo = firstRowOf(feed, 2);
  ASSERT_GE(typeTwo, 0);
  ASSERT_NE(cellOf<DynamicTableViewCell>(feed, typeTwo), nullptr);
  EXPECT_GT(table->rectForRowAtIndexPath({0, typeTwo}).height(), 100);

  // Play and pause a voice post; open a post's pictures and save one with a long press.
  const int voiceRow = firstRowOf(feed, 3);
  ASSERT_GE(voiceRow, 0);
  // The post's id is read from the same row that is tapped, so the row and the id passed along
  // cannot disagree.
  EXPECT_TRUE(FeedPostActions::playThenPause(*client, streams, table, voiceRow, feed->starList().at(voiceRow)->dynamicPostsId()));
  const int pictureRow = 0;
  // Asserted before the pictures are opened, because row 0 is chosen by position and the steps
  // below need it to carry a picture.
  ASSERT_EQ(feed->starList().at(pictureRow)->imageAlbumList().size(), 1);
  ASSERT_TRUE(FeedPostActions::openPictures(*client, table, pictureRow));
  EXPECT_EQ(feed->browseImagesViewModel(), feed->starList().at(pictureRow));
  EXPECT_TRUE(FeedPostActions::longPressSavesThePicture(*client));

  // Share.
  auto* text = cellOf<DynamicTableViewCell>(feed, pictureRow);
  client->tapCentre(text->shareButton());
  screen().advance(100);
  auto* share = qobject_cast<ShareViewController*>(topMost());
  ASSERT_NE(share, nullptr);
  // The share screen has to go before the next step, which taps a cell of the feed beneath it.
  dismissTop();

  // Comment: the detail opens with its comment input.
  text = cellOf<DynamicTableViewCell>(feed, pictureRow);
  client->tapCentre(text->commentButton());
  screen().advance(600);
  // The detail is looked up on the navigation stack, unlike the share screen, which was found as
  // the topmost controller. With the comment input presented over it, the detail itself would not
  // be the topmost one.
  auto* detail = qobject_cast<DetailViewController*>(client->navigation()->topViewController());
  ASSERT_NE(detail, nullptr);
  ASSERT_NE(detail->commentsInputViewController(), nullptr);
  // A presenting controller exists only while the input is really presented; the pointer alone
  // would show no more than that it was created.
  EXPECT_NE(detail->commentsInputViewController()->presentingViewController(), nullptr)
      << "the detail opens with its comment input";
  EXPECT_NE(detail->detailViewModel(), nullptr);
}

TEST_F(StarFeedClientFlow, TheStarsPublishButtonOpensClosesAndOpensTheComposer) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000000"), QStringLiteral("star2015")));
  DynamicViewController* feed = openFeed();
  ASSERT_NE(feed, nullptr);
  ASSERT_TRUE(feed->publishPostsView()->isVisible());
  PublishPostsAnimationViewController* button = feed->publishPostsAnimationViewController();
  ASSERT_NE(button, nullptr);

  client->tapCentre(button->publishImageView());
  // Lets the opening run its course before the type is read and the same image is tapped again.
  screen().advance(400);
  EXPECT_EQ(button->publishAnimationType(), PublishAnimationTypeEnumOpen);
  client->tapCentre(button->publishImageView());
  screen().advance(400);
  EXPECT_EQ(button->publishAnimationType(), PublishAnimationTypeEnumClosed);
  EXPECT_EQ(feed->publishPostsView()->size(),
            QSize(FloatingPublishButton::kClosedSize, FloatingPublishButton::kClosedSize));

  client->tapCentre(button->publishImageView());
  screen().advance(400);
  client->tapCentre(button->publishPostsImageView());
  screen().advance(800);
  auto* composer = qobject_cast<PublishPostsViewController*>(topMost());
  ASSERT_NE(composer, nullptr) << "the text-post composer opens";
  EXPECT_EQ(composer->topicId(), StarTopicIdOfKind(StarTopicKindEnumImageText)) << "in the star's own topic";
  // Choosing an entry closes the menu too, with no further tap on the main button.
  EXPECT_EQ(button->publishAnimationType(), PublishAnimationTypeEnumClosed);
}

// The star writes a post from the feed, presses Esc: the composer asks before the text is lost,
// "取消" keeps it, and only "退出" goes back to the feed.
TEST_F(StarFeedClientFlow, EscOnTheComposerAsksFirstAndOnlyExitGoesBackToTheFeed) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000000"), QStringLiteral("star2015")));
  DynamicViewController* feed = openFeed();
  ASSERT_NE(feed, nullptr);
  PublishPostsAnimationViewController* button = feed->publishPostsAnimationViewController();
  ASSERT_NE(button, nullptr);
  client->tapCentre(button->publishImageView());
  screen().advance(400);
  client->tapCentre(button->publishPostsImageView());
  screen().advance(800);
  // A QPointer turns null when its object is destroyed, which lets the end of the test check that
  // the composer is really gone.
  QPointer<PublishPostsViewController> composer = qobject_cast<PublishPostsViewController*>(topMost());
  ASSERT_TRUE(composer);

  const QString text = QStringLiteral("今晚的舞台太美了，谢谢大家");
  // Qt gives keyboard focus only inside the active window, so the window is activated before the
  // text view asks to be first responder.
  QApplication::setActiveWindow(&screen().window());
  composer->inputTextView()->becomeFirstResponder();
  // The text arrives as an input method's commit, the way Chinese input reaches an editor, rather
  // than as key presses. sendEvent delivers it before returning.
  QInputMethodEvent committing;
  committing.setCommitString(text);
  QApplication::sendEvent(composer->inputTextView()->editor(), &committing);
  screen().advance(100);
  ASSERT_EQ(composer->inputTextView()->text(), text);
  // Sheets already answered may still be among the window's children, so only one still waiting
  // counts as the question.
  const auto question = [this]() -> ActionSheet* {
    for (ActionSheet* sheet : screen().window().findChildren<ActionSheet*>())
      if (sheet->isWaitingForAnswer()) return sheet;
    return nullptr;
  };
  // Finds the button by its title, not its position. With no sheet open or no such title nothing
  // is tapped, and the checks after the call fail instead.
  const auto tapAnswer = [&](const QString& title) {
    ActionSheet* sheet = question();
    for (int i = 0; sheet && i < sheet->numberOfButtons(); ++i)
      if (sheet->buttonTitleAtIndex(i) == title) client->tapCentre(sheet->buttonAtIndex(i));
    screen().advance(800);
  };

  EXPECT_TRUE(screen().pressEscape());
  screen().advance(600);
  ActionSheet* asked = question();
  ASSERT_NE(asked, nullptr) << "Esc asks before the text is lost";
  EXPECT_EQ(asked->title(), PublishPostsViewController::kCloseQuestion);
  // The sheet does not become the topmost controller, so the composer still is while the question
  // is open.
  EXPECT_EQ(topMost(), composer);
  const QImage shot(screen().saveScreenshot(QStringLiteral("composer-esc-question")));
  ASSERT_FALSE(shot.isNull());
  // Widget positions are in logical units and the picture in device pixels: at a ratio of 2, the
  // point (6, 20) is read at pixel (12, 40).
  const qreal scale = screen().window().devicePixelRatio();
  Button* exit = asked->buttonAtIndex(asked->destructiveButtonIndex());
  // Both sample points keep close to an edge, so that they read background and not lettering.
  const QPoint exitCorner = exit->mapTo(&screen().window(), QPoint(6, exit->height() / 2));
  const QPoint composerBelow = composer->inputTextView()->mapTo(&screen().window(), QPoint(composer->inputTextView()->width() - 8, 8));
  EXPECT_TRUE(colourNear(shot.pixelColor(exitCorner * scale), Qt::white)) << "the sheet's buttons are not dimmed";
  // White under a black layer of 40% gives 255 × 0.6 = 153 in each channel; the last argument
  // leaves a little room around that.
  EXPECT_TRUE(colourNear(shot.pixelColor(composerBelow * scale), QColor(153, 153, 153), 6))
      << "the composer shows under the sheet's dim";

  tapAnswer(QStringLiteral("取消"));
  EXPECT_EQ(question(), nullptr);
  ASSERT_EQ(topMost(), composer) << "取消 keeps the composer";
  EXPECT_EQ(composer->inputTextView()->text(), text) << "and the text";

  // Esc is pressed a second time to show that a cancelled question does not use up the asking.
  EXPECT_TRUE(screen().pressEscape());
  screen().advance(600);
  ASSERT_NE(question(), nullptr) << "asked again";
  tapAnswer(QStringLiteral("退出"));
  screen().advance(1000);
  EXPECT_FALSE(composer) << "the composer is gone";
  EXPECT_EQ(question(), nullptr);
  EXPECT_EQ(topMost()->presentedViewController(), nullptr);
  EXPECT_TRUE(feed->view()->isVisible()) << "back on the feed";
}

TEST_F(StarFeedClientFlow, TheOpenPublishMenuCoversTheWholeWindowBarsIncluded) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000000"), QStringLiteral("star2015")));
  DynamicViewController* feed = openFeed();
  ASSERT_NE(feed, nullptr);
  PublishPostsAnimationViewController* button = feed->publishPostsAnimationViewController();
  ASSERT_NE(button, nullptr);
  QWidget* container = feed->publishPostsView();
  Window& window = screen().window();
  // Measured in window coordinates before the menu opens, because the container changes its size
  // and place, and positions relative to it could not be compared.
  const QPoint closedMainButton = button->publishImageView()->mapTo(&window, QPoint(0, 0));
  // If the page filled the window, a menu covering only the page would pass the size check below
  // as well.
  ASSERT_LT(feed->view()->height(), window.height()) << "the page lies between bars";

  client->tapCentre(button->publishImageView());
  screen().advance(400);
  ASSERT_EQ(button->publishAnimationType(), PublishAnimationTypeEnumOpen);
  EXPECT_EQ(container->size(), window.size()) << "the main screen's bounds, not the page's";
  EXPECT_EQ(button->publishImageView()->mapTo(&window, QPoint(0, 0)), closedMainButton) << "the main button stays put";
  // What a tap meets there: the menu, over the navigation bar at the top and the page below it.
  const QPoint navigationBar(window.width() / 2, feed->view()->mapTo(&window, QPoint(0, 0)).y() / 2);
  // The first point lies halfway between the window's top and the page's top: a page starting at y
  // = 64 gives y = 32. The second lies over the page.
  for (const QPoint& point : {navigationBar, QPoint(20, window.height() / 2)}) {
    // childAt answers the deepest visible child at the point, so a hit on something inside the
    // container counts as much as the container itself.
    QWidget* hit = window.childAt(point);
    EXPECT_TRUE(hit && (hit == container || container->isAncestorOf(hit))) << point.x() << "," << point.y();
  }
  screen().saveScreenshot(QStringLiteral("star-feed-publish-open-over-the-bars"));

  // A tap on the navigation bar's place closes the menu, which goes back to the page's corner.
  screen().tap(&window, navigationBar);
  screen().advance(400);
  EXPECT_EQ(button->publishAnimationType(), PublishAnimationTypeEnumClosed);
  EXPECT_EQ(container->size(), QSize(FloatingPublishButton::kClosedSize, FloatingPublishButton::kClosedSize));
  // Closing must also put the container back inside the page's view; the right size alone would
  // not show that.
  EXPECT_TRUE(feed->view()->isAncestorOf(container));
  EXPECT_EQ(button->publishImageView()->mapTo(&window, QPoint(0, 0)), closedMainButton);
}

}  // namespace
