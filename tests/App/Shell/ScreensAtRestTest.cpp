// A screen at rest does nothing: every screen the storyboard registers, shown with sample content
// as its opener shows it, lays nothing out and paints nothing over two seconds once its appearing
// and loading are over, except what moves because it is asked to (RestProbe). A screen that kept
// laying itself out would cost a phone its battery for as long as it stays open. The probe is
// checked first on screens made restless on purpose.
#include "SampleServerShellFixture.h"
#include "ScopedPicturesFolder.h"

#include "support/FakeAudioStream/FakeAudioStreamFactory.h"
#include "support/FakeMoviePlayer/FakeMoviePlayerFactory.h"
#include "support/FakeWebView/ScopedNoBrowser.h"
#include "support/RestProbe/RestProbe.h"
#include "support/RunningClient/RunningClient.h"
#include "support/ScreenFixture/ScreenFixture.h"
#include "support/TestUsers/TestUser.h"

#include "App/Account/AnswerResultEnum.h"
#include "App/Account/AnswerResultViewController.h"
#include "App/Account/QuestionViewController.h"
#include "App/Community/PublishPostsViewController.h"
#include "App/Community/TopicDetailViewController.h"
#include "App/Community/TopicTitleListViewController.h"
#include "App/Community/TopicViewController.h"
#include "App/Detail/CommentBottomViewController.h"
#include "App/Detail/CommentsInputViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Detail/VoiceDetailTableViewCell.h"
#include "App/Media/MoviePlayerViewController.h"
#include "App/Media/PlayerController.h"
#include "App/Media/NMPhotoViewController.h"
#include "App/Media/PublishVoiceViewController.h"
#include "App/Message/MessageBoardViewController.h"
#include "App/Share/ShareSceneEnum.h"
#include "App/Share/ShareViewController.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchImageViewController.h"
#include "App/Shell/IndexViewModel.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/UpgradeFeedbackEnum.h"
#include "App/Shell/UpgradePromptViewController.h"
#include "App/Star/DynamicViewController.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Star/ImageViewController.h"
#include "App/Web/WebViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "App/Welfare/ExchangeViewController.h"
#include "App/Welfare/WelfareConfirmViewController.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "CoreLib/Models/PostsTypeEnum.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Models/TopicTypeEnum.h"
#include "CoreLib/Models/WelfareActivity.h"
#include "CoreLib/Models/WelfareActivityTypeEnum.h"
#include "CoreLib/ViewModels/IWelfareConfirmViewModel.h"
#include "Platform/Runtime/DispatchTimer.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/ImageLoaderRegistry.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/RemoteImageLoader.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/Window.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>

#include <functional>

namespace {

// ---- the probe itself ----

// A plain screen on the phone window and one repeating timer that a case may give something to do.
TEST(RestProbe, SeesWhatAScreenKeepsDoingAndLeavesOutWhatIsAskedToMove) {
  const struct Case {
    const char* name;
    std::function<void(ViewController* screen, Label* label, DispatchTimer& every250ms)> start;
    bool labelAskedToMove;
    bool restless;
  } cases[] = {
      {"nothing to do", [](ViewController*, Label*, DispatchTimer&) {}, false, false},
      {"a label repainted", [](ViewController*, Label* label, DispatchTimer& timer) {
         timer.setEventHandler([label] { label->update(); });
       }, false, true},
      {"the screen laid out again", [](ViewController* screen, Label*, DispatchTimer& timer) {
         timer.setEventHandler([screen] { screen->layoutIfNeeded(); });
       }, false, true},
      {"a label asking for its geometry", [](ViewController*, Label* label, DispatchTimer& timer) {
         timer.setEventHandler([label] { label->updateGeometry(); });
       }, false, true},
      {"a spinner turning", [](ViewController* screen, Label*, DispatchTimer&) {
         auto* spinner = new ActivityIndicatorView(ActivityIndicatorViewStyleGray, screen->view());
         spinner->setGeometry(20, 300, 40, 40);
         spinner->show();
         spinner->startAnimating();
       }, false, false},
      {"a countdown not asked for", [](ViewController*, Label* label, DispatchTimer& timer) {
         timer.setEventHandler([label] { label->setText(label->text() + QLatin1Char('.')); });
       }, false, true},
      {"a countdown asked for", [](ViewController*, Label* label, DispatchTimer& timer) {
         timer.setEventHandler([label] { label->setText(label->text() + QLatin1Char('.')); });
       }, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScreenFixture screen;
    auto* root = new ViewController;
    screen.window().setRootViewController(root);
    auto* label = new Label(root->view());
    label->setText(QStringLiteral("倒计时"));
    label->setGeometry(20, 100, 200, 30);
    label->show();
    screen.advance(500);
    DispatchTimer every250ms;
    c.start(root, label, every250ms);
    every250ms.start(250, 250);
    const QString seen = restlessnessOver(screen, 2000, c.labelAskedToMove ? QList<QWidget*>{label} : QList<QWidget*>());
    EXPECT_EQ(!seen.isEmpty(), c.restless) << seen.toStdString();
    every250ms.cancel();
    screen.window().setRootViewController(nullptr);
  }
}

// ---- every screen of the storyboard ----

// How a screen reaches the window, as its opener shows it: one of the tab root's tabs; pushed on the
// navigation stack; presented without animation (the centred popups and the slide-up panels);
// presented sliding up over the whole window (the forms, pickers and players); laid over the window
// (the launch picture).
enum RestShowing { RestTab, RestPushed, RestPresented, RestPresentedAnimated, RestOverlay };

struct RestRow {
  const char* identifier;
  RestShowing showing;
  // The screen's arguments and sample content, given as its opener gives them, before it shows.
  std::function<void(ViewController*)> arguments = {};
  // The tab's index, for a tab.
  int tab = 0;
  // What happens once the screen shows: the platform reports a video that plays, a reader plays a
  // voice.
  std::function<void(ViewController*)> then = {};
  // What the screen keeps moving on purpose (RestProbe::allowMotionOf).
  std::function<QList<QWidget*>(ViewController*)> moving = {};
};

template <class Screen>
std::function<void(ViewController*)> restArguments(std::function<void(Screen*)> give) {
  return [give](ViewController* screen) {
    auto* typed = qobject_cast<Screen*>(screen);
    ASSERT_NE(typed, nullptr) << screen->metaObject()->className();
    give(typed);
  };
}

std::function<void(ViewController*)> restDetailOf(const char* postId, PostsTypeEnum type) {
  return restArguments<DetailViewController>([postId, type](DetailViewController* detail) {
    detail->setArgumentsWithPostsId(QString::fromLatin1(postId), type);
  });
}

// A giveaway as the participation sheet reads it.
class RestGiveaway : public IWelfareConfirmViewModel {
 public:
  QString title() const override { return QStringLiteral("抽奖福利 1"); }
  qint64 price() const override { return 50; }
};

// The sample data's exchange w9, as the welfare list hands it over.
std::shared_ptr<WelfareActivity> restExchange() {
  auto activity = std::make_shared<WelfareActivity>();
  activity->setActivityId(QStringLiteral("w9"));
  activity->setTitle(QStringLiteral("兑换福利 9"));
  activity->setType(WelfareActivityTypeEnumExchange);
  activity->setPeopleTotalNumber(-1);
  activity->setCurrentPeopleNumber(40);
  activity->setPropPrice(200);
  activity->setPropCode(1001);
  return activity;
}

std::shared_ptr<Topic> restTopic() {
  auto topic = std::make_shared<Topic>();
  topic->setTopicId(QStringLiteral("2"));
  topic->setName(QStringLiteral("星遥的声音"));
  return topic;
}

// One row per identifier (a few for the detail, which shows each kind of post its own way). `site`:
// the sample server's address; `movies` and `voices` make the players' streams; `clock` is the
// screen's; `settle` runs the screen until its content is in.
std::vector<RestRow> restRows(const QString& site, FakeMoviePlayerFactory& movies, FakeAudioStreamFactory& voices,
                              VirtualScheduler& clock, std::function<void()> settle) {
  auto beforeEight = std::make_shared<QDateTime>();
  return {
      {"AboutActivity", RestPushed},
      {"AnswerResultActivity", RestPresented, restArguments<AnswerResultViewController>([](AnswerResultViewController* result) {
         result->setQuestionsCount(5);
         result->setCorrectCount(4);
         result->setAnswerResultEnum(AnswerResultEnumPassed);
       })},
      {"BirthdayActivity", RestPresented},
      {"CommentBottomActivity", RestPushed, restArguments<CommentBottomViewController>([](CommentBottomViewController* bar) {
         bar->setCommentTotal(15);
       })},
      {"CommentsInputActivity", RestPresented, restArguments<CommentsInputViewController>([](CommentsInputViewController* panel) {
         panel->setPlaceholder(QStringLiteral("回复 晚风"));
       })},
      {"CreditsSpecificationActivity", RestPushed},
      {"DetailActivity", RestPushed, restDetailOf("n1", PostsTypeEnumNews)},
      {"DetailActivity", RestPushed, restDetailOf("g1", PostsTypeEnumImages)},
      {"DetailActivity", RestPushed, restDetailOf("f1", PostsTypeEnumFans)},
      {"DetailActivity", RestPushed, restDetailOf("s3", PostsTypeEnumStar)},
      // The voice post again, its clip played for a while and paused.
      {"DetailActivity", RestPushed, restDetailOf("s3", PostsTypeEnumStar), 0, [&voices, settle](ViewController* screen) {
         settle();
         VoiceDetailTableViewCell* voice = qobject_cast<DetailViewController*>(screen)->voiceDetailTableViewCell();
         ASSERT_NE(voice, nullptr);
         voice->playerButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
         ASSERT_NE(voices.latest(), nullptr);
         voices.latest()->reportStatus(AudioStream::ItemStatus::ReadyToPlay);
         voices.latest()->reportLoadedUpTo(3);
         voices.latest()->setCurrentTime(1300, 1000);
         voices.latest()->fireTimeObserver();
         voice->playerButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
       }},
      {"DisableSendMsgActivity", RestPresented},
      {"DynamicActivity", RestPushed},
      {"ExchangeActivity", RestPresented, restArguments<ExchangeViewController>([](ExchangeViewController* popup) {
         popup->setViewModel(restExchange());
       })},
      {"FansActivity", RestPushed},
      {"FeedbackActivity", RestPushed},
      {"FlowersListActivity", RestPushed},
      {"ForgotPasswordActivity", RestPresented},
      {"HeadlineActivity", RestPushed},
      {"ImageActivity", RestPushed},
      {"IndexActivity", RestTab, {}, 0},
      {"ItineraryActivity", RestPushed},
      // At eight it greets the fan, through a player of its own (the app's has played other rows'
      // voices), and stays while the greeting plays. The clock goes back once it shows.
      {"LaunchImageActivity", RestOverlay, [&clock, beforeEight](ViewController* screen) {
         auto* launch = qobject_cast<LaunchImageViewController*>(screen);
         auto* greeting = new PlayerController;
         greeting->setParent(launch);  // it goes with the picture
         launch->setPlayerController(greeting);
         *beforeEight = clock.now();
         clock.setWallClock(QDateTime(beforeEight->date(), QTime(8, 0)));
       }, 0, [&clock, beforeEight, settle](ViewController* screen) {
         clock.setWallClock(*beforeEight);
         settle();
         EXPECT_TRUE(screen->view()->isVisible()) << "the picture stays while the greeting plays";
       }},
      {"LoginActivity", RestPushed},
      {"LoginGuideActivity", RestPresentedAnimated},
      {"MessageActivity", RestPushed},
      {"MessageBoardActivity", RestPushed, restArguments<MessageBoardViewController>([](MessageBoardViewController* board) {
         board->setUserInfo(testUser(QStringLiteral("1"), QStringLiteral("穆星遥"), 10));
       })},
      {"MessageListActivity", RestPushed},
      {"MineActivity", RestTab, {}, 3},
      {"MineModifyActivity", RestPushed},
      // Playing: what a real player draws is the platform's; the fake draws nothing.
      {"MoviePlayerActivity", RestPresentedAnimated, restArguments<MoviePlayerViewController>([site](MoviePlayerViewController* player) {
         player->setUrlStr(site + QStringLiteral("/files/video/clip1.webm"));
       }), 0, [&movies](ViewController*) {
         ASSERT_NE(movies.latest(), nullptr);
         movies.latest()->reportLoadState(MovieLoadState(MovieLoadStatePlayable | MovieLoadStatePlaythroughOK));
         movies.latest()->reportPlaybackState(MoviePlaybackStatePlaying);
       }},
      {"NMPhotoActivity", RestPresentedAnimated, restArguments<NMPhotoViewController>([](NMPhotoViewController* picker) {
         picker->setMaxPhotos(9);
       })},
      {"NameplateActivity", RestPushed},
      {"NetworkInterfaceTestActivity", RestPushed},
      {"NotificationListActivity", RestPushed},
      {"PostBarActivity", RestTab, {}, 1},
      {"PostSuccessActivity", RestPresented},
      {"PresentFlowersActivity", RestPresented},
      {"PresentSuccessActivity", RestPresented},
      {"PublishPostsActivity", RestPresentedAnimated, restArguments<PublishPostsViewController>([](PublishPostsViewController* form) {
         form->setTopicId(QStringLiteral("2"));
         form->setTopicName(QStringLiteral("星遥的声音"));
       })},
      {"PublishPostsAnimationActivity", RestPushed},
      {"PublishVoiceActivity", RestPresentedAnimated, restArguments<PublishVoiceViewController>([](PublishVoiceViewController* form) {
         form->setTopicId(QStringLiteral("2"));
         form->setTopicName(QStringLiteral("星遥的声音"));
       })},
      // The quiz's countdown ticks every second until time is up.
      {"QuestionActivity", RestPresented, {}, 0, {}, [](ViewController* quiz) -> QList<QWidget*> {
         return {qobject_cast<QuestionViewController*>(quiz)->timerLabel()};
       }},
      {"RecordingSoundSpectrogramActivity", RestPushed},
      {"RegisterActivity", RestPushed},
      {"RewardConfirmActivity", RestPresented},
      {"SearchActivity", RestPushed},
      {"ShareActivity", RestPresented, restArguments<ShareViewController>([](ShareViewController* panel) {
         panel->setShareSceneEnum(ShareSceneEnumTopic);
         panel->setDomainModel(restTopic());
       })},
      {"SignInActivity", RestPresented},
      {"StarActivity", RestPushed},
      {"TopicActivity", RestPushed, restArguments<TopicViewController>([](TopicViewController* feed) {
         feed->setTopicPostsID(QStringLiteral("2"));
         feed->setTopicPostsName(QStringLiteral("星遥的声音"));
       })},
      {"TopicCreatedActivity", RestPresentedAnimated},
      {"TopicDetailActivity", RestPushed, restArguments<TopicDetailViewController>([](TopicDetailViewController* detail) {
         detail->setTopicID(QStringLiteral("2"));
       })},
      {"TopicFollowedListActivity", RestPushed},
      {"TopicHotListActivity", RestPushed},
      {"TopicTitleListActivity", RestPresentedAnimated, restArguments<TopicTitleListViewController>([](TopicTitleListViewController* list) {
         list->setTopicTypeEnum(TopicTypeEnumTextAndPicture);
       })},
      {"UpgradePromptActivity", RestPresented, restArguments<UpgradePromptViewController>([](UpgradePromptViewController* prompt) {
         prompt->setHonoraryTitle(QStringLiteral("铁杆粉丝"));
         prompt->setContent(QStringLiteral("恭喜你升到了 4 级"));
         prompt->setUpgradeFeedbackEnum(UpgradeFeedbackEnumNotice);
       })},
      {"WebActivity", RestPushed, restArguments<WebViewController>([site](WebViewController* page) {
         page->setWebURL(site + QStringLiteral("/guide"));
         page->setNavigationItemTitle(QStringLiteral("新手指南"));
       })},
      {"WeflareLackOfGoldCoinsActivity", RestPresented},
      {"WelcomeGuideActivity", RestPresented},
      {"WelfareActivity", RestTab, {}, 2},
      {"WelfareConfirmActivity", RestPresented, restArguments<WelfareConfirmViewController>([](WelfareConfirmViewController* sheet) {
         sheet->setViewModel(std::make_shared<RestGiveaway>());
       })},
      {"WelfareDetailActivity", RestPushed, restArguments<WelfareDetailViewController>([](WelfareDetailViewController* detail) {
         detail->setWelfareID(QStringLiteral("wd-open"));
       })},
  };
}

// The shell on the sample server with a fan logged in; pictures come from the server's files, the
// photo library holds six pictures, and the players and browsers are fakes.
class ScreensAtRest : public SampleServerShellFixture {
 protected:
  void SetUp() override {
    ImageLoaderRegistry::setDefault(std::make_shared<RemoteImageLoader>(&pictures, pictureFolder.path()));
    SampleServerShellFixture::SetUp();
    ASSERT_TRUE(logIn(QString::fromLatin1(kFanPhone)));
    ASSERT_EQ(settleForRest(app->screen(), server()), QString());
  }
  void TearDown() override {
    // The app's player lets the fake stream of the voice row go before its factory does.
    PlayerController::sharedInstance().stop();
    SampleServerShellFixture::TearDown();
    ImageLoaderRegistry::setDefault(nullptr);
  }

  void show(const RestRow& row, ViewController* screen) {
    switch (row.showing) {
      case RestTab:
        app->tapTab(row.tab);
        break;
      case RestPushed:
        app->navigation()->pushViewController(screen, true);
        break;
      case RestPresented:
      case RestPresentedAnimated:
        app->navigation()->presentViewController(screen, row.showing == RestPresentedAnimated);
        break;
      case RestOverlay:
        app->screen().window().addOverlay(screen->view());
        screen->beginAppearanceTransition(true, false);
        screen->endAppearanceTransition();
        break;
    }
  }

  // Back to the home tab with nothing over it.
  void takeDown(const RestRow& row, QPointer<ViewController> screen) {
    if (app->navigation()->presentedViewController()) app->navigation()->dismissViewControllerAnimated(false);
    app->navigation()->popToRootViewControllerAnimated(false);
    if (row.showing == RestOverlay) delete screen.data();
    app->tapTab(0);
    ASSERT_EQ(settleForRest(app->screen(), server(), 600), QString());
  }

  QNetworkAccessManager pictures;
  QTemporaryDir pictureFolder;
  ScopedNoBrowser noBrowser;
  FakeAudioStreamFactory voices;
  FakeMoviePlayerFactory movies;
  ScopedPicturesFolder pictureLibrary{6};
};

TEST_F(ScreensAtRest, EveryRegisteredScreenShownWithSampleContentDoesNothingOnceSettled) {
  Storyboard& main = Storyboard::storyboardWithName(QStringLiteral("Main"));
  QSet<QString> covered;
  int index = 0;
  const auto settle = [this] { ASSERT_EQ(settleForRest(app->screen(), server()), QString()); };
  for (const RestRow& row : restRows(baseUrl(), movies, voices, app->screen().clock(), settle)) {
    const QString identifier = QString::fromLatin1(row.identifier);
    SCOPED_TRACE(QStringLiteral("%1 (row %2)").arg(identifier).arg(++index).toStdString());
    covered.insert(identifier);
    QPointer<ViewController> screen;
    if (row.showing != RestTab) {
      screen = main.instantiateViewControllerWithIdentifier(identifier);
      ASSERT_NE(screen, nullptr);
      if (row.arguments) row.arguments(screen);
    }
    show(row, screen);
    app->advance(100);
    if (row.then) row.then(screen);
    ASSERT_EQ(settleForRest(app->screen(), server()), QString());
    // Its content came: no overlay in sight offers a retry.
    for (ViewController* top : {static_cast<ViewController*>(app->navigation()), topMost(*app)})
      for (PreloadViewController* overlay : top->findChildren<PreloadViewController*>())
        EXPECT_FALSE(overlay->isViewLoaded() && overlay->view()->isVisible() && overlay->type() == PreloadTypeEnumReload)
            << "a retry in " << overlay->parent()->metaObject()->className();

    EXPECT_EQ(restlessnessOver(app->screen(), 2000, row.moving ? row.moving(screen) : QList<QWidget*>()), QString());
    // Only after the watch: a picture of the window sends the resizes that hidden widgets held back.
    app->screen().saveScreenshot(QStringLiteral("at-rest-%1-%2").arg(index, 2, 10, QLatin1Char('0')).arg(identifier));
    takeDown(row, screen);
  }
  for (const QString& identifier : main.identifiers())
    EXPECT_TRUE(covered.contains(identifier)) << identifier.toStdString() << " has no row here";
}

// ---- the running client ----

// The client as its entry point starts it, against the sample server: each page of the home tab,
// once loaded, rests.
class ClientAtRest : public SampleServerFixture {};

TEST_F(ClientAtRest, EachHomePageComesToRestAfterItsLoading) {
  RunningClient client;
  client.screen().advance(1000);  // the launch image goes
  IndexViewController* home = client.root()->indexViewController();
  ASSERT_NE(home, nullptr);
  const struct {
    const char* name;
    std::function<PreloadViewController*()> overlay;
  } pages[] = {
      {"headlines", [home] { return home->headlineViewController()->preloadViewController(); }},
      {"the star's posts", [home] { return home->dynamicViewController()->preloadViewController(); }},
      {"pictures", [home] { return home->imageViewController()->preloadViewController(); }},
  };
  int index = 0;
  for (const auto& page : pages) {
    SCOPED_TRACE(page.name);
    home->viewModel()->setTransitionType(index);
    home->scrollView()->setContentOffset(QPointF(home->scrollView()->width() * index, 0), true);
    ++index;
    ASSERT_EQ(settleForRest(client.screen(), server()), QString());
    ASSERT_NE(page.overlay(), nullptr);
    EXPECT_EQ(page.overlay()->type(), PreloadTypeEnumContent) << "the page shows the server's content";
    EXPECT_EQ(restlessnessOver(client.screen()), QString());
    client.screen().saveScreenshot(QStringLiteral("client-at-rest-home-%1").arg(index));
  }
}

}  // namespace
