// The running client, offscreen, against a server that spoils about three answers in ten: every
// screen opened ends in its content or in a retry state, never on a spinner; nothing a person reads
// is a machine's error text; once the server answers right again, a retry fills the screen; and a
// comment that could not be sent stays in the panel.
#include "support/FakeContentWebView/FakeContentWebView.h"
#include "support/LoadingInSight/LoadingInSight.h"
#include "support/RunningClientFlow/RunningClientFlow.h"
#include "support/VisibleTexts/VisibleTexts.h"
#include "support/TestEnvironment.h"

#include "App/Community/PostBarViewController.h"
#include "App/Community/PostBarViewModel.h"
#include "App/Community/TopicDetailViewController.h"
#include "App/Community/TopicViewController.h"
#include "App/Detail/CommentBottomViewController.h"
#include "App/Detail/CommentsInputViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/IndexViewModel.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Models/PostsTypeEnum.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/CommentViewModel.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TextView.h"
#include "Platform/UI/Window.h"
#include "Platform/Web/ContentWebView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QTextEdit>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

namespace {

constexpr quint64 kMisbehaviourSeed = 20261213;

class MisbehavingServerFlow : public RunningClientFlow {
 protected:
  void SetUp() override {
    SampleServerFixture::SetUp();
    server().misbehave(seed());
    startClient();
  }
  void TearDown() override {
    server().behave();
    RunningClientFlow::TearDown();
  }

  virtual quint64 seed() const { return kMisbehaviourSeed; }
  Window& window() { return screen().window(); }

  // A finger on the tab bar, so the shell swaps its title view as well. A HUD that takes the touches
  // (a spinner over a request) takes every tap until it has faded out, so the finger waits for it to
  // go first, as a person does; a toast lets the tap through.
  void tapTab(int index) {
    for (qint64 waited = 0; aHudCoversTheWindow() && waited < kHudsGoneMs; waited += 100) screen().advance(100);
    TabBar* bar = client->root()->tabBarController()->tabBar();
    screen().tap(bar, bar->tabRect(index).center());
    EXPECT_EQ(client->root()->tabBarController()->selectedIndex(), index) << "the tap on tab " << index << " was lost";
  }
  static constexpr qint64 kHudsGoneMs = 10000;
  bool aHudCoversTheWindow() {
    for (ProgressHUD* hud : window().findChildren<ProgressHUD*>())
      if (hud->isVisible() && !hud->letsTouchesThrough()) return true;
    return false;
  }

  // Every overlay of every screen that shows now.
  QList<PreloadViewController*> overlaysInSight() {
    QList<PreloadViewController*> seen;
    for (ViewController* top : {window().rootViewController(), window().topMostViewController()}) {
      if (!top) continue;
      for (PreloadViewController* overlay : top->findChildren<PreloadViewController*>())
        if (overlay->isViewLoaded() && overlay->view()->isVisible() && !seen.contains(overlay)) seen << overlay;
    }
    return seen;
  }

  // Runs the client until nothing loads in sight (settleUntilNothingLoads). Every text shown
  // meanwhile is read; raw ones are kept in rawTexts.
  bool settleScreen(const QString& name, qint64 minMs = 600) {
    const QString loading = settleUntilNothingLoads(screen(), server(), minMs, TestEnvironment::kHungAfterMs, [&] {
      for (const QString& text : visibleTexts(&window()))
        if (looksLikeRawErrorText(text)) rawTexts.insert((name + ": " + text).toStdString());
    });
    if (loading.isEmpty()) return true;
    ADD_FAILURE() << name.toStdString() << " still loading: " << loading.toStdString();
    return false;
  }

  // Each overlay in sight shows content, nothing, or a retry button: never a spinner.
  void expectEndedIn(const QString& name, QList<PreloadViewController*>& retries) {
    for (PreloadViewController* overlay : overlaysInSight()) {
      SCOPED_TRACE(name.toStdString() + " / " + overlay->parent()->metaObject()->className());
      EXPECT_NE(overlay->type(), PreloadTypeEnumLoading);
      if (overlay->type() == PreloadTypeEnumReload) {
        EXPECT_TRUE(overlay->reloadButton()->isVisible());
        retries << overlay;
      }
    }
  }

  // A news item's body needs no browser here.
  ContentWebView::ScopedFactory noBrowser_{[](QWidget* parent) -> ContentWebView* { return new FakeContentWebView(parent); }};
  std::set<std::string> rawTexts;
};

// The same walk from several seeds: each deals its faults to other requests.
class MisbehavingServerTabs : public MisbehavingServerFlow, public testing::WithParamInterface<quint64> {
 protected:
  quint64 seed() const override { return GetParam(); }
};

TEST_P(MisbehavingServerTabs, EveryTabAndPageEndsInContentOrARetryThatWorksOnceTheServerBehaves) {
  LaunchScreenController* root = client->root();
  ASSERT_NE(root, nullptr);
  QList<PreloadViewController*> retries;
  struct Page {
    QString name;
    std::function<void()> open;
  };
  IndexViewController* home = root->indexViewController();
  PostBarViewController* bar = root->postBarViewController();
  auto homePage = [&](int index) {
    return [&, index] {
      tapTab(0);
      home->viewModel()->setTransitionType(index);
      home->scrollView()->setContentOffset(QPointF(home->scrollView()->width() * index, 0), false);
    };
  };
  const Page pages[] = {
      {"home: headlines", homePage(0)},
      {"home: the star's posts", homePage(1)},
      {"home: pictures", homePage(2)},
      {"community", [&] { tapTab(1); }},
      {"community: fans", [&] {
         ASSERT_NE(bar->scrollView(), nullptr) << "the community tab never opened";
         bar->viewModel()->setTransitionType(1);
         bar->scrollView()->setContentOffset(QPointF(bar->scrollView()->width(), 0), false); }},
      {"welfare", [&] { tapTab(2); }},
      {"me", [&] { tapTab(3); }},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.name.toStdString());
    page.open();
    ASSERT_TRUE(settleScreen(page.name));
    expectEndedIn(page.name, retries);
    screen().saveScreenshot(QStringLiteral("Misbehaving_%1_%2").arg(seed()).arg(QString(page.name).replace(QRegularExpression("[^a-z]+"), "_")));
  }
  EXPECT_TRUE(rawTexts.empty()) << testing::PrintToString(rawTexts);
  // The screens did meet a bad server: several kinds of fault were dealt on their way.
  std::set<int> kindsMet;
  int spoilt = 0;
  for (const SampleRecordedRequest& request : server().requests()) {
    if (request.fault.kind == SampleFaultKindNone) continue;
    kindsMet.insert(request.fault.kind);
    ++spoilt;
    std::printf("spoilt %s: %s\n", qPrintable(request.path), qPrintable(SampleMisbehaviour::kindName(request.fault.kind)));
  }
  std::printf("%d of %zu answers spoilt, %d retry states\n", spoilt, server().requests().size(), int(retries.size()));
  EXPECT_GE(kindsMet.size(), 3u);

  // Back to normal: every screen left with a retry button fills when it is tapped.
  server().behave();
  for (PreloadViewController* overlay : retries) {
    SCOPED_TRACE(overlay->parent()->metaObject()->className());
    overlay->reloadButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    // The screen may be on a tab out of sight, whose loading the screen in sight does not show.
    ASSERT_TRUE(settle([overlay] { return overlay->type() != PreloadTypeEnumLoading; }));
    ASSERT_TRUE(settleScreen(QStringLiteral("retry")));
    EXPECT_TRUE(overlay->type() == PreloadTypeEnumContent || overlay->type() == PreloadTypeEnumEmpty) << overlay->type();
  }
  EXPECT_TRUE(rawTexts.empty()) << testing::PrintToString(rawTexts);
}

TEST_P(MisbehavingServerTabs, ScreensOneOrTwoTapsAwayEndInContentOrARetryThatWorksOnceTheServerBehaves) {
  ASSERT_TRUE(settleScreen(QStringLiteral("home")));
  struct Pushed {
    QString identifier;
    std::function<void(ViewController*)> arguments;
  };
  const Pushed screens[] = {
      {"DetailActivity", [](ViewController* c) { qobject_cast<DetailViewController*>(c)->setArgumentsWithPostsId("n1", PostsTypeEnumNews); }},
      {"DetailActivity", [](ViewController* c) { qobject_cast<DetailViewController*>(c)->setArgumentsWithPostsId("f1", PostsTypeEnumFans); }},
      {"ItineraryActivity", [](ViewController*) {}},
      {"StarActivity", [](ViewController*) {}},
      {"FlowersListActivity", [](ViewController*) {}},
      {"TopicDetailActivity", [](ViewController* c) { qobject_cast<TopicDetailViewController*>(c)->setTopicID("2"); }},
      {"TopicActivity", [](ViewController* c) {
         auto* topic = qobject_cast<TopicViewController*>(c);
         topic->setTopicPostsID("2");
         topic->setTopicPostsName(QStringLiteral("星遥的声音"));
       }},
  };
  int index = 0;
  for (const Pushed& pushed : screens) {
    const QString name = QStringLiteral("%1 %2").arg(pushed.identifier).arg(++index);
    SCOPED_TRACE(name.toStdString());
    ViewController* screenController = Storyboard::storyboardWithName("Main").instantiateViewControllerWithIdentifier(pushed.identifier);
    ASSERT_NE(screenController, nullptr);
    client->navigation()->pushViewController(screenController, true);
    pushed.arguments(screenController);
    ASSERT_TRUE(settleScreen(name));
    QList<PreloadViewController*> retries;
    expectEndedIn(name, retries);
    screen().saveScreenshot(QStringLiteral("Misbehaving_%1_%2_%3").arg(seed()).arg(pushed.identifier).arg(index));
    if (!retries.isEmpty()) {
      // Back to normal for the retry, then bad again for the next screen, from another point of the seed.
      server().behave();
      for (PreloadViewController* overlay : retries) {
        overlay->reloadButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
        ASSERT_TRUE(settleScreen(name + " retry"));
        EXPECT_TRUE(overlay->type() == PreloadTypeEnumContent || overlay->type() == PreloadTypeEnumEmpty) << overlay->type();
      }
      server().misbehave(seed() + quint64(index));
    }
    client->navigation()->popViewControllerAnimated(false);
    ASSERT_TRUE(settleScreen(name + " back"));
  }
  EXPECT_TRUE(rawTexts.empty()) << testing::PrintToString(rawTexts);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MisbehavingServerTabs, testing::Values(20261213u, 7u, 1234u));

TEST_F(MisbehavingServerFlow, ACommentThatCouldNotBeSentStaysInThePanel) {
  server().behave();
  ASSERT_TRUE(logIn("13800000002"));
  DetailViewController* detail = pushDetail("f1", PostsTypeEnumFans);
  ASSERT_NE(detail, nullptr);
  ASSERT_TRUE(settleScreen("detail"));
  ASSERT_EQ(detail->preloadViewController()->type(), PreloadTypeEnumContent);
  CommentsInputViewController* panel = detail->commentsInputViewController();
  ASSERT_NE(panel, nullptr);
  const qsizetype listed = detail->commentListViewModel()->commandList().size();

  const QString words = QStringLiteral("写了很久的一段评论");
  for (int kind = SampleFaultKindServerError; kind <= SampleFaultKindTruncatedJson; ++kind) {
    SCOPED_TRACE(SampleMisbehaviour::kindName(SampleFaultKind(kind)).toStdString());
    server().answerWithFault("writecomment", SampleFault{SampleFaultKind(kind), 0});
    if (!panel->presentingViewController()) {
      detail->commentBottomViewController()->writeCommentButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
      screen().advance(100);
    }
    ASSERT_NE(panel->presentingViewController(), nullptr);
    if (panel->textView()->text().isEmpty()) {
      QInputMethodEvent commit;
      commit.setCommitString(words);
      QCoreApplication::sendEvent(panel->textView()->editor(), &commit);
      screen().advance(50);
    }
    ASSERT_EQ(panel->textView()->text(), words);
    panel->sendCommentButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    ASSERT_TRUE(settleScreen("comment"));
    EXPECT_EQ(panel->textView()->text(), words) << "what was typed is kept";
    EXPECT_EQ(detail->commentListViewModel()->commandList().size(), listed);
    screen().advance(4000);  // the toast goes
  }
  EXPECT_TRUE(rawTexts.empty()) << testing::PrintToString(rawTexts);

  // The server answers right again: the kept words go out.
  server().clearOverrides();
  if (!panel->presentingViewController()) {
    detail->commentBottomViewController()->writeCommentButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    screen().advance(100);
  }
  ASSERT_EQ(panel->textView()->text(), words);
  panel->sendCommentButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  ASSERT_TRUE(SampleServerFixture::settle(screen(), [&] { return detail->commentListViewModel()->commandList().size() == listed + 1; }));
  EXPECT_EQ(detail->commentListViewModel()->commandList().first()->content(), words);
}

}  // namespace
