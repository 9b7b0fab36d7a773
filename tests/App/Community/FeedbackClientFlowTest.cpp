// The client as it runs, offscreen against the sample server: a fan taps 意见反馈 on the Me tab and
// types at once, while the form still slides in.
#include "support/RunningClientFlow/RunningClientFlow.h"

#include "App/Account/MineViewController.h"
#include "App/Community/FeedbackViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "CoreLib/ViewModels/MineViewModel.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class FeedbackClientFlow : public RunningClientFlow {
 protected:
  // The Me tab's 意见反馈 row once it is in sight and still.
  TableViewCell* feedbackRow() {
    client->tapTab(3);
    MineViewController* mine = client->root()->mineViewController();
    if (!mine) return nullptr;
    const auto cell = [mine]() -> TableViewCell* {
      const int row = int(mine->viewModel()->cellTypes().indexOf(MineCellTypeEnumFeedback));
      return row >= 0 ? mine->tableView()->cellForRowAtIndexPath({0, row}) : nullptr;
    };
    if (!settle([&cell] { return cell() != nullptr; })) return nullptr;
    screen().advance(500);
    return cell();
  }
};

// Keys a key every 40 ms, the first `delayMs` after the tap: those typed while the form slides in
// (a push lasts ViewController::kTransitionDuration) reach its text as much as the later ones.
TEST_F(FeedbackClientFlow, KeysTypedAsTheFormSlidesInAllReachItsText) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000001")));
  const QString keys = QStringLiteral("ABCDEFGHIJKLMNOPQRST");
  for (const qint64 delayMs : {0, 100, 400}) {
    SCOPED_TRACE("typing from " + std::to_string(delayMs) + " ms after the tap");
    TableViewCell* row = feedbackRow();
    ASSERT_NE(row, nullptr);
    client->tapCentre(row);
    screen().advance(delayMs);
    for (qsizetype i = 0; i < keys.size(); ++i) {
      screen().pressKey(keys.at(i).unicode());
      // The form still on its way, its text already taking the keys.
      if (delayMs == 100 && i == 4) screen().saveScreenshot(QStringLiteral("feedback-typed-while-sliding-in"));
      screen().advance(40);
    }
    screen().advance(1000);
    auto* form = qobject_cast<FeedbackViewController*>(client->navigation()->topViewController());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->inputTextView()->text(), keys.toLower());
    EXPECT_TRUE(form->commitButton()->isEnabled()) << "twenty characters are enough to send";
    client->navigation()->popToRootViewControllerAnimated(false);
    screen().advance(1000);
  }
}

}  // namespace
