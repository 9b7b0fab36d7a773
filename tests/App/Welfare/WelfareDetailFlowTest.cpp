// A fan's way through a giveaway in the running client, offscreen, against the sample server: open a
// running giveaway by its id, unfold its rule, take part (sheet, HUD, toast), try another with too few
// coins (the popup, then the page on earning coins), view a post's picture and save it, and go back
// with the list row updated.

#include "App/Media/NMPhotoBrowser.h"
#include "App/Web/WebViewController.h"
#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"
#include "App/Welfare/WelfareConfirmViewController.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "App/Welfare/WelfareRuleTableViewCell.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"
#include "CoreLib/ViewModels/WelfareViewModel.h"
#include "Platform/Device/SavedPhotosAlbum.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/Window.h"
#include "support/FakeWebView/ScopedNoBrowser.h"
#include "support/RunningClient/RunningClientFlow.h"
#include "support/TestEnvironment.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>

#include <optional>

namespace {

class WelfareDetailFlow : public RunningClientFlow {
 protected:
  // The screen on top: the last presented one, else the navigation's top.
  ViewController* top() {
    ViewController* shown = client->screen().window().topMostViewController();
    return shown == client->navigation() ? client->navigation()->topViewController() : shown;
  }
  WelfareDetailViewController* openDetail(const QString& id, std::shared_ptr<WelfareViewModel> row,
                                          WelfareDetailViewController::BackActionBlock back) {
    auto* detail = qobject_cast<WelfareDetailViewController*>(
        Storyboard::storyboardWithName("Main").instantiateViewControllerWithIdentifier("WelfareDetailActivity"));
    if (!detail) return nullptr;
    client->navigation()->pushViewController(detail, true);
    detail->setWelfareID(id);
    detail->setSelectedWelfareViewModel(std::move(row));
    detail->setBackActionBlock(std::move(back));
    settle([detail] {
      return detail->preloadViewController()->type() == PreloadTypeEnumContent &&
             !detail->viewModel()->requestWelfareDetailCommand().executing().get();
    });
    client->screen().advance(800);
    return detail;
  }
  void join(WelfareDetailViewController* detail) {
    client->tapCentre(detail->partakeButton());
    client->screen().advance(1000);
    auto* sheet = qobject_cast<WelfareConfirmViewController*>(top());
    ASSERT_NE(sheet, nullptr) << "the sheet is up";
    client->tapCentre(sheet->joinButton());
    EXPECT_TRUE(detail->hud()->isShowing());
    ASSERT_TRUE(settle([detail] { return !detail->viewModel()->requestParticipateWelfareActivityCommand().executing().get(); }));
  }
  QStringList shownToasts() {
    return ::shownToasts(&client->screen().window());
  }

  ScopedNoBrowser noPageBrowser_;
};

TEST_F(WelfareDetailFlow, AFanTakesPartFailsForCoinsSavesAPictureAndGoesBack) {
  ASSERT_TRUE(logIn("13800000001"));
  auto row = std::make_shared<WelfareViewModel>();
  row->setWelfareID(QStringLiteral("wd-open"));
  row->setState(WelfareStateEnumOpen);
  std::shared_ptr<WelfareViewModel> returned;
  WelfareDetailViewController* detail =
      openDetail(QStringLiteral("wd-open"), row, [&returned](const std::shared_ptr<WelfareViewModel>& given) { returned = given; });
  ASSERT_NE(detail, nullptr);
  ASSERT_EQ(detail->viewModel()->state(), WelfareStateEnumOpen);

  // Fold the rule and unfold it again with its sign.
  auto* rule = detail->welfareRuleTableViewCell();
  ASSERT_NE(rule, nullptr);
  ASSERT_TRUE(rule->isUnfold());
  client->tapCentre(rule->unfoldAndshrinkSignImageView());
  client->screen().advance(600);
  rule = detail->welfareRuleTableViewCell();
  EXPECT_FALSE(rule->isUnfold());
  EXPECT_EQ(detail->tableView()->rectForRowAtIndexPath(IndexPath::indexPathForRow(2, 0)).height(), WelfareRuleTableViewCell::kFoldedHeight);
  client->tapCentre(rule->unfoldAndshrinkSignImageView());
  client->screen().advance(600);
  EXPECT_TRUE(detail->welfareRuleTableViewCell()->isUnfold());
  EXPECT_GT(detail->tableView()->rectForRowAtIndexPath(IndexPath::indexPathForRow(2, 0)).height(), WelfareRuleTableViewCell::kFoldedHeight);

  // Take part.
  join(detail);
  client->screen().advance(300);
  EXPECT_FALSE(detail->hud()->isShowing());
  EXPECT_TRUE(shownToasts().contains(QString::fromUtf8(WelfareDetailViewController::kParticipatedText)));
  EXPECT_EQ(detail->viewModel()->state(), WelfareStateEnumParticipated);
  EXPECT_EQ(row->currentPeopleNumber(), 6);
  client->screen().advance(3000);

  // Another giveaway costs more coins than the fan has: the popup, then the page on earning coins.
  WelfareDetailViewController* costly = openDetail(QStringLiteral("wd-costly"), nullptr, {});
  ASSERT_NE(costly, nullptr);
  join(costly);
  client->screen().advance(1500);
  auto* popup = qobject_cast<WeflareLackOfGoldCoinsViewController*>(top());
  ASSERT_NE(popup, nullptr) << "the not-enough-coins popup";
  client->tapCentre(popup->sureButton());
  client->screen().advance(1500);
  auto* page = qobject_cast<WebViewController*>(top());
  ASSERT_NE(page, nullptr) << "the page on earning coins";
  page->dismissViewControllerAnimated(false, {});
  client->screen().advance(500);
  client->navigation()->popViewControllerAnimated(false);
  client->screen().advance(500);
  ASSERT_EQ(client->navigation()->topViewController(), detail);

  // A post's picture in the browser, saved by a long press.
  const int last = detail->tableView()->numberOfRowsInSection(0) - 1;
  const std::shared_ptr<Posts> posts = detail->viewModel()->postsAtRow(last);
  ASSERT_TRUE(posts);
  detail->browsePicture(posts, 1, QRectF(20, 300, 160, 170));
  ASSERT_TRUE(settle([this] { return qobject_cast<NMPhotoBrowser*>(top()) != nullptr; }));
  QPointer<NMPhotoBrowser> browser = qobject_cast<NMPhotoBrowser*>(top());
  client->screen().advance(1000);
  EXPECT_EQ(browser->currentPageIndex(), 1u);
  const QDir album(SavedPhotosAlbum::defaultFolder());
  const qsizetype savedBefore = album.entryList(QDir::Files).size();
  QWidget* pageView = browser->view();
  client->screen().press(pageView, pageView->rect().center());
  client->screen().advance(1000);
  client->screen().release(pageView, pageView->rect().center());
  client->screen().advance(500);
  auto* sheet = client->screen().window().findChild<ActionSheet*>();
  ASSERT_NE(sheet, nullptr) << "the long press offers nothing";
  ASSERT_EQ(sheet->buttonTitleAtIndex(0), QStringLiteral("保存图片"));
  client->tapCentre(sheet->buttonAtIndex(0));
  EXPECT_TRUE(settle([&] { return album.entryList(QDir::Files).size() == savedBefore + 1; }));
  client->screen().advance(3000);
  if (browser) browser->dismissPhotoBrowserAnimated(true);  // unless the sheet's tap closed it
  client->screen().advance(1500);
  ASSERT_EQ(top(), detail);

  // Back to the list: the row holds the state and the counts shown here.
  client->tapCentre(detail->backButton());
  client->screen().advance(1000);
  EXPECT_EQ(returned, row);
  EXPECT_EQ(row->state(), WelfareStateEnumParticipated);
  EXPECT_EQ(row->peopleTotalNumber(), 20);
  EXPECT_NE(client->navigation()->topViewController(), detail);
}

}  // namespace
