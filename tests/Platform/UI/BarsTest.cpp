/*
 * Checks navigation bars, the navigation controller and the tab bar, mostly as part of a live
 * window. Screens are pushed, popped or selected, and the tests then read which views the bar
 * holds, where the screen's view lies and what the delegate heard. Animated changes need
 * screen.advance before their result is read, while layout changes made in code are read at once.
 * The numbers assume a window 375 wide and a bar 64 high, except in the last test, which switches
 * to the small device.
 */
#include "support/ScreenFixture/ScreenFixture.h"

#include "Platform/UI/Awesome.h"

#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationBar.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TabBarItem.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

namespace {

TEST(NavigationBar, AppearanceDefaultReachesOnlyBarsMadeLater) {
  NavigationBar before;
  TextAttributes black;
  black.foregroundColor = QColor(Qt::black);
  QFont condensed;
  condensed.setPixelSize(21);
  black.font = condensed;
  black.shadowColor = QColor(0, 0, 0, 0);
  black.shadowOffset = QPointF(0, 1);
  // A bar takes this shared default when it is constructed: `before` already exists and keeps its
  // own font, while `after` gets the 21 pixel one.
  NavigationBar::appearance().titleTextAttributes = black;
  NavigationBar after;
  // The default is shared by the whole process, so it is put back before later tests make bars.
  // `after` still reads 21 below, so it does not depend on the default any more.
  NavigationBar::appearance() = {};

  EXPECT_EQ(after.titleTextAttributes().font->pixelSize(), 21);
  EXPECT_EQ(after.titleTextAttributes().shadowOffset, QPointF(0, 1));
  EXPECT_NE(before.titleTextAttributes().font->pixelSize(), 21);
  TextAttributes white;
  white.foregroundColor = QColor(Qt::white);
  after.setTitleTextAttributes(white);
  EXPECT_EQ(after.titleColor(), QColor(Qt::white));
}

TEST(NavigationBar, ShowsTheTopScreensItemsAndABackButtonBelowTheRoot) {
  ScreenFixture screen;
  auto* root = new ViewController;
  root->setTitle("福利");
  auto* navigation = new NavigationController(root);
  screen.window().setRootViewController(navigation);
  NavigationBar* bar = navigation->navigationBar();
  EXPECT_EQ(bar->height(), 64) << "the bar reaches up under the status strip";
  EXPECT_EQ(bar->displayedTitle(), "福利");
  EXPECT_FALSE(bar->backButton()->isVisible());

  // The bar only shows a title view or an item's view: whoever made it owns it.
  auto ownedTitleView = std::make_unique<QWidget>();
  // The owning pointer is declared after screen and so is destroyed first. Deleting a child widget
  // takes it out of its parent, so the bar does not delete it a second time.
  QWidget* titleView = ownedTitleView.get();
  titleView->resize(120, 30);
  root->navigationItem()->setTitleView(titleView);
  EXPECT_EQ(titleView->parentWidget(), bar);
  // Centred in the 44 points below the 20 point status strip: (44 - 30) / 2 = 7, so y is 27, and x
  // is 127 in whole points.
  EXPECT_EQ(titleView->geometry(), QRect((375 - 120) / 2, 20 + 7, 120, 30));
  EXPECT_TRUE(bar->displayedTitle().isEmpty());

  auto ownedCreate = std::make_unique<Button>();
  Button* create = ownedCreate.get();
  create->resize(18, 18);
  root->navigationItem()->setRightBarButtonItem(new BarButtonItem(create, root));
  // QRect::right() is x + width - 1, so a margin of 8 gives 366, with the button's x at 349.
  EXPECT_EQ(create->geometry().right(), 375 - 8 - 1);

  auto* detail = new ViewController;
  navigation->pushViewController(detail, false);
  EXPECT_TRUE(bar->backButton()->isVisible());
  EXPECT_FALSE(titleView->isVisible()) << "the root's title view left the bar with its screen";
  screen.tap(bar->backButton(), {5, 5});
  // Lets the pop finish, after which the root's title view must be back in the bar.
  screen.advance(1000);
  EXPECT_EQ(navigation->topViewController(), root);
  EXPECT_EQ(titleView->parentWidget(), bar);

  // Removing the item takes its view off the bar without deleting it, so create can still be read
  // on the next line.
  root->navigationItem()->setRightBarButtonItem(nullptr);
  EXPECT_FALSE(create->isVisible());
}

TEST(NavigationController, AScreenReachesUnderTheBarOnlyWhenItAsks) {
  ScreenFixture screen;
  const QColor kPicture(0x40, 0x80, 0xE0);
  auto* root = new ViewController;
  auto* navigation = new NavigationController(root);
  screen.window().setRootViewController(navigation);
  const int fullHeight = navigation->view()->height();
  EXPECT_EQ(root->view()->geometry(), QRect(0, 64, 375, fullHeight - 64)) << "a screen begins below the bar";

  // It asks when its view loads, as the push shows it.
  struct HeaderScreen : ViewController {
    QColor picture;
    void viewDidLoad() override {
      ViewController::viewDidLoad();
      setEdgesForExtendedLayout(Qt::TopEdge);
      View::setBackgroundColor(view(), picture);
    }
  };
  auto* header = new HeaderScreen;
  // Must be set before the push, because viewDidLoad reads it when the view loads.
  header->picture = kPicture;
  navigation->pushViewController(header, true);
  screen.advance(1000);
  EXPECT_EQ(header->view()->geometry(), QRect(0, 0, 375, fullHeight));
  NavigationBar* bar = navigation->navigationBar();
  EXPECT_TRUE(bar->isVisible());

  // A bar tinted to nothing lets the screen under it show through.
  Awesome::lt_setBackgroundImage(bar, QPixmap(), QString(), 0);
  QImage drawn(navigation->view()->size(), QImage::Format_ARGB32_Premultiplied);
  // Black beforehand, so the picture's colour at (5, 40), a point inside the bar's 64 rows, can
  // only come from the screen drawn beneath the bar.
  drawn.fill(Qt::black);
  navigation->view()->render(&drawn);
  EXPECT_EQ(drawn.pixelColor(5, 40), kPicture);
  Awesome::lt_reset(bar);

  // Changing its mind while shown lays it out again.
  header->setEdgesForExtendedLayout({});
  // Read without advancing the clock: the new layout applies within the setter.
  EXPECT_EQ(header->view()->geometry(), QRect(0, 64, 375, fullHeight - 64));
  header->setEdgesForExtendedLayout(Qt::TopEdge);

  navigation->popViewControllerAnimated(true);
  screen.advance(1000);
  // The edges belong to each screen. The root never asked for the top edge, so it lies below the
  // bar again although the popped screen reached under it.
  EXPECT_EQ(root->view()->geometry(), QRect(0, 64, 375, fullHeight - 64));
  navigation->setNavigationBarHidden(true);
  EXPECT_EQ(root->view()->geometry(), QRect(0, 0, 375, fullHeight)) << "no bar, nothing to begin below";
}

// Answers each request with `allow` and logs both calls by tab index, so one list shows their
// order as well as their number.
struct TabDelegate : TabBarControllerDelegate {
  bool allow = true;
  QStringList heard;
  bool tabBarControllerShouldSelectViewController(TabBarController* tabs, ViewController* c) override {
    heard.append("should " + QString::number(tabs->viewControllers().indexOf(c)));
    return allow;
  }
  void tabBarControllerDidSelectViewController(TabBarController* tabs, ViewController* c) override {
    heard.append("did " + QString::number(tabs->viewControllers().indexOf(c)));
  }
};

TEST(TabBar, TapsAskTheDelegateAndTitlesTakeTheirStateColours) {
  ScreenFixture screen;
  auto* tabs = new TabBarController;
  auto* home = new ViewController;
  auto* me = new ViewController;
  TextAttributes normal, selected;
  normal.foregroundColor = QColor("#91ECFF");
  selected.foregroundColor = QColor(Qt::white);
  for (ViewController* tab : {home, me}) {
    tab->tabBarItem()->setTitleTextAttributes(normal, ControlStateNormal);
    tab->tabBarItem()->setTitleTextAttributes(selected, ControlStateSelected);
  }
  tabs->setViewControllers({home, me});
  TabDelegate delegate;
  tabs->setDelegate(&delegate);
  screen.window().setRootViewController(tabs);
  TabBar* bar = tabs->tabBar();
  // The first tab is selected from the start, with no tap and no call to setSelectedIndex.
  EXPECT_EQ(bar->titleColor(0), QColor(Qt::white));
  EXPECT_EQ(bar->titleColor(1), QColor("#91ECFF"));

  // A refusal must leave both the index and the log without a selection: the delegate is asked,
  // but no "did" follows.
  delegate.allow = false;
  screen.tap(bar, bar->tabRect(1).center());
  EXPECT_EQ(tabs->selectedIndex(), 0);
  delegate.allow = true;
  screen.tap(bar, bar->tabRect(1).center());
  EXPECT_EQ(tabs->selectedIndex(), 1);
  EXPECT_EQ(bar->titleColor(1), QColor(Qt::white));
  tabs->setSelectedIndex(0);  // in code: the delegate hears nothing
  // The refused tap adds "should 1", the allowed one "should 1" and "did 1", and the change in
  // code adds nothing.
  EXPECT_EQ(delegate.heard, (QStringList{"should 1", "should 1", "did 1"}));

  // A quick double click through the window is two taps (the second press comes as a double click).
  QList<int> tapped;
  // Connected only now, so the two earlier taps are not in the list.
  QObject::connect(bar, &TabBar::tabTapped, [&](int index) { tapped.append(index); });
  QTest::mouseDClick(screen.window().windowHandle(), Qt::LeftButton, {},
                     bar->mapTo(&screen.window(), bar->tabRect(1).center()));
  // Tab 0 was selected before this, so the first tap selects tab 1 and the second lands on a tab
  // already selected. The signal reports both.
  EXPECT_EQ(tapped, (QList<int>{1, 1}));
}

}  // namespace

namespace {

TEST(DeviceProfile, TheSmallPhoneGivesTheWindowAndTheScreensItsSize) {
  // Must come before the fixture, since the window takes its size from the profile in force when
  // it is made.
  ScopedDeviceProfile small(DeviceProfile::small());
  ScreenFixture screen;
  auto* page = new ViewController;
  screen.window().setRootViewController(new NavigationController(page));
  EXPECT_EQ(screen.window().size(), QSize(320, 568));
  // The navigation bar keeps its 64 points on the small screen, which leaves 504 for the page.
  EXPECT_EQ(page->view()->size(), QSize(320, 568 - 64));
}

}  // namespace
