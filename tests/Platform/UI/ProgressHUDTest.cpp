#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/ProgressHUD.h"

#include <gtest/gtest.h>

namespace {

// A screen that asks for its HUD again while it shows (a second request, a layout pass) must not
// make it fade in anew.
TEST(ProgressHUD, ShowingWhatShowsChangesNothing) {
  struct Case {
    const char* name;
    qint64 secondShowAtMs;  // into the first fade-in
  };
  for (const Case& c : {Case{"halfway through the fade", 150}, Case{"once shown", 400}}) {
    SCOPED_TRACE(c.name);
    ScreenFixture screen;
    QWidget host(&screen.window());
    host.setGeometry(0, 0, 200, 200);
    host.show();
    auto* hud = new ProgressHUD(&host);
    hud->show(true);
    screen.advance(c.secondShowAtMs);
    const qreal before = hud->opacity();
    hud->show(true);
    EXPECT_EQ(hud->opacity(), before);
    // The first fade ends on time, 0.3 s after it began.
    screen.advance(qMax<qint64>(0, 300 - c.secondShowAtMs));
    EXPECT_EQ(hud->opacity(), 1.0);
    EXPECT_TRUE(hud->isShowing());
  }
}

}  // namespace
