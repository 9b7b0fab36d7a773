// The slide-up family: the tip confirmation, the participation confirmation and the not-enough-coins
// popup. When each runs its blocks, what the participation confirmation shows, and how each looks.

#include "App/Welfare/RewardConfirmViewController.h"
#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"
#include "App/Welfare/WelfareConfirmViewController.h"
#include "CoreLib/ViewModels/IWelfareConfirmViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/View.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Shell/MainStoryboard.h"

#include <gtest/gtest.h>

#include <QPointer>

namespace {

// Puts three popups from the "Main" storyboard through the same checks: when their blocks run,
// where their panel comes to rest and how they look over the screen below. The fixture makes a
// popup by member and taps one of three controls on it, while the blocks write into a shared
// journal whose order the tests compare. Rising and closing need the clock, so a test presents,
// advances, taps and advances again before it judges the end state. The participation popup takes
// its text and price from a shared giveaway that a test can alter between presentations.
enum SlideUpMember { Reward, Participation, LackOfCoins };
enum SlideUpControl { Background, CloseButton, ActionButton };

// Writable fields behind the getters let a test change the giveaway in place, without handing the
// popup a new view model.
class GiveawayForConfirm : public IWelfareConfirmViewModel {
 public:
  QString title() const override { return title_; }
  qint64 price() const override { return price_; }
  QString title_ = QStringLiteral("签名写真集抽奖");
  qint64 price_ = 50;
};

struct SlideUpPopups : testing::Test {
  // The screens are registered before `make` asks the storyboard for them by identifier.
  SlideUpPopups() {
    MainStoryboard::registerScreens();
    screen.window().setRootViewController(root);
    screen.advance(100);
  }
  ~SlideUpPopups() override {
    screen.window().setRootViewController(nullptr);
    // Work still queued by a closing popup runs here, while the journal and the other members its
    // blocks may use are alive.
    screen.clock().runPending();
  }

  // Made from "Main" as the hosts make them; `journal` hears every block with whether the popup was
  // still presented when it ran.
  HangViewController* make(SlideUpMember member, bool setBlocks) {
    // Builds a block that looks at the presentation when it runs, not when it is made. The same
    // block thus logs "confirm while up" before the popup has left and "confirm" after. It keeps
    // only the pointer to the name, so pass string literals.
    auto note = [this](const char* name) {
      return [this, name] {
        journal << QStringLiteral("%1%2").arg(QString::fromLatin1(name),
                                              root->presentedViewController() ? QStringLiteral(" while up") : QString());
      };
    };
    Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
    switch (member) {
      case Reward: {
        // A missing screen or one of another class makes the cast null; the blocks are then
        // skipped and null goes back to the caller to check.
        auto* popup = qobject_cast<RewardConfirmViewController*>(
            main.instantiateViewControllerWithIdentifier(QStringLiteral("RewardConfirmActivity")));
        if (popup && setBlocks) {
          popup->setConfirmActionBlock(note("confirm"));
          popup->setDimissCompletionBlock(note("dismissed"));
        }
        return popup;
      }
      case Participation: {
        auto* popup = qobject_cast<WelfareConfirmViewController*>(
            main.instantiateViewControllerWithIdentifier(QStringLiteral("WelfareConfirmActivity")));
        // Set whether or not blocks are wanted, since the popup shows the giveaway's title and
        // price.
        if (popup) popup->setViewModel(giveaway);
        if (popup && setBlocks) {
          popup->setConfirmActionBlock(note("confirm"));
          popup->setDimissCompletionBlock(note("dismissed"));
        }
        return popup;
      }
      case LackOfCoins: {
        auto* popup = qobject_cast<WeflareLackOfGoldCoinsViewController*>(
            main.instantiateViewControllerWithIdentifier(QStringLiteral("WeflareLackOfGoldCoinsActivity")));
        // The only block set on this popup is the link's, which is why closing it by background or
        // button leaves the journal empty in the table below.
        if (popup && setBlocks) popup->setTagActionBlock(note("link"));
        return popup;
      }
    }
    return nullptr;
  }

  // The popups are told apart by class because the button has no common accessor: two call it
  // joinButton, the third sureButton.
  static Button* actionButton(HangViewController* popup) {
    if (auto* reward = qobject_cast<RewardConfirmViewController*>(popup)) return reward->joinButton();
    if (auto* welfare = qobject_cast<WelfareConfirmViewController*>(popup)) return welfare->joinButton();
    if (auto* lack = qobject_cast<WeflareLackOfGoldCoinsViewController*>(popup)) return lack->sureButton();
    return nullptr;
  }

  void tap(HangViewController* popup, SlideUpControl control) {
    switch (control) {
      case Background:
        // Near the top left corner, away from the panel, which rests in the middle.
        screen.tap(popup->view(), QPoint(20, 40));
        break;
      case CloseButton:
        screen.tap(popup->dismissButton(), popup->dismissButton()->rect().center());
        break;
      case ActionButton:
        screen.tap(actionButton(popup), actionButton(popup)->rect().center());
        break;
    }
  }

  // Declared first, so it is destroyed last, after the journal and the giveaway.
  ScreenFixture screen;
  ViewController* root = new ViewController;
  std::shared_ptr<GiveawayForConfirm> giveaway = std::make_shared<GiveawayForConfirm>();
  QStringList journal;
};

// `atTap` is the journal straight after the tap, `afterwards` the whole journal once the popup has
// closed. Confirming a participation logs "confirm while up" within the tap and "dismissed" later.
// Confirming a tip logs nothing at the tap, then "dismissed" and "confirm", both without "while
// up": its action waits until the popup is gone.
TEST_F(SlideUpPopups, EachMemberRunsItsBlocksInItsOwnOrder) {
  const struct {
    const char* name;
    SlideUpMember member;
    SlideUpControl control;
    bool setBlocks;
    QStringList atTap;
    QStringList afterwards;
  } cases[] = {
      {"tip, background", Reward, Background, true, {}, {"dismissed"}},
      {"tip, close", Reward, CloseButton, true, {}, {"dismissed"}},
      {"tip, confirm", Reward, ActionButton, true, {}, {"dismissed", "confirm"}},
      {"tip, confirm without blocks", Reward, ActionButton, false, {}, {}},
      {"participation, background", Participation, Background, true, {}, {"dismissed"}},
      {"participation, close", Participation, CloseButton, true, {}, {"dismissed"}},
      {"participation, confirm", Participation, ActionButton, true, {"confirm while up"}, {"confirm while up", "dismissed"}},
      {"participation, confirm without blocks", Participation, ActionButton, false, {}, {}},
      {"coins, background", LackOfCoins, Background, true, {}, {}},
      {"coins, close", LackOfCoins, CloseButton, true, {}, {}},
      {"coins, link", LackOfCoins, ActionButton, true, {}, {"link"}},
      {"coins, link without blocks", LackOfCoins, ActionButton, false, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    journal.clear();
    // Guarded, because a popup without an owner may be deleted once it is dismissed; the pointer
    // then turns null instead of dangling.
    QPointer<HangViewController> popup = make(c.member, c.setBlocks);
    ASSERT_NE(popup, nullptr);
    root->presentViewController(popup, false);
    screen.advance(1000);
    tap(popup, c.control);
    EXPECT_EQ(journal, c.atTap);
    screen.advance(1000);
    EXPECT_EQ(journal, c.afterwards);
    EXPECT_EQ(root->presentedViewController(), nullptr) << "every button closes the popup";
    // Runs what the closing left queued, so that it cannot write into the next case's journal.
    screen.clock().runPending();
  }
}

TEST_F(SlideUpPopups, TheParticipationConfirmationShowsTheGiveawayOfEachPresentation) {
  // A plain pointer is enough here: the parent set below keeps the popup alive between its
  // presentations.
  auto* popup = qobject_cast<WelfareConfirmViewController*>(make(Participation, true));
  ASSERT_NE(popup, nullptr);
  // Kept by the host, as the welfare detail keeps it.
  popup->setParent(root);
  root->presentViewController(popup, false);
  screen.advance(1000);
  EXPECT_EQ(popup->titleLabel()->text(), QStringLiteral("签名写真集抽奖"));
  EXPECT_EQ(popup->priceButton()->title(ControlStateNormal), QStringLiteral("50"));
  tap(popup, CloseButton);
  screen.advance(1000);
  ASSERT_EQ(root->presentedViewController(), nullptr);

  // The giveaway changed while the popup was away: the next presentation shows what is paid now.
  giveaway->title_ = QStringLiteral("演唱会门票抽奖");
  giveaway->price_ = 80;
  // Drops the "dismissed" of the first closing, so the journal checked at the end belongs to the
  // second presentation alone.
  journal.clear();
  root->presentViewController(popup, false);
  screen.advance(1000);
  EXPECT_EQ(popup->titleLabel()->text(), QStringLiteral("演唱会门票抽奖"));
  EXPECT_EQ(popup->priceButton()->title(ControlStateNormal), QStringLiteral("80"));
  // QRect::center() gives a whole pixel: a panel at 100 with height 201 yields 200, though its
  // middle is 200.5, hence the added half. With an even height half a pixel of error is left,
  // which the tolerance takes up.
  EXPECT_NEAR(popup->welfareConfirmView()->geometry().center().y() + 0.5, popup->view()->height() / 2.0, 1.0)
      << "rises afresh into the middle";

  tap(popup, ActionButton);
  screen.advance(1000);
  EXPECT_EQ(journal, (QStringList{"confirm while up", "dismissed"})) << "a kept popup leaves again";
  EXPECT_EQ(root->presentedViewController(), nullptr);

  // A new giveaway set while shown shows at once.
  auto other = std::make_shared<GiveawayForConfirm>();
  other->price_ = 5;
  // Neither a presentation nor an advance follows, so the setter itself has to refresh the button.
  popup->setViewModel(other);
  EXPECT_EQ(popup->priceButton()->title(ControlStateNormal), QStringLiteral("5"));
}

TEST_F(SlideUpPopups, PicturesOfEachMember) {
  // Gives the root screen some content for the popup to lie over in the saved pictures.
  auto* label = new Label(QStringLiteral("帖子详情"), root->view());
  label->setGeometry(20, 40, 200, 30);
  label->show();
  const struct {
    const char* name;
    SlideUpMember member;
  } cases[] = {{"RewardConfirm", Reward}, {"WelfareConfirm", Participation}, {"WeflareLackOfGoldCoins", LackOfCoins}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QPointer<HangViewController> popup = make(c.member, false);
    root->presentViewController(popup, false);
    screen.advance(1000);
    // The panel is reached through the common base here, so one check of the position serves all
    // three popups.
    QWidget* panel = popup->hangView();
    EXPECT_NEAR(panel->geometry().center().y() + 0.5, popup->view()->height() / 2.0, 1.0) << "centred";
    const QImage picture(screen.saveScreenshot(QStringLiteral("SlideUp_%1").arg(QString::fromLatin1(c.name))));
    const qreal scale = screen.window().devicePixelRatioF();
    // The matte darkens the screen below; the panel stays white.
    EXPECT_LT(qGray(picture.pixel((QPointF(10, 600) * scale).toPoint())), 100);
    // Eight pixels in from the left edge at half height. The spot must stay clear of text and
    // icons, as the comparison asks for pure white.
    const QPoint inPanel = panel->mapTo(&screen.window(), QPoint(8, panel->height() / 2));
    EXPECT_EQ(picture.pixel((QPointF(inPanel) * scale).toPoint()), qRgb(255, 255, 255));
    tap(popup, CloseButton);
    screen.advance(1000);
    screen.clock().runPending();
  }
}

}  // namespace
