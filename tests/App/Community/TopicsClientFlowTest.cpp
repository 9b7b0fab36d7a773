// The client as it runs, offscreen against the sample server: a fan opens a topic's detail by its
// id (as the topic's feed does), follows and unfollows it and opens its share panel; then creates a
// topic with an icon from the library, a name and an introduction, and picks it in the composer's
// topic picker by searching for it. The detail is saved as a screenshot.

#include "support/RunningClientFlow/RunningClientFlow.h"

#include "App/Community/ApplyTopicMasterTableViewCell.h"
#include "App/Community/PublishPostsViewController.h"
#include "App/Community/TopicCreatedDetailsTableViewCell.h"
#include "App/Community/TopicCreatedViewController.h"
#include "App/Community/TopicDetailViewController.h"
#include "App/Community/TopicTitleListViewController.h"
#include "App/Media/TopicTitleEnum.h"
#include "App/Share/ShareViewController.h"
#include "CoreLib/Models/LocalPhoto.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/TopicCreatedViewModel.h"
#include "CoreLib/ViewModels/TopicDetailViewModel.h"
#include "CoreLib/ViewModels/TopicTitleListViewModel.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "Platform/UI/TextView.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QInputMethodEvent>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

// Drives the running client with taps and committed text, then checks the screens' view models
// against the records held by the sample server. One test carries a single login through the whole
// journey, so its steps depend on order: the user id read after login keys the follow checks and
// the creator check, and the topic made in the form is the one searched for and picked later.
// Requests are awaited with settle() on a view model's state before the server is read, while
// fixed advances of the screen give transitions, the sheet and the toast their time.
class TopicsClientFlow : public RunningClientFlow {
 protected:
  void SetUp() override {
    RunningClientFlow::SetUp();
    // Qt gives keyboard focus to a widget of the active window, so the client's window is made
    // active before commit() asks a field to become first responder.
    QApplication::setActiveWindow(&screen().window());
  }
  void TearDown() override {
    // Background work is drained before the base class takes the client apart, so that no queued
    // task is still running during teardown.
    GlobalQueue::waitForIdle();
    RunningClientFlow::TearDown();
  }
  // Asked afresh on each call, so the answer changes as controllers come and go; the test relies
  // on this to see that the form has left and the picker has arrived.
  ViewController* top() { return screen().window().topMostViewController(); }
  ViewController* instantiate(const char* identifier) {
    return Storyboard::storyboardWithName(QStringLiteral("Main"))
        .instantiateViewControllerWithIdentifier(QString::fromLatin1(identifier));
  }
  // An id that isn't found gives an empty object. Reading a list from it gives an empty array, so
  // an unknown user counts as following nothing.
  QJsonObject record(const char* table, const QString& id) {
    for (const QJsonValue& v : server().dataValue(QString::fromLatin1(table)).toArray())
      if (v.toObject().value("id").toString() == id) return v.toObject();
    return {};
  }
  // The search covers the whole widget tree and may meet sheets that aren't showing, hence the
  // filter; null means no question is on screen.
  ActionSheet* sheet() {
    for (ActionSheet* s : screen().window().findChildren<ActionSheet*>())
      if (s->isVisibleSheet()) return s;
    return nullptr;
  }
  // Enters text as an input method does, in one committed string, which suits Chinese text that
  // single key clicks can't type. It fits an input that has becomeFirstResponder() and an editor()
  // widget; sendEvent() is synchronous, so the event has been handled before the short advance.
  template <class Input>
  void commit(Input* input, const QString& text) {
    input->becomeFirstResponder();
    QInputMethodEvent committing;
    committing.setCommitString(text);
    QApplication::sendEvent(input->editor(), &committing);
    screen().advance(10);
  }

  QTemporaryDir pictures;
};

TEST_F(TopicsClientFlow, DetailFollowShareThenCreateATopicAndPickItInTheComposer) {
  ASSERT_TRUE(logIn(QStringLiteral("13800000001")));
  const QString fanId = LoginManager::sharedInstance().latestLoginNetRespondBean()->userId();
  const auto followedOnServer = [&](const QString& topicId) {
    return record("users", fanId).value("topicList").toArray().contains(topicId);
  };

  // The detail, opened as the topic's feed opens it.
  const QString topicId = QStringLiteral("2");
  // The flow needs a topic that isn't followed yet: on a followed one the first tap would bring up
  // the unfollow question instead of following.
  ASSERT_FALSE(followedOnServer(topicId));
  auto* detail = qobject_cast<TopicDetailViewController*>(instantiate("TopicDetailActivity"));
  ASSERT_NE(detail, nullptr);
  // The id goes in before the push, so the controller already knows its topic when it appears.
  detail->setTopicID(topicId);
  client->navigation()->pushViewController(detail, true);
  ASSERT_TRUE(settle(screen(), [&] { return detail->viewModel()->topic() != nullptr; }));
  screen().advance(1000);
  const QJsonObject stored = record("topics", topicId);
  const QJsonObject creator = record("users", stored.value("creator").toString());
  // The stored time is in milliseconds, and fromMSecsSinceEpoch() gives local time, so the
  // expected day follows the time zone the test runs in.
  const QString day =
      QDateTime::fromMSecsSinceEpoch(stored.value("creationDate").toInteger()).toString(QStringLiteral("yyyy.MM.dd"));
  ASSERT_NE(detail->applyTopicMasterTableViewCell(), nullptr);
  EXPECT_EQ(detail->applyTopicMasterTableViewCell()->contentLable()->text(),
            QStringLiteral("由%1在%2创建").arg(creator.value("nickname").toString(), day));
  screen().saveScreenshot(QStringLiteral("topic-detail-client"));

  // Follow, then unfollow after the question; the server follows along.
  client->tapCentre(detail->followButton());
  ASSERT_TRUE(settle(screen(), [&] { return detail->viewModel()->isFollowed(); }));
  EXPECT_TRUE(followedOnServer(topicId));
  EXPECT_EQ(detail->followButton()->currentTitle(), "已关注");
  screen().advance(1000);
  client->tapCentre(detail->followButton());
  screen().advance(500);
  ASSERT_NE(sheet(), nullptr);
  sheet()->dismissWithClickedButtonIndex(0, true);  // "确定"
  ASSERT_TRUE(settle(screen(), [&] { return !detail->viewModel()->isFollowed(); }));
  EXPECT_FALSE(followedOnServer(topicId));
  screen().advance(1000);

  // Share: the panel for the topic.
  client->tapCentre(detail->shareButton());
  screen().advance(1000);
  auto* panel = qobject_cast<ShareViewController*>(detail->presentedViewController());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->shareSceneEnum(), ShareSceneEnumTopic);
  // The panel has to go before the form is presented, because top() would otherwise return the
  // panel and the form would be put over it.
  panel->dismissViewControllerAnimated(false);
  screen().advance(1000);

  // A new topic: icon, name, introduction.
  auto* form = qobject_cast<TopicCreatedViewController*>(instantiate("TopicCreatedActivity"));
  ASSERT_NE(form, nullptr);
  // The title goes in with a space, "星遥 的新歌", and the server's record is looked up below as
  // "星遥的新歌", so the space must be gone by the time the topic is stored.
  form->setTopicTitle(QStringLiteral("星遥 的新歌"));
  top()->presentViewController(form, true);
  screen().advance(1000);
  QImage photo(640, 480, QImage::Format_RGB32);
  photo.fill(QColor(0xF0, 0x90, 0x40));
  const QString photoPath = pictures.filePath(QStringLiteral("icon.jpg"));
  ASSERT_TRUE(photo.save(photoPath));
  // The picked photo is handed straight to the form, without going through a photo picker; the
  // picture is on disk by now because the asset refers to it by path.
  form->didPickPhotos({std::make_shared<LocalPhoto>(PhotoAsset(photoPath))});
  commit(form->introCell()->inputTextView(), QStringLiteral("一起听星遥的新歌"));
  ASSERT_TRUE(settle(screen(), [&] { return form->rightBarButton()->isEnabled(); }));
  client->tapCentre(form->rightBarButton());
  ASSERT_TRUE(settle(screen(), [&] { return !form->viewModel()->requestTopicCreatedCommand().executing().get(); }));
  // The duration is in seconds and advance() takes milliseconds, hence the factor of 1000.
  screen().advance(qint64(ViewController::kTransitionDuration * 1000));  // the answered form leaves
  ASSERT_NE(top(), form);
  QJsonObject created;
  for (const QJsonValue& v : server().dataValue(QStringLiteral("topics")).toArray())
    if (v.toObject().value("name").toString() == QStringLiteral("星遥的新歌")) created = v.toObject();
  ASSERT_FALSE(created.isEmpty());
  EXPECT_EQ(created.value("intro").toString(), "一起听星遥的新歌");
  EXPECT_EQ(created.value("topicType").toInt(), 0);
  EXPECT_EQ(created.value("creator").toString(), fanId);
  EXPECT_FALSE(created.value("iconUrl").toString().isEmpty());

  // The success toast goes after 3 s.
  screen().advance(3500);

  // The composer's picker finds it by name, and the pick becomes the post's topic.
  auto* composer = qobject_cast<PublishPostsViewController*>(instantiate("PublishPostsActivity"));
  ASSERT_NE(composer, nullptr);
  composer->setTopicTitleEnum(TopicTitleEnumSelectable);
  composer->setTopicTypeEnum(1);
  top()->presentViewController(composer, true);
  screen().advance(1000);
  client->tapCentre(composer->topicButton());
  screen().advance(1000);
  auto* picker = qobject_cast<TopicTitleListViewController*>(top());
  ASSERT_NE(picker, nullptr);
  // The picker's own first list is left to finish, so that it can't overlap with the search.
  ASSERT_TRUE(settle(screen(), [&] { return !picker->viewModel()->requestTopicListCommand().executing().get(); }));
  commit(picker->searchTextField(), QStringLiteral("新歌"));
  QTest::keyClick(picker->searchTextField()->editor(), Qt::Key_Return);
  ASSERT_TRUE(settle(screen(), [&] { return !picker->viewModel()->requestSearchTopicCommand().executing().get(); }));
  screen().advance(500);
  // Stays -1 unless the search returned the new topic. Other topics may match "新歌" too, so the
  // full name decides, and the index found serves as the row in section 0.
  int row = -1;
  for (int i = 0; i < picker->viewModel()->searchTopics().size(); ++i)
    if (picker->viewModel()->searchTopics().at(i)->name() == QStringLiteral("星遥的新歌")) row = i;
  ASSERT_GE(row, 0);
  picker->tableViewDidSelectRowAtIndexPath(picker->tableView(), IndexPath::indexPathForRow(row, 0));
  screen().advance(1000);
  EXPECT_EQ(top(), composer);
  // Comparing ids shows that the pick is the very topic created above, not another with the same
  // name.
  EXPECT_EQ(composer->topicId(), created.value("id").toString());
  EXPECT_EQ(composer->topicName(), "星遥的新歌");
}

}  // namespace
