// The quiz result popup: its texts for every setting of the result, and where each way out leads.

#include "ShellFixture.h"

#include "App/Account/AnswerResultViewController.h"
#include "App/Account/NameplateViewController.h"
#include "App/Account/QuestionViewController.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/ImageView.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/Storyboard.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

// Opened as the quiz opens it: presented first, then the counts, then the result.
AnswerResultViewController* openResult(ShellFixture& app, qint64 questions, qint64 correct, qint64 result) {
  auto* popup = qobject_cast<AnswerResultViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main"))
          .instantiateViewControllerWithIdentifier(QStringLiteral("AnswerResultActivity")));
  topMost(app)->presentViewController(popup, false);
  // The result goes in last because setting it rebuilds the texts from the counts; set earlier, it
  // could show numbers that are not there yet.
  popup->setQuestionsCount(questions);
  popup->setCorrectCount(correct);
  popup->setAnswerResultEnum(result);
  app.advance(1000);
  return popup;
}

// One result and what the popup must show for it. The name serves as test name suffix and as part
// of the screenshot's file name, so it must be unique and hold only letters, digits and
// underscores.
struct ResultTextCase {
  const char* name;
  qint64 questions;
  qint64 correct;
  qint64 result;
  const char* image;
  const char* description;
  const char* button;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failing case would be printed as raw bytes.
void PrintTo(const ResultTextCase& c, std::ostream* os) { *os << c.name; }

class QuizResultTexts : public testing::TestWithParam<ResultTextCase> {};

TEST_P(QuizResultTexts, ShowThePictureSentenceAndButtonOfTheResult) {
  const ResultTextCase& c = GetParam();
  ShellFixture app;
  AnswerResultViewController* popup = openResult(app, c.questions, c.correct, c.result);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->answerResultDescriptionLabel()->text(), QString::fromUtf8(c.description));
  // Checked before the comparison, since two pictures that both failed to load would be equal null
  // images and pass it.
  EXPECT_FALSE(popup->answerResultImageView()->image().isNull());
  EXPECT_EQ(popup->answerResultImageView()->image(), Image::imageNamed(QString::fromLatin1(c.image)).toImage());
  // Titles are kept per control state, so a text set for the normal state alone could still differ
  // while the button is pressed or disabled.
  for (unsigned state : {unsigned(ControlStateNormal), unsigned(ControlStateHighlighted), unsigned(ControlStateDisabled)})
    EXPECT_EQ(popup->bottomButton()->title(state), QString::fromUtf8(c.button)) << state;
  const QString shot = app.screen().saveScreenshot(QStringLiteral("quiz_result_") + QString::fromLatin1(c.name));
  EXPECT_TRUE(QFileInfo::exists(shot));
}

// The failure sentence names the correct answers first and then the question count as the number
// needed: 3 questions with 2 correct give "本次正确2题，需要答对3题". The last case covers zero correct
// answers, which must appear as 0 and not be left out.
INSTANTIATE_TEST_SUITE_P(
    ByResult, QuizResultTexts,
    testing::Values(
        ResultTextCase{"passed_five", 5, 5, AnswerResultEnumPassed, "answer_successed.png",
                       "恭喜你成功答对5题，已达到小澜星晋升标准，快去查看铭牌炫耀一下吧", "查看我的官方粉丝铭牌"},
        ResultTextCase{"failed_two_of_three", 3, 2, AnswerResultEnumFailed, "answer_failed.png",
                       "答题失败，本次正确2题，需要答对3题才能升级为小澜星。不要灰心再试一次吧！", "再试一次"},
        ResultTextCase{"timed_out_before_any_answer", 5, 0, AnswerResultEnumFailed, "answer_failed.png",
                       "答题失败，本次正确0题，需要答对5题才能升级为小澜星。不要灰心再试一次吧！", "再试一次"}),
    [](const testing::TestParamInfo<ResultTextCase>& info) { return std::string(info.param.name); });

// The popup opens with 1 correct of 3, then the counts become 2 of 4 and the same result is set
// again. A setter that returned early on an unchanged value would leave the old numbers in the
// sentence.
TEST(QuizResultPopup, EverySettingOfTheResultRefreshesAndAnUnknownOneChangesNothing) {
  ShellFixture app;
  AnswerResultViewController* popup = openResult(app, 3, 1, AnswerResultEnumFailed);
  popup->setCorrectCount(2);
  popup->setQuestionsCount(4);
  popup->setAnswerResultEnum(AnswerResultEnumFailed);  // the value it already has
  const QString failed = "答题失败，本次正确2题，需要答对4题才能升级为小澜星。不要灰心再试一次吧！";
  EXPECT_EQ(popup->answerResultDescriptionLabel()->text(), failed);
  // 7 is neither passed nor failed, so the sentence and the button keep what the last known result
  // gave them.
  popup->setAnswerResultEnum(7);
  EXPECT_EQ(popup->answerResultDescriptionLabel()->text(), failed);
  EXPECT_EQ(popup->bottomButton()->title(ControlStateNormal), "再试一次");
}

// How the popup is left, and what comes next.
enum class WayOut { BottomButton, CloseButton, Background };
// Nothing means that the screen under the popup is on top again.
enum class Next { Nothing, NewQuiz, Nameplate };

struct ResultRouteCase {
  const char* name;
  qint64 result;
  WayOut leave;
  Next next;
};

void PrintTo(const ResultRouteCase& c, std::ostream* os) { *os << c.name; }

class QuizResultRoutes : public testing::TestWithParam<ResultRouteCase> {};

// Each case opens the popup, leaves it one way and lets the transitions finish, then checks that
// the close callback ran once and which screen is on top.
TEST_P(QuizResultRoutes, OnlyTheBottomButtonLeadsOnByTheResultAfterClosing) {
  const ResultRouteCase& c = GetParam();
  ShellFixture app;
  // A new quiz asks for its questions at once: it waits for them here.
  auto netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
  // Must be in place before the tap, because the new quiz sends its request as soon as it opens.
  seams.useTransport(netLayer);
  // The counts fit the result: 5 of 5 for a pass, 2 of 5 for a failure and for the unknown value.
  AnswerResultViewController* popup = openResult(app, 5, c.result == AnswerResultEnumPassed ? 5 : 2, c.result);
  // Taken while the popup is still presented, as the link to its presenter is gone once it has
  // closed.
  ViewController* below = popup->presentingViewController();
  int closed = 0;
  // A counter rather than a flag, so that a callback run twice fails the test as well as one that
  // never runs.
  popup->setDimissCompletionBlock([&closed] { ++closed; });
  switch (c.leave) {
    case WayOut::BottomButton: app.tapCentre(popup->bottomButton()); break;
    case WayOut::CloseButton: app.tapCentre(popup->dismissButton()); break;
    // A point near the top left corner, in the view's own coordinates, which lies on the
    // background and not on a button.
    case WayOut::Background: app.screen().tap(popup->view(), QPoint(20, 40)); break;
  }
  app.advance(1000);
  EXPECT_EQ(closed, 1);
  ViewController* now = topMost(app);
  EXPECT_EQ(qobject_cast<AnswerResultViewController*>(now), nullptr) << "the popup stayed";
  switch (c.next) {
    case Next::Nothing: EXPECT_EQ(now, below); break;
    case Next::NewQuiz:
      ASSERT_NE(qobject_cast<QuestionViewController*>(now), nullptr);
      // The next screen hangs on the controller that had presented the popup, which shows that the
      // popup closed first and was not left underneath.
      EXPECT_EQ(now->presentingViewController(), below);
      EXPECT_EQ(netLayer->sentRequests().size(), 1) << "the new quiz fetches a new set";
      break;
    case Next::Nameplate:
      ASSERT_NE(qobject_cast<NameplateViewController*>(now), nullptr);
      EXPECT_EQ(now->presentingViewController(), below);
      break;
  }
}

// Closing by the close button after a pass, or by the background after a failure, leads nowhere,
// although the bottom button would open the nameplate or a new quiz for the same results. The
// unknown result shows that the bottom button still closes the popup when there is no next screen
// to open.
INSTANTIATE_TEST_SUITE_P(
    WaysOut, QuizResultRoutes,
    testing::Values(ResultRouteCase{"passed_button", AnswerResultEnumPassed, WayOut::BottomButton, Next::Nameplate},
                    ResultRouteCase{"failed_button", AnswerResultEnumFailed, WayOut::BottomButton, Next::NewQuiz},
                    ResultRouteCase{"unknown_button", 7, WayOut::BottomButton, Next::Nothing},
                    ResultRouteCase{"passed_close", AnswerResultEnumPassed, WayOut::CloseButton, Next::Nothing},
                    ResultRouteCase{"failed_background", AnswerResultEnumFailed, WayOut::Background, Next::Nothing}),
    [](const testing::TestParamInfo<ResultRouteCase>& info) { return std::string(info.param.name); });

}  // namespace
