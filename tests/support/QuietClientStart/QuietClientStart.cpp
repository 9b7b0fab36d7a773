#include "QuietClientStart.h"

#include "CoreLib/Services/Storage/FirstMarkManage.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/TestEnvironment.h"

void prepareQuietClientStart(ScreenFixture& screen, bool firstLaunch) {
  screen.clock().setWallClock(TestEnvironment::pinnedNow());
  FirstMarkManage::sharedInstance().setNotFirstEnterMainActivity(!firstLaunch);
  // The star page's greeting counts as heard; a test about it clears the mark.
  FirstMarkManage::sharedInstance().setNotFirstEnterStarHomepageActivity(true);
}
