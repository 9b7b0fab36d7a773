// The client as it starts, offscreen against the sample server: the about screen pushed on the
// tab root's stack as the Me tab pushes it, the agreement opened, and Esc all the way back.
#include "support/FakeWebView/ScopedNoBrowser.h"
#include "ShellFixture.h"
#include "support/SampleServerFixture/SampleServerFixture.h"

#include "App/Shell/AboutViewController.h"
#include "App/Web/WebViewController.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace {

class AboutFlow : public SampleServerFixture {
 protected:
  void TearDown() override {
    app.reset();
    SampleServerFixture::TearDown();
  }

  // Presses Esc and lets what it started finish; answers whether anyone took it.
  bool pressEscape() {
    const bool taken = app->screen().pressEscape();
    app->advance(500);
    return taken;
  }

  ScopedNoBrowser noBrowser;
  std::optional<ShellFixture> app;
};

TEST_F(AboutFlow, AgreementOpensOnTheServersPageAndEscapeWalksBack) {
  app.emplace();
  auto* about = qobject_cast<AboutViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("AboutActivity")));
  ASSERT_NE(about, nullptr);
  QPointer<AboutViewController> alive(about);
  app->navigation()->pushViewController(about, true);
  app->advance(500);
  ASSERT_EQ(app->navigation()->topViewController(), about);

  TableView* table = about->tableView();
  app->screen().tap(table, table->rectForRowAtIndexPath({0, 0}).center().toPoint());
  app->advance(500);
  ViewController* page = about->presentedViewController();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page, about->webViewController());
  EXPECT_EQ(app->screen().window().topMostViewController(), page);
  EXPECT_EQ(qobject_cast<WebViewController*>(page)->webURL(), urlFor(QStringLiteral("protocol")));
  app->screen().saveScreenshot("about-flow-agreement");

  EXPECT_TRUE(pressEscape()) << "Esc closes the web page";
  EXPECT_EQ(about->presentedViewController(), nullptr);
  EXPECT_EQ(app->screen().window().topMostViewController(), app->navigation());

  EXPECT_TRUE(pressEscape()) << "Esc pops the about screen";
  EXPECT_EQ(app->navigation()->topViewController(), app->root());
  app->screen().clock().runPending();
  EXPECT_FALSE(alive) << "the popped screen is gone, with its web page";

  EXPECT_FALSE(pressEscape()) << "the tab root does not go back";
}

}  // namespace
