// The coin ledger screen over a scripted transport: paging by offset through the binder's footer and
// overlay, failures with their toast and retry, the rows' amount and time texts, rows that grow
// with their event text, and the how-to-earn page.

#include "support/FakeWebView/ScopedNoBrowser.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Account/CoinLedgerTableViewCell.h"
#include "App/Account/CoinLedgerViewController.h"
#include "App/Shell/AppLayerConstant.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Web/WebViewController.h"
#include "App/Widgets/CachedListBinder.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/IntegralDetail.h"
#include "CoreLib/ViewModels/CoinLedgerViewModel.h"
#include "Platform/Runtime/Scheduler.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/NavigationItem.h"
#include "Platform/UI/TableView.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// A ledger answer of `count` entries numbered from `first`, as the server sends it (times in ms).
QByteArray pageBody(int first, int count, bool isLastPage) {
  // Entry i is titled i + 1 and dated i + 1 hours ago, so the list runs from newest to oldest.
  // With first 20 and count 7 the titles run from 21 to 27. Even i earns 5 and odd i spends 2; a
  // count of 0 gives an empty list.
  QJsonArray list;
  const qint64 nowMs = Scheduler::current().now().toMSecsSinceEpoch();
  for (int i = first; i < first + count; ++i)
    list.append(QJsonObject{{"event", QStringLiteral("第%1笔：每日签到").arg(i + 1)},
                            {"integral", i % 2 ? -2 : 5},
                            {"time", nowMs - qint64(i + 1) * 3600 * 1000}});
  const QJsonObject envelope{{"status", 1}, {"msg", ""},
                             {"data", QJsonObject{{"list", list}, {"isLastPage", isLastPage}}}};
  return QJsonDocument(envelope).toJson(QJsonDocument::Compact);
}

// An answer that arrives but reports failure: status 0 instead of 1, with the message the toast is
// expected to show.
const QByteArray kFailedAnswer = R"({"status":0,"msg":"账号状态异常"})";

// Holds one ledger in a navigation controller and plays the server by hand: a request stays open
// until answer() or fail() replies to it.
class CoinLedger : public ::testing::Test {
 protected:
  void SetUp() override {
    MainStoryboard::registerScreens();
    // The transport must be in place before the ledger comes on screen, since the first page is
    // requested during SetUp without any action by the test.
    seams.useTransport(netLayer);
    ledger = new CreditsSpecificationViewController;
    screen.window().setRootViewController(new NavigationController(ledger));
    screen.advance(500);
  }
  // The paging test also calls this by hand before each case, so it must leave the fixture ready
  // for a new ledger and must stand being run more than once in a test.
  void TearDown() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }

  // Answers the open request with the next `count` entries.
  void answer(int count, bool isLastPage) {
    // Numbering goes on from the entries already delivered, so a reply of 20 followed by one of 7
    // starts the second page at entry 20. A failure leaves the count alone, and the retried page
    // therefore carries the entries that were due.
    netLayer->answerPending(ScriptedNetLayer::body(pageBody(answered, count, isLastPage)));
    answered += count;
    screen.advance(100);
  }
  void fail() {
    netLayer->answerPending(ScriptedNetLayer::body(kFailedAnswer));
    screen.advance(100);
  }
  // Scrolls near the end and pulls the list up by finger until the footer comes fully into view.
  void pullFooter() {
    TableView* table = ledger->tableView();
    // Stopping 60 points short of the end leaves the last stretch to the drag, which moves the
    // finger up by 150 points. The footer is thus reached by touch, not by setting the offset.
    table->setContentOffset(table->maximumOffset() - QPointF(0, 60));
    screen.drag(table, QPoint(180, 400), QPoint(180, 250));
    screen.advance(600);
  }
  void tapRetry() {
    Button* retry = ledger->preloadViewController()->reloadButton();
    screen.tap(retry, retry->rect().center());
    screen.advance(100);
  }
  QList<qint64> offsetsSent() const {
    QList<qint64> offsets;
    for (const auto& request : netLayer->sentRequests()) {
      // Requests to other addresses are skipped, so the result holds ledger pages alone, in the
      // order they were sent.
      if (!request.urlString.endsWith(QStringLiteral("integraldetaillist"))) continue;
      offsets << request.httpParams.value(QStringLiteral("offset")).toLongLong();
      // EXPECT and not ASSERT, because a fatal gtest assertion cannot be used in a function that
      // returns a value.
      EXPECT_EQ(request.httpParams.value(QStringLiteral("limit")).toLongLong(), 20);
    }
    return offsets;
  }
  int rows() const { return ledger->tableView()->numberOfRowsInSection(0); }
  bool footerShown() const { return !ledger->binder()->loadMoreFooter()->isHidden(); }
  int overlay() {
    // Reading the overlay moves the clock by half a second. Checks that depend on exact time, such
    // as those on toasts, must come before it.
    screen.advance(500);
    return ledger->preloadViewController()->type();
  }
  QStringList toasts() {
    return shownToasts(&screen.window());
  }

  ScreenFixture screen;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  CreditsSpecificationViewController* ledger = nullptr;
  // Entries delivered through answer(); replies sent straight to the transport are not counted.
  int answered = 0;
};

TEST_F(CoinLedger, OpensLoadingUnderItsTitleWithoutPullToRefresh) {
  EXPECT_EQ(ledger->navigationItem()->title(), "澜星币明细");
  EXPECT_EQ(overlay(), PreloadTypeEnumLoading);
  // A single request at offset 0 shows that opening the screen does not ask twice.
  EXPECT_EQ(offsetsSent(), QList<qint64>{0});
  EXPECT_EQ(ledger->binder()->refreshHeader(), nullptr);
  answer(3, true);
  EXPECT_EQ(overlay(), PreloadTypeEnumContent);
  EXPECT_EQ(rows(), 3);
}

// What the user does, in order: a page arrives (count, last page), the request fails, the footer is
// pulled, the retry button is tapped.
struct Step {
  // The count and last-page flag matter for Answer alone; the other kinds leave them at their
  // defaults.
  enum Kind { Answer, Fail, PullFooter, Retry } kind;
  int count = 0;
  bool isLastPage = false;
};
// One script and the state expected at its end. The offsets list every ledger request in order,
// retries included, and the toasts are summed over all failures in the script.
struct PagingCase {
  const char* name;
  QList<Step> steps;
  QList<qint64> offsets;
  int rows;
  bool footerShown;
  int overlay;
  int toasts;
};

// The offset advances by the number of entries received, not by the page size asked for. After 20
// and 7 entries it stands at 27; after 20 and an empty page it stays at 20, so the next pull sends
// 20 again. A failure does not move it either, which is why a retry repeats the last offset.
TEST_F(CoinLedger, PagesByAnOffsetThatOnlyGrows) {
  const Step pull{Step::PullFooter}, retry{Step::Retry}, failure{Step::Fail};
  const QList<PagingCase> cases = {
      {"no entries: the empty view", {{Step::Answer, 0, true}}, {0}, 0, false, PreloadTypeEnumEmpty, 0},
      {"20 then 7 on the last page", {{Step::Answer, 20, false}, pull, {Step::Answer, 7, true}}, {0, 20}, 27, false,
       PreloadTypeEnumContent, 0},
      {"a short page that is not the last keeps the footer, and the offset stays",
       {{Step::Answer, 20, false}, pull, {Step::Answer, 0, false}, pull},
       {0, 20, 20}, 20, true, PreloadTypeEnumContent, 0},
      {"a failed second page: retry view over the rows, a toast, rows kept",
       {{Step::Answer, 20, false}, pull, failure}, {0, 20}, 20, true, PreloadTypeEnumReload, 1},
      {"the retry asks for the failed page again and adds it",
       {{Step::Answer, 20, false}, pull, failure, retry, {Step::Answer, 20, false}}, {0, 20, 20}, 40, true,
       PreloadTypeEnumContent, 1},
      {"a failed first page and its retry", {failure, retry, {Step::Answer, 5, true}}, {0, 0}, 5, false,
       PreloadTypeEnumContent, 1},
  };
  for (const PagingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a new ledger and a new transport, so requests recorded in the case
    // before do not show up in its offsets. In the first round this removes the ledger made by
    // SetUp.
    TearDown();
    netLayer = std::make_shared<ScriptedNetLayer>();
    answered = 0;
    seams.useTransport(netLayer);
    ledger = new CreditsSpecificationViewController;
    screen.window().setRootViewController(new NavigationController(ledger));
    screen.advance(500);

    int toastsSeen = 0;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Answer: answer(step.count, step.isLastPage); break;
        case Step::Fail:
          fail();
          // The toast is counted right after the failure, while it is on screen. The 2.5 s wait
          // that follows lets it disappear, so a later failure cannot count it a second time.
          toastsSeen += toasts().count(QStringLiteral("账号状态异常"));
          screen.advance(2500);
          break;
        case Step::PullFooter: pullFooter(); break;
        case Step::Retry: tapRetry(); break;
      }
    }
    EXPECT_EQ(offsetsSent(), c.offsets);
    // The offset must equal the number of rows shown, so one expected value serves both checks.
    EXPECT_EQ(ledger->viewModel()->offset(), c.rows);
    EXPECT_EQ(rows(), c.rows);
    EXPECT_EQ(footerShown(), c.footerShown);
    EXPECT_EQ(overlay(), c.overlay);
    EXPECT_EQ(toastsSeen, c.toasts);
  }
}

TEST_F(CoinLedger, RunsOnePageAtATimeAndTheToastLastsTwoSeconds) {
  answer(20, false);
  pullFooter();
  // The pull has already opened the second request and nothing has answered it, so execute() must
  // return false and send nothing.
  EXPECT_FALSE(ledger->viewModel()->requestCreditsSpecificationCommand().execute(ListRequestDirectionEnumMore))
      << "a second page is refused while one runs";
  EXPECT_EQ(offsetsSent(), QList<qint64>({0, 20}));

  fail();
  EXPECT_EQ(toasts(), QStringList{"账号状态异常"});
  // With the 100 ms inside fail(), this looks at the toast after 1.9 s, and the next step after
  // 2.9 s, on either side of its two seconds.
  screen.advance(1800);
  EXPECT_EQ(toasts(), QStringList{"账号状态异常"});
  screen.advance(1000);
  EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(CoinLedger, ACancelledPageChangesNothingAndTheNextAsksAgain) {
  answer(20, false);
  pullFooter();
  ledger->viewModel()->cancelRequestCreditsSpecificationCommand().execute(0);
  screen.advance(100);
  // The reply comes after the cancel and claims to be a full last page. Were it accepted, there
  // would be 40 rows and an offset of 40.
  netLayer->answerPending(ScriptedNetLayer::body(pageBody(20, 20, true)));
  screen.advance(100);
  EXPECT_EQ(rows(), 20);
  EXPECT_EQ(ledger->viewModel()->offset(), 20);
  EXPECT_FALSE(ledger->binder()->loadMoreFooter()->isRefreshing());
  // A pull that sends offset 20 once more shows that the cancel released the command and kept the
  // position.
  pullFooter();
  EXPECT_EQ(offsetsSent(), QList<qint64>({0, 20, 20}));
}

TEST_F(CoinLedger, RowsShowTheAmountInOneLabelAndTheTimeRelativeToNow) {
  struct Row {
    qint64 integral;
    qint64 secondsAgo;
    QString increase;  // empty: hidden
    QString consume;
    QString time;
  };
  const qint64 now = Scheduler::current().now().toSecsSinceEpoch();
  // 5 March 2016, 14:07 local time (the tests run in Asia/Shanghai).
  const qint64 march5 = QDateTime(QDate(2016, 3, 5), QTime(14, 7)).toSecsSinceEpoch();
  // The ages sit on the limits of the wording: 59 s is still "just now", 60 s is one minute, and
  // 3599 s is 59 minutes. A zero amount is expected in the consume label as "-0". The last row's
  // age is worked out from now, so it lands on the fixed date whatever the clock says.
  const QList<Row> table = {
      {5, 30, "+5", "", "刚刚"},
      {1, 59, "+1", "", "刚刚"},
      {-3, 60, "", "-3", "1分钟前"},
      {0, 3599, "", "-0", "59分钟前"},
      {120, 3 * 3600, "+120", "", "3小时前"},
      {-40, 30 * 3600, "", "-40", "昨天"},
      {10, now - march5, "+10", "", "16-03-05 14:07"},
  };
  // One cell serves all the rows, as in a reusing table, so each row must also undo the last one:
  // after "+1", the "-3" row has to hide the increase label again.
  CreditsSpecificationTableViewCell cell;
  for (const Row& row : table) {
    SCOPED_TRACE(row.integral);
    auto detail = std::make_shared<IntegralDetail>();
    detail->setEvent(QStringLiteral("发帖奖励"));
    detail->setIntegral(row.integral);
    // The model takes milliseconds while the table counts in seconds.
    detail->setTime((now - row.secondsAgo) * 1000);
    cell.setIntegralDetail(detail);
    EXPECT_EQ(cell.titleLable()->text(), "发帖奖励");
    EXPECT_EQ(cell.increaseLable()->isHidden(), row.increase.isEmpty());
    EXPECT_EQ(cell.consumeLable()->isHidden(), row.consume.isEmpty());
    // Compares the text of whichever label should be visible; the hidden one's text does not
    // matter.
    EXPECT_EQ(row.increase.isEmpty() ? cell.consumeLable()->text() : cell.increaseLable()->text(),
              row.increase.isEmpty() ? row.consume : row.increase);
    EXPECT_EQ(cell.timeLable()->text(), row.time);
  }
}

TEST_F(CoinLedger, ALongEventWrapsAndMakesItsRowTaller) {
  const QString longEvent = QStringLiteral("参与话题讨论获得的奖励：在“星遥新歌发布会”话题下发表了一条被管理员加精的帖子，获得额外的澜星币");
  // Both entries have the same time, and the heights are compared with each other, so the event
  // text is what should make the difference.
  QJsonArray list{QJsonObject{{"event", "每日签到"}, {"integral", 5}, {"time", 0}},
                  QJsonObject{{"event", longEvent}, {"integral", 30}, {"time", 0}}};
  netLayer->answerPending(ScriptedNetLayer::body(QJsonDocument(QJsonObject{
      {"status", 1}, {"data", QJsonObject{{"list", list}, {"isLastPage", true}}}}).toJson(QJsonDocument::Compact)));
  screen.advance(600);
  TableView* table = ledger->tableView();
  const qreal shortRow = table->rectForRowAtIndexPath({0, 0}).height();
  const qreal longRow = table->rectForRowAtIndexPath({0, 1}).height();
  EXPECT_GT(longRow, shortRow + 15) << "at least one more line";
  // A static_cast keeps a null pointer null, so the assertion below stops the test before the cell
  // is used if the table has none for this row.
  auto* cell = static_cast<CreditsSpecificationTableViewCell*>(table->cellForRowAtIndexPath({0, 1}));
  ASSERT_NE(cell, nullptr);
  EXPECT_LE(cell->titleLable()->geometry().right(), cell->increaseLable()->geometry().left())
      << "the event wraps before the amount";
}

TEST_F(CoinLedger, TheHowToEarnButtonPresentsTheCoinPage) {
  // Stands before the tap, because the tap creates the web screen, and lasts until the test ends.
  ScopedNoBrowser noBrowser;
  Button* about = ledger->aboutButton();
  screen.tap(about, about->rect().center());
  screen.advance(600);
  auto* page = qobject_cast<WebViewController*>(ledger->presentedViewController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->webURL(), AppLayerConstant::HowToGetMoneyURL());
  EXPECT_TRUE(page->webURL().endsWith(QStringLiteral("/coin")));
}

TEST_F(CoinLedger, Screenshot) {
  answer(20, false);
  const QString png = screen.saveScreenshot(QStringLiteral("coin-ledger"));
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  // Image pixels per point, taking the window as 375 points wide: an image 750 pixels wide gives
  // 2.
  const qreal scale = image.width() / 375.0;
  // The first row's amount ("+5") is drawn in the income colour somewhere on its right.
  const QRectF firstRow = ledger->tableView()->rectForRowAtIndexPath({0, 0});
  bool incomeInk = false;
  // The row's rectangle is in the table's coordinates, so the table's place in the window is added
  // before scaling. This fits because the list has not been scrolled.
  const QPoint origin = ledger->tableView()->mapTo(&screen.window(), QPoint(0, 0));
  // Searches the strip from 300 to 369 points across the row's height and stops at the first
  // match.
  for (int x = 300; x < 370 && !incomeInk; ++x)
    for (int y = int(firstRow.top()); y < int(firstRow.bottom()) && !incomeInk; ++y) {
      const QColor c = image.pixelColor(int((origin.x() + x) * scale), int((origin.y() + y) * scale));
      // Strong red with limited green and blue. A white background fails on green and blue, and
      // dark text fails on red.
      incomeInk = c.red() > 200 && c.green() < 170 && c.blue() < 120;
    }
  EXPECT_TRUE(incomeInk) << "no income amount drawn in " << png.toStdString();
}

}  // namespace
