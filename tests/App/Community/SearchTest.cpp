// The topic search: the keyword rule, when the create row is offered, and the overlay over a
// scripted transport (searching from the return key, the rows, the three ways it closes, emptying
// the field, and a failed search).

#include "CommunityAnswers.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"
#include "support/VisibleTexts/VisibleTexts.h"

#include "App/Community/SearchViewController.h"
#include "App/Community/TopicCreatedTableViewCell.h"
#include "App/Community/TopicTitleListTableViewCell.h"
#include "App/Shell/MainStoryboard.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Session/SearchViewNotification.h"
#include "CoreLib/ViewModels/SearchViewModel.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/View.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace CommunityAnswers;

// One row of the keyword rule's table: the text as typed and the verdict
// SearchViewModel::isKeywordLongEnough must give for it.
struct KeywordCase {
  QString keyword;
  bool longEnough;
};

// The rule counts QString units and trims nothing, so a single space fails like "a" while two
// spaces pass like "ab". A null string counts as zero units. The refusal text is pinned here too,
// because the overlay shows it as a toast.
TEST(SearchKeyword, AtLeastTwoUtf16UnitsAsTyped) {
  const KeywordCase cases[] = {
      {QString(), false},
      {QStringLiteral("a"), false},
      {QStringLiteral("星"), false},
      {QStringLiteral(" "), false},
      {QStringLiteral("ab"), true},
      {QStringLiteral("星遥"), true},
      {QStringLiteral("  "), true},
      // One character outside the basic plane is a surrogate pair: two units.
      {QString::fromUcs4(U"\U00020000"), true},
      {QString::fromUcs4(U"\U0001F31F"), true},
  };
  for (const KeywordCase& c : cases)
    EXPECT_EQ(SearchViewModel::isKeywordLongEnough(c.keyword), c.longEnough) << c.keyword.toStdString();
  EXPECT_EQ(SearchViewModel::kKeywordTooShortText, "至少输入两个字符");
}

struct CreateRowCase {
  const char* keyword;
  QStringList names;
  bool createRow;
};

// Builds the models directly and in the given order, so the create-row rule can be checked without
// a screen or a transport.
QList<std::shared_ptr<Topic>> topicsNamedList(const QStringList& names) {
  QList<std::shared_ptr<Topic>> topics;
  for (const QString& name : names) {
    auto topic = std::make_shared<Topic>();
    topic->setName(name);
    topics << topic;
  }
  return topics;
}

// The comparison is exact: "star" does not take the name "Star", nor do full-width letters, and
// the keyword "舞台 " with its trailing space differs from the topic "舞台". A name that merely
// contains the keyword, such as "舞台瞬间", leaves the create row on offer.
TEST(SearchCreateRow, OfferedUnlessSomeTopicHasExactlyTheKeywordAsName) {
  const CreateRowCase cases[] = {
      {"舞台", {"舞台"}, false},
      {"舞台", {"舞台瞬间", "舞台"}, false},
      {"舞台", {"舞台瞬间", "难忘舞台"}, true},
      // No topic at all: the name is free, so it may be created.
      {"舞台", {}, true},
      {"Star", {"star"}, true},
      {"Star", {"Ｓｔａｒ"}, true},
      {"舞台 ", {"舞台"}, true},
  };
  for (const CreateRowCase& c : cases)
    EXPECT_EQ(SearchViewModel::showsCreatTopic(QString::fromUtf8(c.keyword), topicsNamedList(c.names)), c.createRow)
        << c.keyword << " among " << c.names.join(",").toStdString();
}

class SearchOverlay : public ::testing::Test {
 protected:
  // The screens are registered and the scripted transport is in place before the controller is
  // created, so nothing it builds or sends can miss them. The observer comes last and stores the
  // user info of each closing notification in closes.
  void SetUp() override {
    MainStoryboard::registerScreens();
    seams.useTransport(netLayer);
    // The keyboard goes to the active window only.
    QApplication::setActiveWindow(&screen.window());
    search = new SearchViewController;
    screen.window().setRootViewController(search);
    screen.advance(500);
    NotificationCenter::defaultCenter().addObserver(&owner, SearchViewNotification::DISMISSS_SEARCH_VIEW_NOTIFICATION,
                                                    nullptr, [this](const Notification& n) { closes << n.userInfo; });
  }
  // Takes the overlay off the window while the screen and its clock still exist, then runs what is
  // still queued, so that no delayed work fires into members already destroyed.
  void TearDown() override {
    screen.window().setRootViewController(nullptr);
    screen.clock().runPending();
  }

  // As an input method commits what a person typed (CJK included).
  void type(const QString& text) {
    search->searchTextField()->becomeFirstResponder();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(search->searchTextField()->editor(), &commit);
  }
  // The short advance lets the search start but gives no answer. The request stays pending in
  // netLayer until answer() is called, so a test can look at the screen in between.
  void pressReturn() {
    QTest::keyClick(search->searchTextField()->editor(), Qt::Key_Return);
    screen.advance(100);
  }
  void answer(const QByteArray& body) {
    netLayer->answerPending(ScriptedNetLayer::body(body));
    screen.advance(500);
  }
  int rows() const { return search->tableView()->numberOfRowsInSection(0); }
  TableViewCell* cell(int row) const {
    return search->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(row, 0));
  }
  // Calls the delegate method directly instead of touching the screen, so a test can also "tap" a
  // row the table no longer has. The overlay stays the root after a close here, which lets one
  // test tap several rows.
  void tapRow(int row) {
    search->tableViewDidSelectRowAtIndexPath(search->tableView(), IndexPath::indexPathForRow(row, 0));
    screen.advance(100);
  }
  // Lists the keywords in sending order and skips requests to other addresses. The checks inside
  // run on every call, so a test that reads the keywords also verifies the parameters of the
  // searches sent so far.
  QStringList keywordsSent() const {
    QStringList keywords;
    for (const auto& request : netLayer->sentRequests()) {
      if (!request.urlString.endsWith(QStringLiteral("/searchtopic"))) continue;
      keywords << request.httpParams.value(QStringLiteral("keyword")).toString();
      // The keyword alone: no anchor, no type.
      EXPECT_FALSE(request.httpParams.contains(QStringLiteral("time")));
      EXPECT_FALSE(request.httpParams.contains(QStringLiteral("topicType")));
    }
    return keywords;
  }
  QStringList toasts() {
    return shownToasts(&screen.window());
  }

  ScreenFixture screen;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  SearchViewController* search = nullptr;
  QObject owner;
  QList<QVariantMap> closes;
};

TEST_F(SearchOverlay, AShortKeywordIsRefusedWithAToastAndKeepsTheKeyboard) {
  EXPECT_TRUE(search->searchTextField()->isFirstResponder());
  type(QStringLiteral("a"));
  pressReturn();
  EXPECT_TRUE(keywordsSent().isEmpty());
  EXPECT_EQ(toasts(), QStringList{"至少输入两个字符"});
  EXPECT_TRUE(search->searchTextField()->isFirstResponder());
  // The refused "a" is still in the field and the commit lands behind it, so the field now reads
  // "ab", two units, and the same key sends the search and gives up the keyboard.
  type(QStringLiteral("b"));
  pressReturn();
  EXPECT_EQ(keywordsSent(), QStringList{"ab"});
  EXPECT_FALSE(search->searchTextField()->isFirstResponder());
}

TEST_F(SearchOverlay, AnExactMatchListsOnlyTheTopicsAndATopicRowClosesWithItsTopic) {
  type(QStringLiteral("舞台"));
  pressReturn();
  // The answer is still pending here: the progress display is up and the table takes no touches,
  // so a row of an earlier result cannot be picked during a search.
  EXPECT_TRUE(search->hud()->isVisible());
  EXPECT_FALSE(View::isUserInteractionEnabled(search->tableView()));
  answer(topicsNamed({"舞台瞬间", "舞台"}));
  EXPECT_TRUE(View::isUserInteractionEnabled(search->tableView()));
  // "舞台" is among the names, so there is no create row and row numbers equal topic positions: row
  // 1 is the second topic.
  ASSERT_EQ(rows(), 2);
  auto* first = qobject_cast<TopicTitleListTableViewCell*>(cell(0));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->titileLable()->text(), "舞台瞬间");
  EXPECT_EQ(first->contentLable()->text(), "舞台瞬间的简介");
  tapRow(1);
  ASSERT_EQ(closes.size(), 1);
  EXPECT_EQ(closes[0].value(SearchViewNotification::KEY).toString(), SearchViewNotification::TOPIC_LIST);
  ASSERT_NE(SearchViewNotification::topicFromUserInfo(closes[0]), nullptr);
  EXPECT_EQ(SearchViewNotification::topicFromUserInfo(closes[0])->name(), "舞台");
}

TEST_F(SearchOverlay, WithoutAnExactMatchTheCreateRowComesFirstWithTheSearchedName) {
  type(QStringLiteral("舞台"));
  pressReturn();
  answer(topicsNamed({"舞台瞬间", "难忘舞台"}));
  // Neither name equals the keyword, so the create row is added in front of the two topics: 1 + 2
  // = 3 rows.
  ASSERT_EQ(rows(), 3);
  auto* create = qobject_cast<TopicCreatedTableViewCell*>(cell(0));
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->topicNameLable()->text(), "舞台");
  // Typing on changes neither what the row shows when it is built again nor what it sends.
  type(QStringLiteral("之后"));
  search->tableView()->reloadData();
  screen.advance(100);
  // The cell is fetched again because reloading may have replaced the one held before. The field
  // now holds more than was searched, yet the row keeps the name of the search that produced it.
  create = qobject_cast<TopicCreatedTableViewCell*>(cell(0));
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(create->topicTitle(), "舞台");
  // A topic row below the create row sends the topic one up in the list.
  tapRow(1);
  tapRow(0);
  ASSERT_EQ(closes.size(), 2);
  EXPECT_EQ(SearchViewNotification::topicFromUserInfo(closes[0])->name(), "舞台瞬间");
  EXPECT_EQ(closes[1].value(SearchViewNotification::KEY).toString(), SearchViewNotification::CREAT_NEW_TOPIC);
  EXPECT_EQ(closes[1].value(SearchViewNotification::TOPIC_NAME).toString(), "舞台");
}

// An empty list is a valid answer, not a failure: no topic has the name, so the create row stands
// alone.
TEST_F(SearchOverlay, AnEmptyAnswerOffersOnlyTheCreateRow) {
  type(QStringLiteral("新话题"));
  pressReturn();
  answer(topicsNamed({}));
  ASSERT_EQ(rows(), 1);
  EXPECT_NE(qobject_cast<TopicCreatedTableViewCell*>(cell(0)), nullptr);
}

TEST_F(SearchOverlay, EmptyingTheFieldEmptiesTheListByTheCleanButtonOrByDeleting) {
  EXPECT_TRUE(search->cleanButton()->isHidden());
  type(QStringLiteral("舞台"));
  EXPECT_FALSE(search->cleanButton()->isHidden());
  pressReturn();
  answer(topicsNamed({"舞台"}));
  ASSERT_EQ(rows(), 1);
  screen.tap(search->cleanButton(), search->cleanButton()->rect().center());
  EXPECT_EQ(search->searchTextField()->text(), "");
  EXPECT_TRUE(search->cleanButton()->isHidden());
  EXPECT_EQ(rows(), 0);

  type(QStringLiteral("舞台"));
  pressReturn();
  answer(topicsNamed({"舞台"}));
  ASSERT_EQ(rows(), 1);
  // The search gave the keyboard away, so the field has to take it back before the key presses
  // reach it. The first Backspace leaves one character and the old results, the second empties the
  // field and the list with it.
  search->searchTextField()->becomeFirstResponder();
  QTest::keyClick(search->searchTextField()->editor(), Qt::Key_Backspace);
  EXPECT_EQ(rows(), 1) << "editing alone keeps the results";
  QTest::keyClick(search->searchTextField()->editor(), Qt::Key_Backspace);
  EXPECT_EQ(rows(), 0);
  EXPECT_TRUE(search->cleanButton()->isHidden());
}

// The first search gives three rows: the create row and two topics. The second fails and keeps the
// topics but drops the create row, which leaves two. Row 2 was valid before the failure and is now
// past the end, so selecting it must post nothing.
TEST_F(SearchOverlay, AFailedSearchShowsTheRowsOfTheModelAndARowNoLongerThereOpensNothing) {
  type(QStringLiteral("舞台"));
  pressReturn();
  answer(topicsNamed({"舞台瞬间", "难忘舞台"}));
  ASSERT_EQ(rows(), 3);
  pressReturn();
  answer(failed());
  EXPECT_FALSE(search->hud()->isVisible());
  EXPECT_TRUE(closes.isEmpty());
  // The search took the create row away; the table follows the model.
  EXPECT_FALSE(search->viewModel()->showCreatTopic());
  EXPECT_EQ(rows(), 2);
  EXPECT_NE(qobject_cast<TopicTitleListTableViewCell*>(cell(0)), nullptr);
  tapRow(2);
  EXPECT_TRUE(closes.isEmpty());
}

// A search that fails says so: the server's refusal in its words, a damaged answer in the app's.
TEST_F(SearchOverlay, AFailedSearchTellsWhyInAToast) {
  // The first body is a well-formed refusal that carries its own message, the second is JSON
  // broken off in the middle of a key, which has no message to show.
  const std::pair<QByteArray, QString> cases[] = {
      {failed(), QStringLiteral("服务器开小差了")},
      {QByteArrayLiteral(R"({"status":1,"data":{"list":[{"na)"), QStringLiteral("服务器数据异常, 请稍后再试")},
  };
  for (const auto& [body, toast] : cases) {
    SCOPED_TRACE(body.toStdString());
    type(QStringLiteral("舞台"));
    pressReturn();
    answer(body);
    EXPECT_FALSE(search->hud()->isVisible());
    EXPECT_EQ(toasts(), QStringList{toast});
    // Without this wait the first toast could still be showing when the second turn reads the
    // list. The field is not emptied between turns, so the second keyword is longer, which the
    // length rule accepts as well.
    screen.advance(3000);  // the toast goes
  }
}

// Closing by the button still posts the notification, but with empty user info. That is how an
// observer tells it from a picked topic or a create request, which both carry a KEY.
TEST_F(SearchOverlay, TheCancelButtonClosesWithoutUserInfo) {
  screen.tap(search->cancelButton(), search->cancelButton()->rect().center());
  ASSERT_EQ(closes.size(), 1);
  EXPECT_TRUE(closes[0].isEmpty());
}

}  // namespace
