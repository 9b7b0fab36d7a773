/*
 * Opens the sign-in popup over a plain screen and checks its texts, its avatar and its ways of
 * closing. The popup takes its data from two process-wide services, the sign-in record and the
 * logged-in user, so the tests fill these before they open it. Image loads are held back by a fake
 * loader until a test answers them, and animations move only when the screen's clock is advanced.
 * The fixture clears the services and the loader at the end of each test, because they outlive it.
 */
#include "App/Account/SignInViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/PopupMotion.h"
#include "CoreLib/DomainBeans/Account/SigninNetRespondBean.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/SigninManage.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"
#include "Platform/UI/FakeImageLoader.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonObject>
#include <QPainter>
#include <QTimeZone>

#include <optional>

namespace {

// Expected when there is no record for today, whether none is stored or only yesterday's.
const QString kDesignExperienceText = QStringLiteral("每日签到可获得经验");
const QString kLoggedInUserAvatarAddress = QStringLiteral("http://img.example.test/avatar/10086.png");

// A short form of the server's answer. "shown" is stored as isSigned and decides between the first
// and the repeated message of the day; daysAgo moves the time of signing back by whole days.
struct SigninRecord {
  qint64 days;
  qint64 todayExp;
  qint64 tomorrowExp;
  bool shown;
  int daysAgo;
};

// Painted in code so that no picture file is needed. The fill comes first because a new QImage has
// undefined pixels.
QImage drawnAvatar() {
  QImage image(144, 144, QImage::Format_ARGB32_Premultiplied);
  image.fill(QColor(0xff, 0xc8, 0xd6));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(QColor(0xff, 0x6f, 0x8e));
  p.setPen(Qt::NoPen);
  p.drawEllipse(QPointF(72, 56), 30, 30);
  p.drawEllipse(QRectF(22, 96, 100, 90));
  return image;
}

// A plain screen in a window at 10:00 in the phone's time zone, a logged-in user with an avatar
// address, and image loads that answer only when the test says so.
struct SignInPopup : testing::Test {
  // The clock, the loader and the user are set before any popup opens, since the popup reads them
  // when it is shown.
  SignInPopup() {
    MainStoryboard::registerScreens();
    screen.clock().setWallClock(now());
    ImageLoaderRegistry::setDefault(loader);
    auto user = std::make_shared<LoginNetRespondBean>();
    user->setUserId(QStringLiteral("10086"));
    user->setUserType(UserTypeEnum(2));
    user->setUserIcon(kLoggedInUserAvatarAddress);
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(user);
    screen.window().setRootViewController(root);
    screen.advance(100);
  }
  // The screen is taken down and its pending work run while the services still hold their data.
  // Only then are they emptied, so late work doesn't meet a missing user.
  ~SignInPopup() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
    SigninManage::sharedInstance().setSigninNetRespondBean(nullptr);
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    ImageLoaderRegistry::setDefault(nullptr);
  }

  static QDateTime now() { return QDateTime(QDate(2026, 3, 10), QTime(10, 0), QTimeZone("Asia/Shanghai")); }

  static void storeRecord(const std::optional<SigninRecord>& record) {
    if (!record) {
      SigninManage::sharedInstance().setSigninNetRespondBean(nullptr);
      return;
    }
    // One hour before now(), so a record with daysAgo 0 is from 09:00 on 10 March, safely within
    // today, and one with daysAgo 1 is from 09:00 on 9 March.
    const QDateTime signedAt = now().addDays(-record->daysAgo).addSecs(-3600);
    SigninManage::sharedInstance().setSigninNetRespondBean(makeModel<SigninNetRespondBean>(
        QJsonObject{{"isSigned", record->shown},
                    {"continuousSigninDays", record->days},
                    {"todaySigninExp", record->todayExp},
                    {"tomorrowSigninExp", record->tomorrowExp},
                    {"time", signedAt.toMSecsSinceEpoch()}}));
  }

  // As the headline screen opens it: from "Main", presented without animation, left to animate.
  SignInViewController* open() {
    // The cast gives null when the storyboard holds another kind of screen under this name. The
    // callers check for it, so the test fails with a message instead of crashing.
    auto* popup = qobject_cast<SignInViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(
            QStringLiteral("SignInActivity")));
    if (!popup) return nullptr;
    root->presentViewController(popup, false);
    // Long enough for the popup's own opening movement to end, so positions can be compared with
    // their final values.
    screen.advance(1000);
    return popup;
  }
  void closeAndSettle(SignInViewController* popup) {
    popup->dismissCompletion();
    screen.advance(1000);
  }
  void tapCentre(QWidget* widget) { screen.tap(widget, widget->rect().center()); }

  ScreenFixture screen;
  ViewController* root = new ViewController;
  std::shared_ptr<FakeImageLoader> loader = std::make_shared<FakeImageLoader>();
};

TEST_F(SignInPopup, TextsFollowTodaysSigninState) {
  // The experience text shows today's 10 points on the first showing and tomorrow's 12 on a later
  // one. Without a record of today the message is empty, while the day count still comes from
  // whatever record was stored.
  const struct {
    const char* name;
    std::optional<SigninRecord> record;
    QString days;
    QString message;
    QString experience;
  } cases[] = {
      {"signed today, not shown yet", SigninRecord{5, 10, 12, false, 0}, QStringLiteral("5"),
       QStringLiteral("签到成功啦！明天记得来哦~"), QStringLiteral("经验+10")},
      {"signed today, already shown", SigninRecord{6, 10, 12, true, 0}, QStringLiteral("6"),
       QStringLiteral("今天已经签过了！明天记得来哦~"), QStringLiteral("明日经验+12")},
      {"no record", std::nullopt, QStringLiteral("0"), QString(), kDesignExperienceText},
      // The streak is read before the state drops yesterday's record.
      {"yesterday's record", SigninRecord{4, 10, 12, false, 1}, QStringLiteral("4"), QString(),
       kDesignExperienceText},
  };
  for (const auto& c : cases) {
    storeRecord(c.record);
    SignInViewController* popup = open();
    ASSERT_NE(popup, nullptr) << "\"SignInActivity\" is not the sign-in popup";
    EXPECT_EQ(popup->signInDayLable()->text(), c.days) << c.name;
    EXPECT_EQ(popup->describeLable()->text(), c.message) << c.name;
    EXPECT_EQ(popup->exLable()->text(), c.experience) << c.name;
    EXPECT_DOUBLE_EQ(popup->bottomConstraint()->constant(),
                     PopupMotion::centredBottom(SignInViewController::kPanelHeight))
        << c.name;
    // The popup must be gone before the next row stores its record and presents another one on the
    // same root.
    closeAndSettle(popup);
    ASSERT_EQ(root->presentedViewController(), nullptr) << c.name;
  }
  // The last row stored yesterday's record, so an empty service here means that opening the popup
  // removed it.
  EXPECT_EQ(SigninManage::sharedInstance().signinNetRespondBean(), nullptr)
      << "yesterday's record is dropped on the way";
}

// The stored record is the same both times, and only its mark of having been shown changes in
// between. Texts kept from the first popup would still say 10 points instead of 12.
TEST_F(SignInPopup, EachShowingReadsTheServiceAgain) {
  storeRecord(SigninRecord{5, 10, 12, false, 0});
  SignInViewController* first = open();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->exLable()->text(), QStringLiteral("经验+10"));
  closeAndSettle(first);

  // What the headline does before a later tap opens it again.
  SigninManage::sharedInstance().showSigninInfoDisplayPanel();
  SignInViewController* second = open();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->describeLable()->text(), QStringLiteral("今天已经签过了！明天记得来哦~"));
  EXPECT_EQ(second->exLable()->text(), QStringLiteral("明日经验+12"));
}

// A failed load and a missing address must both leave the picture empty, but only the first may
// ask the loader at all.
TEST_F(SignInPopup, TheAvatarShowsTheLoadedPictureOrNone) {
  const struct {
    const char* name;
    QString address;
    bool loadSucceeds;
  } cases[] = {
      {"picture arrives", kLoggedInUserAvatarAddress, true},
      {"load fails", kLoggedInUserAvatarAddress, false},
      {"no avatar address", QString(), false},
  };
  for (const auto& c : cases) {
    LoginManager::sharedInstance().latestLoginNetRespondBean()->setUserIcon(c.address);
    // Each row answers load number 0, so the loads of earlier rows have to be removed first.
    loader->loads.clear();
    SignInViewController* popup = open();
    ASSERT_NE(popup, nullptr);
    if (c.address.isEmpty()) {
      EXPECT_TRUE(loader->loads.empty()) << c.name << ": nothing to load";
    } else {
      ASSERT_EQ(loader->loads.size(), 1u) << c.name;
      EXPECT_EQ(loader->loads[0]->url, QUrl(c.address)) << c.name;
      if (c.loadSucceeds) {
        loader->answer(0, drawnAvatar());
      } else {
        loader->answer(0, QImage(), ImageLoadError{ImageLoadErrorCodeCannotConnectToHost, QStringLiteral("offline")});
      }
    }
    EXPECT_EQ(popup->iconImageView()->image().isNull(), !c.loadSucceeds) << c.name;
    closeAndSettle(popup);
  }
}

TEST_F(SignInPopup, EveryWayOutClosesAndOnlyTheAboutButtonRunsItsBlockAfterTheClosing) {
  enum Way { Background, CloseButton, AboutButton };
  const struct {
    const char* name;
    Way way;
  } cases[] = {{"dimmed background", Background}, {"close button", CloseButton}, {"about button", AboutButton}};
  for (const auto& c : cases) {
    storeRecord(SigninRecord{5, 10, 12, false, 0});
    SignInViewController* popup = open();
    ASSERT_NE(popup, nullptr);
    // The blocks refer to this list, so the popup has to be gone before the round ends. The time
    // advanced below sees to that.
    QStringList journal;
    auto stillShown = [this] {
      return root->presentedViewController() != nullptr ? QStringLiteral("shown") : QStringLiteral("gone");
    };
    // Set after presenting, as the opener does.
    popup->setAboutActionBlock([&] { journal << QStringLiteral("about, %1").arg(stillShown()); });
    popup->setDimissCompletionBlock([&] { journal << QStringLiteral("closed, %1").arg(stillShown()); });

    switch (c.way) {
      // A point near the top left corner, outside the panel, so the tap reaches the dimmed
      // background.
      case Background: screen.tap(popup->view(), QPoint(20, 40)); break;
      case CloseButton: tapCentre(popup->dismissButton()); break;
      case AboutButton: tapCentre(popup->aboutButton()); break;
    }
    // Looks in the middle of the closing, when the popup is still on its way out. A block that ran
    // directly on the tap would already be in the journal.
    screen.advance(300);
    EXPECT_TRUE(journal.isEmpty()) << c.name << ": nothing runs before the popup has gone";
    screen.advance(1000);
    EXPECT_EQ(root->presentedViewController(), nullptr) << c.name;
    // The closing block runs for each way out. For the about button its own block must follow it,
    // in this order.
    QStringList expected{QStringLiteral("closed, gone")};
    if (c.way == AboutButton) expected << QStringLiteral("about, gone");
    EXPECT_EQ(journal, expected) << c.name;
  }
}

TEST_F(SignInPopup, Screenshot) {
  storeRecord(SigninRecord{5, 10, 12, false, 0});
  SignInViewController* popup = open();
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(loader->loads.size(), 1u);
  // The avatar is delivered before the picture is taken, otherwise the screenshot would show an
  // empty icon.
  loader->answer(0, drawnAvatar());
  screen.advance(100);
  const QString shot = screen.saveScreenshot(QStringLiteral("sign-in-popup"));
  EXPECT_GT(QFileInfo(shot).size(), 0);
}

}  // namespace
