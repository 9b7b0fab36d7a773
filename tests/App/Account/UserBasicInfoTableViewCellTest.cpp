// The Me tab's user header: what it shows of a record, the experience bar's fill, and the avatar tap.

#include "App/Account/UserBasicInfoTableViewCell.h"
#include "App/Shell/AppLayerConstant.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/FakeImageLoader.h"
#include "Platform/UI/GradientLayer.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/View.h"
#include "Platform/UI/ViewController.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/TestUsers/TestUser.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Used both to build the record and to check the requested URL, so the two can't drift apart.
const QString kFanAvatarAddress = QStringLiteral("http://img.example.test/avatar/10086.png");

// Level, experience and limit vary per test. The fixed integral 1234 and credit 56 are what the
// label checks in FillsEveryViewFromTheRecord expect, so change them together.
std::shared_ptr<LoginNetRespondBean> fan(qint64 level, qint64 exp, qint64 limit) {
  auto record = testUser(QStringLiteral("10086"), QStringLiteral("小星星"), level);
  record->setUserIcon(kFanAvatarAddress);
  record->setExp(exp);
  record->setExpUpperLimit(limit);
  record->setIntegral(1234);
  record->setCredit(56);
  return record;
}

QImage picture(const QString& name) { return Image::imageNamed(name).toImage(); }

// A header cell on screen, 138 points high, with image loads that answer when the test says.
struct UserHeader : testing::Test {
  // Members are initialised before this body runs, so loader and host already exist here although
  // they are declared further down. The fake loader is registered before the cell is built, so
  // that any image load the cell starts reaches the fake.
  UserHeader() {
    ImageLoaderRegistry::setDefault(loader);
    screen.window().setRootViewController(host);
    cell = new UserBasicInfoTableViewCell(host->view());
    cell->setGeometry(0, 20, DeviceProfile::current().screenWidth(), 138);
    cell->show();
    screen.advance(100);
  }
  // Runs while the members are still alive. The window lets go of host first, then pending work
  // runs with the fake loader still registered, and only then is the registry cleared.
  ~UserHeader() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
    ImageLoaderRegistry::setDefault(nullptr);
  }

  ScreenFixture screen;
  ViewController* host = new ViewController;
  UserBasicInfoTableViewCell* cell = nullptr;
  std::shared_ptr<FakeImageLoader> loader = std::make_shared<FakeImageLoader>();
};

TEST_F(UserHeader, BeforeARecordShowsTheDefaultAvatarAnEmptyBarAndNoTexts) {
  EXPECT_EQ(cell->avatarImageView()->image(), picture(QStringLiteral("mine_default_avator.png")));
  EXPECT_FALSE(cell->avatarImageView()->image().isNull());
  EXPECT_EQ(cell->gradientLayerWidth(), 0);
  // This constant is the unfilled part of the track, so an empty bar holds the whole 262 points
  // and a full one holds 0.
  EXPECT_EQ(cell->m_viewToLeftEdgeLayout()->constant(), 262);
  EXPECT_EQ(cell->gradientLayer()->startPoint(), QPointF(0, 1));
  EXPECT_EQ(cell->gradientLayer()->endPoint(), QPointF(1, 1));
  EXPECT_EQ(cell->gradientLayer()->colors(), (QList<QColor>{QColor(0x6B, 0xD0, 0xFC), QColor(0x42, 0xB8, 0xFF)}));
  EXPECT_TRUE(cell->nickNameLabel()->text().isEmpty());
  EXPECT_TRUE(cell->experienceLable()->text().isEmpty());
  EXPECT_TRUE(loader->loads.empty());
}

TEST_F(UserHeader, FillsEveryViewFromTheRecord) {
  cell->setLoginNetRespondBean(fan(3, 150, 600));
  EXPECT_EQ(cell->nickNameLabel()->text(), QStringLiteral("小星星"));
  EXPECT_EQ(cell->levelLable()->text(), QStringLiteral("3"));
  EXPECT_EQ(cell->integralLable()->text(), QStringLiteral("1234"));
  EXPECT_EQ(cell->contributeLable()->text(), QStringLiteral("56"));
  EXPECT_EQ(cell->experienceLable()->text(), QStringLiteral("150/600"));
  EXPECT_EQ(cell->nextLevelLable()->text(), QStringLiteral("距离澜星还差2级"));
  EXPECT_EQ(cell->honoraryTitleImageName(), QStringLiteral("honorary_title_icon_3.png"));
  EXPECT_EQ(cell->honoraryTitleImageView()->image(), picture(QStringLiteral("honorary_title_icon_3.png")));
  // A quarter of the 262-point track of a 375-point screen.
  EXPECT_DOUBLE_EQ(cell->gradientLayerWidth(), 65.5);
  // Fill and remainder always add up to the track: 150/600 is 0.25, giving 0.25 * 262 = 65.5
  // filled and 262 - 65.5 = 196.5 left.
  EXPECT_DOUBLE_EQ(cell->m_viewToLeftEdgeLayout()->constant(), 196.5);
  // A widget's width is a whole number, so the view rounds to 66 while the gradient layer keeps
  // 65.5.
  EXPECT_EQ(cell->exProgressView()->width(), qRound(65.5));

  // The avatar: no placeholder, then the user's own picture.
  ASSERT_EQ(loader->loads.size(), 1u);
  EXPECT_EQ(loader->loads.at(0)->url, QUrl(kFanAvatarAddress));
  // The load is still unanswered here, so a null image shows that the default avatar was cleared
  // when the record arrived.
  EXPECT_TRUE(cell->avatarImageView()->image().isNull());
  QImage own(132, 132, QImage::Format_ARGB32_Premultiplied);
  own.fill(QColor(0xFF, 0x6F, 0x8E));
  loader->answer(0, own);
  EXPECT_EQ(cell->avatarImageView()->image(), own);

  // Every record given refills the cell; null leaves it as it was.
  cell->setLoginNetRespondBean(fan(8, 600, 600));
  EXPECT_EQ(cell->levelLable()->text(), QStringLiteral("8"));
  EXPECT_EQ(cell->nextLevelLable()->text(), QStringLiteral("已满级！澜不会不蓝,澜星不会不在"));
  EXPECT_DOUBLE_EQ(cell->gradientLayerWidth(), 262);
  EXPECT_EQ(cell->m_viewToLeftEdgeLayout()->constant(), 0);
  // Kept to prove that the null call below leaves the stored record in place as well as the
  // labels.
  const auto shown = cell->loginNetRespondBean();
  cell->setLoginNetRespondBean(nullptr);
  EXPECT_EQ(cell->loginNetRespondBean(), shown);
  EXPECT_EQ(cell->levelLable()->text(), QStringLiteral("8"));
  EXPECT_EQ(cell->experienceLable()->text(), QStringLiteral("600/600"));
}

// The user id decides the badge before the level does: level 3 gives honorary_title_icon_3.png for
// a fan, but the star badge here. The level label still shows the real level.
TEST_F(UserHeader, TheStarsOwnAccountWearsTheStarBadgeAtAnyLevel) {
  for (const qint64 level : {0, 3, 8}) {
    auto star = fan(level, 0, 100);
    star->setUserId(AppLayerConstant::STAR_ID_OF_MXY());
    cell->setLoginNetRespondBean(star);
    EXPECT_EQ(cell->honoraryTitleImageName(), QStringLiteral("honorary_icon_of_star.png")) << level;
    EXPECT_EQ(cell->levelLable()->text(), QString::number(level));
  }
  EXPECT_EQ(cell->honoraryTitleImageView()->image(), picture(QStringLiteral("honorary_icon_of_star.png")));
}

// The fraction is held between 0 and 1, so 601/600 gives 1 and -50/600 gives 0. A limit of zero or
// less gives 0 whatever the experience; -50/-10 would otherwise divide to 5. Each case is checked
// on the static function and again through the cell.
TEST_F(UserHeader, TheFillStaysOnItsTrackWhateverTheNumbers) {
  const struct {
    qint64 exp;
    qint64 limit;
    double fraction;
  } cases[] = {
      {0, 600, 0},     {150, 600, 0.25}, {600, 600, 1},  {601, 600, 1}, {9000, 600, 1},
      {-50, 600, 0},   {50, 0, 0},       {0, 0, 0},      {50, -10, 0},  {-50, -10, 0},
  };
  for (const auto& c : cases) {
    const double fraction = UserBasicInfoTableViewCell::progressFraction(c.exp, c.limit);
    EXPECT_DOUBLE_EQ(fraction, c.fraction) << c.exp << "/" << c.limit;
    cell->setLoginNetRespondBean(fan(1, c.exp, c.limit));
    EXPECT_DOUBLE_EQ(cell->gradientLayerWidth(), c.fraction * 262) << c.exp << "/" << c.limit;
    EXPECT_DOUBLE_EQ(cell->m_viewToLeftEdgeLayout()->constant(), (1 - c.fraction) * 262);
    // The text shows the record's raw numbers, so 9000/600 reads that way even though the bar
    // stops at full.
    EXPECT_EQ(cell->experienceLable()->text(), QStringLiteral("%1/%2").arg(c.exp).arg(c.limit));
  }
  // Asked directly, a fraction that is not a number reads as empty.
  cell->updateProgress(std::nan(""));
  // NaN fails every ordered comparison, so limiting by comparisons alone could let it through to
  // the layer's width.
  EXPECT_EQ(cell->gradientLayerWidth(), 0);
}

// The margins take 113 points, which leaves 375 - 113 = 262 on the default screen and 207 here.
// The cell was laid out before the profile changed, so half a bar at 103.5 shows that
// updateProgress reads the track width when called.
TEST_F(UserHeader, TheTrackIsTheScreenWidthLessTheMargins) {
  ScopedDeviceProfile small(DeviceProfile::small());
  EXPECT_EQ(UserBasicInfoTableViewCell::progressTrackWidth(), 320 - 113);
  cell->updateProgress(0.5);
  EXPECT_DOUBLE_EQ(cell->gradientLayerWidth(), 103.5);
}

TEST_F(UserHeader, ATapOnTheAvatarRunsTheBlockWhenThereIsOne) {
  // No block is set yet, so this tap must pass without effect. The count of 1 further down also
  // shows that it isn't kept and delivered once a block arrives.
  screen.tap(cell->avatarImageView(), cell->avatarImageView()->rect().center());
  screen.advance(500);
  int taps = 0;
  cell->setAvatarTapActionBlock([&taps] { ++taps; });
  screen.tap(cell->avatarImageView(), cell->avatarImageView()->rect().center());
  screen.advance(500);
  EXPECT_EQ(taps, 1);
  // A tap beside the avatar is no avatar tap.
  screen.tap(cell->nickNameLabel(), cell->nickNameLabel()->rect().center());
  screen.advance(500);
  EXPECT_EQ(taps, 1);
}

}  // namespace
