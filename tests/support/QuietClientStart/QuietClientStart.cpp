#include "QuietClientStart.h"

#include "CoreLib/Services/Storage/FirstMarkManage.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <QDateTime>

void prepareQuietClientStart(ScreenFixture& screen, bool firstLaunch) {
  screen.clock().setWallClock(QDateTime(QDate(2026, 3, 2), QTime(9, 30)));
  FirstMarkManage::sharedInstance().setNotFirstEnterMainActivity(!firstLaunch);
  // The star page's greeting counts as heard; a test about it clears the mark.
  FirstMarkManage::sharedInstance().setNotFirstEnterStarHomepageActivity(true);
}
