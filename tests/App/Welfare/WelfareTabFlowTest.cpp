// A fan's way through the welfare tab in the running client, offscreen, against the sample server:
// selecting the tab loads the list, the footer loads the rest, an exchange lowers the count the row
// shows, one too dear opens the not-enough-coins popup, and a giveaway's detail opens and goes back;
// leaving while an exchange or taking part waits for its answer.

#include "App/Shell/LaunchScreenController.h"
#include "App/Welfare/DistributeWelfareTableViewCell.h"
#include "App/Welfare/ExchangeViewController.h"
#include "App/Welfare/ExchangeWelfareTableViewCell.h"
#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"
#include "App/Welfare/WelfareConfirmViewController.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "App/Welfare/WelfareViewController.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/ViewModels/ExchangeViewModel.h"
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"
#include "CoreLib/ViewModels/WelfaresViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/PKYStepper.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/Window.h"
#include "SampleServer/SampleMisbehaviour.h"
#include "SampleServer/SampleServer.h"
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/TestEnvironment.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <optional>

namespace {

class WelfareTabFlow : public RunningClientFlow {
 protected:
  WelfareViewController* welfare() { return client->root()->welfareViewController(); }
  bool listLoaded() {
    return !welfare()->viewModel()->requestWelfareListCommand().executing().get();
  }
  ViewController* top() { return screen().window().topMostViewController(); }
  // The row's cell, scrolled into view.
  template <class Cell>
  Cell* cellAt(int row) {
    TableView* table = welfare()->tableView();
    table->scrollToRowAtIndexPath(IndexPath{0, row}, TableViewScrollPositionMiddle, false);
    screen().advance(100);
    return qobject_cast<Cell*>(table->cellForRowAtIndexPath(IndexPath{0, row}));
  }
  int rowOf(const QString& id) {
    const auto& list = welfare()->viewModel()->welfareList();
    for (int i = 0; i < list.size(); ++i)
      if (list.at(i)->welfareID() == id) return i;
    return -1;
  }
  // Opens the exchange popup of the row, steps up once and joins; waits for the outcome.
  void exchangeOne(const QString& id) {
    auto* cell = cellAt<ExchangeWelfareTableViewCell>(rowOf(id));
    ASSERT_NE(cell, nullptr) << id.toStdString();
    screen().tap(cell->participationButton(), cell->participationButton()->rect().center());
    screen().advance(1000);
    QPointer<ExchangeViewController> popup = qobject_cast<ExchangeViewController*>(top());
    ASSERT_TRUE(popup);
    Button* plus = popup->numberStepper()->incrementButton();
    screen().tap(plus, plus->rect().center());
    screen().advance(100);
    ASSERT_EQ(popup->exchangeCount(), 1);
    screen().tap(popup->joinButton(), popup->joinButton()->rect().center());
    ASSERT_TRUE(settle([&] { return !popup || !popup->exchangeViewModel()->requestExchangeCommand().executing().get(); }));
    screen().advance(1500);
  }
  QStringList shownToasts() {
    return ::shownToasts(&screen().window());
  }
};

TEST_F(WelfareTabFlow, ListExchangeCoinsAndDetail) {
  ASSERT_TRUE(logIn("13800000001"));  // 星光, 120 coins
  TabBar* bar = client->root()->tabBarController()->tabBar();
  screen().tap(bar, bar->tabRect(2).center());
  screen().advance(100);
  ASSERT_EQ(client->root()->tabBarController()->selectedIndex(), 2);
  ASSERT_TRUE(settle([&] { return listLoaded() && !welfare()->viewModel()->welfareList().isEmpty(); }));
  const auto pages = server().requestsTo(QStringLiteral("welfareactivitylist"));
  ASSERT_EQ(pages.size(), 1) << "the tab's tap loads the first page";
  EXPECT_EQ(pages.front().fields.value(QStringLiteral("offset")), "0");
  screen().advance(500);
  EXPECT_EQ(welfare()->viewModel()->welfareList().size(), 20);
  EXPECT_EQ(welfare()->preloadViewController()->type(), PreloadTypeEnumContent);
  // The covers come from the sample site: the first row's picture arrives, then a look at the list.
  auto* first = cellAt<DistributeWelfareTableViewCell>(0);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(settle([&] { return !first->coverImageView()->image().isNull(); }));
  screen().advance(500);
  screen().saveScreenshot(QStringLiteral("welfare-tab-flow-list"));

  // Scroll to the end and pull the footer: the rest comes.
  TableView* table = welfare()->tableView();
  table->setContentOffset(table->maximumOffset() - QPointF(0, 60));
  screen().drag(table, QPoint(180, 400), QPoint(180, 250));
  ASSERT_TRUE(settle([&] { return listLoaded() && welfare()->viewModel()->welfareList().size() == 26; }));
  screen().advance(500);
  EXPECT_TRUE(welfare()->binder()->loadMoreFooter()->isHidden()) << "the last page";

  // One prop left of w7: exchanging it drops the count the row shows.
  auto* before = cellAt<ExchangeWelfareTableViewCell>(rowOf("w7"));
  ASSERT_NE(before, nullptr);
  EXPECT_EQ(before->surplusLable()->text(), "1");
  exchangeOne("w7");
  EXPECT_EQ(shownToasts(), QStringList{QStringLiteral("兑换成功")});
  auto* after = cellAt<ExchangeWelfareTableViewCell>(rowOf("w7"));
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->surplusLable()->text(), "0");
  screen().advance(3000);

  // w9 costs 200 coins a prop: too dear.
  exchangeOne("w9");
  auto* coins = qobject_cast<WeflareLackOfGoldCoinsViewController*>(top());
  ASSERT_NE(coins, nullptr) << "the not-enough-coins popup";
  screen().tap(coins->dismissButton(), coins->dismissButton()->rect().center());
  screen().advance(1500);
  EXPECT_EQ(top(), client->navigation());

  // A giveaway opens its detail, and back.
  const int giveaway = rowOf("w1");
  auto* cell = cellAt<DistributeWelfareTableViewCell>(giveaway);
  ASSERT_NE(cell, nullptr);
  screen().tap(cell, QPoint(60, 40));
  screen().advance(1000);
  auto* detail = qobject_cast<WelfareDetailViewController*>(client->navigation()->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->welfareID(), "w1");
  client->navigation()->popViewControllerAnimated(true);
  screen().advance(1000);
  EXPECT_EQ(client->navigation()->topViewController(), client->root());
  EXPECT_EQ(welfare()->viewModel()->welfareList().size(), 26);
}

// The server holds the answers of an exchange and of taking part in a giveaway: Esc, the detail's
// back button and the edge swipe wait for them, and each answer is applied as it comes (its toast,
// the coins as the server has them); then Esc leaves the detail as usual.
TEST_F(WelfareTabFlow, LeavingWaitsForAnExchangeOrTakingPartToBeAnswered) {
  ASSERT_TRUE(logIn("13800000001"));  // 星光, 120 coins
  TabBar* bar = client->root()->tabBarController()->tabBar();
  screen().tap(bar, bar->tabRect(2).center());
  screen().advance(100);
  ASSERT_TRUE(settle([&] { return listLoaded() && !welfare()->viewModel()->welfareList().isEmpty(); }));
  screen().advance(500);
  auto heldAnswers = [this] { return server().heldLateAnswers().size(); };

  // An exchange of one prop of w2, Esc pressed while its answer is held.
  server().answerWithFault(QStringLiteral("welfarepropexchange"), SampleFault{SampleFaultKindLate, 1000});
  auto* cell = cellAt<ExchangeWelfareTableViewCell>(rowOf("w2"));
  ASSERT_NE(cell, nullptr);
  screen().tap(cell->participationButton(), cell->participationButton()->rect().center());
  screen().advance(1000);
  QPointer<ExchangeViewController> popup = qobject_cast<ExchangeViewController*>(top());
  ASSERT_TRUE(popup);
  Button* plus = popup->numberStepper()->incrementButton();
  screen().tap(plus, plus->rect().center());
  screen().advance(100);
  screen().tap(popup->joinButton(), popup->joinButton()->rect().center());
  ASSERT_TRUE(settle([&] { return heldAnswers() == 1; }));
  EXPECT_TRUE(screen().pressEscape());
  screen().advance(1000);
  ASSERT_TRUE(popup);
  EXPECT_EQ(top(), popup.data()) << "the popup waits for its answer";
  EXPECT_TRUE(popup->hud()->isShowing());
  server().releaseLateAnswers();
  server().clearOverrides();
  ASSERT_TRUE(settle([&] { return !popup || !popup->exchangeViewModel()->requestExchangeCommand().executing().get(); }));
  screen().advance(1500);
  EXPECT_EQ(shownToasts(), QStringList{QStringLiteral("兑换成功")});
  EXPECT_EQ(coinsAgainstServer(), QString());
  screen().advance(3000);

  // Taking part in w1, with the back button, Esc and the edge swipe tried while its answer is held.
  auto* giveaway = cellAt<DistributeWelfareTableViewCell>(rowOf("w1"));
  ASSERT_NE(giveaway, nullptr);
  screen().tap(giveaway, QPoint(60, 40));
  QPointer<WelfareDetailViewController> detail;
  ASSERT_TRUE(settle([&] {
    detail = qobject_cast<WelfareDetailViewController*>(client->navigation()->topViewController());
    return detail && detail->preloadViewController()->type() == PreloadTypeEnumContent &&
           !detail->viewModel()->requestWelfareDetailCommand().executing().get();
  }));
  screen().advance(1000);
  ASSERT_EQ(detail->viewModel()->state(), WelfareStateEnumOpen);
  server().answerWithFault(QStringLiteral("participatewelfareactivity"), SampleFault{SampleFaultKindLate, 1000});
  screen().tap(detail->partakeButton(), detail->partakeButton()->rect().center());
  screen().advance(1000);
  auto* sheet = qobject_cast<WelfareConfirmViewController*>(top());
  ASSERT_NE(sheet, nullptr);
  screen().tap(sheet->joinButton(), sheet->joinButton()->rect().center());
  ASSERT_TRUE(settle([&] { return heldAnswers() == 1; }));
  screen().advance(1000);
  screen().tap(detail->backButton(), detail->backButton()->rect().center());
  screen().advance(1000);
  EXPECT_TRUE(screen().pressEscape());
  screen().advance(1000);
  screen().drag(&screen().window(), QPoint(3, 360), QPoint(240, 360));
  screen().advance(1000);
  ASSERT_TRUE(detail);
  EXPECT_EQ(client->navigation()->topViewController(), detail.data()) << "the detail waits for its answer";
  EXPECT_TRUE(detail->hud()->isShowing());
  server().releaseLateAnswers();
  server().clearOverrides();
  ASSERT_TRUE(settle([&] { return !detail->viewModel()->requestParticipateWelfareActivityCommand().executing().get(); }));
  screen().advance(1500);
  EXPECT_TRUE(shownToasts().contains(QString::fromUtf8(WelfareDetailViewController::kParticipatedText)));
  EXPECT_EQ(detail->viewModel()->state(), WelfareStateEnumParticipated);
  EXPECT_EQ(coinsAgainstServer(), QString());
  EXPECT_TRUE(screen().pressEscape());
  screen().advance(1000);
  EXPECT_EQ(client->navigation()->topViewController(), client->root()) << "answered, the detail goes back";
}

}  // namespace
