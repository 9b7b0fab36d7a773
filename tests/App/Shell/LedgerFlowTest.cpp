// The coin ledger in the running client, offscreen against the sample server: a fan with 25 coin
// entries logs in, the ledger is pushed on the tab root's stack as the Me tab pushes it, shows the
// first 20, pages to the last 5 by pulling its footer up, and after a failed page retries the same
// offset.

#include "SampleServerShellFixture.h"

#include "App/Account/CoinLedgerTableViewCell.h"
#include "App/Account/CoinLedgerViewController.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/CoinLedgerViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

namespace {

class LedgerFlow : public SampleServerShellFixture {
 protected:

  CreditsSpecificationViewController* openLedger() {
    auto* ledger = qobject_cast<CreditsSpecificationViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main"))
            .instantiateViewControllerWithIdentifier(QStringLiteral("CreditsSpecificationActivity")));
    if (!ledger) return nullptr;
    app->navigation()->pushViewController(ledger, true);
    app->advance(600);
    return ledger;
  }
  // Waits for the running page to end, then lets the table settle.
  bool pageEnded(CreditsSpecificationViewController* ledger) {
    const bool ended =
        waitUntil([ledger] { return !ledger->viewModel()->requestCreditsSpecificationCommand().executing().get(); });
    app->advance(600);
    return ended;
  }
  // One quick stroke: the loopback server answers within a slow drag, and a finger still pulling
  // after a failure asks again.
  void pullFooter(CreditsSpecificationViewController* ledger) {
    TableView* table = ledger->tableView();
    table->setContentOffset(table->maximumOffset() - QPointF(0, 60));
    app->screen().drag(table, QPoint(180, 400), QPoint(180, 250), 2);
  }
  QList<qint64> offsetsAsked() {
    QList<qint64> offsets;
    for (const auto& request : server().requestsTo(QStringLiteral("integraldetaillist"))) {
      offsets << request.fields.value(QStringLiteral("offset")).toLongLong();
      EXPECT_EQ(request.fields.value(QStringLiteral("limit")), "20");
    }
    return offsets;
  }

};

TEST_F(LedgerFlow, PagesTheFansLedgerToItsEnd) {
  ASSERT_TRUE(logIn(QString::fromLatin1(kFanPhone)));
  CreditsSpecificationViewController* ledger = openLedger();
  ASSERT_NE(ledger, nullptr) << "the real ledger is registered";
  EXPECT_EQ(app->navigation()->topViewController(), ledger);
  ASSERT_TRUE(pageEnded(ledger));
  TableView* table = ledger->tableView();
  EXPECT_EQ(table->numberOfRowsInSection(0), 20);
  EXPECT_EQ(ledger->preloadViewController()->type(), PreloadTypeEnumContent);
  EXPECT_FALSE(ledger->binder()->loadMoreFooter()->isHidden());

  // The newest entry of the sample data: 10 coins for a post.
  auto* first = static_cast<CreditsSpecificationTableViewCell*>(table->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->titleLable()->text(), "发帖奖励");
  EXPECT_EQ(first->increaseLable()->text(), "+10");
  app->screen().saveScreenshot(QStringLiteral("coin-ledger-flow"));

  pullFooter(ledger);
  ASSERT_TRUE(pageEnded(ledger));
  EXPECT_EQ(table->numberOfRowsInSection(0), 25);
  EXPECT_TRUE(ledger->binder()->loadMoreFooter()->isHidden()) << "the last page hides the footer";
  EXPECT_EQ(offsetsAsked(), QList<qint64>({0, 20}));
}

TEST_F(LedgerFlow, AFailedPageIsAskedForAgainByTheRetryButton) {
  ASSERT_TRUE(logIn(QString::fromLatin1(kFanPhone)));
  CreditsSpecificationViewController* ledger = openLedger();
  ASSERT_NE(ledger, nullptr);
  ASSERT_TRUE(pageEnded(ledger));

  server().answerStatus(QStringLiteral("integraldetaillist"), 0, QStringLiteral("服务器繁忙"));
  pullFooter(ledger);
  ASSERT_TRUE(pageEnded(ledger));
  EXPECT_EQ(ledger->preloadViewController()->type(), PreloadTypeEnumReload);
  EXPECT_EQ(ledger->tableView()->numberOfRowsInSection(0), 20);

  server().clearOverrides();
  Button* retry = ledger->preloadViewController()->reloadButton();
  app->screen().tap(retry, retry->rect().center());
  ASSERT_TRUE(pageEnded(ledger));
  EXPECT_EQ(ledger->preloadViewController()->type(), PreloadTypeEnumContent);
  EXPECT_EQ(ledger->tableView()->numberOfRowsInSection(0), 25);
  EXPECT_EQ(offsetsAsked(), QList<qint64>({0, 20, 20}));
}

TEST_F(LedgerFlow, AFanWithoutEntriesSeesTheEmptyView) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000002")));
  CreditsSpecificationViewController* ledger = openLedger();
  ASSERT_NE(ledger, nullptr);
  ASSERT_TRUE(pageEnded(ledger));
  EXPECT_EQ(ledger->preloadViewController()->type(), PreloadTypeEnumEmpty);
  EXPECT_EQ(ledger->tableView()->numberOfRowsInSection(0), 0);
}

}  // namespace
