/*
 * Plays a new user's visit on the client's screens with taps and typing, and tells for each step
 * whether it was done, ended in a message that calls for another try, or failed. runStep() calls
 * one function of Steps from the table in steps(). That function goes to its screen, acts, and
 * gives a condition to waitFor() or settle(), which keep the client running until it holds, a
 * message shows or time runs out. Steps share the login, the phone number and the screen left
 * open, so their order matters, and several pick up what an earlier try left behind.
 */
#include "NewUserJourney.h"

#include "support/LoadingInSight/LoadingInSight.h"
#include "support/RunningClient/RunningClient.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include "App/Community/PublishPostsViewController.h"
#include "App/Community/TopicCreatedDetailsTableViewCell.h"
#include "App/Community/TopicCreatedIconTableViewCell.h"
#include "App/Community/TopicCreatedViewController.h"
#include "App/Detail/CommentBottomEnum.h"
#include "App/Detail/NewsDetailTableViewCell.h"
#include "App/Media/NMPhotoViewController.h"
#include "App/Media/PublishVoiceViewController.h"
#include "App/Welfare/PresentSuccessViewController.h"
#include "App/Welfare/DistributeWelfareTableViewCell.h"
#include "App/Welfare/ExchangeViewController.h"
#include "App/Welfare/ExchangeWelfareTableViewCell.h"
#include "App/Welfare/PresentFlowersViewController.h"
#include "App/Welfare/RewardConfirmViewController.h"
#include "App/Welfare/WelfareConfirmViewController.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "App/Welfare/WelfareViewController.h"
#include "CoreLib/Services/Submission/SubmitPostsManage.h"
#include "CoreLib/ViewModels/ExchangeViewModel.h"
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"
#include "CoreLib/ViewModels/WelfaresViewModel.h"
#include "Platform/UI/PKYStepper.h"
#include "Platform/UI/PublishPicturesGridView.h"
#include "App/Account/BirthdayViewController.h"
#include "App/Account/MineModifyViewController.h"
#include "App/Account/MineViewController.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "App/Community/FeedbackViewController.h"
#include "App/Community/PostBarViewController.h"
#include "App/Community/SearchViewController.h"
#include "App/Community/TopicHotListContentTableViewCell.h"
#include "App/Community/TopicHotListViewController.h"
#include "CoreLib/ViewModels/TopicCreatedViewModel.h"
#include "CoreLib/ViewModels/TopicHotListViewModel.h"
#include "App/Community/TopicViewController.h"
#include "App/Detail/CommentBottomViewController.h"
#include "App/Detail/CommentsInputViewController.h"
#include "App/Message/MessageListViewController.h"
#include "App/Message/MessageViewController.h"
#include "App/Message/NotificationListViewController.h"
#include "App/Share/ShareViewController.h"
#include "CoreLib/Models/Comment.h"
#include "CoreLib/Models/Topic.h"
#include "CoreLib/Services/Background/HeartbeatManage.h"
#include "CoreLib/ViewModels/CommentViewModel.h"
#include "CoreLib/ViewModels/MessageListViewModel.h"
#include "CoreLib/ViewModels/MineCellTypeEnum.h"
#include "CoreLib/ViewModels/MineModifyViewModel.h"
#include "CoreLib/ViewModels/MineViewModel.h"
#include "CoreLib/ViewModels/NotificationListViewModel.h"
#include "CoreLib/ViewModels/SearchViewModel.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/Storyboard.h"
#include "App/Account/LoginGuideViewController.h"
#include "App/Account/RegisterViewController.h"
#include "App/Detail/DetailViewController.h"
#include "App/Message/MessageBoardHeadTableViewCell.h"
#include "App/Message/MessageBoardViewController.h"
#include "App/Shell/IndexADTableViewCell.h"
#include "App/Shell/IndexViewController.h"
#include "App/Shell/LaunchScreenController.h"
#include "App/Shell/PopupMotion.h"
#include "App/Star/DynamicViewController.h"
#include "App/Star/HeadlineViewController.h"
#include "App/Star/ImageViewController.h"
#include "App/Star/IndexImageCollectionViewCell.h"
#include "App/Star/ItineraryViewController.h"
#include "App/Account/SignInViewController.h"
#include "App/Star/StarViewController.h"
#include "App/Widgets/DynamicTableViewCell.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/ViewModels/CommentListViewModel.h"
#include "CoreLib/ViewModels/DynamicViewModel.h"
#include "CoreLib/ViewModels/ImagesViewModel.h"
#include "CoreLib/ViewModels/MessageBoardViewModel.h"
#include "CoreLib/ViewModels/RegisterViewModel.h"
#include "CoreLib/ViewModels/StarViewModel.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/UI/ActivityIndicatorView.h"
#include "Platform/UI/BarButtonItem.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/CollectionView.h"
#include "Platform/UI/DeviceProfile.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/KeyboardManager.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ProgressHUD.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/TabBar.h"
#include "Platform/UI/TabBarController.h"
#include "Platform/UI/TableView.h"
#include "Platform/UI/TextField.h"
#include "SampleServer/SampleData.h"
#include "SampleServer/SampleServer.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QEventLoop>
#include <QMutexLocker>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// The retry state's own words, as the overlay shows them.
const char kJourneyRetryText[] = "加载失败，请检查网络后重试";

NewUserJourney::StepResult journeyDone() { return {NewUserJourney::Outcome::Done, {}}; }
NewUserJourney::StepResult journeyFailed(const QString& why) { return {NewUserJourney::Outcome::Failed, why}; }


}  // namespace

// The steps, each a function of the journey; kept apart from the journey's own waiting and looking.
struct NewUserJourney::Steps {
  // Goes from the root to the home tab to its news page and gives null at the first one missing,
  // so callers have one pointer to test.
  static HeadlineViewController* headline(NewUserJourney& j) {
    LaunchScreenController* root = j.client_.root();
    IndexViewController* home = root ? root->indexViewController() : nullptr;
    return home ? home->headlineViewController() : nullptr;
  }

  // Opens the row's screen by a tap on the table, as a finger would.
  static void tapRow(NewUserJourney& j, TableView* table, int row) {
    // Scrolled without animation, so that the row is in sight and its place is settled before the
    // tap is aimed.
    table->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionTop, false);
    j.screen().advance(50);
    // The row's rectangle is in the table's content, the tap in the table itself: a row centred at
    // y 900 in a table scrolled to 700 is tapped at y 200.
    const QRectF rect = table->rectForRowAtIndexPath({0, row});
    j.screen().tap(table, (rect.center() - table->contentOffset()).toPoint());
    // Callers look at the top of the navigation stack right after this, so the opening has to be
    // through by then.
    j.screen().advance(1000);
  }

  // A screen left in its retry state from a try before: the user taps its retry button.
  static void retryIfShown(PreloadViewController* overlay) {
    // A null overlay or any other state is left alone. Without the tap, waitFor() would read the
    // retry state of the try before as the answer to this one.
    if (overlay && overlay->type() == PreloadTypeEnumReload)
      overlay->reloadButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
  }

  static StepResult homeTab(NewUserJourney& j) {
    j.screen().advance(1000);  // the launch image goes
    j.backToTabs();
    j.selectTab(0);
    HeadlineViewController* page = headline(j);
    if (!page) return journeyFailed(QStringLiteral("no home tab"));
    HeadlineViewModel& model = page->viewModel();
    retryIfShown(page->preloadViewController());
    return j.waitFor(
        [&model, page] {
          // Idle commands alone prove nothing, since a failed request is idle too. The filled list
          // and the overlay's content state tell that the news came in.
          return !model.requestNewsListCommand().executing().get() && !model.requestHeadlineCommand().executing().get() &&
                 !model.newsList().isEmpty() && page->preloadViewController()->type() == PreloadTypeEnumContent;
        },
        page->preloadViewController(), QStringLiteral("the home tab's news"));
  }

  // The part shared by the ways into a detail: a news row, a picture set and the post to tip. The
  // page has to show its content, while the comment request only has to be over, whether or not it
  // brought any comments.
  static StepResult detailPage(NewUserJourney& j, DetailViewController* detail) {
    // The opening's route waits on the clock before it asks for anything.
    j.screen().advance(qint64(DetailViewController::kRouteDelaySeconds * 1000));
    return j.waitFor(
        [detail] {
          return detail->preloadViewController()->type() == PreloadTypeEnumContent &&
                 !detail->commentListViewModel()->requestCommentListCommand().executing().get();
        },
        detail->preloadViewController(), QStringLiteral("the detail's page and comments"));
  }

  // Opens the first news row from the home tab. comment() uses it as well when no detail is on
  // top, and then goes on in the screen it leaves open.
  static StepResult newsItem(NewUserJourney& j) {
    pageHomeTo(j, 0);
    HeadlineViewController* page = headline(j);
    if (!page || page->viewModel().newsList().isEmpty()) return journeyFailed(QStringLiteral("no news on the home tab"));
    tapRow(j, page->tableView(), HeadlineViewController::kFirstNewsRow);
    auto* detail = qobject_cast<DetailViewController*>(j.client_.navigation()->topViewController());
    if (!detail) return journeyFailed(QStringLiteral("the first news row opened no detail"));
    const StepResult opened = detailPage(j, detail);
    // With the fake backends the constructor has put in a FakeContentWebView, so there is no
    // layout to wait for and the result of the page is final here.
    if (opened.outcome != Outcome::Done || j.client_.backends() == RunningClient::Backends::Fake) return opened;
    // The browser lays the page out in real time; it is read once it has measured its height.
    QPointer<DetailViewController> guard(detail);
    // The wait turns the event loop, in which the detail may be destroyed. The guard then reads as
    // null and ends the wait at once, and the test below turns that into a failure and not a
    // success.
    const bool measured = j.settle([guard] {
      NewsDetailTableViewCell* cell = guard ? guard->newsDetailTableViewCell() : nullptr;
      return !guard || (cell && cell->contentActualHeight() > 0);
    });
    return measured && guard ? opened : journeyFailed(QStringLiteral("the browser never finished the news page"));
  }

  // Reaches the months through their row on the home tab. The tables have to exist as well as the
  // request be over, because a request that failed is over too but may have built none; its retry
  // state then ends the wait.
  static StepResult itinerary(NewUserJourney& j) {
    pageHomeTo(j, 0);
    HeadlineViewController* page = headline(j);
    if (!page) return journeyFailed(QStringLiteral("no home tab"));
    page->tableView()->setContentOffset(QPointF(0, 0));
    tapRow(j, page->tableView(), HeadlineViewController::kItineraryRow);
    auto* months = qobject_cast<ItineraryViewController*>(j.client_.navigation()->topViewController());
    if (!months) return journeyFailed(QStringLiteral("the itinerary row opened no itinerary"));
    return j.waitFor(
        [months] {
          return !months->viewModel().requestTravelListCommand().executing().get() && !months->tableViews().isEmpty();
        },
        months->preloadViewController(), QStringLiteral("the itinerary's months"));
  }

  // Pages the home tab sideways to `page` (1 the star's posts, 2 the picture sets), as its title does.
  static IndexViewController* pageHomeTo(NewUserJourney& j, int page) {
    // Starts from the bare tabs, whatever the step before left open, so callers need no clean-up
    // of their own.
    j.backToTabs();
    j.selectTab(0);
    IndexViewController* home = j.client_.root()->indexViewController();
    if (!home) return nullptr;
    // The model is told the page as well as the scroll view, as the offset is set directly and not
    // by a tap on the title.
    home->viewModel()->setTransitionType(page);
    // Pages lie side by side, each one screen wide: on a screen 375 wide, page 2 starts at x 750.
    // Page 0 is the news.
    home->scrollView()->setContentOffset(QPointF(page * DeviceProfile::current().screenWidth(), 0), false);
    j.screen().advance(500);
    return home;
  }

  // Leaves the feed in sight and filled, which share() builds on. An empty list counts as not
  // there yet, so a star without posts would run into the time limit.
  static StepResult starFeed(NewUserJourney& j) {
    IndexViewController* home = pageHomeTo(j, 1);
    DynamicViewController* feed = home ? home->dynamicViewController() : nullptr;
    if (!feed) return journeyFailed(QStringLiteral("no star feed"));
    retryIfShown(feed->preloadViewController());
    return j.waitFor(
        [feed] { return !feed->viewModel()->requestDynamicCommand().executing().get() && !feed->starList().isEmpty(); },
        feed->preloadViewController(), QStringLiteral("the star's posts"));
  }

  // Waits twice: first for the list of sets, whose result is passed on when it is not Done, then
  // for the detail that the first set opens.
  static StepResult pictureSet(NewUserJourney& j) {
    IndexViewController* home = pageHomeTo(j, 2);
    ImageViewController* images = home ? home->imageViewController() : nullptr;
    if (!images) return journeyFailed(QStringLiteral("no picture sets"));
    retryIfShown(images->preloadViewController());
    ImagesViewModel* model = images->viewModel();
    const StepResult listed = j.waitFor(
        [model] { return !model->requestImagesCommand().executing().get() && !model->posts().isEmpty(); },
        images->preloadViewController(), QStringLiteral("the picture sets"));
    if (listed.outcome != Outcome::Done) return listed;
    j.screen().advance(600);
    auto* first = qobject_cast<IndexImageCollectionViewCell*>(images->collectionView()->cellForItemAtIndexPath({0, 0}));
    if (!first) return journeyFailed(QStringLiteral("no first picture set on screen"));
    // Aims at the cell itself and not at a computed place, so it has to be on screen; the lookup
    // above fails the step when the grid shows no such cell.
    j.client_.tapCentre(first);
    j.screen().advance(600);
    auto* detail = qobject_cast<DetailViewController*>(j.client_.navigation()->topViewController());
    if (!detail) return journeyFailed(QStringLiteral("the picture set opened no detail"));
    return detailPage(j, detail);
  }

  // Needs the star's posts to be there already: it neither asks for them nor waits, and fails at
  // once on an empty feed. starFeed() comes earlier in the journey for that. messageBoard() and
  // flowers() use this function to get to the star's page.
  static StepResult starPage(NewUserJourney& j) {
    IndexViewController* home = pageHomeTo(j, 1);
    DynamicViewController* feed = home ? home->dynamicViewController() : nullptr;
    if (!feed || feed->starList().isEmpty()) return journeyFailed(QStringLiteral("no star post to open the star from"));
    feed->tableView()->scrollToRowAtIndexPath({0, 0}, TableViewScrollPositionTop, false);
    j.screen().advance(50);
    auto* cell = qobject_cast<DynamicTableViewCell*>(feed->tableView()->cellForRowAtIndexPath({0, 0}));
    if (!cell) return journeyFailed(QStringLiteral("the star's first post shows no cell"));
    j.client_.tapCentre(cell->avatarImageView());
    j.screen().advance(600);
    auto* page = qobject_cast<StarViewController*>(j.client_.navigation()->topViewController());
    if (!page) return journeyFailed(QStringLiteral("the star's avatar opened no page"));
    // The request being over is not enough, as after a failure it is over too; the user's
    // information tells that the page was filled.
    return j.waitFor([page] { return !page->viewModel()->requestStarCommand().executing().get() && page->viewModel()->userInfo(); },
                     page->preloadViewController(), QStringLiteral("the star's page"));
  }

  // Goes on from the star's page when the step before left it on top, and opens it otherwise. In
  // the second case the page is looked up again afterwards, since starPage() gives back a result
  // and not the screen.
  static StepResult messageBoard(NewUserJourney& j) {
    auto* page = qobject_cast<StarViewController*>(j.client_.navigation()->topViewController());
    if (!page) {
      const StepResult opened = starPage(j);
      if (opened.outcome != Outcome::Done) return opened;
      page = qobject_cast<StarViewController*>(j.client_.navigation()->topViewController());
    }
    MessageBoardHeadTableViewCell* head = page ? page->messageBoardHeadTableViewCell() : nullptr;
    if (!head) return journeyFailed(QStringLiteral("the star's page shows no board heading"));
    j.client_.tapCentre(head->messageButton());
    j.screen().advance(600);
    auto* board = qobject_cast<MessageBoardViewController*>(j.client_.navigation()->topViewController());
    if (!board) return journeyFailed(QStringLiteral("the board's heading opened no board"));
    // The board has to hold at least one entry; a board that loaded empty keeps the wait going
    // until the time limit.
    return j.waitFor(
        [board] {
          return !board->viewModel()->requestMessageBoardCommand().executing().get() &&
                 !board->viewModel()->messageBoard().isEmpty();
        },
        board->preloadViewController(), QStringLiteral("the board's entries"));
  }

  static void type(TextField* field, const QString& text) {
    field->becomeFirstResponder();
    // Selects what a try before left in the field, so that the typed text replaces it and does not
    // follow it. This way of typing serves the phone number, the code and the password; Chinese
    // texts go through commit().
    QTest::keyClick(field->editor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field->editor(), text);
  }

  // Through the create-topic button's login gate, which opens the guide on its register page.
  static StepResult registerUser(NewUserJourney& j) {
    // Registered on a try before, the profile not saved yet: the user goes on in its form.
    if (LoginManager::sharedInstance().isHasLoginUser() &&
        qobject_cast<MineModifyViewController*>(j.client_.navigation()->topViewController()) && j.topMost() == j.client_.navigation())
      return completeProfile(j);
    j.backToTabs();
    // The way to the register page leads through the login gate, which somebody logged in would
    // not meet.
    if (LoginManager::sharedInstance().isHasLoginUser()) return journeyFailed(QStringLiteral("someone is logged in already"));
    j.selectTab(1);
    BarButtonItem* item = j.client_.root()->creatTopicButtonItem();
    QWidget* createTopic = item ? item->customView() : nullptr;
    if (!createTopic) return journeyFailed(QStringLiteral("no create-topic button"));
    j.client_.tapCentre(createTopic);
    j.screen().advance(1000);
    auto* guide = qobject_cast<LoginGuideViewController*>(j.topMost());
    RegisterViewController* page = guide ? guide->registerViewController() : nullptr;
    // The guide holds more pages than this one, so it is also checked that the register page is
    // the one it shows.
    if (!page || guide->currentViewController() != page) return journeyFailed(QStringLiteral("no register page"));
    type(page->phoneNumberTextField(), j.phone_);
    j.remember(QStringLiteral("phone"), j.phone_);
    j.client_.tapCentre(page->verifyCodeButton());
    // Only waits until the request is over. Whether a code was really sent shows below, in the
    // server's log or in a toast.
    if (!j.settle([page] { return !page->viewModel()->requestVerifyCodeCommand().executing().get(); }))
      return journeyFailed(QStringLiteral("the code was never sent"));
    // Lets the work still in the background queue finish and runs what is pending on the screen's
    // clock, before the log is searched for the code.
    GlobalQueue::waitForIdle();
    j.screen().clock().runPending();
    QString code;
    // Keeps the code it finds through the assignment inside the condition. The result of settle()
    // is not needed: a code still empty afterwards tells that the time ran out.
    j.settle([&] { return !(code = j.smsCodeFor(j.phone_)).isEmpty(); });
    if (code.isEmpty()) {
      // Without a code, a toast in sight is taken as the client's word on why, and the step can be
      // tried again. With no toast either, nothing told the user anything, and the step failed.
      if (auto message = j.shownMessage(nullptr)) return {Outcome::RetryShown, *message};
      return journeyFailed(QStringLiteral("no SMS code for %1").arg(j.phone_));
    }
    type(page->verifyCodeTextField(), code);
    type(page->passwordTextField(), j.password_);
    // A button still off means that the form does not accept what was typed; a tap on it would do
    // nothing and the wait below would only run out.
    if (!page->registerButton()->isEnabled()) return journeyFailed(QStringLiteral("the register button stays off"));
    j.client_.tapCentre(page->registerButton());
    // There is no overlay on this page, so a refusal can show only as a toast. The login is tested
    // too, because a refused registration also leaves the command idle.
    const StepResult registered = j.waitFor(
        [page] { return !page->viewModel()->requestRegisterCommand().executing().get() && LoginManager::sharedInstance().isHasLoginUser(); },
        nullptr, QStringLiteral("the registration"));
    if (registered.outcome != Outcome::Done) return registered;
    j.screen().advance(1000);
    // The profile is part of this step: registered but without a saved profile, the user comes
    // back here on the next try through the test at the top.
    return completeProfile(j);
  }

  // After registering, the client asks for a nickname before anything else.
  static StepResult completeProfile(NewUserJourney& j) {
    auto* editor = qobject_cast<MineModifyViewController*>(j.client_.navigation()->topViewController());
    if (!editor) return journeyFailed(QStringLiteral("no profile completion after registering"));
    // Waits out toasts that the registration left, so that the editor is free of them when the
    // tapping starts.
    j.waitForToastsToGo();
    // An avatar sent on a try before stays.
    if (editor->viewModel()->avatarID().isEmpty()) {
      j.client_.tapCentre(editor->modifyAvatarButton());
      j.screen().advance(600);
      const StepResult picked = pickPhotos(j, 1);
      if (picked.outcome != Outcome::Done) return picked;
    }
    // The picture uploads by itself after the pick, and its ID comes with the answer. Where a try
    // before had uploaded one, this holds at the first look.
    const StepResult uploaded = j.waitFor([editor] { return !editor->viewModel()->avatarID().isEmpty(); }, nullptr,
                                          QStringLiteral("the uploaded avatar"));
    if (uploaded.outcome != Outcome::Done) return uploaded;
    // The end of the phone number tells the users of different runs apart: a number ending in 0042
    // gives "新粉丝0042".
    const QString nickname = QStringLiteral("新粉丝%1").arg(j.phone_.right(4));
    j.remember(QStringLiteral("nickname"), nickname);
    // Emptied first, because commit() adds to the text that is there and does not replace it.
    editor->niceNameTextField()->setText(QString());
    editor->niceNameTextField()->becomeFirstResponder();
    commit(j, editor->niceNameTextField(), nickname);
    // The birthday the date sheet offers first.
    j.client_.tapCentre(editor->modifyBirthdayButton());
    j.screen().advance(400);
    BirthdayViewController* sheet = editor->birthdayViewController();
    // The sheet may exist without being shown, so it is also checked that the editor is presenting
    // it.
    if (!sheet || editor->presentedViewController() != sheet) return journeyFailed(QStringLiteral("no birthday sheet"));
    j.client_.tapCentre(sheet->confirmButton());
    j.screen().advance(600);
    // Read back from the field after the sheet has closed, so that what is remembered is what the
    // form really took over.
    j.remember(QStringLiteral("birthday"), editor->birthdayTextField()->text());
    if (!editor->saveButton()->isEnabled()) return journeyFailed(QStringLiteral("the profile's save button stays off"));
    j.client_.tapCentre(editor->saveButton());
    // The session's own record tells that the save went through: its user type turns to normal
    // once the profile is complete. A null record, with nobody logged in, keeps the wait going.
    const StepResult saved = j.waitFor(
        [] {
          const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
          return user && user->userType() == UserTypeEnumNormal;
        },
        nullptr, QStringLiteral("the completed profile"));
    j.screen().advance(1000);
    return saved;
  }

  // The day's sign-in from the home tab's banner.
  static StepResult signIn(NewUserJourney& j) {
    pageHomeTo(j, 0);
    HeadlineViewController* page = headline(j);
    IndexADTableViewCell* banner = page ? page->adCell() : nullptr;
    if (!banner) return journeyFailed(QStringLiteral("no banner to sign in from"));
    page->tableView()->setContentOffset(QPointF(0, 0));
    j.screen().advance(100);
    j.client_.tapCentre(banner->signButton());
    // The popup itself is the answer waited for. It stays open at the end of the step and is left
    // for a later backToTabs() to close.
    return j.waitFor([&j] { return qobject_cast<SignInViewController*>(j.topMost()) != nullptr; }, nullptr,
                     QStringLiteral("the sign-in popup"));
  }

  // Types as an input method commits, into a text view or a text field that takes the focus first.
  template <class Input>
  static void commit(NewUserJourney& j, Input* input, const QString& text) {
    input->becomeFirstResponder();
    QInputMethodEvent committing;
    committing.setCommitString(text);
    // Sends the whole text as one committed string, straight to the editor inside the input, as
    // happens when an input method finishes a word. Chinese text cannot be typed key by key. It
    // inserts at the cursor, so callers that want the text to stand alone empty the input first.
    QApplication::sendEvent(input->editor(), &committing);
    j.screen().advance(50);
  }

  // A comment on the first news item, through the bar's write button and the input panel.
  static StepResult comment(NewUserJourney& j) {
    // Uses the detail a step before left on top and otherwise opens the first news item. The
    // lookup is repeated after newsItem(), which gives back a result and not the screen.
    auto* detail = qobject_cast<DetailViewController*>(j.client_.navigation()->topViewController());
    if (!detail) {
      const StepResult opened = newsItem(j);
      if (opened.outcome != Outcome::Done) return opened;
      detail = qobject_cast<DetailViewController*>(j.client_.navigation()->topViewController());
    }
    CommentsInputViewController* panel = detail ? detail->commentsInputViewController() : nullptr;
    if (!panel) return journeyFailed(QStringLiteral("the detail has no comment input"));
    const QString text = QStringLiteral("第一次来，星遥加油！");
    j.remember(QStringLiteral("comment"), text);
    detail->commentBottomViewController()->writeCommentButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    j.screen().advance(300);
    // The panel belongs to the detail and exists before it opens; being presented is what tells
    // that it is in sight.
    if (!panel->presentingViewController()) return journeyFailed(QStringLiteral("the comment input did not open"));
    // A draft kept from a try before is the user's text already.
    if (panel->textView()->text() != text) {
      panel->textView()->setText(QString());
      commit(j, panel->textView(), text);
    }
    panel->sendCommentButton()->sendActionsForControlEvents(ControlEventTouchUpInside);
    // A shared pointer to the list's model, so that the condition below can still read it should
    // the screen go during the wait.
    std::shared_ptr<CommentListViewModel> comments = detail->commentListViewModel();
    // Looks for the comment as the first row of the list, with its text exactly as typed. That
    // tells more than a closed panel would: the comment has come back into the list the user
    // reads.
    return j.waitFor(
        [comments, text] {
          const auto rows = comments->commandList();
          return !rows.isEmpty() && rows.first()->content() == text;
        },
        nullptr, QStringLiteral("the comment in the list"));
  }

  // Goes to the community tab from wherever the journey stands and gives null when the tab has no
  // such list. openTopic() and followTopic() start from it.
  static TopicHotListViewController* hotTopics(NewUserJourney& j) {
    j.backToTabs();
    j.selectTab(1);
    PostBarViewController* pager = j.client_.root()->postBarViewController();
    return pager ? pager->topicHotListViewControllerl() : nullptr;
  }
  // Spending starts here: the coins the user earned over the days before, where the caller gives them.
  static void earnCoins(NewUserJourney& j) {
    // Tipping, flowers, an exchange and a giveaway each call this first, and coinsEarned_ makes it
    // count once for the whole journey, so that a second try gets no second helping. Where the
    // caller gave no function for it, the user spends what the account has.
    if (j.coinsEarned_ || !j.onServer_.earnCoins) return;
    j.onServer_.earnCoins(j.phone_);
    j.coinsEarned_ = true;
  }

  // Tips a fan's post from its detail's bar, after the confirmation.
  static StepResult tip(NewUserJourney& j) {
    earnCoins(j);
    j.backToTabs();
    // Made from the storyboard and pushed directly, not reached through a list, so the step does
    // not depend on where the post stands in one. The post's ID is handed over after the push, and
    // detailPage() then lets the route's delay pass.
    auto* detail = qobject_cast<DetailViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main")).instantiateViewControllerWithIdentifier(QStringLiteral("DetailActivity")));
    if (!detail) return journeyFailed(QStringLiteral("no detail screen"));
    j.client_.navigation()->pushViewController(detail, true);
    detail->setArgumentsWithPostsId(QStringLiteral("f1"), PostsTypeEnumFans);
    const StepResult opened = detailPage(j, detail);
    if (opened.outcome != Outcome::Done) return opened;
    CommentBottomViewController* bar = detail->commentBottomViewController();
    // Shown as tipped on opening, the post got its tip on an earlier try, even if that try did not
    // see the answer. It counts as done, and no coins are spent twice.
    if (bar->commentBottomEnum() == CommentBottomEnumRewarded) return journeyDone();
    if (bar->commentBottomEnum() != CommentBottomEnumReward) return journeyFailed(QStringLiteral("the post offers no tip"));
    // A toast (an answer of this step or an earlier one) may cover the bar: the user waits until it goes.
    j.waitForToastsToGo();
    j.client_.tapCentre(bar->rewardButton());
    j.screen().advance(1000);
    auto* confirm = qobject_cast<RewardConfirmViewController*>(j.topMost());
    // The failure text names what lay under the button and the user's type, the two things that
    // tell a tap caught by something else from a client that did not ask.
    if (!confirm)
      return journeyFailed(QStringLiteral("the tip asked nothing (%1, user of type %2)")
                               .arg(j.underTheTap(bar->rewardButton(), bar->rewardButton()->rect().center()))
                               .arg(LoginManager::sharedInstance().userTypeEnum()));
    j.client_.tapCentre(confirm->joinButton());
    j.screen().advance(qint64(PopupMotion::kLeaveDuration * 1000));  // the tip goes out once the confirmation has left
    // The bar's own state is the proof of the tip, not a toast; a toast that comes up before the
    // bar changes is reported as RetryShown.
    return j.waitFor([bar] { return bar->commentBottomEnum() == CommentBottomEnumRewarded; }, nullptr,
                     QStringLiteral("the tipped bar"));
  }

  static StepResult flowers(NewUserJourney& j) {
    earnCoins(j);
    const StepResult opened = starPage(j);
    if (opened.outcome != Outcome::Done) return opened;
    auto* page = qobject_cast<StarViewController*>(j.client_.navigation()->topViewController());
    // Has to be read before the gift: the change of this text is what later tells that the page
    // shows the new count.
    const QString before = page->flowersLabel()->text();
    j.client_.tapCentre(page->presentFlowersButton());
    j.screen().advance(1000);
    QPointer<PresentFlowersViewController> popup = qobject_cast<PresentFlowersViewController*>(j.topMost());
    if (!popup) return journeyFailed(QStringLiteral("the flowers button opened nothing"));
    // The flowers owned come with the session's record, which an exchange just before may still be
    // bringing on a busy machine.
    j.settle([popup] { return !popup || popup->numberStepper()->maximum() >= 1; });
    if (!popup) return journeyFailed(QStringLiteral("the flowers popup closed by itself"));
    j.client_.tapCentre(popup->numberStepper()->incrementButton());
    j.screen().advance(100);
    if (!popup->joinButton()->isEnabled()) return journeyFailed(QStringLiteral("the user owns no flowers to give"));
    j.remember(QStringLiteral("flowers"), QStringLiteral("1"));
    // Both marks are taken before the tap. The list keeps a toast that already shows from being
    // read as the refusal, and the number tells where the gift's own toasts begin among the texts
    // collected in toasts_.
    const QList<QPointer<ProgressHUD>> earlier = j.showingToasts();
    const qsizetype toastsBeforeGift = j.toasts_.texts().size();
    j.client_.tapCentre(popup->joinButton());
    // A refusal keeps the popup open and says why. A gift that went, or one whose answer went wrong
    // (it may have gone), closes the popup; either way the page then shows the star's flowers as the
    // server has them, and the user gives nothing more.
    std::optional<QString> refused;
    j.settle([&] {
      // Tested before the toasts, and the order matters: an accepted gift closes the popup and
      // brings a toast of its own, which would otherwise be taken for a refusal.
      if (!popup || popup->isLeaving()) return true;
      refused = j.shownMessage(nullptr, earlier);
      return refused.has_value();
    });
    if (refused) return {Outcome::RetryShown, *refused};
    if (popup && !popup->isLeaving()) return journeyFailed(QStringLiteral("the gift's answer never came"));
    j.screen().advance(qint64(PopupMotion::kLeaveDuration * 1000));  // the page reloads once the popup has left
    // The toasts now ("赠送成功", or why the answer went wrong) are not the page's answer.
    QPointer<StarViewController> shown(page);
    // A spinner at rest could also mean that the reload has not begun, so the label has to differ
    // from the text before the gift as well. With that, the wait ends only when the new count is
    // in sight.
    const bool counted = j.settle(
        [shown, before] { return !shown || (!shown->activityIndicator()->isAnimating() && shown->flowersLabel()->text() != before); });
    if (!shown) return journeyFailed(QStringLiteral("the star's page went after the gift"));
    if (!counted) {
      // The server did not count it: a gift whose answer was lost before it arrived. The user saw why.
      const QStringList said = j.toasts_.textsSince(toastsBeforeGift);
      // A success toast with an unchanged count is a contradiction and no reason to try again, so
      // it falls through to the failure below. Any other toast is the user's reason for a retry.
      if (!said.isEmpty() && !said.contains(QStringLiteral("赠送成功"))) return {Outcome::RetryShown, said.first()};
      return journeyFailed(QStringLiteral("the star's new flower count never came (still \"%1\")").arg(before));
    }
    j.screen().advance(600);
    return journeyDone();
  }

  // The photo picker on top: picks the first `count` pictures of the library and confirms.
  static StepResult pickPhotos(NewUserJourney& j, int count) {
    // Whoever calls this has just tapped what opens the picker, so it has to be the topmost screen
    // by now. The screen beneath is in front again at the end, and callers go on with it.
    auto* picker = qobject_cast<NMPhotoViewController*>(j.topMost());
    if (!picker) return journeyFailed(QStringLiteral("no photo picker"));
    // The pictures may be listed after the picker opens. The constructor puts three into the
    // library, so a count above 3 would wait until the time ran out; the steps ask for one or two.
    if (!j.settle([picker, count] { return int(picker->photos().size()) >= count; }))
      return journeyFailed(QStringLiteral("the picker never listed the pictures"));
    j.screen().advance(100);
    for (int i = 0; i < count; ++i) {
      // The grid has not been scrolled, so an item's frame in its content is also its place in the
      // grid and needs no offset taken off.
      j.screen().tap(picker->collectionView(), picker->collectionView()->frameForItemAtIndexPath({0, i}).center().toPoint());
      j.screen().advance(400);
    }
    j.client_.tapCentre(picker->sureButton());
    j.screen().advance(600);
    return journeyDone();
  }

  // Opens the topic named `keyword` through the community tab's search.
  static TopicViewController* openTopic(NewUserJourney& j, const QString& keyword, StepResult& outcome) {
    // With the topic already open and nothing over it, the search is skipped and `outcome` stays
    // as the caller set it. In the other cases a null result comes with an `outcome` that tells
    // why, so callers test the pointer and pass `outcome` on.
    auto* shown = qobject_cast<TopicViewController*>(j.client_.navigation()->topViewController());
    if (shown && shown->topicPostsName() == keyword && j.topMost() == j.client_.navigation()) return shown;
    TopicHotListViewController* list = hotTopics(j);
    if (!list) {
      outcome = journeyFailed(QStringLiteral("no hot topics"));
      return nullptr;
    }
    // The search row is looked up among the cells on screen, so the list goes back to its top
    // first.
    list->tableView()->setContentOffset(QPointF(0, 0));
    j.screen().advance(100);
    TableViewCell* searchRow = list->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(TopicHotListViewController::RowSearch, 0));
    if (!searchRow) {
      outcome = journeyFailed(QStringLiteral("no search row"));
      return nullptr;
    }
    // A tap while the table still settles from its scroll only stops it; the user taps again.
    for (int i = 0; i < 2 && !j.client_.root()->searchViewController(); ++i) {
      j.client_.tapCentre(searchRow);
      j.screen().advance(1000);
    }
    // The overlay is asked for from the root and not from the navigation stack, on which it is not
    // pushed.
    auto* overlay = qobject_cast<SearchViewController*>(j.client_.root()->searchViewController());
    if (!overlay) {
      outcome = journeyFailed(QStringLiteral("the search row opened no search"));
      return nullptr;
    }
    TextField* field = overlay->searchTextField();
    field->setText(QString());
    field->becomeFirstResponder();
    commit(j, field, keyword);
    // Return starts the search; the text alone does not bring the results this step waits for.
    QTest::keyClick(field->editor(), Qt::Key_Return);
    outcome = j.waitFor(
        [overlay] { return !overlay->viewModel()->requestSearchCommand().executing().get() && overlay->tableView()->numberOfRowsInSection(0) > 0; },
        nullptr, QStringLiteral("the search's results"));
    if (outcome.outcome != Outcome::Done) return nullptr;
    // The first row is the offer to create a topic when no name matched exactly.
    if (overlay->viewModel()->showCreatTopic()) {
      outcome = journeyFailed(QStringLiteral("no topic is named ") + keyword);
      return nullptr;
    }
    // With the offer ruled out above, a name matched exactly and its topic is expected in the
    // first row. Should another topic open all the same, the check of the name after the tap
    // catches it.
    TableViewCell* found = overlay->tableView()->cellForRowAtIndexPath(IndexPath::indexPathForRow(0, 0));
    if (!found) {
      outcome = journeyFailed(QStringLiteral("no result row"));
      return nullptr;
    }
    j.client_.tapCentre(found);
    j.screen().advance(2000);
    auto* feed = qobject_cast<TopicViewController*>(j.client_.navigation()->topViewController());
    if (!feed || feed->topicPostsName() != keyword) {
      outcome = journeyFailed(QStringLiteral("the result opened no topic named ") + keyword);
      return nullptr;
    }
    outcome = journeyDone();
    return feed;
  }

  static StepResult createTopic(NewUserJourney& j) {
    // Ends in the last four digits of the phone number, so a number ending in 0042 gives
    // "新人报到0042". The same user gets the same name on each try, which lets a kept form be
    // recognised as already filled.
    const QString name = QStringLiteral("新人报到%1").arg(j.phone_.right(4));
    const QString intro = QStringLiteral("新来的粉丝在这里打个招呼");
    j.remember(QStringLiteral("topic name"), name);
    j.remember(QStringLiteral("topic intro"), intro);
    // A form kept from a try before holds the user's words already: they send it again, with the
    // icon picked again if its upload failed.
    auto* form = qobject_cast<TopicCreatedViewController*>(j.topMost());
    if (form) j.waitForToastsToGo();
    if (!form) {
      j.backToTabs();
      j.selectTab(1);
      BarButtonItem* item = j.client_.root()->creatTopicButtonItem();
      QWidget* button = item ? item->customView() : nullptr;
      if (!button) return journeyFailed(QStringLiteral("no create-topic button"));
      j.client_.tapCentre(button);
      j.screen().advance(1000);
      form = qobject_cast<TopicCreatedViewController*>(j.topMost());
      if (!form) return journeyFailed(QStringLiteral("the create-topic button opened no form"));
    }
    // Has to be taken before the picture is picked, as the upload starts with the pick and may
    // fail while the texts are still being typed.
    const qsizetype toastsBeforeIcon = j.toasts_.texts().size();
    // An icon that has its ID was uploaded on a try before and is not picked again.
    if (form->viewModel()->topicIconID().isEmpty()) {
      // With the keyboard up, the first tap only puts it away, as on a phone.
      for (int tap = 0; tap < 2 && j.topMost() == form; ++tap) {
        j.client_.tapCentre(form->topicCreatedIconTableViewCell());
        j.screen().advance(600);
      }
      const StepResult picked = pickPhotos(j, 1);
      if (picked.outcome != Outcome::Done) return picked;
      // The icon's cell and the texts are on the form, so it has to be in front again before
      // anything is typed.
      if (j.topMost() != form) return journeyFailed(QStringLiteral("the icon's picker did not go back to the form"));
    }
    for (auto [cell, text] : {std::pair{form->nameCell(), name}, std::pair{form->introCell(), intro}}) {
      // A cell that kept its text from a try before is left as it is; one with any other text is
      // emptied and filled anew.
      if (cell->inputTextView()->text() == text) continue;
      cell->inputTextView()->setText(QString());
      commit(j, cell->inputTextView(), text);
    }
    // The icon uploads as it is picked: send opens once it is up. A failed upload says so in a toast,
    // which may have come and gone while the user typed: it is read from what the toasts said.
    QPointer<TopicCreatedViewController> guard(form);
    // Ends on the first of three things: the form is gone, send is open, or a toast has spoken
    // since the mark. The result is not used, because the lines below look again at which of them
    // it was.
    j.settle([&j, guard, toastsBeforeIcon] {
      return !guard || guard->rightBarButton()->isEnabled() || !j.toasts_.textsSince(toastsBeforeIcon).isEmpty();
    });
    if (!guard) return journeyFailed(QStringLiteral("the topic form went while its icon uploaded"));
    // Send being open counts for more than a toast: when both are there, the step goes on and
    // sends. With send closed, the first toast since the mark becomes the message for the retry.
    if (!form->rightBarButton()->isEnabled()) {
      const QStringList said = j.toasts_.textsSince(toastsBeforeIcon);
      if (said.isEmpty()) return journeyFailed(QStringLiteral("the form's send button never came"));
      j.screen().advance(600);
      return {Outcome::RetryShown, said.first()};
    }
    j.client_.tapCentre(form->rightBarButton());
    // The toast may be gone before it is looked at, so a form that closed or is no longer in front
    // counts as sent too. While the form stays, any other toast ends the step as a retry.
    return j.waitFor([&j, guard] { return j.shownMessage(nullptr) == QStringLiteral("话题提交成功") || !guard || j.topMost() != guard; },
                     nullptr, QStringLiteral("the new topic"));
  }

  // Presses send on a composer and waits for the client's word that it went.
  static StepResult sendPost(NewUserJourney& j, Button* send) {
    if (!send->isEnabled()) return journeyFailed(QStringLiteral("the send button stays off"));
    j.client_.tapCentre(send);
    // The success text has to be part of the condition. waitFor() tests the condition before it
    // looks for messages; without this, it would report that very toast as a reason for another
    // try.
    return j.waitFor([&j] { return j.shownMessage(nullptr) == QStringLiteral("已发送成功"); }, nullptr,
                     QStringLiteral("the post's answer"));
  }

  static StepResult postWithPictures(NewUserJourney& j) {
    StepResult outcome;
    // Opens the topic by its exact name through the search, or stays in it when it is open
    // already. The data on the server has to hold a topic of this name, or the step fails there.
    TopicViewController* topic = openTopic(j, QStringLiteral("舞台瞬间"), outcome);
    if (!topic) return outcome;
    j.client_.tapCentre(topic->publishPostsButton());
    j.screen().advance(1000);
    auto* composer = qobject_cast<PublishPostsViewController*>(j.topMost());
    if (!composer) return journeyFailed(QStringLiteral("the topic's publish button opened no composer"));
    const QString text = QStringLiteral("第一次发帖，舞台上的星遥真好看");
    j.remember(QStringLiteral("post text"), text);
    // Emptied first, so that the composer holds this text alone even if it came up with a draft.
    composer->inputTextView()->setText(QString());
    commit(j, composer->inputTextView(), text);
    PublishPicturesGridView* grid = composer->collectionView();
    // With no picture chosen yet, item 0 is the place that opens the picker.
    j.screen().tap(grid, grid->frameForItemAtIndexPath({0, 0}).center().toPoint());
    j.screen().advance(600);
    const StepResult picked = pickPhotos(j, 2);
    if (picked.outcome != Outcome::Done) return picked;
    // Checked before sending, so that a pick that got lost is named here and not found later in a
    // post with too few pictures.
    if (composer->originalImages().size() != 2) return journeyFailed(QStringLiteral("the composer holds no two pictures"));
    j.remember(QStringLiteral("post pictures"), QString::number(composer->originalImages().size()));
    return sendPost(j, composer->rightBarButton());
  }

  // Records by holding the button, as the topic's publish button opens a recorder here and not the
  // composer that postWithPictures() gets. From the press on, the button has to be released on the
  // ways out, or it would stay down for the steps that follow.
  static StepResult voicePost(NewUserJourney& j) {
    StepResult outcome;
    TopicViewController* topic = openTopic(j, QStringLiteral("晚安星遥"), outcome);
    if (!topic) return outcome;
    j.client_.tapCentre(topic->publishPostsButton());
    j.screen().advance(1000);
    auto* voice = qobject_cast<PublishVoiceViewController*>(j.topMost());
    if (!voice) return journeyFailed(QStringLiteral("the voice topic's publish button opened no recorder"));
    Button* record = voice->recoadButton();
    j.screen().press(record, record->rect().center());
    if (j.client_.backends() == RunningClient::Backends::Fake) {
      // Fake sound runs on the screen's clock, so moving that on by 4200 ms makes a recording of
      // 4.2 s without waiting for it.
      j.screen().advance(4200);
    } else {
      // A microphone records in real time: the button stays held until 4.2 s came from it.
      QPointer<PublishVoiceViewController> guard(voice);
      const bool held = j.settle(
          [guard] { return !guard || (guard->recordering() && guard->recordering()->currentTime() >= 4.2); });
      if (!held || !guard) {
        // Released before failing too, unless the recorder is gone and its button with it.
        if (guard) j.screen().release(record, record->rect().center());
        return journeyFailed(QStringLiteral("the microphone gave no 4.2 s of sound while the button was held"));
      }
    }
    j.screen().release(record, record->rect().center());
    // The whole seconds of the 4.2 that were recorded.
    j.remember(QStringLiteral("voice seconds"), QStringLiteral("4"));
    return sendPost(j, voice->rightBarButton());
  }

  // Shared by the exchange and the giveaway. A null result comes with an `outcome` that tells why;
  // with a page, the list is loaded and holds at least one entry.
  static WelfareViewController* welfareTab(NewUserJourney& j, StepResult& outcome) {
    j.backToTabs();
    j.selectTab(2);
    WelfareViewController* welfare = j.client_.root()->welfareViewController();
    if (!welfare) {
      outcome = journeyFailed(QStringLiteral("no welfare tab"));
      return nullptr;
    }
    retryIfShown(welfare->preloadViewController());
    outcome = j.waitFor(
        [welfare] {
          return !welfare->viewModel()->requestWelfareListCommand().executing().get() && !welfare->viewModel()->welfareList().isEmpty();
        },
        welfare->preloadViewController(), QStringLiteral("the welfare list"));
    return outcome.outcome == Outcome::Done ? welfare : nullptr;
  }
  // Brings the rows into sight one after the other and asks for the cell each time, since a row
  // far off the screen may have none. The list mixes several kinds of entries, and the cast passes
  // over those that are not a Cell. Null when the list has none of that kind.
  template <class Cell>
  static Cell* firstWelfareCell(NewUserJourney& j, WelfareViewController* welfare) {
    TableView* table = welfare->tableView();
    for (int row = 0; row < welfare->viewModel()->welfareList().size(); ++row) {
      table->scrollToRowAtIndexPath(IndexPath{0, row}, TableViewScrollPositionMiddle, false);
      j.screen().advance(100);
      if (auto* cell = qobject_cast<Cell*>(table->cellForRowAtIndexPath(IndexPath{0, row}))) return cell;
    }
    return nullptr;
  }

  static StepResult exchange(NewUserJourney& j) {
    earnCoins(j);
    StepResult outcome;
    WelfareViewController* welfare = welfareTab(j, outcome);
    if (!welfare) return outcome;
    auto* cell = firstWelfareCell<ExchangeWelfareTableViewCell>(j, welfare);
    if (!cell) return journeyFailed(QStringLiteral("nothing to exchange"));
    j.client_.tapCentre(cell->participationButton());
    j.screen().advance(1000);
    QPointer<ExchangeViewController> popup = qobject_cast<ExchangeViewController*>(j.topMost());
    if (!popup) return journeyFailed(QStringLiteral("the exchange button opened nothing"));
    // The exchange asks for what the stepper holds after one tap on its plus, and the number
    // remembered below is read from the popup and not assumed.
    j.client_.tapCentre(popup->numberStepper()->incrementButton());
    j.screen().advance(100);
    j.remember(QStringLiteral("exchange count"), QString::number(popup->exchangeCount()));
    // The step judges the exchange by the server's own records, so it cannot run without a way to
    // read them. It stops here, before any coins are spent.
    if (!j.onServer_.holdings) return journeyFailed(QStringLiteral("the server's records are out of the journey's reach"));
    const auto user = LoginManager::sharedInstance().latestLoginNetRespondBean();
    if (!user) return journeyFailed(QStringLiteral("nobody is logged in to exchange"));
    const QString userId = user->userId();
    // Read directly before the tap that spends, so that the difference to the later reading comes
    // from this exchange.
    const UserHoldings before = j.onServer_.holdings(userId);
    const qsizetype toastsBefore = j.toasts_.texts().size();
    j.client_.tapCentre(popup->joinButton());
    // The popup closes on every answer, and the server has made the exchange or not by the time it
    // answers. An exchange that was made, or one whose answer went wrong (it may have been made),
    // leaves the user with the coins the server holds and the list read again; the user exchanges
    // nothing more.
    if (!j.settle([popup] { return !popup || popup->isLeaving(); })) return journeyFailed(QStringLiteral("the exchange's answer never came"));
    const UserHoldings after = j.onServer_.holdings(userId);
    // Coins decide, not the toast: 500 before and 400 after means that the exchange was made,
    // whatever the client said about it. With 500 still there, it was not.
    if (after.coins >= before.coins) {
      // The server made no exchange: a refusal, or an answer lost before it arrived. The user saw why.
      j.settle([&] { return !j.toasts_.textsSince(toastsBefore).isEmpty(); });
      const QStringList said = j.toasts_.textsSince(toastsBefore);
      // A toast that claims success while no coins were spent is a contradiction, so it ends in
      // the failure below and not in a retry.
      if (!said.isEmpty() && !said.contains(QStringLiteral("兑换成功"))) return {Outcome::RetryShown, said.first()};
      return journeyFailed(QStringLiteral("the exchange spent no coins on the server (still %1)").arg(before.coins));
    }
    QPointer<WelfareViewController> list(welfare);
    // The client has to arrive at the number of coins the server holds, and the list's request has
    // to be over. Should the page be gone by then, the coins alone decide.
    const bool shown = j.settle([&] {
      return UserHoldings::inClient().coins == after.coins &&
             (!list || !list->viewModel()->requestWelfareListCommand().executing().get());
    });
    if (!shown)
      return journeyFailed(QStringLiteral("the client holds %1 coins after the exchange, the server %2")
                               .arg(UserHoldings::inClient().coins)
                               .arg(after.coins));
    return journeyDone();
  }

  static StepResult joinGiveaway(NewUserJourney& j) {
    earnCoins(j);
    StepResult outcome;
    WelfareViewController* welfare = welfareTab(j, outcome);
    if (!welfare) return outcome;
    // Takes the first giveaway in the list, whichever it is, so the step needs at least one among
    // the entries on the server.
    auto* cell = firstWelfareCell<DistributeWelfareTableViewCell>(j, welfare);
    if (!cell) return journeyFailed(QStringLiteral("no giveaway"));
    j.screen().tap(cell, QPoint(60, 40));
    j.screen().advance(1000);
    auto* detail = qobject_cast<WelfareDetailViewController*>(j.client_.navigation()->topViewController());
    if (!detail) return journeyFailed(QStringLiteral("the giveaway opened no detail"));
    // The page has to show its content before the button is tapped, as the button belongs to what
    // the answer brings.
    const StepResult shown = j.waitFor(
        [detail] {
          return detail->preloadViewController()->type() == PreloadTypeEnumContent &&
                 !detail->viewModel()->requestWelfareDetailCommand().executing().get();
        },
        detail->preloadViewController(), QStringLiteral("the giveaway's page"));
    if (shown.outcome != Outcome::Done) return shown;
    j.client_.tapCentre(detail->partakeButton());
    j.screen().advance(1000);
    auto* sheet = qobject_cast<WelfareConfirmViewController*>(j.topMost());
    if (!sheet) return journeyFailed(QStringLiteral("taking part asked nothing"));
    j.client_.tapCentre(sheet->joinButton());
    const QString joined = QString::fromUtf8(WelfareDetailViewController::kParticipatedText);
    // The client's own text for having taken part is the answer expected. It is part of the
    // condition, so waitFor() does not report it as a retry; any other new toast is reported as
    // one.
    return j.waitFor([&j, joined] { return j.shownMessage(nullptr) == joined; }, nullptr, QStringLiteral("the giveaway's answer"));
  }


  static StepResult followTopic(NewUserJourney& j) {
    TopicHotListViewController* list = hotTopics(j);
    if (!list) return journeyFailed(QStringLiteral("no hot topics"));
    // The list keeps its retry state in sight until the answers asked again come in.
    if (list->preloadViewController()->type() == PreloadTypeEnumReload) {
      retryIfShown(list->preloadViewController());
      TopicHotListViewModel* model = list->viewModel();
      // Waits for both requests without judging them. Without this pause, waitFor() below would
      // meet the old retry state and end the step before the new answers were in.
      j.settle([model] {
        return !model->requestTopicHotListCommand().executing().get() && !model->requestBannerCommand().executing().get();
      });
    }
    // Topics and banners come with separate answers, and the rows are in their final places only
    // when both are in.
    const StepResult listed = j.waitFor([list] { return list->hasLoadedTopicHotList() && list->hasLoadedBannerList(); },
                                        list->preloadViewController(), QStringLiteral("the hot topics"));
    if (listed.outcome != Outcome::Done) return listed;
    // The first topic the user does not follow yet.
    for (int i = 0; i < 10; ++i) {
      const IndexPath path = IndexPath::indexPathForRow(TopicHotListViewController::RowFirstTopic + i, 0);
      list->tableView()->scrollToRowAtIndexPath(path, TableViewScrollPositionNone, false);
      j.screen().advance(100);
      auto* row = qobject_cast<TopicHotListContentTableViewCell*>(list->tableView()->cellForRowAtIndexPath(path));
      // Passes over rows that are no topic, are followed already or have no topic yet. Ten rows
      // are looked at, from the first topic's on.
      if (!row || row->showsFollowed() || !row->topic()) continue;
      j.remember(QStringLiteral("followed topic"), row->topic()->name());
      // The row and its topic are held in different ways: the row may be destroyed when the list
      // reloads and then reads as null, while the shared pointer keeps the topic's state readable.
      QPointer<TopicHotListContentTableViewCell> followed(row);
      const std::shared_ptr<Topic> topic = row->topic();
      j.client_.tapCentre(row->followButton());
      // A follow the server refused puts the row back to "follow" and says nothing; the server may
      // have followed it all the same, which the client learns from the user's record, read again
      // after its next heartbeat: the clock moves there on purpose.
      j.settle([topic] { return topic->topicFollowStateEnum() != TopicFollowStateEnumRequesting; });
      if (topic->topicFollowStateEnum() == TopicFollowStateEnumNotFollowed) j.screen().advance(HeartbeatManage::kIntervalMs);
      // Judged by the row the user tapped. Should that row be destroyed, the condition cannot hold
      // any more, and the step ends with a message or at the time limit.
      return j.waitFor([followed] { return followed && followed->showsFollowed(); }, nullptr,
                       QStringLiteral("the topic followed"));
    }
    return journeyFailed(QStringLiteral("no topic left to follow"));
  }

  static StepResult searchTopic(NewUserJourney& j) {
    const QString keyword = QStringLiteral("舞台瞬间");
    j.remember(QStringLiteral("search"), keyword);
    StepResult outcome;
    // Leaves a topic that may still be open from before, so that openTopic() cannot take its short
    // way and the search is really carried out. That also makes sure that `outcome` gets set.
    j.backToTabs();
    openTopic(j, keyword, outcome);
    return outcome;
  }

  // Shares one of the star's posts: the share panel opens over the feed.
  static StepResult share(NewUserJourney& j) {
    const StepResult feedIn = starFeed(j);
    if (feedIn.outcome != Outcome::Done) return feedIn;
    // These calls go without null tests because starFeed() has just come back Done, which it does
    // only after finding the same screens.
    DynamicViewController* feed = j.client_.root()->indexViewController()->dynamicViewController();
    feed->tableView()->scrollToRowAtIndexPath({0, 0}, TableViewScrollPositionTop, false);
    j.screen().advance(50);
    auto* cell = qobject_cast<DynamicTableViewCell*>(feed->tableView()->cellForRowAtIndexPath({0, 0}));
    if (!cell) return journeyFailed(QStringLiteral("the star's first post shows no cell"));
    j.client_.tapCentre(cell->shareButton());
    j.screen().advance(600);
    // The open panel is the end of this step; nothing is shared to anywhere. It stays open for the
    // next backToTabs() to close.
    if (!qobject_cast<ShareViewController*>(j.topMost())) return journeyFailed(QStringLiteral("no share panel"));
    return journeyDone();
  }

  // Starts from the tabs again, so that message centre, feedback and log-out do not depend on one
  // another's screens.
  static MineViewController* meTab(NewUserJourney& j) {
    j.backToTabs();
    j.selectTab(3);
    return j.client_.root()->mineViewController();
  }
  // A tap while the table still settles from its scroll only stops it; when the tap opened nothing
  // (`opened` still false), the user taps again.
  static bool tapMeRow(NewUserJourney& j, MineViewController* mine, int type, const std::function<bool()>& opened) {
    // The row's number comes from the model's list of kinds and not from a constant, so it stays
    // right when the tab shows other rows. A kind that is not listed gives -1 and the function
    // returns false.
    const int row = int(mine->viewModel()->cellTypes().indexOf(type));
    if (row < 0) return false;
    // The first round runs without a question, the second one only when `opened` still says no.
    // True as a result means that the row exists, not that its screen came: callers check for the
    // screen themselves.
    for (int attempt = 0; attempt < 2 && !(attempt > 0 && opened()); ++attempt) {
      mine->tableView()->scrollToRowAtIndexPath({0, row}, TableViewScrollPositionNone, false);
      j.screen().advance(100);
      const QRectF rect = mine->tableView()->rectForRowAtIndexPath({0, row});
      j.screen().tap(mine->tableView(), (rect.center() - mine->tableView()->contentOffset()).toPoint());
      j.screen().advance(1000);
    }
    return true;
  }
  // Gives tapMeRow() its test for a row that pushes a Screen. The function refers to the journey,
  // so it may not outlive it; here it lives for the one call.
  template <typename Screen>
  static std::function<bool()> pushed(NewUserJourney& j) {
    return [&j] { return qobject_cast<Screen*>(j.client_.navigation()->topViewController()) != nullptr; };
  }

  static StepResult messageCentre(NewUserJourney& j) {
    MineViewController* mine = meTab(j);
    if (!mine) return journeyFailed(QStringLiteral("no Me tab"));
    if (!tapMeRow(j, mine, MineCellTypeEnumMessage, pushed<MessageViewController>(j))) return journeyFailed(QStringLiteral("the Me tab has no message row"));
    auto* centre = qobject_cast<MessageViewController*>(j.client_.navigation()->topViewController());
    if (!centre) return journeyFailed(QStringLiteral("the message row opened no message centre"));
    MessageListViewController* messages = centre->messageListViewController();
    NotificationListViewController* notices = centre->notificationListViewController();
    return j.waitFor(
        [messages, notices] {
          // Asks only that both requests are over. Empty lists are fine, since a user registered a
          // few steps ago may have no messages. With no overlay given, only a toast can report a
          // failure.
          return !messages->viewModel()->requestCommand().executing().get() &&
                 !notices->viewModel()->requestCommand().executing().get();
        },
        nullptr, QStringLiteral("the messages and notices"));
  }

  static StepResult feedback(NewUserJourney& j) {
    MineViewController* mine = meTab(j);
    if (!mine) return journeyFailed(QStringLiteral("no Me tab"));
    if (!tapMeRow(j, mine, MineCellTypeEnumFeedback, pushed<FeedbackViewController>(j))) return journeyFailed(QStringLiteral("the Me tab has no feedback row"));
    auto* form = qobject_cast<FeedbackViewController*>(j.client_.navigation()->topViewController());
    if (!form) return journeyFailed(QStringLiteral("the feedback row opened no form"));
    const QString text = QStringLiteral("希望能有夜间模式");
    j.remember(QStringLiteral("feedback"), text);
    // A form that kept the text from a try before is not typed into again.
    if (form->inputTextView()->text() != text) {
      form->inputTextView()->setText(QString());
      commit(j, form->inputTextView(), text);
    }
    // With a picture of what the user means.
    j.screen().tap(form->collectionView(), form->collectionView()->frameForItemAtIndexPath({0, 0}).center().toPoint());
    j.screen().advance(600);
    const StepResult picked = pickPhotos(j, 1);
    if (picked.outcome != Outcome::Done) return picked;
    if (!form->commitButton()->isEnabled()) return journeyFailed(QStringLiteral("the send button stays off"));
    j.client_.tapCentre(form->commitButton());
    // Taken from the screen's own constant, so the step follows the client when its wording
    // changes.
    const QString sent = FeedbackViewController::kSentText;
    return j.waitFor([&j, sent] { return j.shownMessage(nullptr) == sent; }, nullptr, QStringLiteral("the feedback's answer"));
  }

  static StepResult logOut(NewUserJourney& j) {
    MineViewController* mine = meTab(j);
    if (!mine) return journeyFailed(QStringLiteral("no Me tab"));
    // The row opens a sheet over the tab and pushes nothing, so the test for a second tap is the
    // sheet being in sight.
    const auto asked = [mine] { return mine->logoutSheet() && mine->logoutSheet()->isVisibleSheet(); };
    if (!tapMeRow(j, mine, MineCellTypeEnumLogout, asked)) return journeyFailed(QStringLiteral("the Me tab has no log-out row"));
    ActionSheet* sheet = mine->logoutSheet();
    if (!sheet || !sheet->isVisibleSheet()) return journeyFailed(QStringLiteral("the log-out row asked nothing"));
    // Finds the button by its title, wherever it stands in the sheet. With no such title nothing
    // is tapped, the user stays logged in, and the test below reports it.
    for (int i = 0; i < sheet->numberOfButtons(); ++i)
      if (sheet->buttonTitleAtIndex(i) == QStringLiteral("退出")) j.client_.tapCentre(sheet->buttonAtIndex(i));
    j.screen().advance(600);
    if (LoginManager::sharedInstance().isHasLoginUser()) return journeyFailed(QStringLiteral("still logged in"));
    return journeyDone();
  }
};

NewUserJourney::NewUserJourney(RunningClient& client, QString phone, OnServer onServer, int settleTimeoutMs)
    : client_(client),
      phone_(std::move(phone)),
      password_(QStringLiteral("fan@2026")),
      settleTimeoutMs_(settleTimeoutMs),
      onServer_(std::move(onServer)) {
  // Sound and browser are replaced only together with the backends. With the real ones, the voice
  // post records from a microphone and the news page is laid out by a browser, which is why those
  // steps wait in real time.
  if (client_.backends() == RunningClient::Backends::Fake) {
    streams_.emplace();
    // A 440 Hz tone from the microphone.
    microphone_.emplace(SyntheticAudioRecorder::factory(
        [](qint64 frame, int) { return qint16(std::lround(16000 * std::sin(2 * M_PI * 440 * frame / 11025.0))); }));
    noBrowser_.emplace([](QWidget* parent) -> ContentWebView* { return new FakeContentWebView(parent); });
  }
  // Three pictures in the library the photo picker reads.
  previousLibrary_ = qgetenv("STARFAN_PHOTO_LIBRARY");
  // The value from before was kept above, as the variable belongs to the whole process and other
  // code may have set it; the destructor puts it back.
  qputenv("STARFAN_PHOTO_LIBRARY", library_.path().toLocal8Bit());
  for (int i = 0; i < 3; ++i) {
    QImage photo(800, 600, QImage::Format_RGB32);
    // The hues 0, 60 and 120 make a red, a yellow and a green picture, which can be told apart in
    // the picker and in what was posted.
    photo.fill(QColor::fromHsv(60 * i, 160, 220));
    photo.save(library_.filePath(QStringLiteral("journey-%1.jpg").arg(i)));
  }
  // Collects the server's lines, among them the SMS codes that registerUser() needs. The lock
  // allows the sink to be called on another thread than the one that searches. It refers to this
  // journey and so has to be replaced before the journey goes.
  previousServerLog_ = SampleServerLog::setSink([this](const QString& line) {
    QMutexLocker lock(&serverLogMutex_);
    serverLog_ << line;
  });
}

NewUserJourney::~NewUserJourney() {
  // Comes first, while serverLog_ and its mutex still exist, as the sink set in the constructor
  // writes to them.
  SampleServerLog::setSink(previousServerLog_);
  // What the journey sent stays with it.
  SubmitPostsManage::sharedInstance().reset();
  // A variable that was not set reads as a null array, and is removed again instead of being left
  // behind as an empty one.
  if (previousLibrary_.isNull())
    qunsetenv("STARFAN_PHOTO_LIBRARY");
  else
    qputenv("STARFAN_PHOTO_LIBRARY", previousLibrary_);
}

// The order is the journey's, and runStep() takes its index from here. Register stands before the
// steps that need a login, Exchange before Flowers, which gives away what the user owns, and Log
// out at the end. The list is built at the first call and stays, so the reference can be kept.
const std::vector<NewUserJourney::Step>& NewUserJourney::steps() {
  static const std::vector<Step> all{
      {QStringLiteral("Home tab"), &Steps::homeTab},
      {QStringLiteral("News item"), &Steps::newsItem},
      {QStringLiteral("Itinerary"), &Steps::itinerary},
      {QStringLiteral("Star feed"), &Steps::starFeed},
      {QStringLiteral("Picture set"), &Steps::pictureSet},
      {QStringLiteral("Star page"), &Steps::starPage},
      {QStringLiteral("Message board"), &Steps::messageBoard},
      {QStringLiteral("Register"), &Steps::registerUser},
      {QStringLiteral("Sign in"), &Steps::signIn},
      {QStringLiteral("Comment"), &Steps::comment},
      {QStringLiteral("Tip"), &Steps::tip},
      {QStringLiteral("Follow a topic"), &Steps::followTopic},
      {QStringLiteral("Search a topic"), &Steps::searchTopic},
      {QStringLiteral("Create a topic"), &Steps::createTopic},
      {QStringLiteral("Post with pictures"), &Steps::postWithPictures},
      {QStringLiteral("Voice post"), &Steps::voicePost},
      {QStringLiteral("Share"), &Steps::share},
      {QStringLiteral("Message centre"), &Steps::messageCentre},
      {QStringLiteral("Exchange"), &Steps::exchange},
      {QStringLiteral("Flowers"), &Steps::flowers},
      {QStringLiteral("Join a giveaway"), &Steps::joinGiveaway},
      {QStringLiteral("Feedback"), &Steps::feedback},
      {QStringLiteral("Log out"), &Steps::logOut},
  };
  return all;
}

NewUserJourney::StepResult NewUserJourney::runStep(int index) {
  // An index out of range is a failed step and not a crash, so callers can pass on a number given
  // from outside.
  if (index < 0 || index >= int(steps().size())) return journeyFailed(QStringLiteral("no step %1").arg(index));
  // Starts the list of what this step typed anew, while typed_ keeps the values of the whole
  // journey.
  typedInLastStep_.clear();
  StepResult result = steps().at(size_t(index)).run(*this);
  // Adds the screen where the step stopped. Failures from waitFor() name it already ("... never
  // came, on ..."), and the test keeps it from standing there twice.
  if (result.outcome == Outcome::Failed && !result.message.contains(QStringLiteral(", on ")))
    result.message += QStringLiteral(", on ") + whereNow();
  return result;
}

QString NewUserJourney::outcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Done:
      return QStringLiteral("done");
    case Outcome::RetryShown:
      return QStringLiteral("retry shown");
    // There is no default label, so a compiler can point out an outcome missing from the switch. A
    // value outside the enumeration reads as "failed" too.
    case Outcome::Failed:
      break;
  }
  return QStringLiteral("failed");
}

// Ties the journey to a sample server in the same process: one function reads a user's holdings,
// the other gives the user coins. Both keep a reference to the server, so it has to outlive the
// journey that gets them.
NewUserJourney::OnServer NewUserJourney::onSampleServer(SampleServer& server, int coins, int level) {
  OnServer onServer;
  onServer.holdings = [&server](const QString& userId) { return UserHoldings::onServer(server, userId); };
  onServer.earnCoins = [&server, coins, level](const QString& phone) {
    server.updateData([&phone, coins, level](SampleData& data) {
      QJsonArray users = data.value(QStringLiteral("users")).toArray();
      for (int i = 0; i < users.size(); ++i) {
        QJsonObject user = users.at(i).toObject();
        // Users are found by phone number, the one thing the journey knows of its user from the
        // start. With no match, the list is written back as it was.
        if (user.value(QStringLiteral("phone")).toString() != phone) continue;
        // Coins are added, while the level is only ever raised: with 1000 coins and level 5 given,
        // a user with 20 coins at level 7 ends with 1020 at level 7.
        user[QStringLiteral("integral")] = user.value(QStringLiteral("integral")).toInt() + coins;
        user[QStringLiteral("level")] = qMax(level, user.value(QStringLiteral("level")).toInt());
        // toObject() and toArray() gave copies, so the changed user has to go back into the list,
        // and the list back into the data, or nothing would change.
        users[i] = user;
      }
      data.setValue(QStringLiteral("users"), users);
    });
  };
  return onServer;
}

ScreenFixture& NewUserJourney::screen() { return client_.screen(); }

// Waits by letting the client run turn by turn, and gives false at the time limit. `done` is
// tested before the limit, so a condition that holds already succeeds at once, and it is not
// called again after it held, which lets conditions keep what they found. The limit is real time,
// not the screen's clock, so a busy machine may need a longer one.
bool NewUserJourney::settle(const std::function<bool()>& done) {
  const QDeadlineTimer deadline(settleTimeoutMs_);
  QElapsedTimer step;
  step.start();
  while (!done()) {
    if (deadline.hasExpired()) return false;
    screen().waitTurn(step);
    releaseLateAnswers();
  }
  return true;
}

void NewUserJourney::releaseLateAnswers() {
  // Does nothing unless a server with late answers was set. The leading "::" calls the free
  // function of that name; without it the member would be found first.
  if (lateServer_) ::releaseLateAnswers(screen(), *lateServer_);
}

void NewUserJourney::remember(const QString& what, const QString& value) {
  // A value remembered again under the same name replaces the old one, while the name stays at its
  // first place in the list of the step.
  typed_.insert(what, value);
  if (!typedInLastStep_.contains(what)) typedInLastStep_.append(what);
}

// Waits for a step's content and turns the ending into its result: Done when the content came,
// RetryShown when the overlay's retry state or a new toast came first, Failed when neither did in
// time. With a null `preload`, toasts are the only messages looked for.
NewUserJourney::StepResult NewUserJourney::waitFor(const std::function<bool()>& content, PreloadViewController* preload,
                                                   const QString& what) {
  // The overlay may be destroyed during the wait; it then reads as null and is no longer asked.
  QPointer<PreloadViewController> overlay(preload);
  // A toast of an earlier step that still shows is not this step's answer.
  const QList<QPointer<ProgressHUD>> earlier = showingToasts();
  std::optional<QString> message;
  const bool ended = settle([&] {
    // Tested before the messages, so a step whose content is there is done, even with a toast
    // showing in the same turn.
    if (content()) return true;
    message = shownMessage(overlay, earlier);
    return message.has_value();
  });
  if (ended && !message) {
    screen().advance(600);  // what came in settles on screen
    return journeyDone();
  }
  if (message) return {Outcome::RetryShown, *message};
  return journeyFailed(what + QStringLiteral(" never came, on ") + whereNow());
}

// Names the screen for failure texts. With nothing over the navigation stack it is the pushed
// screen alone; with a popup it is both, as in "PresentFlowersViewController over
// StarViewController".
QString NewUserJourney::whereNow() {
  ViewController* top = topMost();
  NavigationController* stack = client_.navigation();
  ViewController* pushed = stack ? stack->topViewController() : nullptr;
  const auto name = [](QObject* object) { return object ? QString::fromLatin1(object->metaObject()->className()) : QStringLiteral("nothing"); };
  return top == stack ? name(pushed) : name(top) + QStringLiteral(" over ") + name(pushed);
}

// Describes for failure texts what a tap at this place would meet: the widget that gets it, its
// parent and the toasts in sight. From this it can be seen whether the button itself was hit or
// something lying over it.
QString NewUserJourney::underTheTap(QWidget* widget, QPoint point) const {
  QWidget* hit = client_.screen().target(widget, point);
  const auto name = [](QObject* object) {
    return object ? QString::fromLatin1(object->metaObject()->className()) + QLatin1Char(' ') + object->objectName()
                  : QStringLiteral("nothing");
  };
  QStringList toasts;
  for (const QPointer<ProgressHUD>& toast : showingToasts()) toasts << toast->detailsLabelText();
  return QStringLiteral("under the point %1 in %2, toasts showing [%3]")
      .arg(name(hit), name(hit->parent()), toasts.join(QStringLiteral(", ")));
}

QList<QPointer<ProgressHUD>> NewUserJourney::showingToasts() const {
  QList<QPointer<ProgressHUD>> shown;
  for (ProgressHUD* hud : client_.screen().window().findChildren<ProgressHUD*>())
    if (hud->isShowing() && hud->mode() == ProgressHUDModeText) shown.append(hud);
  return shown;
}

// Gives the first message that stands for an answer, the overlay's retry state before any toast.
// Toasts in `earlier` were there before the caller's action and are passed over; with an empty
// list, old ones count as well.
std::optional<QString> NewUserJourney::shownMessage(PreloadViewController* preload,
                                                   const QList<QPointer<ProgressHUD>>& earlier) const {
  if (preload && preload->type() == PreloadTypeEnumReload) {
    QString text = QString::fromUtf8(kJourneyRetryText);
    // The error's own words are added in brackets, so a report tells a lost connection from a
    // refusal although the screen shows the same text for both.
    if (preload->error()) text += QStringLiteral(" (") + preload->error()->localizedDescription() + QLatin1Char(')');
    return text;
  }
  for (ProgressHUD* hud : client_.screen().window().findChildren<ProgressHUD*>()) {
    if (!hud->isShowing() || hud->mode() != ProgressHUDModeText || earlier.contains(hud)) continue;
    // The details line comes first and the label stands in when it is empty, as a toast may use
    // either. A toast with neither is skipped.
    const QString text = hud->detailsLabelText().isEmpty() ? hud->labelText() : hud->detailsLabelText();
    if (!text.isEmpty()) return text;
  }
  return std::nullopt;
}

ViewController* NewUserJourney::topMost() { return client_.screen().window().topMostViewController(); }

// Brings the client back to its bare tabs in a fixed order: keyboard, presented screens, pushed
// screens, toasts. A popup has to go before the stack under it is popped. The loops are limited,
// so a screen that refuses to leave lets the step fail further on and does not hang the journey.
void NewUserJourney::backToTabs() {
  NavigationController* stack = client_.navigation();
  if (!stack) return;
  // The keyboard goes first: while it shows, the screen it lifted is not where the taps aim.
  if (KeyboardManager::sharedManager().resignFirstResponder()) screen().advance(600);
  for (int i = 0; i < 8 && stack->presentedViewController(); ++i) {
    ViewController* top = topMost();
    // Takes the topmost screen away first and looks again, so several popups over one another go
    // one per round, up to eight.
    top->dismissViewControllerAnimated(false);
    screen().advance(600);
  }
  // A pop while a screen still slides in waits for it: try again once it is in.
  for (int i = 0; i < 3 && stack->viewControllers().size() > 1; ++i) {
    stack->popToRootViewControllerAnimated(false);
    screen().advance(600);
  }
  waitForToastsToGo();
}

// Gives up after 10 seconds of the screen's clock, 40 turns of 250 ms, so a toast that does not go
// cannot hold up the journey.
void NewUserJourney::waitForToastsToGo() {
  // A toast lets touches through, but a step ends with its toasts gone (a few seconds at most), so
  // that every run of the journey hands the next step, and the benchmarks' figures, the same window.
  for (int waited = 0; waited < 10000 && !showingToasts().isEmpty(); waited += 250) screen().advance(250);
}

void NewUserJourney::selectTab(int index) {
  LaunchScreenController* root = client_.root();
  // A tab that is selected already is not tapped again.
  if (!root || root->tabBarController()->selectedIndex() == index) return;
  TabBar* bar = root->tabBarController()->tabBar();
  // The first tap after typing may only put the keyboard away; the user taps again.
  for (int i = 0; i < 2 && root->tabBarController()->selectedIndex() != index; ++i) {
    screen().tap(bar, bar->tabRect(index).center());
    screen().advance(600);
  }
  // Writes a warning and does not fail by itself: the function has no result, and the caller's
  // step fails when it does not find its screen. The warning then gives the cause.
  if (root->tabBarController()->selectedIndex() != index)
    qWarning("journey: tab %d not selected by a tap; bar visible %d, %s, on %s", index, int(bar->isVisible()),
             qPrintable(underTheTap(bar, bar->tabRect(index).center())), qPrintable(whereNow()));
}

QString NewUserJourney::smsCodeFor(const QString& phone) {
  // The sink appends under the same lock, so the lines cannot change during the search.
  QMutexLocker lock(&serverLogMutex_);
  // The phone number is escaped, as a "+" in it would otherwise act as an operator, and the
  // pattern covers the whole line. For the number 555, the line "SMS code for 555: 123456" gives
  // "123456".
  const QRegularExpression line(QStringLiteral("^SMS code for ") + QRegularExpression::escape(phone) + QStringLiteral(": (\\d{6})$"));
  // Searched from the newest line back, so after a second request the latest code is found and not
  // the one before. The result is empty while no code has come.
  for (auto it = serverLog_.crbegin(); it != serverLog_.crend(); ++it)
    if (const auto match = line.match(*it); match.hasMatch()) return match.captured(1);
  return {};
}
