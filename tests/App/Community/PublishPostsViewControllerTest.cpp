// The post composer on its own: the send rule, the topic row, the pictures, the keyboard and closing.
#include "ComposeFixture.h"

#include "App/Community/TopicTitleListViewController.h"
#include "App/Media/NMPhotoBrowser.h"
#include "App/Media/NMPhotoViewController.h"
#include "App/Media/TopicTitleEnum.h"
#include "App/Web/WebViewController.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Utils/HexConvert.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Social/IAnalyticsKit.h"
#include "Platform/Social/SocialKits.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/KeyboardObserver.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/PublishPostsAddImageCollectionViewCell.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTextEdit>

namespace {

struct ComposerPageViews : IAnalyticsKit {
  void startWithConfigure(const Configuration&) override {}
  void beginLogPageView(const QString& name) override { events << "begin " + name; }
  void endLogPageView(const QString& name) override { events << "end " + name; }
  QStringList events;
};

// The text is measured after trimming: " 好  " leaves one character and keeps send off, while "  ab
// " leaves two and turns it on. One picture makes up for a short or empty text, but nothing makes
// up for a missing topic, not even two pictures.
TEST(PublishPosts, SendIsEnabledByATextOfTwoCharactersOrAPictureAndATopic) {
  const struct Case {
    const char* text;
    int pictures;
    const char* topic;
    bool enabled;
  } cases[] = {
      {"", 0, "星遥日常", false},     {"a", 0, "星遥日常", false},   {"    ", 0, "星遥日常", false},
      {" 好  ", 0, "星遥日常", false}, {"好的", 0, "星遥日常", true},  {"  ab  ", 0, "星遥日常", true},
      {"", 1, "星遥日常", true},       {"a", 1, "星遥日常", true},    {"好的呀", 0, "", false},
      {"", 2, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.pictures) + " / " + c.topic);
    ComposeFixture f;
    // The id is given only together with a name, so the rows without a topic lack both.
    PublishPostsViewController* composer =
        f.presentComposer(TopicTitleEnumSelectable, *c.topic ? "7" : "", QString::fromUtf8(c.topic));
    ASSERT_NE(composer, nullptr);
    EXPECT_FALSE(composer->rightBarButton()->isEnabled()) << "nothing entered yet";
    f.type(composer->inputTextView(), QString::fromUtf8(c.text));
    composer->pictures()->appendPhotos(f.pictures(c.pictures));
    EXPECT_EQ(composer->rightBarButton()->isEnabled(), c.enabled);
  }
}

TEST(PublishPosts, OpenedWithoutATopicSendWaitsForTheTopicPicked) {
  ComposeFixture f;
  PublishPostsViewController* composer = f.presentComposer(TopicTitleEnumSelectable, "", "");
  f.type(composer->inputTextView(), QStringLiteral("今天的舞台太棒了"));
  EXPECT_FALSE(composer->rightBarButton()->isEnabled());
  EXPECT_EQ(composer->topicButton()->currentTitle(), PublishPostsViewController::kNoTopicTitle);

  f.tapCentre(composer->topicButton());
  f.settle();
  auto* picker = qobject_cast<TopicTitleListViewController*>(composer->presentedViewController());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->topicTypeEnum(), TopicTypeEnumTextAndPicture);
  // The topic is made here and handed to the picker as if its row had been tapped, so the test
  // doesn't depend on a loaded list.
  auto topic = std::make_shared<Topic>();
  topic->setTopicId(QStringLiteral("12"));
  topic->setName(QStringLiteral("舞台瞬间"));
  picker->selectTopic(topic);
  f.settle();

  EXPECT_EQ(composer->topicId(), "12");
  EXPECT_EQ(composer->viewModel().topicName(), "舞台瞬间");
  EXPECT_EQ(composer->topicButton()->currentTitle(), "#舞台瞬间#");
  EXPECT_EQ(composer->topicButton()->currentTitleColor(), HexConvert::colorFromHexString("#42B8FF"));
  EXPECT_EQ(composer->topicTypeEnum(), 1) << "the composer's own type stays";
  EXPECT_TRUE(composer->rightBarButton()->isEnabled());
}

TEST(PublishPosts, TheTopicRowFollowsTheOpenersMode) {
  const struct Case {
    quint64 mode;
    bool shown;
    bool tappable;
  } cases[] = {{TopicTitleEnumSelectable, true, true},
               {TopicTitleEnumFixed, true, false},
               {TopicTitleEnumHidden, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    ComposeFixture f;
    PublishPostsViewController* composer = f.presentComposer(c.mode, "1", QStringLiteral("穆星遥图文帖子"));
    EXPECT_EQ(composer->topicButton()->isVisible(), c.shown);
    EXPECT_EQ(composer->topicLineView()->isVisible(), c.shown);
    // A hidden button counts as not tappable whatever its enabled flag says, which is what the
    // hidden mode expects.
    EXPECT_EQ(composer->topicButton()->isVisible() && composer->topicButton()->isEnabled(), c.tappable);
    // Holds in the hidden mode too: the title and the view model's name are filled in even when
    // the row isn't shown.
    EXPECT_EQ(composer->topicButton()->currentTitle(), "#穆星遥图文帖子#");
    EXPECT_EQ(composer->viewModel().topicName(), "穆星遥图文帖子");
  }
  ComposeFixture f;
  // The last argument decides at opening whether the sync button shows, and setShowSyncWeibo can
  // still change it afterwards.
  PublishPostsViewController* composer = f.presentComposer(TopicTitleEnumFixed, "1", QStringLiteral("图文"), false);
  EXPECT_FALSE(composer->syncWeiboButton()->isVisible()) << "no sync for a topic that is never mirrored";
  composer->setShowSyncWeibo(true);
  EXPECT_TRUE(composer->syncWeiboButton()->isVisible());
}

TEST(PublishPosts, ThePickerFillsTheGridUpToNineAndTheBrowserDeletes) {
  ComposeFixture f;
  PublishPostsViewController* composer = f.presentComposer(TopicTitleEnumFixed, "1", QStringLiteral("图文"));
  PublishPicturesGridView* grid = composer->collectionView();
  composer->pictures()->appendPhotos(f.pictures(8));
  // Eight pictures and the add tile make nine items, so the add tile sits at index 8, right after
  // the last picture.
  ASSERT_EQ(grid->numberOfItemsInSection(0), 9);
  EXPECT_NE(qobject_cast<PublishPostsAddImageCollectionViewCell*>(grid->cellForItemAtIndexPath({0, 8})), nullptr);

  const QRectF addTile = grid->frameForItemAtIndexPath({0, 8});
  f.screen().tap(grid, addTile.center().toPoint());
  f.settle();
  auto* picker = qobject_cast<NMPhotoViewController*>(composer->presentedViewController());
  ASSERT_NE(picker, nullptr) << "the add tile opens the picker";
  // The picker may return only what still fits: 9 - 8 = 1.
  EXPECT_EQ(picker->maxPhotos(), 1u);
  const auto picked = f.pictures(1);
  // Runs the block the composer gave the picker, in place of choosing in a real library. The
  // picker is then dismissed by hand.
  picker->tapActionBlock()(picked);
  picker->dismissViewControllerAnimated(false);
  f.settle();
  ASSERT_EQ(composer->originalImages().size(), 9);
  EXPECT_EQ(composer->originalImages().last(), picked.first()) << "appended after the pictures held";
  EXPECT_EQ(composer->viewModel().originalImages(), composer->originalImages());
  // Still nine items, but now all of them are pictures: the ninth has taken the add tile's place.
  EXPECT_EQ(grid->numberOfItemsInSection(0), 9);
  EXPECT_EQ(qobject_cast<PublishPostsAddImageCollectionViewCell*>(grid->cellForItemAtIndexPath({0, 8})), nullptr)
      << "nine pictures leave no add tile";

  const QRectF third = grid->frameForItemAtIndexPath({0, 2});
  f.screen().tap(grid, third.center().toPoint());
  f.settle();
  auto* browser = qobject_cast<NMPhotoBrowser*>(composer->presentedViewController());
  ASSERT_NE(browser, nullptr) << "a picture tile opens the browser";
  EXPECT_EQ(browser->photoBrowerType(), 1u);
  EXPECT_EQ(browser->numberOfPhotos(), 9u);
  ASSERT_NE(composer->pictures()->tempZoomImageView(), nullptr);
  // The tile's frame is relative to the grid and the zoom view's to the composer's view, so the
  // tile is converted before the two are compared.
  EXPECT_EQ(composer->pictures()->tempZoomImageView()->geometry(), grid->tileRectInView(2, composer->view()))
      << "the zoom view lies over the tapped tile";

  // Kept so that its absence can be checked after the deletion; the count alone wouldn't show that
  // the right picture went.
  const auto third_photo = composer->originalImages().at(2);
  composer->pictures()->photoBrowserDeletePhotoAtIndex(browser, 2);
  EXPECT_EQ(composer->originalImages().size(), 8);
  EXPECT_FALSE(composer->originalImages().contains(third_photo));
  EXPECT_EQ(composer->viewModel().originalImages().size(), 8);
  EXPECT_NE(qobject_cast<PublishPostsAddImageCollectionViewCell*>(grid->cellForItemAtIndexPath({0, 8})), nullptr)
      << "the add tile is back at once";
  composer->pictures()->photoBrowserWillDismissAtPageIndex(browser, 1);
  // Runs the work that is due now without moving the time on; the zoom view is looked for only
  // after that.
  f.advance(0);
  EXPECT_EQ(composer->pictures()->tempZoomImageView(), nullptr);
}

// The picker finds no library, says so in a toast and is closed: the first tap on the add tile, while
// the toast still shows, opens the picker again.
TEST(PublishPosts, TheAddTileTakesTheFirstTapWhileThePickersToastShows) {
  ComposeFixture f;
  PublishPostsViewController* composer = f.presentComposer(TopicTitleEnumFixed, "1", QStringLiteral("图文"));
  QTemporaryDir nowhere;
  // A path inside a fresh temporary folder, which nothing creates, so the library is missing on
  // every machine.
  qputenv("STARFAN_PHOTO_LIBRARY", nowhere.filePath("no-such-folder").toLocal8Bit());  // the fixture puts it back
  PublishPicturesGridView* grid = composer->collectionView();
  // With no pictures held, the add tile is the first item.
  const QPoint addTile = grid->frameForItemAtIndexPath({0, 0}).center().toPoint();
  f.screen().tap(grid, addTile);
  f.settle();
  // The order matters: the background work has to finish before the clock runs what it left for
  // the main thread, and only then can the toast be read.
  GlobalQueue::waitForIdle();
  f.advance(0);
  auto* picker = qobject_cast<NMPhotoViewController*>(composer->presentedViewController());
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(f.toasts(), QStringList{"无法读取相册：文件夹不存在"});
  f.tapCentre(picker->leftBarButtonItem()->view());
  f.settle();
  ASSERT_EQ(composer->presentedViewController(), nullptr);
  // Without this the second tap might come after the toast had gone, and the test would prove
  // nothing about tapping while it shows.
  ASSERT_FALSE(f.toasts().isEmpty()) << "the toast still shows";

  f.screen().tap(grid, addTile);
  f.settle();
  EXPECT_NE(qobject_cast<NMPhotoViewController*>(composer->presentedViewController()), nullptr);
}

TEST(PublishPosts, TheReturnKeyClosesTheKeyboardAndAddsNoLine) {
  ComposeFixture f;
  PublishPostsViewController* composer = f.presentComposer(TopicTitleEnumFixed, "1", QStringLiteral("图文"));
  f.type(composer->inputTextView(), QStringLiteral("第一行"));
  // Without the focus here, the check that it is gone after the key would pass for no reason.
  ASSERT_TRUE(composer->inputTextView()->editor()->hasFocus());
  QTest::keyClick(composer->inputTextView()->editor(), Qt::Key_Return);
  EXPECT_EQ(composer->inputTextView()->text(), "第一行");
  EXPECT_FALSE(composer->inputTextView()->editor()->hasFocus());
}

// The close rule looks at the text as typed, unlike the send rule, which trims it: three spaces
// can't be sent but still make the composer ask. A picture alone is enough too.
TEST(PublishPosts, ClosingAsksFirstWhenAnythingWasEntered) {
  const struct Case {
    const char* name;
    const char* text;
    int pictures;
    bool asks;
  } cases[] = {{"nothing", "", 0, false}, {"only spaces", "   ", 0, true}, {"a picture", "", 1, true},
               {"a text", "星遥", 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ComposeFixture f;
    PublishPostsViewController* composer = f.presentComposer(TopicTitleEnumFixed, "1", QStringLiteral("图文"));
    f.type(composer->inputTextView(), QString::fromUtf8(c.text));
    composer->pictures()->appendPhotos(f.pictures(c.pictures));
    f.tapCentre(composer->closeButton());
    f.settle();
    ASSERT_EQ(f.sheet() != nullptr, c.asks);
    if (!c.asks) {
      EXPECT_FALSE(f.isComposerPresented());
      continue;
    }
    EXPECT_EQ(f.sheet()->title(), "有修改内容,是否要直接退出");
    f.tapSheetButton(QStringLiteral("取消"));
    EXPECT_TRUE(f.isComposerPresented()) << "cancel keeps everything";
    EXPECT_EQ(composer->inputTextView()->text(), QString::fromUtf8(c.text));
    // The cancelled sheet must not count as an answer for later, so closing again asks again, and
    // this time the composer goes.
    f.tapCentre(composer->closeButton());
    f.settle();
    f.tapSheetButton(QStringLiteral("退出"));
    EXPECT_FALSE(f.isComposerPresented());
  }
}

TEST(PublishPosts, TheTopicRowRidesOnTheKeyboard) {
  // The profile is set before the fixture is made, so the keyboard has the phone's height from the
  // start.
  ScopedDeviceProfile phone(DeviceProfile::standard().withKeyboardHeight(DeviceProfile::kPhoneKeyboardHeight));
  KeyboardObserver keyboard;
  ComposeFixture f;
  PublishPostsViewController* composer = f.presentComposer(TopicTitleEnumFixed, "1", QStringLiteral("图文"));
  const int height = composer->view()->height();
  // QRect::bottom() is the last row inside the rectangle, one less than its edge. In a view 800
  // high, a button that touches the bottom has bottom() 799, and adding 1 gives 800.
  EXPECT_EQ(composer->topicButton()->geometry().bottom() + 1, height);
  composer->inputTextView()->becomeFirstResponder();
  f.settle();
  // The constraint takes on the keyboard's full height, which lifts the row by just that much;
  // when the keyboard goes, the row comes back to the bottom.
  EXPECT_EQ(composer->topicButtonToBottomLayout()->constant(), DeviceProfile::kPhoneKeyboardHeight);
  EXPECT_EQ(composer->topicButton()->geometry().bottom() + 1, height - DeviceProfile::kPhoneKeyboardHeight);
  KeyboardManager::sharedManager().resignFirstResponder();
  f.settle();
  EXPECT_EQ(composer->topicButton()->geometry().bottom() + 1, height);
}

TEST(PublishPosts, TheComposerMayGoWhileTheKeyboardIsUp) {
  KeyboardObserver keyboard;
  ComposeFixture f;
  QPointer<PublishPostsViewController> composer =
      f.presentComposer(TopicTitleEnumFixed, "1", QStringLiteral("图文"));
  ASSERT_TRUE(composer->inputTextView()->becomeFirstResponder());
  ASSERT_TRUE(keyboard.isKeyboardVisible());
  // Deletes the composer while its text view holds the focus. The keyboard must go with it, and it
  // is asserted visible beforehand so that the last check means something.
  delete composer.data();
  EXPECT_FALSE(keyboard.isKeyboardVisible());
}

TEST(PublishPosts, WhileShownTheKeyboardManagerIsOffAndThePageViewCounts) {
  ComposerPageViews analytics;
  SocialKits::setAnalyticsKit(&analytics);
  KeyboardManager& manager = KeyboardManager::sharedManager();
  // Switched on first, so that finding it off while the composer shows, and on again afterwards,
  // are both real changes.
  manager.setEnable(true);
  {
    // The inner scope ends the fixture while the analytics kit is still set, so page views logged
    // during its teardown would be journalled as well.
    ComposeFixture f;
    PublishPostsViewController* composer = f.presentComposer(TopicTitleEnumFixed, "1", QStringLiteral("图文"));
    EXPECT_FALSE(manager.enable());
    EXPECT_TRUE(composer->wasKeyboardManagerEnabled());
    f.tapCentre(composer->closeButton());
    f.settle();
    EXPECT_TRUE(manager.enable()) << "given back as it was";
  }
  // The kit is a local registered by its address, so it is taken out before it goes out of scope.
  SocialKits::setAnalyticsKit(nullptr);
  EXPECT_EQ(analytics.events, (QStringList{"begin 发表帖子页_PublishPostsViewController",
                                           "end 发表帖子页_PublishPostsViewController"}));
}

TEST(PublishPosts, SwitchingSyncOnAlwaysSignsOnSwitchingItOffNever) {
  ComposeFixture f;
  PublishPostsViewController* composer = f.presentComposer(TopicTitleEnumFixed, "1", QStringLiteral("图文"));
  f.tapCentre(composer->syncWeiboButton());
  f.settle();
  auto* signOn = qobject_cast<WebViewController*>(composer->presentedViewController());
  ASSERT_NE(signOn, nullptr) << "the sign-on page";
  EXPECT_FALSE(composer->viewModel().hasSyncWeibo()) << "on only once signed on";
  signOn->dismissViewControllerAnimated(false);
  f.advance(2500);  // the sign-on's failure toast goes

  // Stands in for a sign-on that succeeded, since the one above was dismissed. The button follows
  // the view model, so it shows as selected without a tap.
  composer->viewModel().setHasSyncWeibo(true);
  EXPECT_TRUE(composer->syncWeiboButton()->isSelected());
  f.tapCentre(composer->syncWeiboButton());
  f.settle();
  EXPECT_FALSE(composer->viewModel().hasSyncWeibo());
  EXPECT_FALSE(composer->syncWeiboButton()->isSelected());
  EXPECT_EQ(composer->presentedViewController(), nullptr) << "switching off signs nothing on";

  // The earlier sign-on isn't remembered: each switch from off to on opens the page anew.
  f.tapCentre(composer->syncWeiboButton());
  f.settle();
  EXPECT_NE(qobject_cast<WebViewController*>(composer->presentedViewController()), nullptr)
      << "switched on again: signed on again";
}

}  // namespace
