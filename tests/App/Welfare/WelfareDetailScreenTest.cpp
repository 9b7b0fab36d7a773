// The welfare detail against the sample server: the button by state, rows and folds, taking part
// (sheet, HUD, toast, the list row written back), too few coins and the popup's timing, and the
// picture browser giving the table's bottom back. Screenshots of every state, folded and unfolded.

#include "App/Media/NMPhotoBrowser.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Web/WebViewController.h"
#include "App/Welfare/WeflareLackOfGoldCoinsViewController.h"
#include "App/Welfare/WelfareCommentTableViewCell.h"
#include "App/Welfare/WelfareConfirmViewController.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "App/Welfare/WelfareInfoTableViewCell.h"
#include "App/Welfare/WelfareRuleTableViewCell.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Posts.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"
#include "CoreLib/ViewModels/WelfareViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/View.h"
#include "support/FakeWebView/ScopedNoBrowser.h"
#include "support/LayoutPassCounter/LayoutPassCounter.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>
#include <vector>

namespace {

// Drives the real detail page in a test window, with requests answered by the sample server and
// time moved by a virtual clock. The fixture logs a fan in and offers the steps the tests share:
// open a giveaway, bring up the sheet, wait for a command, close the browser. A test acts, waits
// for the command, advances the clock so that animations and delays run, and then compares page,
// view model and list row. Waiting for an answer and advancing the clock are separate steps, which
// lets a test look at the moment between an answer and the end of an animation.
constexpr auto kWelfareFanPhone = "13800000001";  // 星光, level 3, 120 coins

// Each test gets a new fixture object, and with it a new window and navigation. The seams and the
// screen are optionals so that SetUp can build them after the base class is ready and TearDown can
// destroy them in a chosen order.
class WelfareDetailScreen : public SampleServerFixture {
 protected:
  // The order counts: the base fixture comes first, the seams are in place before any screen
  // exists, and the storyboard's screens are registered before one is instantiated. Login comes
  // last; if it fails, the test body is skipped but TearDown still runs, and by then the window it
  // uses exists.
  void SetUp() override {
    SampleServerFixture::SetUp();
    sessionSeams.emplace();
    sessionSeams->useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
    MainStoryboard::registerScreens();
    screen.emplace();
    navigation = new NavigationController(new ViewController);
    screen->window().setRootViewController(navigation);
    screen->advance(500);
    ASSERT_TRUE(logIn(QString::fromLatin1(kWelfareFanPhone)));
  }
  // Undoes SetUp from the end. The root controller is taken out and the work still waiting on the
  // clock is run while the window exists, so no delayed callback is left for a destroyed screen.
  // The logged-in user is cleared because LoginManager is a shared instance that outlives the
  // test.
  void TearDown() override {
    screen->window().setRootViewController(nullptr);
    screen->clock().runPending();
    screen.reset();
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    sessionSeams.reset();
    SampleServerFixture::TearDown();
  }

  // Waits until the command has ended and the loading view has gone. It does not ask whether
  // loading succeeded: a page showing its retry view counts as loaded too, so the tests check the
  // content themselves.
  bool loaded(WelfareDetailViewController* detail) {
    return settle(*screen, [detail] {
      return !detail->viewModel()->requestWelfareDetailCommand().executing().get() &&
             detail->preloadViewController()->type() != PreloadTypeEnumLoading;
    });
  }
  // Opens a giveaway the way the list does, by id, row and back block. The row is handed over
  // before the wait begins, so it is in place when the answer arrives and its counts are written
  // into the row. The last 600 ms give the animated push time to end before a test taps anything.
  WelfareDetailViewController* open(const QString& id, std::shared_ptr<WelfareViewModel> row = nullptr,
                                    WelfareDetailViewController::BackActionBlock back = {}) {
    auto* detail = qobject_cast<WelfareDetailViewController*>(
        MainStoryboard::storyboard().instantiateViewControllerWithIdentifier(QStringLiteral("WelfareDetailActivity")));
    navigation->pushViewController(detail, true);
    detail->setWelfareID(id);
    detail->setSelectedWelfareViewModel(std::move(row));
    detail->setBackActionBlock(std::move(back));
    EXPECT_TRUE(loaded(detail));
    screen->advance(600);
    return detail;
  }
  // True once the participation command is no longer running, whether it went through or failed;
  // the tests read the outcome from the page. It settles with the screen, so virtual time may pass
  // here, and a test that needs the clock to stand still uses waitUntil instead.
  bool participated(WelfareDetailViewController* detail) {
    return settle(*screen, [detail] { return !detail->viewModel()->requestParticipateWelfareActivityCommand().executing().get(); });
  }
  // The leading :: is needed: inside the class this method's name hides the free function it
  // calls.
  QStringList shownToasts() {
    return ::shownToasts(&screen->window());
  }
  // The screen on top: the last presented one, else the navigation's top.
  ViewController* top() {
    // With nothing presented, the window answers with the navigation controller itself, so its top
    // page is taken instead. A test can then compare the result directly with the detail page.
    ViewController* shown = screen->window().topMostViewController();
    return shown == navigation ? navigation->topViewController() : shown;
  }
  // Taps the button and then the sheet's join button; the sheet starts leaving at once.
  WelfareConfirmViewController* openSheet(WelfareDetailViewController* detail) {
    // Only the page's own button is tapped here. The sheet is returned once it has had a second to
    // come up, and the caller decides whether to join or dismiss. The result is null when
    // something other than the sheet is on top, for example because the button was disabled.
    screen->tap(detail->partakeButton(), detail->partakeButton()->rect().center());
    screen->advance(1000);
    return qobject_cast<WelfareConfirmViewController*>(top());
  }
  // Returns nothing because ASSERT_NE can only leave a void function. The 1500 ms cover the
  // animated closing, after which the detail page is on top again and its table may have been
  // moved.
  void closeBrowser() {
    auto* browser = qobject_cast<NMPhotoBrowser*>(top());
    ASSERT_NE(browser, nullptr) << "the browser is up";
    browser->dismissPhotoBrowserAnimated(true);
    screen->advance(1500);
  }
  // Sets the coins in the server's data, not in the client. QJsonArray and QJsonObject are values,
  // so the changed user has to be put back into the array and the array back into the data, or the
  // change would be lost with the copies. Users with another phone number are written back as they
  // were.
  void setFanCoins(int coins) {
    server().updateData([coins](SampleData& data) {
      QJsonArray users = data.value(QStringLiteral("users")).toArray();
      for (int i = 0; i < users.size(); ++i) {
        QJsonObject user = users.at(i).toObject();
        if (user.value(QStringLiteral("phone")).toString() == QLatin1String(kWelfareFanPhone)) user[QStringLiteral("integral")] = coins;
        users[i] = user;
      }
      data.setValue(QStringLiteral("users"), users);
    });
  }

  // Built together with the fixture, before SetUp, and destroyed after the optionals declared
  // below it, so it covers the whole life of the pages.
  ScopedNoBrowser noBrowser;
  std::optional<ScopedEngineSeams> sessionSeams;
  std::optional<ScreenFixture> screen;
  NavigationController* navigation = nullptr;
};

// Copies the row types into a vector of int, so that a whole layout is compared in one check and a
// mismatch prints both lists.
std::vector<int> welfareScreenRows(const WelfareDetailViewController* detail) {
  return std::vector<int>(detail->viewModel()->cellTypes().begin(), detail->viewModel()->cellTypes().end());
}

// Opens one giveaway per state and compares the model, the table and the button with one line of
// the table below. State 1 is the odd one: it has the additional W row and no button, so the table
// reaches the bottom of the view. In the other states the button takes 42 from the table's height.
TEST_F(WelfareDetailScreen, TheButtonAndTheRowsFollowTheState) {
  enum : int { B = 0, I = 1, W = 2, R = 3, H = 4, C = 5 };
  // The title and the background are compared only when the button is visible, which is why they
  // are empty for wd-ended.
  const struct {
    const char* id;
    qint64 state;
    bool hidden;
    bool enabled;
    const char* title;
    const char* background;
    qreal bottom;
    std::vector<int> rows;
  } cases[] = {
      {"wd-ended", 1, true, false, "", "", 0, {B, I, W, R, H, C, C}},
      {"wd-full", 2, false, false, "等待开奖", "#E5E5E5", 42, {B, I, R, H, C}},
      {"wd-joined", 3, false, false, "还差3人开奖", "#E5E5E5", 42, {B, I, R, H, C, C}},
      {"wd-open", 4, false, true, "点击参与", "#44B8FF", 42, {B, I, R, H, C, C, C, C}},
      {"wd-level", 5, false, false, "不符合参与条件", "#E5E5E5", 42, {B, I, R, H}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    WelfareDetailViewController* detail = open(QString::fromLatin1(c.id));
    EXPECT_EQ(detail->viewModel()->state(), c.state);
    EXPECT_EQ(welfareScreenRows(detail), c.rows);
    // The model's list was checked just before; this makes sure the table was reloaded from it as
    // well.
    EXPECT_EQ(detail->tableView()->numberOfRowsInSection(0), int(c.rows.size()));
    EXPECT_EQ(detail->partakeButton()->isHidden(), c.hidden);
    EXPECT_EQ(detail->partakeButton()->isEnabled(), c.enabled);
    EXPECT_EQ(detail->toBottomLayoutConstraint(), c.bottom);
    EXPECT_EQ(detail->tableView()->height(), detail->view()->height() - int(c.bottom));
    if (!c.hidden) {
      EXPECT_EQ(detail->partakeButton()->title(ControlStateNormal), QString::fromUtf8(c.title));
      // The title has to be set for the disabled state too, because wd-open is the only giveaway
      // here whose button is enabled; the other visible buttons show their disabled title.
      EXPECT_EQ(detail->partakeButton()->title(ControlStateDisabled), QString::fromUtf8(c.title));
      // QColor gives its hex name in lower case, so it is raised to match the table's spelling.
      EXPECT_EQ(View::backgroundColor(detail->partakeButton()).name(QColor::HexRgb).toUpper(), QString::fromLatin1(c.background));
    }
    // The comment head has data exactly when posts follow.
    EXPECT_EQ(detail->viewModel()->hasPostRows(), c.rows.size() > (c.state == 1 ? 5u : 4u));
    screen->saveScreenshot(QStringLiteral("welfare-detail-state-%1").arg(c.state));
    // Unfolded: every foldable row flipped.
    for (int row = 0; row < int(c.rows.size()); ++row)
      if (c.rows.at(row) == I || c.rows.at(row) == R) detail->foldRow(row);
    // The flip goes both ways: wd-ended starts with both rows folded and opens them, wd-open
    // starts with both unfolded and closes them, and states 2 and 3 start with one of each.
    screen->advance(500);
    screen->saveScreenshot(QStringLiteral("welfare-detail-state-%1-flipped").arg(c.state));
    if (c.state == 4) {
      // The discussion's posts: text, one picture, the two-picture strip.
      detail->tableView()->scrollToRowAtIndexPath(IndexPath::indexPathForRow(int(c.rows.size()) - 1, 0),
                                                  TableViewScrollPositionBottom, false);
      screen->advance(500);
      screen->saveScreenshot(QStringLiteral("welfare-detail-discussion"));
    }
    // Leaves the page so that the next giveaway is pushed onto the bare root again and not on top
    // of this one.
    navigation->popViewControllerAnimated(false);
    screen->advance(500);
  }
}

// The button is restyled after every layout pass; restyling it as it already is must not start
// another, or the screen lays itself out again and again for as long as it is open.
TEST_F(WelfareDetailScreen, ComesToRestInEveryState) {
  for (const char* id : {"wd-ended", "wd-full", "wd-joined", "wd-open", "wd-level"}) {
    SCOPED_TRACE(id);
    WelfareDetailViewController* detail = open(QString::fromLatin1(id));
    // Made only after the page has opened, so the passes that opening needs are not counted, and
    // limited to this controller, so passes of other controllers do not matter.
    LayoutPassCounter passes([detail](ViewController* controller) { return controller == detail; });
    // Each turn delivers the queued events and then moves the clock by 10 ms. A layout that asks
    // for another one through the event queue or a short delay would therefore get ten chances to
    // show itself.
    for (int turn = 0; turn < 10; ++turn) {
      QCoreApplication::processEvents();
      screen->advance(10);
    }
    EXPECT_EQ(passes.count(), 0) << "passes in 100 ms at rest";
    // A change still lays the screen out.
    detail->view()->resize(detail->view()->width(), detail->view()->height() - 1);
    QCoreApplication::processEvents();
    // Also proves the counter at work: without it, the zero above could simply mean that nothing
    // was being counted.
    EXPECT_GE(passes.count(), 1);
    screen->saveScreenshot(QStringLiteral("welfare-detail-at-rest-%1").arg(QString::fromLatin1(id)));
    navigation->popViewControllerAnimated(false);
    screen->advance(500);
  }
}

// Uses wd-ended because its info and rule rows both start folded. The test then loads new answers
// into the same page, first the same giveaway and then one with fewer rows, to see that folds and
// kept callbacks do not outlast the layout they belong to.
TEST_F(WelfareDetailScreen, AFoldFadesTheRowAndTheNextAnswerUndoesIt) {
  WelfareDetailViewController* detail = open(QStringLiteral("wd-ended"));
  TableView* table = detail->tableView();
  const IndexPath info = IndexPath::indexPathForRow(1, 0);
  // The height while folded is measured before anything changes; both the unfolded height and the
  // return to the folded one are compared with it.
  const qreal folded = table->rectForRowAtIndexPath(info).height();
  auto* cell = qobject_cast<WelfareInfoTableViewCell*>(table->cellForRowAtIndexPath(info));
  ASSERT_NE(cell, nullptr);
  EXPECT_FALSE(cell->isUnfold());
  const IndexPath ruleRow = IndexPath::indexPathForRow(3, 0);
  // Only direct children are counted, since the fading picture is laid on the table itself;
  // widgets inside the cells would blur the count.
  const int childrenBefore = table->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size();
  cell->tapAction();
  // A picture of the rows before lies over the table and fades.
  EXPECT_EQ(table->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), childrenBefore + 1);
  screen->advance(500);
  EXPECT_EQ(table->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), childrenBefore);
  EXPECT_TRUE(detail->viewModel()->isUnfoldAtRow(1));
  // The row grows by exactly the constant, so the table has asked for its height again and not
  // merely redrawn the cell.
  EXPECT_EQ(table->rectForRowAtIndexPath(info).height(), folded + WelfareInfoTableViewCell::kUnfoldHeight);
  // The rule's fold block, kept from this layout, must not act on the rows of another one.
  table->scrollToRowAtIndexPath(ruleRow, TableViewScrollPositionTop, false);
  screen->advance(100);
  auto* rule = qobject_cast<WelfareRuleTableViewCell*>(table->cellForRowAtIndexPath(ruleRow));
  ASSERT_NE(rule, nullptr);
  // Kept as a copy, so it can still be called after the table has been given other rows. It
  // belongs to row 3 of a layout with five fixed rows.
  const auto staleFold = rule->tapActionBlock();
  ASSERT_TRUE(staleFold);
  // The next answer folds the info row again.
  detail->setWelfareID(QStringLiteral("wd-ended"));
  ASSERT_TRUE(loaded(detail));
  screen->advance(300);
  EXPECT_FALSE(detail->viewModel()->isUnfoldAtRow(1));
  EXPECT_EQ(table->rectForRowAtIndexPath(info).height(), folded);
  // An activity with fewer rows: row 3 is now the comment head.
  detail->setWelfareID(QStringLiteral("wd-level"));
  ASSERT_TRUE(loaded(detail));
  // A copy of the flags, taken before the old block runs, to compare with afterwards.
  const QList<bool> flags = detail->viewModel()->unfoldIndexs();
  // Row 3 still exists in wd-level, so a range check alone would not stop the old block: it would
  // turn the comment head's flag from true to false. The block has to notice that the layout has
  // changed and do nothing.
  staleFold();
  screen->advance(500);
  EXPECT_EQ(detail->viewModel()->unfoldIndexs(), flags);
  EXPECT_EQ(table->numberOfRowsInSection(0), 4);
}

// Follows one list row through the whole visit. The page works on the same shared object the list
// holds, so the new counts and state reach the list without a request of its own. The calls to the
// back block are collected in a vector so that a second call would be noticed.
TEST_F(WelfareDetailScreen, TakingPartShowsTheNewStateAndTheRowTakesIt) {
  auto row = std::make_shared<WelfareViewModel>();
  row->setWelfareID(QStringLiteral("wd-open"));
  row->setState(WelfareStateEnumOpen);
  std::vector<std::shared_ptr<WelfareViewModel>> backs;
  WelfareDetailViewController* detail =
      open(QStringLiteral("wd-open"), row, [&backs](const std::shared_ptr<WelfareViewModel>& given) { backs.push_back(given); });
  // The row was given only an id and a state, so the two counts can only come from the detail's
  // answer.
  EXPECT_EQ(row->peopleTotalNumber(), 20);
  EXPECT_EQ(row->currentPeopleNumber(), 5);
  WelfareConfirmViewController* sheet = openSheet(detail);
  ASSERT_NE(sheet, nullptr) << "the sheet is up";
  EXPECT_EQ(sheet->titleLabel()->text(), "签名写真集抽奖");
  EXPECT_EQ(sheet->priceButton()->title(ControlStateNormal), "10");
  screen->tap(sheet->joinButton(), sheet->joinButton()->rect().center());
  // No time has passed since the tap, so the HUD must come up with the request and not wait for
  // the sheet to leave.
  EXPECT_TRUE(detail->hud()->isShowing());
  ASSERT_TRUE(participated(detail));
  screen->advance(300);
  EXPECT_FALSE(detail->hud()->isShowing());
  EXPECT_TRUE(shownToasts().contains(QString::fromUtf8(WelfareDetailViewController::kParticipatedText)));
  EXPECT_EQ(detail->viewModel()->state(), WelfareStateEnumParticipated);
  // 20 places less the 6 now taken leaves 14. Before joining it was 5, so the fan's own place is
  // already included.
  EXPECT_EQ(detail->partakeButton()->title(ControlStateDisabled), "还差14人开奖");
  EXPECT_FALSE(detail->partakeButton()->isEnabled());
  EXPECT_EQ(row->currentPeopleNumber(), 6);
  screen->advance(2500);  // the toast has gone
  EXPECT_EQ(top(), detail) << "no popup after a participation that went through";
  // Back: the row goes back to the list with the state shown here.
  screen->tap(detail->backButton(), detail->backButton()->rect().center());
  screen->advance(1000);
  ASSERT_EQ(backs.size(), 1u);
  // The very object handed in comes back, not a copy, so the list can find its row by identity.
  EXPECT_EQ(backs.front(), row);
  EXPECT_EQ(row->state(), WelfareStateEnumParticipated);
  EXPECT_NE(navigation->topViewController(), detail);
}

TEST_F(WelfareDetailScreen, TooFewCoinsOpensThePopupOnceTheSheetHasGone) {
  // The giveaway costs 10 coins, so 5 are too few. This is set on the server, which therefore
  // refuses the participation even though the page still offers the button.
  setFanCoins(5);
  WelfareDetailViewController* detail = open(QStringLiteral("wd-open"));
  WelfareConfirmViewController* sheet = openSheet(detail);
  ASSERT_NE(sheet, nullptr);
  screen->tap(sheet->joinButton(), sheet->joinButton()->rect().center());
  // The failure arrives while the sheet is still leaving (the virtual clock stands still).
  ASSERT_TRUE(waitUntil([detail] { return !detail->viewModel()->requestParticipateWelfareActivityCommand().executing().get(); }));
  // The failure is only noted at this point. The popup has to wait, as the sheet is still on
  // screen, and the note is what brings it up once the sheet has gone.
  EXPECT_TRUE(detail->pushNoEnoughMoney());
  EXPECT_EQ(detail->weflareLackOfGoldCoinsViewController(), nullptr) << "no popup while the sheet is on screen";
  // The HUD does not wait for the sheet: it goes as soon as the command has failed.
  EXPECT_FALSE(detail->hud()->isShowing());
  screen->advance(1000);
  auto* popup = qobject_cast<WeflareLackOfGoldCoinsViewController*>(top());
  ASSERT_NE(popup, nullptr) << "the popup once the sheet has gone";
  EXPECT_TRUE(shownToasts().isEmpty());
  // Too few coins is answered by the popup alone: no toast, and the giveaway stays readable
  // instead of giving way to the retry view.
  EXPECT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumContent);
  // Its link opens the page on earning coins.
  screen->tap(popup->sureButton(), popup->sureButton()->rect().center());
  screen->advance(1500);
  auto* page = qobject_cast<WebViewController*>(top());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->webURL(), AppLayerConstant::HowToGetMoneyURL());
  page->dismissViewControllerAnimated(false, {});
  screen->advance(500);
  ASSERT_EQ(top(), detail);
  // The sheet opened and closed again without joining brings no popup back.
  sheet = openSheet(detail);
  ASSERT_NE(sheet, nullptr);
  screen->tap(sheet->dismissButton(), sheet->dismissButton()->rect().center());
  screen->advance(1500);
  // The note of the first failure must have been used up by the first popup. Were it still set,
  // this second sheet's leaving would open the popup again, although nothing was sent.
  EXPECT_EQ(top(), detail);
}

// Covers a command that ends before the call that started it returns. A HUD shown only after
// starting the command would come up when the end had already been reported, and nothing would be
// left to hide it.
TEST_F(WelfareDetailScreen, AnAnswerAtOnceStillHidesTheHud) {
  WelfareDetailViewController* detail = open(QStringLiteral("wd-open"));
  // An empty id is refused by the request before anything is sent: the error comes inside the run.
  detail->setWelfareID(QString());
  WelfareConfirmViewController* sheet = openSheet(detail);
  ASSERT_NE(sheet, nullptr);
  screen->tap(sheet->joinButton(), sheet->joinButton()->rect().center());
  screen->advance(1000);
  EXPECT_FALSE(detail->hud()->isShowing());
  EXPECT_FALSE(detail->viewModel()->requestParticipateWelfareActivityCommand().executing().get());
}

// Goes through both cases: a table resting at its end when the browser opens must be at the end
// after closing, even if it has grown meanwhile, and a table resting elsewhere must not move.
TEST_F(WelfareDetailScreen, ClosingTheBrowserGivesTheTableItsBottomBack) {
  WelfareDetailViewController* detail = open(QStringLiteral("wd-open"));
  TableView* table = detail->tableView();
  // The largest offset the table can have, or 0 when the content fits. It is a lambda because the
  // content height changes during the test. With 1000 of content in a table 600 high it gives 400.
  const auto bottomOffset = [table] { return qMax<qreal>(0, table->contentSize().height() - table->height()); };
  // With nothing to scroll, the top would also be the end, and the two cases could not be told
  // apart.
  ASSERT_GT(bottomOffset(), 0);
  table->setContentOffset(QPointF(0, 100));
  EXPECT_FALSE(detail->scrollToEnd());
  table->setContentOffset(QPointF(0, bottomOffset()));
  screen->advance(300);
  EXPECT_TRUE(detail->scrollToEnd());
  // The last post's second picture.
  const int last = table->numberOfRowsInSection(0) - 1;
  const std::shared_ptr<Posts> posts = detail->viewModel()->postsAtRow(last);
  ASSERT_TRUE(posts);
  // The picture index passed next is 1, so the post needs at least two pictures.
  ASSERT_GT(posts->imageAlbumList().size(), 1);
  detail->browsePicture(posts, 1, QRectF(20, 300, 160, 170));
  ASSERT_TRUE(settle(*screen, [this, detail] { return top() != detail; }));
  screen->advance(1000);
  EXPECT_EQ(detail->posts(), posts);
  // While the browser is up the activity gains a post: the table grows below the offset.
  server().updateData([](SampleData& data) {
    QJsonArray records = data.value(QStringLiteral("welfare_detail")).toArray();
    QJsonObject open = records.at(0).toObject();
    QJsonArray ids = open.value(QStringLiteral("postsIds")).toArray();
    ids.prepend(QStringLiteral("f9"));
    open[QStringLiteral("postsIds")] = ids;
    records[0] = open;
    data.setValue(QStringLiteral("welfare_detail"), records);
  });
  detail->setWelfareID(QStringLiteral("wd-open"));
  ASSERT_TRUE(loaded(detail));
  // Makes sure the new end lies more than 1 below the present offset. Otherwise the check after
  // closing, which allows a difference of 1, would pass without the table having moved.
  ASSERT_GT(bottomOffset(), table->contentOffset().y() + 1);
  closeBrowser();
  EXPECT_EQ(top(), detail);
  EXPECT_NEAR(table->contentOffset().y(), bottomOffset(), 1);
  // Either outcome will do: the zoom view is gone, or it is kept but no longer has a parent.
  EXPECT_TRUE(!detail->tempZoomImageView() || !detail->tempZoomImageView()->parentWidget()) << "the zoom view has left the screen";
  // Scrolled elsewhere, the table stays where it is.
  table->setContentOffset(QPointF(0, 50));
  detail->browsePicture(posts, 0, QRectF(20, 300, 160, 170));
  ASSERT_TRUE(settle(*screen, [this, detail] { return top() != detail; }));
  screen->advance(1000);
  closeBrowser();
  // Compared exactly, without the tolerance used above, because here the offset must not be
  // touched at all.
  EXPECT_EQ(table->contentOffset().y(), 50);
}

}  // namespace
