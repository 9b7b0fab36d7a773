// The fan nameplate: the code in groups of three, the card filled from the user record on every
// appearance, the card's place on the 736-point screen, the status bar, closing, and the share of a
// full-window snapshot through the share panel (scene 2005) from the top-most screen.

#include "support/ScreenFixture/ScreenFixture.h"
#include "support/TestUsers/TestUser.h"

#include "App/Account/NameplateViewController.h"
#include "App/Share/NameplateShareModel.h"
#include "App/Share/ShareViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "CoreLib/Models/FanLevel.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>

namespace {

// At most nine characters are used, cut after the third and the sixth, and the gaps stay even when
// a group is empty. "000001" gives "000", three spaces, "001" and four spaces; an empty code gives
// the seven spaces; "abcdefghijkl" loses its last three.
TEST(NameplateCode, GroupsWhatThereIsInThreesWithThreeThenFourSpaces) {
  const struct {
    QString code;
    QString shown;
  } table[] = {
      {"abcdefghi", "abc   def    ghi"},
      {"000000042", "000   000    042"},
      {"000001", "000   001    "},
      {"abcd", "abc   d    "},
      {"", "       "},
      {"abcdefghijkl", "abc   def    ghi"},
  };
  for (const auto& row : table) EXPECT_EQ(NameplateViewController::codeNumberText(row.code), row.shown) << row.code.toStdString();
}

// Takes seconds since the epoch and writes a two-digit year, month and day. Midnight on 31
// December 2009 is a tight row as well: in UTC it is still the 30th, so skipping the time zone
// would show.
TEST(NameplateDate, ReadsYearMonthDayInTheDevicesTimeZone) {
  // The tests run in Asia/Shanghai (UTC+8): 07:00 there on the 5th is still the 4th in UTC.
  EXPECT_EQ(NameplateViewController::issueDateText(QDateTime(QDate(2016, 3, 5), QTime(12, 0)).toSecsSinceEpoch()),
            "16/03/05");
  EXPECT_EQ(NameplateViewController::issueDateText(QDateTime(QDate(2016, 3, 4), QTime(23, 0), Qt::UTC).toSecsSinceEpoch()),
            "16/03/05");
  EXPECT_EQ(NameplateViewController::issueDateText(QDateTime(QDate(2009, 12, 31), QTime(0, 0)).toSecsSinceEpoch()),
            "09/12/31");
}

std::shared_ptr<LoginNetRespondBean> fan(const QString& nickname, qint64 level) {
  auto user = testUser(QStringLiteral("5a3c9e1d7b2f40c8e6d10001"), nickname, level);
  user->setCodeNumber(QStringLiteral("201603057"));
  // Milliseconds here, while issueDateText() takes seconds: the card has to convert on the way,
  // and the "16/03/05" expected below shows that it does.
  user->setCodeNumberIssueDate(QDateTime(QDate(2016, 3, 5), QTime(12, 0)).toMSecsSinceEpoch());
  user->setNameplateShareUrl(QStringLiteral("http://127.0.0.1/nameplate?id=5a3c9e1d7b2f40c8e6d10001"));
  return user;
}

class Nameplate : public ::testing::Test {
 protected:
  void SetUp() override {
    MainStoryboard::registerScreens();
    // The card reads its values from LoginManager when it appears, so a record has to be there
    // before present().
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(fan(QStringLiteral("星光"), 5));
    below = new ViewController;
    // White, because the card's own background is dark: a snapshot that caught this screen instead
    // would stand out.
    View::setBackgroundColor(below->view(), Qt::white);
    screen.window().setRootViewController(below);
    screen.advance(100);
  }
  void TearDown() override {
    // The window lets go of the screens first, and their remaining work runs before the user they
    // read is cleared.
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
  }

  // Makes a new controller on each call and lets 600 ms pass, so that the taps and positions that
  // follow meet a card at rest.
  NameplateViewController* present() {
    auto* nameplate = new NameplateViewController;
    below->presentViewController(nameplate, true);
    screen.advance(600);
    return nameplate;
  }
  void tap(QWidget* widget) { screen.tap(widget, widget->rect().center()); }

  ScreenFixture screen;
  ViewController* below = nullptr;
};

TEST_F(Nameplate, ShowsTheRecordOfTheMomentEachTimeItAppears) {
  NameplateViewController* nameplate = present();
  EXPECT_EQ(nameplate->nicknameLabel()->text(), "星光");
  EXPECT_EQ(nameplate->honourLabel()->text(), FanLevelTitle(5));
  EXPECT_EQ(nameplate->codeNumberLabel()->text(), "201   603    057");
  EXPECT_EQ(nameplate->dateLabel()->text(), "16/03/05");
  EXPECT_TRUE(screen.window().isStatusBarHidden());

  tap(nameplate->closeButton());
  screen.advance(600);
  EXPECT_EQ(below->presentedViewController(), nullptr);
  EXPECT_FALSE(screen.window().isStatusBarHidden()) << "the status bar comes back on closing";

  // A level-up and a new nickname meanwhile: the next showing has them.
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(fan(QStringLiteral("晚风"), 6));
  nameplate = present();
  EXPECT_EQ(nameplate->nicknameLabel()->text(), "晚风");
  EXPECT_EQ(nameplate->honourLabel()->text(), FanLevelTitle(6));
}

TEST_F(Nameplate, MovesTheCardDownOnlyOnTheScreen736PointsHigh) {
  const struct {
    DeviceProfile profile;
    qreal top;
  } table[] = {{DeviceProfile(414, 736, 20), 250}, {DeviceProfile::standard(), 150}, {DeviceProfile::small(), 150}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.profile.screenHeight());
    // Has to be in force before present(), when the card gets its place, and ends with the row, so
    // that the next one does not inherit it.
    ScopedDeviceProfile profile(row.profile);
    NameplateViewController* nameplate = present();
    EXPECT_EQ(nameplate->toTopLayoutConstraint()->constant(), row.top);
    // The constraint says where the card should be, the view where layout put it; a constant that
    // never reached the layout would pass the check above and fail here.
    EXPECT_EQ(nameplate->cardView()->y(), row.top);
    nameplate->dismissViewControllerAnimated(false);
    screen.advance(100);
  }
}

TEST_F(Nameplate, ShareOpensThePanelAtOnceWithASnapshotOfTheCard) {
  NameplateViewController* nameplate = present();
  tap(nameplate->shareButton());
  // No time is advanced between the tap and these checks, which is what proves that the panel
  // opens at once; an advance() here would hide an animation.
  auto* panel = qobject_cast<ShareViewController*>(nameplate->presentedViewController());
  ASSERT_NE(panel, nullptr) << "presented from the top-most screen, the nameplate";
  EXPECT_EQ(screen.window().topMostViewController(), panel) << "at once, without a presentation animation";
  EXPECT_EQ(panel->shareSceneEnum(), ShareSceneEnumNameplate);
  // Checked first, because std::get throws when the variant holds another model.
  ASSERT_TRUE(std::holds_alternative<std::shared_ptr<NameplateShareModel>>(panel->domainModel()));
  const auto model = std::get<std::shared_ptr<NameplateShareModel>>(panel->domainModel());
  EXPECT_EQ(model->nickname(), "星光");
  EXPECT_EQ(model->codeNumber(), "201603057");
  EXPECT_EQ(model->targetUrl(), "http://127.0.0.1/nameplate?id=5a3c9e1d7b2f40c8e6d10001");
  EXPECT_EQ(ShareViewController::linkOfDomainModel(panel->domainModel()), model->targetUrl());

  // The snapshot is the whole window as it was: the card in the middle, no status bar, no panel.
  const QImage image = model->image();
  const qreal scale = image.devicePixelRatio();
  // The window is measured in points and the image in pixels, so the size is multiplied by the
  // scale, and so are the sample points below: at scale 2, (60, 10) is pixel (120, 20).
  ASSERT_EQ(image.size(), (screen.window().size() * scale));
  const QPoint cardCentre = nameplate->cardView()->geometry().center();
  const QColor card = image.pixelColor(QPoint(cardCentre.x() + 100, cardCentre.y() + 60) * scale);
  EXPECT_GT(card.red(), 200) << "gold card";
  EXPECT_GT(card.red(), card.blue() + 60);
  const QColor top = image.pixelColor(QPoint(60, 10) * scale);
  EXPECT_EQ(top, QColor(0x1B, 0x2A, 0x4A)) << "the background where the status bar would be";

  screen.advance(600);
  panel->dismiss();
  screen.advance(1000);
  EXPECT_EQ(screen.window().topMostViewController(), nameplate) << "the card stays after the panel closes";
}

TEST_F(Nameplate, Screenshot) {
  // Replaces the record from SetUp before the card appears, so that the picture shows a nickname
  // of eight characters.
  LoginManager::sharedInstance().setLatestLoginNetRespondBean(fan(QStringLiteral("星光灿烂的小澜星"), 8));
  NameplateViewController* nameplate = present();
  const QString png = screen.saveScreenshot(QStringLiteral("fan-nameplate"));
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  // Worked out from the screen's width of 375 points, without relying on the file to carry a
  // device scale: 750 pixels give 2.
  const qreal scale = image.width() / 375.0;
  EXPECT_EQ(image.pixelColor(int(20 * scale), int(600 * scale)), QColor(0x1B, 0x2A, 0x4A));
  const QRect card = nameplate->cardView()->geometry();
  EXPECT_GT(image.pixelColor(int((card.left() + 40) * scale), int((card.bottom() - 40) * scale)).red(), 200);
}

}  // namespace
