// Esc takes the same road out of a screen as its close or back button: the screens that ask before
// they drop what a person made ask on Esc too, the panels and the topic search over a screen close
// on Esc as their own cancel closes them, and the welfare detail hands its row back to the list.

#include "App/Account/BirthdayViewController.h"
#include "App/Account/MineModifyViewController.h"
#include "App/Community/FeedbackViewController.h"
#include "App/Community/PublishPostsViewController.h"
#include "App/Community/SearchViewController.h"
#include "App/Community/TopicCreatedDetailsTableViewCell.h"
#include "App/Community/TopicCreatedViewController.h"
#include "App/Detail/CommentsInputViewController.h"
#include "App/Media/PublishVoiceViewController.h"
#include "App/Media/TopicTitleEnum.h"
#include "App/Share/ShareViewController.h"
#include "App/Shell/MainStoryboard.h"
#include "App/Shell/NavigationRules.h"
#include "App/Welfare/WelfareDetailViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/Services/Caches/CacheManageSingleton.h"
#include "CoreLib/Services/Session/LoginManager.h"
#include "CoreLib/Services/Session/SearchViewNotification.h"
#include "CoreLib/ViewModels/DateViewModel.h"
#include "CoreLib/ViewModels/TopicCreatedViewModel.h"
#include "CoreLib/ViewModels/WelfareDetailViewModel.h"
#include "CoreLib/ViewModels/WelfareViewModel.h"
#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/NotificationCenter.h"
#include "Platform/UI/ActionSheet.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/DatePicker.h"
#include "Platform/UI/LayoutConstant.h"
#include "Platform/UI/NMJSTextView.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "Platform/UI/TextField.h"
#include "support/SampleServerFixture/SampleServerFixture.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScreenFixture/ScreenFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>

#include <functional>
#include <optional>

namespace {

// Runs the real screens on a test window, logged in against the sample server. Tests open a
// screen, send Esc and compare shown() with root or with the screen that should have stayed. The
// screen and the engine seams are optionals so that SetUp and TearDown decide when they come and
// go, instead of the fixture's constructor and destructor.
class LeavingByEsc : public SampleServerFixture {
 public:
  void SetUp() override {
    SampleServerFixture::SetUp();
    screen.emplace();
    seams.emplace();
    seams->useListCache().useSession(ScopedEngineSeams::unowned(LoginManager::sharedInstance()));
    ViewController::setRules(&NavigationRules::shared());
    MainStoryboard::registerScreens();
    // Starts without a recording left at that path by an earlier run, so the voice composer opens
    // with nothing made.
    QFile::remove(PublishVoiceViewController::recoadingFilePath());
    // The focus (and with it the keyboard) goes only to an active window.
    QApplication::setActiveWindow(&screen->window());
    // The plain controller at the bottom of the stack: a screen counts as left when shown()
    // returns root again.
    root = new ViewController;
    navigation = new NavigationController(root);
    screen->window().setRootViewController(navigation);
    settle();
    // The profile editor edits the logged-in fan ("星光").
    ASSERT_TRUE(logIn(QStringLiteral("13800000001")));
  }
  // Undoes SetUp from the top down. The screens leave the window first, then the clock's pending
  // work and the background queue are drained while the session and seams they may use still
  // exist. The login and the rules are shared state and are cleared before the seams, the screen
  // and the base fixture go.
  void TearDown() override {
    screen->window().setRootViewController(nullptr);
    screen->clock().runPending();
    GlobalQueue::waitForIdle();
    LoginManager::sharedInstance().setLatestLoginNetRespondBean(nullptr);
    ViewController::setRules(nullptr);
    seams.reset();
    screen.reset();
    SampleServerFixture::TearDown();
  }

  // One second of fixture time, enough for the transitions used here to finish. The name hides the
  // base class's settle, which waits for a condition, so that one has to be called with its class
  // name.
  void settle() { screen->advance(1000); }
  ViewController* make(const char* identifier) {
    return Storyboard::storyboardWithName(QStringLiteral("Main"))
        .instantiateViewControllerWithIdentifier(QString::fromLatin1(identifier));
  }
  // Pushes or presents, lets the transition end and hands the same controller back, so that an
  // opener in the case table can be a single expression.
  ViewController* push(ViewController* screenToPush) {
    navigation->pushViewController(screenToPush, true);
    settle();
    return screenToPush;
  }
  ViewController* present(ViewController* screenToPresent, bool animated = true) {
    navigation->presentViewController(screenToPresent, animated);
    settle();
    return screenToPresent;
  }
  ViewController* shown() { return screen->window().visibleViewController(); }

  bool pressEscape() { return screen->pressEscape(); }

  // Types as a person does: committed by an input method.
  void type(QWidget* editor, const QString& text) {
    // The text goes in as an input method commit and not as key presses, which is how Chinese text
    // arrives. The focus is set first so that a later Esc starts from the field, as it would for a
    // person typing.
    editor->setFocus();
    QInputMethodEvent committing;
    committing.setCommitString(text);
    QApplication::sendEvent(editor, &committing);
    screen->advance(10);
  }

  // Skips sheets that have been answered but are still children of the window, for instance while
  // they slide away. Null therefore means that no question is open.
  ActionSheet* sheet() {
    for (ActionSheet* shownSheet : screen->window().findChildren<ActionSheet*>())
      if (shownSheet->isWaitingForAnswer()) return shownSheet;
    return nullptr;
  }
  // Titles are listed in button order, which lets tapSheetButton use a title's position as the
  // button's index. The list is empty when no question is open.
  QStringList sheetButtons() {
    QStringList titles;
    if (ActionSheet* s = sheet())
      for (int i = 0; i < s->numberOfButtons(); ++i) titles << s->buttonTitleAtIndex(i);
    return titles;
  }
  void tapSheetButton(const QString& title) {
    ActionSheet* s = sheet();
    // A failed ASSERT here returns from this helper, not from the test that called it, so the
    // calling test goes on to its own checks.
    ASSERT_NE(s, nullptr);
    const int index = int(sheetButtons().indexOf(title));
    ASSERT_GE(index, 0) << title.toStdString();
    screen->tap(s->buttonAtIndex(index), s->buttonAtIndex(index)->rect().center());
    settle();
  }

  std::optional<ScreenFixture> screen;
  std::optional<ScopedEngineSeams> seams;
  ViewController* root = nullptr;
  NavigationController* navigation = nullptr;
};

// A screen that asks before it drops what a person made, as its openers open it.
struct AskingScreenCase {
  const char* name;
  std::function<ViewController*(LeavingByEsc&)> open;
  // Makes something the screen would lose, and reads it back.
  std::function<void(LeavingByEsc&, ViewController*)> fill;
  // Read once after filling and again after the question is cancelled; the two must be equal. The
  // first reading must also be non-empty, or the case would prove nothing.
  std::function<QString(ViewController*)> content;
  const char* question;
  // The title of the button that drops the content. It differs between screens, while the other
  // button is 取消 on each of them.
  const char* leave;
};

// The post composer must stay first: the test with the question already open takes entry 0 and
// compares its text with the literal typed there.
const AskingScreenCase kAskingScreens[] = {
    {"the post composer",
     [](LeavingByEsc& t) {
       // The opener already gives the composer a fixed topic. That is not the person's work, so
       // Esc must still leave without a question until text is typed.
       auto* composer = qobject_cast<PublishPostsViewController*>(t.make("PublishPostsActivity"));
       composer->setTopicTitleEnum(TopicTitleEnumFixed);
       composer->setTopicId(QStringLiteral("1"));
       composer->setTopicName(QStringLiteral("图文"));
       return t.present(composer);
     },
     [](LeavingByEsc& t, ViewController* screen) {
       t.type(static_cast<PublishPostsViewController*>(screen)->inputTextView()->editor(),
              QStringLiteral("舞台上的星遥闪闪发光"));
     },
     [](ViewController* screen) { return static_cast<PublishPostsViewController*>(screen)->inputTextView()->text(); },
     "有修改内容,是否要直接退出", "退出"},
    {"the voice composer",
     [](LeavingByEsc& t) {
       // Here the topic is open to choice, so unlike the fixed topic above, a chosen one counts as
       // something to lose.
       auto* voice = qobject_cast<PublishVoiceViewController*>(t.make("PublishVoiceActivity"));
       voice->setTopicTitleEnum(TopicTitleEnumSelectable);
       return t.present(voice);
     },
     // The topic the fan picked.
     [](LeavingByEsc&, ViewController* screen) {
       static_cast<PublishVoiceViewController*>(screen)->setTopicName(QStringLiteral("舞台瞬间"));
     },
     [](ViewController* screen) { return static_cast<PublishVoiceViewController*>(screen)->topicName(); },
     "帖子尚未发布,确定要放弃吗?", "退出"},
    {"the topic form",
     [](LeavingByEsc& t) { return t.present(new TopicCreatedViewController); },
     [](LeavingByEsc& t, ViewController* screen) {
       // Typed into the field but read back from the view model, so the case also depends on the
       // text travelling from the editor to the model.
       t.type(static_cast<TopicCreatedViewController*>(screen)->nameCell()->inputTextView()->editor(),
              QStringLiteral("舞台瞬间"));
     },
     [](ViewController* screen) { return static_cast<TopicCreatedViewController*>(screen)->viewModel()->topicName(); },
     "话题尚未创建，确定要退出吗?", "确认"},
    {"the feedback form",
     [](LeavingByEsc& t) { return t.push(t.make("FeedbackActivity")); },
     [](LeavingByEsc& t, ViewController* screen) {
       // This form is pushed, not presented, so leaving it has to pop the navigation stack. The
       // profile editor below is opened the same way.
       t.type(static_cast<FeedbackViewController*>(screen)->inputTextView()->editor(), QStringLiteral("希望能多些直播"));
     },
     [](ViewController* screen) { return static_cast<FeedbackViewController*>(screen)->inputTextView()->text(); },
     "有修改内容,是否要直接退出", "退出"},
    {"the profile editor",
     [](LeavingByEsc& t) { return t.push(t.make("MineModifyActivity")); },
     [](LeavingByEsc& t, ViewController* screen) {
       // The field already holds the fan's current name. Selecting it first makes the committed
       // text replace the name instead of being added to it.
       QLineEdit* field = static_cast<MineModifyViewController*>(screen)->niceNameTextField()->editor();
       field->selectAll();
       t.type(field, QStringLiteral("星光闪闪"));
     },
     [](ViewController* screen) { return static_cast<MineModifyViewController*>(screen)->niceNameTextField()->text(); },
     "有修改内容,是否要直接退出", "退出"},
};

// Opens each screen twice. The first time it is left untouched and Esc must close it without a
// question. The second time it is filled, and Esc must ask, keep the screen on cancel, ask again
// on the next Esc and leave when confirmed. Each round ends on root, which the next case needs as
// its starting point.
TEST_F(LeavingByEsc, AScreenThatAsksBeforeLeavingAsksOnEscWithContentAndLeavesAtOnceWithout) {
  for (const AskingScreenCase& c : kAskingScreens) {
    SCOPED_TRACE(c.name);
    // Nothing made: Esc leaves at once.
    QPointer<ViewController> empty = c.open(*this);
    // Makes sure the screen really opened; otherwise the later check for root would pass without
    // Esc having done anything.
    ASSERT_EQ(shown(), empty);
    EXPECT_TRUE(pressEscape());
    settle();
    EXPECT_EQ(sheet(), nullptr) << "nothing to lose, nothing asked";
    EXPECT_EQ(shown(), root);

    QPointer<ViewController> asking = c.open(*this);
    ASSERT_EQ(shown(), asking);
    c.fill(*this, asking);
    // Kept from before the question, so the check after cancelling compares the content itself and
    // not just the fact that the screen is still there.
    const QString made = c.content(asking);
    ASSERT_FALSE(made.isEmpty());
    EXPECT_TRUE(pressEscape());
    settle();
    ASSERT_NE(sheet(), nullptr) << "Esc asks as the close button does";
    EXPECT_EQ(sheet()->title(), QString::fromUtf8(c.question));
    // The order matters too: the leaving button comes first and 取消 second.
    EXPECT_EQ(sheetButtons(), (QStringList{QString::fromUtf8(c.leave), QStringLiteral("取消")}));
    EXPECT_EQ(shown(), asking) << "the screen waits for the answer";

    tapSheetButton(QStringLiteral("取消"));
    EXPECT_EQ(sheet(), nullptr);
    ASSERT_EQ(shown(), asking) << "取消 keeps the screen";
    EXPECT_EQ(c.content(asking), made) << "and what was made";

    // Cancelling must not count as consent: with the content still there, the next Esc has to
    // bring the question back.
    EXPECT_TRUE(pressEscape());
    settle();
    ASSERT_NE(sheet(), nullptr) << "asked again";
    tapSheetButton(QString::fromUtf8(c.leave));
    EXPECT_EQ(shown(), root) << c.leave << " leaves";
    EXPECT_EQ(sheet(), nullptr);
  }
}

// An open question lies above the composer, so Esc must reach the question first. If the composer
// took it, a second question could open or the text could be lost.
TEST_F(LeavingByEsc, EscWithTheQuestionOpenAnswersItAsCancelAndKeepsTheScreen) {
  const AskingScreenCase& composer = kAskingScreens[0];
  QPointer<ViewController> asking = composer.open(*this);
  composer.fill(*this, asking);
  EXPECT_TRUE(pressEscape());
  settle();
  ASSERT_NE(sheet(), nullptr);
  EXPECT_TRUE(pressEscape()) << "the question takes the second Esc";
  settle();
  EXPECT_EQ(sheet(), nullptr);
  EXPECT_EQ(shown(), asking);
  // Must be the same text that the first entry of the case table types.
  EXPECT_EQ(composer.content(asking), QStringLiteral("舞台上的星遥闪闪发光"));
}

// Opens three panels in turn over the same pushed screen. For each, Esc must remove the panel and
// leave the screen below it in place; a key press that went through to that screen would pop it as
// well. The panels are presented without animation, so the sliding seen afterwards belongs to the
// closing.
TEST_F(LeavingByEsc, APanelOverAScreenClosesOnEscAsItsCancelDoes) {
  auto* below = push(new ViewController);

  // The comment input keeps the unsent text under its key, as its close button does.
  auto* input = qobject_cast<CommentsInputViewController*>(make("CommentsInputActivity"));
  input->setParent(below);  // its host keeps it
  input->setCommentID(QStringLiteral("esc-post"));
  // Empties the draft stored under this key, so the text found after Esc can only be what is typed
  // below.
  CacheManageSingleton::sharedInstance().setUnSubmitComment(QString(), QStringLiteral("esc-post"));
  below->presentViewController(input, false);
  input->presentInputView();
  settle();
  type(input->textView()->editor(), QStringLiteral("写得真好"));
  EXPECT_TRUE(pressEscape());
  settle();
  EXPECT_EQ(below->presentedViewController(), nullptr) << "the input closes";
  EXPECT_EQ(shown(), below) << "and only the input";
  EXPECT_EQ(CacheManageSingleton::sharedInstance().unSubmitCommentByPostsId(QStringLiteral("esc-post")),
            QStringLiteral("写得真好"));
  // The cache is a shared singleton and outlives this test, so the draft is removed again.
  CacheManageSingleton::sharedInstance().setUnSubmitComment(QString(), QStringLiteral("esc-post"));

  // The share panel slides its box away before it goes.
  QPointer<ShareViewController> share = qobject_cast<ShareViewController*>(make("ShareActivity"));
  below->presentViewController(share, false);
  settle();
  // The resting value of the box's constraint. It has to fall once the box starts to slide out, so
  // a smaller value 50 ms later shows that the slide has begun while the panel is still presented.
  const qreal boxShown = share->bottomConstraint();
  EXPECT_TRUE(pressEscape());
  screen->advance(50);
  EXPECT_EQ(below->presentedViewController(), share) << "the box slides out first";
  EXPECT_LT(share->bottomConstraint(), boxShown);
  settle();
  EXPECT_EQ(below->presentedViewController(), nullptr);
  EXPECT_EQ(shown(), below);

  // The birthday sheet closes without taking the picker's date.
  auto* birthday = qobject_cast<BirthdayViewController*>(make("BirthdayActivity"));
  birthday->setParent(below);
  birthday->setBirthdayDate(QDateTime(QDate(1997, 1, 1), QTime(0, 0)));
  below->presentViewController(birthday, false);
  settle();
  // Moves the picker from 1997 to 2001 so that there is a new date to lose. Confirming would hand
  // it over; Esc must leave the view model's date unset.
  birthday->datePicker()->setDate(QDateTime(QDate(2001, 5, 4), QTime(0, 0)));
  EXPECT_TRUE(pressEscape());
  screen->advance(50);
  EXPECT_EQ(below->presentedViewController(), birthday) << "the panel slides out first";
  // A negative constant means the panel is already moving below its resting place, though it is
  // still presented at this point.
  EXPECT_LT(birthday->viewToButtomLayout()->constant(), 0);
  settle();
  EXPECT_EQ(below->presentedViewController(), nullptr);
  EXPECT_FALSE(birthday->viewModel()->date().isValid()) << "Esc is cancel, not confirm";
  EXPECT_EQ(shown(), below);
}

// The topic search lies over the tab root, as the shell lays it, and closes itself by its
// notification, which the shell hears: Esc posts it as "取消" does, without user info, so the shell
// takes the search away and opens nothing. (The shell's part: the client flow in
// CommunityClientFlowTest.)
TEST_F(LeavingByEsc, TheTopicSearchClosesOnEscAsItsCancelButtonDoes) {
  // The same checks run for both ways out, so the cancel button serves as the measure for Esc.
  const struct {
    const char* name;
    std::function<void(LeavingByEsc&, SearchViewController*)> leave;
  } ways[] = {
      {"the cancel button",
       [](LeavingByEsc& t, SearchViewController* search) {
         t.screen->tap(search->cancelButton(), search->cancelButton()->rect().center());
       }},
      {"Esc in the field, a keyword typed",
       [](LeavingByEsc& t, SearchViewController* search) {
         // With a keyword in the field and the focus on it, Esc must still close the search and
         // not stop at the text field.
         t.type(search->searchTextField()->editor(), QStringLiteral("舞台"));
         EXPECT_TRUE(t.pressEscape());
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    QObject owner;
    // A new list for each way out, so the count of one below belongs to that way alone.
    QList<Notification> closes;
    NotificationCenter::defaultCenter().addObserver(&owner, SearchViewNotification::DISMISSS_SEARCH_VIEW_NOTIFICATION,
                                                    nullptr, [&closes](const Notification& n) { closes << n; });
    auto* search = qobject_cast<SearchViewController*>(make("SearchActivity"));
    ASSERT_NE(search, nullptr);
    // Laid over root as a child, not presented, which is why presentedViewController stays null
    // throughout.
    root->addOverlayChildViewController(search);
    settle();

    way.leave(*this, search);
    settle();
    // Exactly one: a second notification would ask the shell to close a search it has already
    // taken away.
    ASSERT_EQ(closes.size(), 1);
    EXPECT_EQ(closes[0].object, nullptr);
    EXPECT_TRUE(closes[0].userInfo.isEmpty()) << "nothing to open";
    EXPECT_EQ(shown(), root);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    // No shell listens in this test, so the test removes the search itself. Otherwise the second
    // way out would start with the first search still lying over root.
    root->removeOverlayChildViewController();
    settle();
  }
}

// The welfare list opens a giveaway's detail with the row it came from and a block that takes the row
// back; every way back runs it once, after the pop, so the row already holds the state the detail
// showed when the list reloads it. Esc is the back arrow.
TEST_F(LeavingByEsc, TheWelfareDetailHandsItsRowBackOnEscAsItsBackArrowDoes) {
  // Three ways back that must behave alike. The edge swipe pops the screen by a gesture and not by
  // a button, so it shows that the hand-back does not depend on the arrow's own tap handling.
  const struct {
    const char* name;
    std::function<void(LeavingByEsc&, WelfareDetailViewController*)> leave;
  } ways[] = {
      {"the back arrow",
       [](LeavingByEsc& t, WelfareDetailViewController* detail) {
         t.screen->tap(detail->backButton(), detail->backButton()->rect().center());
       }},
      {"Esc", [](LeavingByEsc& t, WelfareDetailViewController*) { EXPECT_TRUE(t.pressEscape()); }},
      {"the edge swipe",
       [](LeavingByEsc& t, WelfareDetailViewController*) {
         // Starts 3 points from the left edge, where the back gesture begins, and moves level to x
         // = 240, far enough to complete the pop.
         t.screen->drag(&t.screen->window(), QPoint(3, 360), QPoint(240, 360));
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // The list still shows the giveaway open; the fan has taken part already.
    auto row = std::make_shared<WelfareViewModel>();
    // The sample server answers this id with a giveaway the fan has already joined, so the
    // detail's state will differ from the open state set on the row.
    row->setWelfareID(QStringLiteral("wd-joined"));
    row->setState(WelfareStateEnumOpen);
    // The state is copied when the block runs. The row is shared and could change later, so
    // reading it at the end would not show what the list sees at the moment of the hand-back.
    std::vector<std::pair<std::shared_ptr<WelfareViewModel>, int>> handedBack;  // the row and its state then
    auto* detail = qobject_cast<WelfareDetailViewController*>(make("WelfareDetailActivity"));
    ASSERT_NE(detail, nullptr);
    // Pushed directly instead of through push(), which would move the clock a second on; the id,
    // the row and the block are set before any time passes.
    navigation->pushViewController(detail, true);
    detail->setWelfareID(row->welfareID());
    detail->setSelectedWelfareViewModel(row);
    detail->setBackActionBlock([&handedBack](const std::shared_ptr<WelfareViewModel>& given) {
      // A missing row is recorded as state 0 instead of being dereferenced, so a wrong hand-back
      // fails the checks below and does not crash the test.
      handedBack.emplace_back(given, given ? int(given->state()) : 0);
    });
    // Waits for the real answer from the sample server: the content must be showing and the
    // request finished. A fixed advance of the clock would not guarantee either.
    ASSERT_TRUE(SampleServerFixture::settle(*screen, [detail] {
      return detail->preloadViewController()->type() == PreloadTypeEnumContent &&
             !detail->viewModel()->requestWelfareDetailCommand().executing().get();
    }));
    settle();
    // Confirms that the detail and the row began with different states. Without that difference,
    // the check at the end could pass with no state carried over.
    ASSERT_EQ(detail->viewModel()->state(), WelfareStateEnumParticipated);

    way.leave(*this, detail);
    settle();
    EXPECT_EQ(shown(), root);
    EXPECT_EQ(handedBack.size(), 1u) << "the row is handed back once";
    // The size check above does not stop the test, so this avoids reading the first entry of an
    // empty list and moves on to the next way.
    if (handedBack.empty()) continue;
    // Compares the pointers: the list must get back the very row it gave, not a copy with equal
    // values.
    EXPECT_EQ(handedBack[0].first, row);
    EXPECT_EQ(handedBack[0].second, WelfareStateEnumParticipated) << "holding the state the detail showed";
  }
}

}  // namespace
