// The Me tab in the client as it starts, against the sample server: a fan logs in, the tab shows
// the fan's record as the server sent it (name, level, coins, the avatar from the server's
// files), and a tap on the header opens the coin ledger.

#include "SampleServerShellFixture.h"

#include "App/Account/DisableSendMsgViewController.h"
#include "App/Account/MineViewController.h"
#include "App/Account/UserBasicInfoTableViewCell.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/MineViewModel.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/RemoteImageLoader.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QTemporaryDir>

namespace {

class MeTabSampleServer : public SampleServerShellFixture {
 protected:
  void SetUp() override {
    ImageLoaderRegistry::setDefault(std::make_shared<RemoteImageLoader>(&pictures, pictureFolder.path()));
    SampleServerShellFixture::SetUp();
  }
  void TearDown() override {
    SampleServerShellFixture::TearDown();
    ImageLoaderRegistry::setDefault(nullptr);
  }

  QNetworkAccessManager pictures;
  QTemporaryDir pictureFolder;
};

TEST_F(MeTabSampleServer, ShowsTheLoggedInFanAndTheHeaderOpensTheCoinLedger) {
  app->tapTab(3);
  app->advance(500);
  MineViewController* mine = app->root()->mineViewController();
  ASSERT_NE(mine, nullptr);
  ASSERT_EQ(mine->viewModel()->cellTypes().first(), MineCellTypeEnumLogin) << "nobody logged in yet";

  ASSERT_TRUE(logIn(QString::fromLatin1(kFanPhone)));
  app->advance(100);
  ASSERT_EQ(mine->viewModel()->cellTypes().first(), MineCellTypeEnumUserBasicInfo);
  UserBasicInfoTableViewCell* header = mine->userBasicInfoCell();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->nickNameLabel()->text(), QStringLiteral("星光"));
  EXPECT_EQ(header->levelLable()->text(), QStringLiteral("3"));
  EXPECT_EQ(header->integralLable()->text(), QStringLiteral("120"));
  EXPECT_EQ(header->contributeLable()->text(), QStringLiteral("42"));
  EXPECT_EQ(header->experienceLable()->text(), QStringLiteral("420/600"));
  EXPECT_EQ(header->honoraryTitleImageName(), QStringLiteral("honorary_title_icon_3.png"));
  EXPECT_TRUE(header->avatarImageView()->imageURL().toString().startsWith(baseUrl()));
  EXPECT_TRUE(waitUntil([header] { return !header->avatarImageView()->image().isNull(); }))
      << "the avatar arrives from the server's files";
  app->advance(100);
  app->screen().saveScreenshot("me-tab-sample-server");

  TableView* table = mine->tableView();
  app->screen().tap(table, table->rectForRowAtIndexPath({0, 0}).center().toPoint() + QPoint(60, 0));
  app->advance(1000);
  ViewController* top = app->navigation()->topViewController();
  ASSERT_NE(top, app->root());
  std::unique_ptr<ViewController> expected(Storyboard::storyboardWithName(QStringLiteral("Main"))
                                               .instantiateViewControllerWithIdentifier(
                                                   QStringLiteral("CreditsSpecificationActivity")));
  ASSERT_NE(expected, nullptr);
  EXPECT_STREQ(top->metaObject()->className(), expected->metaObject()->className());
  // Until the ledger is built its placeholder stands in, titled with the identifier.
  if (QLatin1String(top->metaObject()->className()) == QLatin1String("ViewController")) {
    EXPECT_EQ(top->title(), QStringLiteral("CreditsSpecificationActivity"));
  }
}

// The server answers the login with a blacklisted record: the user is signed in, so the tab shows
// the signed-in rows (not the login row) and logging out works.
TEST_F(MeTabSampleServer, ABlacklistedFanWhoLogsInGetsTheSignedInRowsAndCanLogOut) {
  server().updateData([](SampleData& data) {
    QJsonArray users = data.value(QStringLiteral("users")).toArray();
    for (int i = 0; i < users.size(); ++i) {
      QJsonObject user = users.at(i).toObject();
      if (user.value(QStringLiteral("phone")).toString() == QLatin1String(kFanPhone)) user[QStringLiteral("userType")] = 100;
      users[i] = user;
    }
    data.setValue(QStringLiteral("users"), users);
  });
  app->tapTab(3);
  app->advance(500);
  MineViewController* mine = app->root()->mineViewController();
  ASSERT_NE(mine, nullptr);
  ASSERT_EQ(mine->viewModel()->cellTypes().first(), MineCellTypeEnumLogin);

  ASSERT_TRUE(logIn(QString::fromLatin1(kFanPhone)));
  app->advance(1000);
  ASSERT_EQ(LoginManager::sharedInstance().userTypeEnum(), 100);
  const MineViewModel::CellTypes rows = mine->viewModel()->cellTypes();
  ASSERT_FALSE(rows.isEmpty());
  EXPECT_EQ(rows.first(), MineCellTypeEnumUserBasicInfo);
  EXPECT_FALSE(rows.contains(MineCellTypeEnumLogin));
  ASSERT_EQ(rows.last(), MineCellTypeEnumLogout);

  // The blacklist popup goes first; then the logout row and its sheet log the user out.
  if (auto* popup = qobject_cast<DisableSendMsgViewController*>(app->screen().window().topMostViewController())) {
    popup->dismiss();
    app->advance(1000);
  }
  TableView* table = mine->tableView();
  app->screen().tap(table, table->rectForRowAtIndexPath({0, int(rows.size()) - 1}).center().toPoint());
  app->advance(1000);
  ActionSheet* sheet = mine->logoutSheet();
  ASSERT_NE(sheet, nullptr);
  app->tapCentre(sheet->buttonAtIndex(sheet->destructiveButtonIndex()));
  app->advance(1000);
  EXPECT_FALSE(LoginManager::sharedInstance().isHasLoginUser());
  EXPECT_EQ(mine->viewModel()->cellTypes().first(), MineCellTypeEnumLogin);
}

}  // namespace
