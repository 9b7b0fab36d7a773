/*
 * Drives one share panel through a full visit: a channel that is not available, then copying the
 * link, then cancelling. Each step taps a real button and advances the fixture's clock, so toasts
 * and transitions play out before they are checked. The steps share one panel and one window, so
 * each toast has to be gone before the next is read.
 */
#include "ShellFixture.h"

#include "App/Share/ShareViewController.h"
#include "App/Share/UMShareSDK.h"
#include "CoreLib/Models/Topic.h"
#include "Platform/Device/Pasteboard.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <gtest/gtest.h>

namespace {

// The app as it starts, with the desktop's own share kit: a topic shared from the tab root.
TEST(ShareFlow, UnavailableChannelThenCopyLinkThenDismiss) {
  ShellFixture app;
  auto* panel = qobject_cast<ShareViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("ShareActivity")));
  ASSERT_NE(panel, nullptr);
  // A QPointer turns null when its object is destroyed, so the last check can ask about the panel
  // without touching freed memory.
  QPointer<ShareViewController> alive(panel);
  app.navigation()->presentViewController(panel, false);
  auto topic = std::make_shared<Topic>();
  topic->setName(QStringLiteral("澜星日常"));
  topic->setShareUrl(QStringLiteral("http://share.test/topic/7"));
  panel->setShareSceneEnum(ShareSceneEnumTopic);
  panel->setDomainModel(topic);
  app.advance(400);
  EXPECT_TRUE(app.root()->view()->isVisible()) << "the tab root stays under the panel";

  app.tapCentre(panel->shareToWechatButton());
  EXPECT_EQ(shownToasts(&app.screen().window()), QStringList{UMShareSDK::notAvailableText(ShareChannelEnumWechat)});
  EXPECT_EQ(shownToasts(&app.screen().window()).first(), QStringLiteral("本平台暂不支持分享到微信好友"));
  EXPECT_FALSE(panel->hud()->isShowing()) << "the kit answered at once, so the HUD is gone";
  app.advance(2500);
  EXPECT_TRUE(shownToasts(&app.screen().window()).isEmpty());

  // Emptied first, so a link found afterwards can only come from this tap.
  Pasteboard::generalPasteboard().setString(QString());
  app.tapCentre(panel->shareToLinkButton());
  EXPECT_EQ(Pasteboard::generalPasteboard().string(), QStringLiteral("http://share.test/topic/7"));
  EXPECT_EQ(shownToasts(&app.screen().window()), QStringList{QStringLiteral("已复制内容到剪切板")});
  // The fade is in seconds and advance() takes milliseconds; the pixel below is sampled after it.
  app.advance(ProgressHUD::kFadeDuration * 1000);
  const QImage picture(app.screen().saveScreenshot("share-flow-copied"));
  // Left of the toast's text, inside its dark box, which lies over the white box.
  const QPointF beforeText = QPointF(app.screen().window().rect().center()) - QPointF(65, 0);
  // The point is in logical units and the picture in device pixels: at a ratio of 2, x = 135 reads
  // column 270.
  EXPECT_LT(qGray(picture.pixel((beforeText * app.screen().window().devicePixelRatioF()).toPoint())), 100);
  app.advance(2500);

  app.tapCentre(panel->cancelButton());
  app.advance(500);
  EXPECT_EQ(app.navigation()->presentedViewController(), nullptr);
  app.screen().clock().runPending();
  EXPECT_FALSE(alive);
}

}  // namespace
