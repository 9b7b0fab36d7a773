// The developer's request screen in the client as it starts, against the sample server: opened by
// its identifier (nothing in the app opens it), each row fired by a tap.
#include "ScopedLoginUser.h"
#include "ShellFixture.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Shell/NetworkInterfaceTestActivity.h"
#include "App/Widgets/SimpleProgressBar.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/UserTypeEnum.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TableViewCell.h"

#include <gtest/gtest.h>

#include <QSet>

#include <QCryptographicHash>
#include <QImage>
#include <QJsonObject>

namespace {

class NetworkInterfaceTestScreen : public SampleServerFixture {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    // The server takes the screen's fixed SMS code, so registration and reset can succeed.
    server().updateData([](SampleData& data) {
      QJsonObject settings = data.value(QStringLiteral("settings")).toObject();
      settings[QStringLiteral("verificationCode")] = QString::fromLatin1(NetworkInterfaceTestActivity::kTestVerificationCode);
      data.setValue(QStringLiteral("settings"), settings);
    });
    app.emplace();
    screen = qobject_cast<NetworkInterfaceTestActivity*>(
        Storyboard::storyboardWithName(QStringLiteral("Main"))
            .instantiateViewControllerWithIdentifier(QStringLiteral("NetworkInterfaceTestActivity")));
    ASSERT_NE(screen, nullptr);
    app->navigation()->pushViewController(screen, true);
    app->advance(500);
    // The home tab's pages below ask for their banners, news, picture sets and the star's posts as
    // the client starts; only this screen's requests count.
    ASSERT_TRUE(waitUntil([&] {
      QSet<QString> asked;
      for (const auto& request : server().requests()) asked.insert(request.path);
      return asked.contains(QStringLiteral("homepage")) && asked.contains(QStringLiteral("news")) &&
             asked.contains(QStringLiteral("galleries")) && asked.contains(QStringLiteral("activities"));
    }));
    server().clearRequests();
  }

  void TearDown() override {
    app.reset();
    SampleServerFixture::TearDown();
  }

  // The requests the server received since the set-up, but for pictures: the home tab's banner
  // and news pictures may still be on their way, and they are not this screen's.
  QStringList requestPaths() {
    QStringList paths;
    for (const auto& request : server().requests())
      if (!request.path.startsWith(QStringLiteral("files/"))) paths << request.path;
    return paths;
  }

  QStringList toasts() {
    return shownToasts(&app->screen().window());
  }

  // Brings the row into view and taps it.
  void tapRow(int row) {
    TableView* table = screen->tableView();
    table->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionMiddle, false);
    const QPointF centre = table->rectForRowAtIndexPath({0, row}).center() - table->contentOffset();
    app->screen().tap(table, centre.toPoint());
  }

  // Waits for the answer's toast and the progress bar to go, answers the toasts, then lets them fade.
  QStringList answerToasts() {
    EXPECT_TRUE(waitUntil([&] { return SimpleProgressBar::showCount() == 0 && !toasts().isEmpty(); }));
    const QStringList shown = toasts();
    app->advance(qint64((NetworkInterfaceTestActivity::kToastSeconds + ProgressHUD::kFadeDuration) * 1000) + 100);
    EXPECT_TRUE(toasts().isEmpty()) << "each toast stays one second";
    return shown;
  }

  std::optional<ShellFixture> app;
  NetworkInterfaceTestActivity* screen = nullptr;
};

TEST_F(NetworkInterfaceTestScreen, ListsFifteenInterfacesNumberedWithoutFive) {
  const QStringList labels = screen->networkInterfaceList();
  ASSERT_EQ(labels.size(), 15);
  EXPECT_EQ(screen->tableView()->numberOfRowsInSection(0), 15);
  EXPECT_EQ(labels.first(), QStringLiteral("1.获取短信验证码接口."));
  EXPECT_EQ(labels.at(4), QStringLiteral("6.发表评论接口"));
  EXPECT_EQ(labels.at(11), QStringLiteral("13.评论列表接口"));
  EXPECT_EQ(labels.last(), QStringLiteral("16.第三方用户登录接口"));
  for (int row = 0; row < labels.size(); ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(labels.at(row).section(QLatin1Char('.'), 0, 0).toInt(), row < 4 ? row + 1 : row + 2);
  }
  TableViewCell* cell = screen->tableView()->cellForRowAtIndexPath({0, 2});
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("NetwrokInterfaceTestCell"));
  ASSERT_NE(cell->findChild<Label*>(), nullptr);
  EXPECT_EQ(cell->findChild<Label*>()->text(), QStringLiteral("3.登录接口"));
  const QImage picture(app->screen().saveScreenshot("network-interface-test-screen"));
  EXPECT_FALSE(picture.isNull());
}

// The account rows in the order a developer tries them: the code, a new account with it, a login
// to that account, a password reset; then the home page and the comment list.
TEST_F(NetworkInterfaceTestScreen, EachRowSendsItsRequestAndAnswersWithAToast) {
  const QString phone = QString::fromLatin1(NetworkInterfaceTestActivity::kTestPhone);
  const QString passwordMd5 = QString::fromLatin1(
      QCryptographicHash::hash(NetworkInterfaceTestActivity::kTestPassword, QCryptographicHash::Md5).toHex());
  const QString code = QString::fromLatin1(NetworkInterfaceTestActivity::kTestVerificationCode);
  struct Case {
    int row;
    QString path;
    QMap<QString, QString> fields;
    QString toast;
  };
  const QList<Case> cases = {
      {0, "verificationcode", {{"phone", phone}}, "获取短信验证码成功."},
      {1, "register", {{"phone", phone}, {"password", passwordMd5}, {"verifcode", code}}, "注册成功."},
      {2, "login", {{"phone", phone}, {"password", passwordMd5}}, "登录成功."},
      {3, "resetpassword", {{"phone", phone}, {"newpassword", passwordMd5}, {"verifcode", code}}, "重置密码成功."},
      {6, "homepage", {}, "获取首页信息成功."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    server().clearRequests();
    tapRow(c.row);
    EXPECT_EQ(SimpleProgressBar::showCount(), 1) << "the progress bar shows while the request runs";
    EXPECT_EQ(answerToasts(), QStringList{c.toast});
    const auto sent = server().lastRequestTo(c.path);
    ASSERT_TRUE(sent.has_value());
    for (auto field = c.fields.cbegin(); field != c.fields.cend(); ++field)
      EXPECT_EQ(sent->fields.value(field.key()), field.value()) << field.key().toStdString();
  }
}

// With the session wired as start-up wires it, a login (and a registration) answered here still
// leaves the app's own session as it was: nobody stays nobody, a logged-in fan stays that fan.
TEST_F(NetworkInterfaceTestScreen, ALoginHereLeavesTheAppsSessionAsItWas) {
  ScopedEngineSeams seams;
  seams.useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
  LoginManager& session = LoginManager::sharedInstance();
  const struct {
    const char* name;
    std::shared_ptr<LoginNetRespondBean> user;
  } cases[] = {
      {"nobody logged in", nullptr},
      {"a fan logged in", ScopedLoginUser::record(UserTypeEnumNormal, 3, 420, 600)},
  };
  // The test account, registered through the screen: the answer is a user record too.
  tapRow(1);
  ASSERT_EQ(answerToasts(), QStringList{QStringLiteral("注册成功.")});
  EXPECT_FALSE(session.isHasLoginUser());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    session.setLatestLoginNetRespondBean(c.user);
    tapRow(2);
    EXPECT_EQ(answerToasts(), QStringList{QStringLiteral("登录成功.")});
    EXPECT_EQ(session.latestLoginNetRespondBean(), c.user);
  }
  session.setLatestLoginNetRespondBean(nullptr);
}

TEST_F(NetworkInterfaceTestScreen, ServerRefusalShowsTheServersMessage) {
  tapRow(2);  // nobody registered this phone on the server
  EXPECT_EQ(answerToasts(), QStringList{QStringLiteral("手机号或密码错误")});
}

// The comment list row names no post: the request is refused before it is sent, and its failure
// still ends the progress bar.
TEST_F(NetworkInterfaceTestScreen, CommentListRowIsRefusedWithoutReachingTheServer) {
  tapRow(11);
  EXPECT_EQ(SimpleProgressBar::showCount(), 0);
  const QStringList shown = toasts();
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown.first(), QStringLiteral("丢失关键参数 : posts"));
  EXPECT_EQ(requestPaths(), QStringList{});
}

TEST_F(NetworkInterfaceTestScreen, RowsWithoutARequestDoNothing) {
  for (int row : {4, 5, 7, 8, 9, 10, 12, 13, 14}) {
    SCOPED_TRACE(row);
    tapRow(row);
    EXPECT_EQ(SimpleProgressBar::showCount(), 0);
    EXPECT_TRUE(toasts().isEmpty());
  }
  // A row that sends, after them: the server then holds its request and nothing before it.
  tapRow(6);
  answerToasts();
  EXPECT_EQ(requestPaths(), QStringList{QStringLiteral("homepage")});
  EXPECT_EQ(screen->netRequestHandleForLogin(), nullptr);
}

// The progress bar covers the screen while a request runs, so the second tap comes after the answer.
TEST_F(NetworkInterfaceTestScreen, SecondLoginTapReplacesTheKeptHandle) {
  tapRow(2);
  const NetRequestHandle first = screen->netRequestHandleForLogin();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isBusy());
  answerToasts();
  EXPECT_FALSE(first->isBusy());

  tapRow(2);
  const NetRequestHandle second = screen->netRequestHandleForLogin();
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->isBusy());
  answerToasts();
  EXPECT_EQ(server().requestsTo(QStringLiteral("login")).size(), 2u);
}

}  // namespace
