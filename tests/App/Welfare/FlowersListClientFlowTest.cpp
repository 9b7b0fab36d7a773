// The client as it runs, offscreen against the sample server: the weekly flower ranking pushed as
// the star's home page pushes it, its second page loaded at the end of the list.
#include "support/RunningClientFlow/RunningClientFlow.h"

#include "App/Welfare/FlowersListTableViewCell.h"
#include "App/Welfare/FlowersListViewController.h"
#include "CoreLib/Models/GiveFlower.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/ViewModels/FlowersListViewModel.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

namespace {

// Runs the flower ranking inside the whole client, taking the screen from the storyboard and
// pushing it on the client's own navigation. The test moves the clock, waits with settle() until
// the view model's command is idle, then compares the model's list with the cells. The second page
// is reached by dragging, so table, footer and model work together.
class FlowersListClientFlow : public RunningClientFlow {};

TEST_F(FlowersListClientFlow, TheRankingShowsTheWeeksGiversBestFirstInTwoPages) {
  ViewController* pushed = Storyboard::storyboardWithName(QStringLiteral("Main"))
                               .instantiateViewControllerWithIdentifier(QStringLiteral("FlowersListActivity"));
  auto* ranking = qobject_cast<FlowersListViewController*>(pushed);
  ASSERT_NE(ranking, nullptr);
  client->navigation()->pushViewController(ranking, true);
  screen().advance(600);
  FlowersListViewModel* model = ranking->viewModel();
  ASSERT_NE(model, nullptr);
  // Both halves are needed: a command that has not started is idle too, so the filled list is what
  // shows the first page has arrived.
  ASSERT_TRUE(settle(screen(), [&] { return !model->requestFlowersListCommand().executing().get() && !model->flowersList().isEmpty(); }));
  EXPECT_EQ(model->flowersList().size(), 20);
  EXPECT_FALSE(model->isLastPage());
  screen().advance(300);
  auto* first = qobject_cast<FlowersListTableViewCell*>(ranking->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->nicknameLabel()->text(), "星光") << "the fan with the most flowers this week";
  EXPECT_EQ(first->flowersLable()->text(), "本周送花30朵");
  EXPECT_FALSE(first->rankFirstImageView()->isHidden());
  EXPECT_TRUE(settle(screen(), [&] { return !first->avatarImageView()->image().isNull(); })) << "the avatar loads";
  screen().saveScreenshot("flowers-ranking-client");

  // Dragged to the end, the footer loads the rest.
  TableView* table = ranking->tableView();
  // The cap of eight drags ends the loop when the footer never fires, and the wait below then
  // fails. A running request or a size other than 20 stops it early.
  for (int i = 0; i < 8 && model->flowersList().size() == 20 && !model->requestFlowersListCommand().executing().get(); ++i) {
    screen().drag(table, QPoint(180, table->height() - 40), QPoint(180, 40));
    screen().advance(400);
  }
  ASSERT_TRUE(settle(screen(), [&] { return model->flowersList().size() == 25 && !model->requestFlowersListCommand().executing().get(); }));
  EXPECT_TRUE(model->isLastPage());
  // Seeded with the first giver's own number, so the first comparison is an equal one. Ties pass,
  // and the walk also covers the step from the first page to the second.
  qint64 previous = model->flowersList().first()->flowerNumberThisWeek();
  for (const auto& giver : model->flowersList()) {
    EXPECT_LE(giver->flowerNumberThisWeek(), previous);
    previous = giver->flowerNumberThisWeek();
  }
}

}  // namespace
