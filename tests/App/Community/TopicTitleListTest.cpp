// The topic picker over a scripted transport: the type's cache tag, the popular list from the cache
// or from a request, its failure and retry, choosing rows (the heading chooses nothing), searching
// among the picker's own type, paging the results by anchor, a failed search, and going back to
// the popular list.

#include "CommunityAnswers.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include "App/Community/TopicHotListTilteTableViewCell.h"
#include "App/Community/TopicTitleListTableViewCell.h"
#include "App/Community/TopicTitleListViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Caches/CacheTagEnum.h"
#include "CoreLib/ViewModels/TopicTitleListViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/LoadMoreFooter.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTextEdit>
#include <QTest>

namespace {

using namespace CommunityAnswers;

// A search page of topics named "<prefix>0".. with creation times counting down from `newest`.
QByteArray searchPage(const QString& prefix, int count, qint64 newest, bool isLastPage) {
  QJsonArray list;
  // Creation times fall by 1000 per topic: two topics from 50000 get 50000 and 49000. The time of
  // the last one is what the next page is asked for with.
  for (int i = 0; i < count; ++i)
    list.append(QJsonObject{{"id", QStringLiteral("%1%2").arg(prefix).arg(i)},
                            {"name", QStringLiteral("%1%2").arg(prefix).arg(i)},
                            {"intro", "简介"},
                            {"topicType", 3},
                            {"createTime", newest - i * 1000}});
  // The same envelope serves first and later pages; isLastPage decides whether the footer stays.
  return QJsonDocument(QJsonObject{{"status", 1}, {"msg", ""}, {"data", QJsonObject{{"list", list}, {"isLastPage", isLastPage}}}})
      .toJson(QJsonDocument::Compact);
}

// Types 0 and 2 share the hot list, while 1 and 3 have lists of their own. Values just outside
// that range, 4 and -1, have no tag.
TEST(TopicPickerCacheTag, EachTypeReadsItsOwnList) {
  const struct {
    int type;
    std::optional<int> tag;
  } cases[] = {{0, CacheTagEnumHotTopicList},       {2, CacheTagEnumHotTopicList}, {1, CacheTagEnumImageTextTopicList},
               {3, CacheTagEnumVoiceTopicList},     {4, std::nullopt},             {-1, std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(TopicTitleListViewModel::cacheTagForTopicType(c.type), c.tag) << c.type;
}

// Presents the picker over a plain root controller and records the topics it hands back. A test
// closes one picker before it opens the next, since `picker` points only to the latest.
class TopicPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    MainStoryboard::registerScreens();
    seams.useTransport(netLayer).useListCache();
    // Qt gives keyboard focus only inside the active window, and these tests type into the search
    // field and check whether it is first responder.
    QApplication::setActiveWindow(&screen.window());
    root = new ViewController;
    screen.window().setRootViewController(root);
    screen.advance(100);
  }
  void TearDown() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }
  void open(TopicTypeEnum type) {
    picker = new TopicTitleListViewController;
    // Type and callback are set before the picker is presented, because opening it may send the
    // list request at once, and that request carries the type.
    picker->setTopicTypeEnum(type);
    picker->setSelectTopicActionBlock([this](const std::shared_ptr<Topic>& topic) { chosen << topic; });
    root->presentViewController(picker, true);
    screen.advance(1000);
  }
  void answer(const QByteArray& body) {
    netLayer->answerPending(ScriptedNetLayer::body(body));
    screen.advance(500);
  }
  QList<ScriptedNetLayer::SentRequest> sent(const QString& operation) const {
    QList<ScriptedNetLayer::SentRequest> found;
    for (const auto& request : netLayer->sentRequests())
      if (request.urlString.endsWith(QLatin1Char('/') + operation)) found << request;
    return found;
  }
  void type(const QString& text) {
    picker->searchTextField()->becomeFirstResponder();
    // Commits the text as an input method would, since Chinese characters have no key of their
    // own. It is added to what the field holds: 舞 and then 台 give 舞台.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(picker->searchTextField()->editor(), &commit);
    screen.advance(10);
  }
  void pressReturn() {
    // Return goes in as a real key event to the inner editor, the same widget that receives the
    // committed text.
    QTest::keyClick(picker->searchTextField()->editor(), Qt::Key_Return);
    screen.advance(100);
  }
  int rows() const { return picker->tableView()->numberOfRowsInSection(0); }
  void tapRow(int row) {
    // Calls the delegate directly, so a test can also choose a row that the table no longer shows.
    picker->tableViewDidSelectRowAtIndexPath(picker->tableView(), IndexPath::indexPathForRow(row, 0));
    screen.advance(1000);
  }
  bool isPresented() const { return root->presentedViewController() != nullptr; }

  ScreenFixture screen;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  ViewController* root = nullptr;
  TopicTitleListViewController* picker = nullptr;
  // Grows over all the openings of one test; last() is the most recent choice.
  QList<std::shared_ptr<Topic>> chosen;
};

TEST_F(TopicPicker, WithoutACachedListItAsksForTheFirstTwentyAndOpensTheKeyboardOnTheAnswer) {
  open(TopicTypeEnumTextAndPicture);
  ASSERT_EQ(sent("topiclist").size(), 1);
  const QVariantMap params = sent("topiclist").first().httpParams;
  EXPECT_EQ(params.value("offset").toInt(), 0);
  EXPECT_EQ(params.value("limit").toInt(), 20);
  EXPECT_EQ(params.value("sortType").toInt(), 1);
  EXPECT_EQ(params.value("topicType").toInt(), 1);
  EXPECT_EQ(picker->preloadViewController()->type(), PreloadTypeEnumLoading);
  // The table takes no taps until there are rows to choose.
  EXPECT_FALSE(View::isUserInteractionEnabled(picker->tableView()));
  answer(topicsPage(0, 3, true));
  EXPECT_EQ(picker->preloadViewController()->type(), PreloadTypeEnumContent);
  EXPECT_TRUE(View::isUserInteractionEnabled(picker->tableView()));
  EXPECT_TRUE(picker->searchTextField()->isFirstResponder());
  // Three topics and the heading in row 0, so the first topic is in row 1.
  ASSERT_EQ(rows(), 4);
  EXPECT_NE(qobject_cast<TopicHotListTilteTableViewCell*>(
                picker->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0))),
            nullptr);
  auto* first = qobject_cast<TopicTitleListTableViewCell*>(
      picker->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(1, 0)));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->titileLable()->text(), "话题1");
  EXPECT_FALSE(picker->loadMoreFooter()->isVisible());
  screen.saveScreenshot(QStringLiteral("topic-picker-list"));

  // The next opening of the same type shows the cached list at once: no request, no keyboard.
  tapRow(0);
  picker->goBackAction();
  screen.advance(1000);
  open(TopicTypeEnumTextAndPicture);
  // Still one request in total: the four rows below come from the cache filled by the first
  // answer.
  EXPECT_EQ(sent("topiclist").size(), 1);
  EXPECT_EQ(picker->preloadViewController()->type(), PreloadTypeEnumContent);
  EXPECT_EQ(rows(), 4);
  EXPECT_FALSE(picker->searchTextField()->isFirstResponder());
}

TEST_F(TopicPicker, AFailedListShowsTheRetryViewWhoseButtonAsksAgain) {
  open(TopicTypeEnumVoice);
  answer(failed());
  EXPECT_EQ(picker->preloadViewController()->type(), PreloadTypeEnumReload);
  picker->preloadViewController()->reloadButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  // Only 10 ms, to see the loading view before the second answer arrives.
  screen.advance(10);
  EXPECT_EQ(picker->preloadViewController()->type(), PreloadTypeEnumLoading);
  ASSERT_EQ(sent("topiclist").size(), 2);
  // The retry keeps the picker's type, 3 for voice.
  EXPECT_EQ(sent("topiclist").last().httpParams.value("topicType").toInt(), 3);
  answer(topicsPage(0, 2, true));
  EXPECT_EQ(picker->preloadViewController()->type(), PreloadTypeEnumContent);
  EXPECT_EQ(rows(), 3);
}

TEST_F(TopicPicker, TheHeadingChoosesNothingAndATopicRowChoosesItsTopicAndCloses) {
  open(TopicTypeEnumTextAndPicture);
  answer(topicsPage(0, 2, true));
  tapRow(0);
  EXPECT_TRUE(chosen.isEmpty());
  EXPECT_TRUE(isPresented());
  // The heading shifts the topics by one: row 2 is the topic at index 1, 话题2.
  tapRow(2);
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen.first()->name(), "话题2");
  EXPECT_FALSE(isPresented());
}

TEST_F(TopicPicker, TheCancelButtonClosesWithoutATopic) {
  open(TopicTypeEnumTextAndPicture);
  answer(topicsPage(0, 2, true));
  // A real tap on the button, unlike tapRow(), so the button must be reachable on the screen.
  screen.tap(picker->cancelButton(), picker->cancelButton()->rect().center());
  screen.advance(1000);
  EXPECT_FALSE(isPresented());
  EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(TopicPicker, SearchesAmongItsOwnTypeAndPagesTheResultsByAnchor) {
  const struct {
    TopicTypeEnum type;
    int sentType;
  } cases[] = {{TopicTypeEnumVoice, 3}, {TopicTypeEnumTextAndPicture, 1}};
  // The two types have separate cache tags, so the second opening finds nothing cached and sends a
  // list request for answer() to reply to.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    open(c.type);
    answer(topicsPage(0, 2, true));
    // Requests add up over both passes, so each pass counts from here.
    const int before = int(sent("searchtopic").size());
    type(QStringLiteral("舞"));
    pressReturn();
    EXPECT_EQ(int(sent("searchtopic").size()), before) << "one character is refused";
    type(QStringLiteral("台"));
    pressReturn();
    ASSERT_EQ(int(sent("searchtopic").size()), before + 1);
    QVariantMap params = sent("searchtopic").last().httpParams;
    EXPECT_EQ(params.value("keyword").toString(), "舞台");
    EXPECT_EQ(params.value("topicType").toInt(), c.sentType);
    // The first page of results has no anchor; `time` appears only when the footer asks for more.
    EXPECT_FALSE(params.contains("time"));
    EXPECT_TRUE(picker->hud()->isShowing());
    answer(searchPage(QStringLiteral("舞台"), 2, 50000, false));
    EXPECT_FALSE(picker->hud()->isShowing());
    // Results have no heading row, unlike the popular list: two topics make two rows, and row 0 is
    // the first topic.
    ASSERT_EQ(rows(), 2);
    EXPECT_TRUE(picker->loadMoreFooter()->isVisible());
    if (c.type == TopicTypeEnumVoice) {
      screen.advance(2500);  // the short keyword's toast goes
      screen.saveScreenshot(QStringLiteral("topic-picker-search"));
    }

    // The footer asks for the page after the last result, and the answer adds to them.
    picker->loadMoreFooter()->beginRefreshing();
    screen.advance(10);
    ASSERT_EQ(int(sent("searchtopic").size()), before + 2);
    params = sent("searchtopic").last().httpParams;
    EXPECT_EQ(params.value("keyword").toString(), "舞台");
    // The anchor is the creation time of the last result, 50000 - 1 * 1000.
    EXPECT_EQ(params.value("time").toString(), "49000");
    EXPECT_EQ(params.value("topicType").toInt(), c.sentType);
    // Another prefix tells the second page's topic from the first page's, which shows that it was
    // added after them.
    answer(searchPage(QStringLiteral("旧"), 1, 10000, true));
    ASSERT_EQ(rows(), 3);
    EXPECT_EQ(picker->viewModel()->topicAtRow(0)->name(), "舞台0");
    EXPECT_EQ(picker->viewModel()->topicAtRow(2)->name(), "旧0");
    EXPECT_FALSE(picker->loadMoreFooter()->isVisible()) << "the last page hides the footer";
    // Without a heading, row 2 is the topic at index 2, the one from the second page.
    tapRow(2);
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(chosen.last()->name(), "旧0");
    EXPECT_FALSE(isPresented());
  }
}

TEST_F(TopicPicker, AFailedSearchLeavesRowsThatMatchTheModel) {
  open(TopicTypeEnumTextAndPicture);
  answer(topicsPage(0, 5, true));
  ASSERT_EQ(rows(), 6);
  type(QStringLiteral("舞台"));
  pressReturn();
  answer(failed());
  EXPECT_FALSE(picker->hud()->isShowing());
  // The table and the view model must agree after a failure too; a table still showing the six old
  // rows would offer topics that the model no longer has.
  EXPECT_EQ(rows(), picker->viewModel()->numberOfRows());
  // The popular list does not come back by itself after a failed search.
  EXPECT_EQ(rows(), 0);
  // A row of the popular list that is no longer shown chooses nothing.
  tapRow(3);
  EXPECT_TRUE(chosen.isEmpty());
  EXPECT_TRUE(isPresented());
}

TEST_F(TopicPicker, EmptyingTheFieldGoesBackToThePopularListAndDropsARunningSearch) {
  open(TopicTypeEnumTextAndPicture);
  answer(topicsPage(0, 3, true));
  type(QStringLiteral("舞台"));
  EXPECT_FALSE(picker->searchCancelButton()->isHidden());
  pressReturn();
  // Cleared while the search runs: its answer never lands.
  picker->searchCancelButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  screen.advance(10);
  EXPECT_TRUE(picker->searchCancelButton()->isHidden());
  EXPECT_EQ(picker->searchTextField()->text(), QString());
  // Three topics and the heading are back at once, before the running search gets its answer.
  EXPECT_EQ(rows(), 4);
  // Had this answer landed, there would be two rows without a heading; the count stays at four and
  // the mode stays on the popular list.
  answer(searchPage(QStringLiteral("舞台"), 2, 50000, true));
  EXPECT_EQ(picker->viewModel()->topicType(), unsigned(TopicTitleListViewModel::ModeList));
  EXPECT_EQ(rows(), 4);
  EXPECT_FALSE(picker->loadMoreFooter()->isVisible());
}

}  // namespace
