/*
 * Exercises the share panel on a simulated screen and checks what the user gets: the slide and the
 * dim, the ways to close it, the channel buttons, the copied link and a rendered picture. Tests
 * present the panel over a plain blue controller, move the screen's clock forward by hand, tap
 * real buttons and then read the panel, its presenter, the recording channels or the pasteboard.
 * Animations progress with that clock, so the tests advance it before tapping a box that slides
 * in.
 */
#include "RecordingShareChannel.h"
#include "ShareDomainFixtures.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Share/ShareViewController.h"
#include "Platform/Device/Pasteboard.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

namespace {

using namespace ShareDomainFixtures;

// A screen with the share panel presented over it, the way openers do it.
class SharePanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    below_ = new ViewController;
    screen_.window().setRootViewController(below_);
    // A full blue channel lets the screenshot test measure the dim by how far blue falls below
    // 0xFF.
    View::setBackgroundColor(below_->view(), QColor(0x52, 0xBF, 0xFF));
  }
  void TearDown() override {
    // Letting go of the root first and then running what the clock still holds finishes deferred
    // work while screen_ exists.
    screen_.window().setRootViewController(nullptr);
    screen_.clock().runPending();
  }

  // The scene and the model arrive after presentation, so the panel has to cope with getting them
  // once it is already on screen. The raw pointer is only good until the panel is closed and
  // pending work has run.
  ShareViewController* present(ShareSceneEnum scene, ShareDomainModel domainModel) {
    auto* panel = new ShareViewController;
    below_->presentViewController(panel, false);
    panel->setShareSceneEnum(scene);
    panel->setDomainModel(std::move(domainModel));
    return panel;
  }
  void tap(QWidget* widget) { screen_.tap(widget, widget->rect().center()); }
  QStringList toasts() {
    return shownToasts(&screen_.window());
  }

  ScreenFixture screen_;
  ViewController* below_ = nullptr;
};

TEST_F(SharePanelTest, DimsAndSlidesTheBoxFromBelowToTheMiddle) {
  ShareViewController* panel = present(ShareSceneEnumTopic, topic());
  // Read before the clock moves, so this is the starting position and not a step of the slide.
  EXPECT_EQ(panel->bottomConstraint(), ShareViewController::kHiddenBottomConstraint);
  EXPECT_GE(panel->shareView()->y(), panel->view()->height()) << "the box waits below the screen";

  // The extra frame lets the last tick of the slide land; the duration is in seconds, the clock in
  // milliseconds.
  screen_.advance(ShareViewController::kSlideDuration * 1000 + Animation::kFrameMs);
  const int screenHeight = DeviceProfile::current().screenHeight();
  // Equal space above and below: a screen of 640 with a box of 200 would give 320 - 100 = 220.
  EXPECT_DOUBLE_EQ(panel->bottomConstraint(), screenHeight / 2.0 - ShareViewController::kShareViewHeight / 2.0);
  EXPECT_NEAR(panel->shareView()->geometry().center().y(), panel->view()->height() / 2.0, 1.0);
  EXPECT_EQ(View::backgroundColor(panel->view()), ShareViewController::dimColor());
  EXPECT_EQ(below_->presentedViewController(), panel);
}

TEST_F(SharePanelTest, CancelAndTheBackgroundSlideTheBoxOutThenCloseThePanel) {
  struct Way {
    const char* what;
    // A pointer to the getter rather than a button, because each round presents a new panel with
    // its own buttons.
    Button* (ShareViewController::*button)() const;
  };
  for (const Way& way : {Way{"cancel", &ShareViewController::cancelButton},
                         Way{"background", &ShareViewController::backgroundButton}}) {
    SCOPED_TRACE(way.what);
    // QPointer turns null when the panel is destroyed, which the last expectation of the round
    // relies on.
    QPointer<ShareViewController> panel = present(ShareSceneEnumTopic, topic());
    screen_.advance(400);
    Button* button = (panel->*way.button)();
    if (button == panel->backgroundButton()) {
      // The box covers the middle of the background button, so a tap on its centre would land on
      // the box instead.
      screen_.tap(button, QPoint(20, 60));  // above the box
    } else {
      tap(button);
    }
    screen_.advance(ShareViewController::kSlideDuration * 1000 + Animation::kFrameMs);
    // Closing has two stages. After the slide the panel must still exist and be presented, because
    // its dim has yet to fade.
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->bottomConstraint(), ShareViewController::kHiddenBottomConstraint);
    EXPECT_EQ(below_->presentedViewController(), panel.data()) << "the dim clears before the panel goes";
    screen_.advance(ShareViewController::kFadeOutDuration * 1000 + 2 * Animation::kFrameMs);
    EXPECT_EQ(below_->presentedViewController(), nullptr);
    // Dismissal only ends the presentation; the panel itself is freed when the pending work runs.
    screen_.clock().runPending();
    EXPECT_FALSE(panel) << "nothing keeps a closed panel";
  }
}

TEST_F(SharePanelTest, AChannelShowsTheHudUntilTheChannelIsDoneOrTheAppComesBack) {
  ScopedRecordingShareChannels services;
  struct Ending {
    const char* what;
    std::function<void(RecordingShareChannel&)> end;
  };
  const std::vector<Ending> endings = {
      {"the channel completes", [](RecordingShareChannel& qq) { qq.finish(ShareResponseCodeSuccess); }},
      {"the channel is cancelled", [](RecordingShareChannel& qq) { qq.finish(ShareResponseCodeCancelled); }},
      {"the app returns to the foreground",
       [](RecordingShareChannel&) {
         NotificationCenter::defaultCenter().postNotification(QStringLiteral("APPLICATION_WILL_ENTER_FOREGROUND_NOTIFICATION"));
       }},
  };
  ShareViewController* panel = present(ShareSceneEnumInvite, invitation());
  screen_.advance(400);
  RecordingShareChannel& qq = services[SharePlatformTypeQQ];
  for (const Ending& ending : endings) {
    SCOPED_TRACE(ending.what);
    // Leaves finish() with only the share started below to answer.
    qq.completions.clear();
    tap(panel->shareToQQButton());
    ASSERT_FALSE(qq.posts.empty());
    EXPECT_EQ(qq.posts.back().content.title, QStringLiteral("澜星送给你一份礼物"));
    EXPECT_EQ(qq.posts.back().presentingController, panel);
    // A whole second without an answer shows that the HUD waits for an ending and does not hide by
    // itself in that time.
    screen_.advance(1000);
    EXPECT_TRUE(panel->hud()->isShowing()) << "the channel has not answered";
    ending.end(qq);
    EXPECT_FALSE(panel->hud()->isShowing());
    // Gives a wrongly started close time to happen before the panel is checked.
    screen_.advance(1000);
    EXPECT_EQ(below_->presentedViewController(), panel) << "the panel stays open after a channel";
  }
}

TEST_F(SharePanelTest, EveryChannelButtonSharesTheSceneOnItsChannel) {
  ScopedRecordingShareChannels services;
  ShareViewController* panel = present(ShareSceneEnumNameplate, nameplate());
  screen_.advance(400);
  struct ButtonCase {
    Button* button;
    SharePlatformType platform;
    QString text;
  };
  const QString plateText = QStringLiteral("这是我的粉丝铭牌, 编号是000123, 你也快来申请吧");
  // Three channels get the same text. A WeChat session gets two blanks, and Sina a longer text
  // with the title in front and the community's mention at the end.
  const std::vector<ButtonCase> cases = {
      {panel->shareToWechatButton(), SharePlatformTypeWechatSession, QStringLiteral("  ")},
      {panel->shareToWechatTimelineButton(), SharePlatformTypeWechatTimeline, plateText},
      {panel->shareToQQButton(), SharePlatformTypeQQ, plateText},
      {panel->shareToQzoneButton(), SharePlatformTypeQzone, plateText},
      {panel->shareToSinaButton(), SharePlatformTypeSina,
       QStringLiteral("【小澜的粉丝铭牌】, 这是我的粉丝铭牌, 编号是000123你也快来申请吧@穆星遥全球澜星社区  ")},
  };
  for (const ButtonCase& row : cases) {
    SCOPED_TRACE(int(row.platform));
    tap(row.button);
    // A button wired to another channel would leave this one with no post and fail here.
    ASSERT_EQ(services[row.platform].posts.size(), 1u);
    EXPECT_EQ(services[row.platform].posts[0].content.text, row.text);
    EXPECT_EQ(services[row.platform].posts[0].content.image, plateImage()) << "the nameplate's picture";
    // The HUD takes the touches until the channel answers.
    services[row.platform].finish(ShareResponseCodeSuccess);
    // Waits for the HUD to fade out, or it would take the next button's tap.
    screen_.advance(ProgressHUD::kFadeDuration * 1000 + Animation::kFrameMs);
  }
}

TEST_F(SharePanelTest, CopyLinkCopiesTheModelsLinkAndSaysSo) {
  auto welfareWithoutLink = std::make_shared<Posts>();
  struct CopyCase {
    const char* what;
    ShareDomainModel domainModel;
    // Tested with isNull(), so a row that expects no copy needs QString(); an empty literal is not
    // null and would count as a copy.
    QString copied;  // null: nothing is copied
  };
  const std::vector<CopyCase> cases = {
      {"post", post(TopicTypeEnumTextAndPicture, PostsTypeEnumFans, "x"), kPostsUrl},
      {"topic", topic(), QStringLiteral("http://share.test/topic/7")},
      {"welfare", welfare(), QStringLiteral("http://share.test/welfare/3")},
      {"invitation", invitation(), QStringLiteral("http://share.test/invite/5")},
      {"nameplate", nameplate(), QStringLiteral("http://share.test/plate/9")},
      {"invitation without a link", invitation(QString()), QString()},
      {"post without a link", welfareWithoutLink, QString()},
      {"nothing handed over", ShareDomainModel{}, QString()},
  };
  for (const CopyCase& row : cases) {
    SCOPED_TRACE(row.what);
    // The scene is the same for every row, so the copied link can only follow from the type and
    // content of the model.
    ShareViewController* panel = present(ShareSceneEnumInvite, row.domainModel);
    screen_.advance(400);
    // A known value shows whether a row without a link left the pasteboard alone.
    Pasteboard::generalPasteboard().setString(QStringLiteral("before"));
    tap(panel->shareToLinkButton());
    if (row.copied.isNull()) {
      EXPECT_EQ(Pasteboard::generalPasteboard().string(), QStringLiteral("before"));
      EXPECT_TRUE(toasts().isEmpty());
    } else {
      EXPECT_EQ(Pasteboard::generalPasteboard().string(), row.copied);
      EXPECT_EQ(toasts(), QStringList{QStringLiteral("已复制内容到剪切板")});
    }
    EXPECT_FALSE(panel->hud()->isShowing()) << "copying shows no progress";
    panel->dismiss();
    // Long enough for the panel to close and the toast to go; a toast left over would spoil the
    // next row's check.
    screen_.advance(3000);
    ASSERT_EQ(below_->presentedViewController(), nullptr);
  }
}

TEST_F(SharePanelTest, Screenshot) {
  auto* text = new Label(QStringLiteral("澜星的动态"), below_->view());
  text->setGeometry(20, 80, 300, 40);
  text->show();
  ShareViewController* panel = present(ShareSceneEnumTopic, topic());
  screen_.advance(400);
  const QImage picture(screen_.saveScreenshot("share-panel"));
  ASSERT_FALSE(picture.isNull());
  // Layout is in logical units and the picture in device pixels: at a ratio of 2 the point (5,
  // 300) is read at (10, 600).
  const qreal scale = screen_.window().devicePixelRatioF();
  const QRect box = panel->shareView()->geometry().translated(panel->view()->mapTo(&screen_.window(), QPoint()));
  EXPECT_EQ(picture.pixelColor((QPointF(box.center().x(), box.top() + 8) * scale).toPoint()), QColor(Qt::white))
      << "the white box in the middle";
  // A point near the left edge, beside the box. Undimmed blue is 255, so a value between 64 and
  // 153 means the dim is neither missing nor opaque.
  const QColor dimmed = picture.pixelColor((QPointF(5, 300) * scale).toPoint());
  EXPECT_LT(dimmed.blue(), 0xFF * 0.6) << "the screen below shows dimmed";
  EXPECT_GT(dimmed.blue(), 0x40);
}

}  // namespace
