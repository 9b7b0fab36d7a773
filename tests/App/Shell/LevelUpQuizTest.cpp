// The level-up quiz screen over scripted answers in virtual time: the set shown one question at a
// time, scoring, the countdown and its time-out, closing, and the hand-over to the result popup.

#include "ShellFixture.h"

#include "App/Account/AnswerResultViewController.h"
#include "App/Account/QuestionViewController.h"
#include "App/Widgets/PreloadViewController.h"
#include "CoreLib/ViewModels/QuestionViewModel.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Label.h"
#include "Platform/UI/NavigationController.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Storyboard.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <QFileInfo>

#include <vector>

namespace {

// Three questions whose right options are 1, 0 and 2.
const std::vector<int> kRightOptions{1, 0, 2};
// Adjacent raw literals join into one JSON body. Answers are zero-based option indexes, so 1 in
// the first question means the second option. The last option is long on purpose: the layout test
// needs it to wrap.
const char* const kThreeQuestions =
    R"({"status":1,"msg":"","data":{"questionsType":1,"questionList":[)"
    R"({"title":"星遥的粉丝叫什么？","answer":1,"options":[{"title":"星星"},{"title":"澜星"},{"title":"遥遥"}]},)"
    R"({"title":"星遥的生日是几月？","answer":0,"options":[{"title":"一月"},{"title":"五月"},{"title":"九月"}]},)"
    R"({"title":"星遥的第一部剧？","answer":2,"options":[{"title":"《晨光》"},{"title":"《归途》"},)"
    R"({"title":"《初见》，一部讲述两个年轻人在海边小城相遇、分别又在多年以后重逢的长篇电视剧"}]}]}})";
const char* const kPassAnswer =
    R"({"status":1,"msg":"","data":{"userId":"10086","nickname":"小星星","userType":2,"level":2}})";

// Counts sent requests whose URL ends with the path; each match adds 1 and each mismatch 0.
int requestsTo(const ScriptedNetLayer& netLayer, const QString& path) {
  int count = 0;
  for (const auto& request : netLayer.sentRequests()) count += request.urlString.endsWith(path);
  return count;
}

// Runs the quiz in a shell whose network transport is scripted. Members are destroyed in reverse
// order, so the engine seams go first, then the fixture's hold on the transport, and the shell
// last.
class LevelUpQuiz : public ::testing::Test {
 protected:
  void SetUp() override { seams.useTransport(netLayer); }

  // The quiz as the level-up popup opens it, settled on its first question.
  QuestionViewController* openQuiz(const char* questionsAnswer = kThreeQuestions) {
    // Must be queued before the quiz is presented, because opening it sends the request. The
    // answer arrives after 300 ms.
    netLayer->enqueueAnswer(ScriptedNetLayer::body(questionsAnswer, 300));
    auto* quiz = qobject_cast<QuestionViewController*>(
        Storyboard::storyboardWithName(QStringLiteral("Main"))
            .instantiateViewControllerWithIdentifier(QStringLiteral("QuestionActivity")));
    topMost(app)->presentViewController(quiz, false);
    // The set arrives at 300 ms, so the countdown has already run for about 700 ms when this
    // returns. Tests that reckon with exact seconds have to add that.
    app.advance(1000);
    return quiz;
  }
  // Taps option `option` of the question on screen.
  void choose(QuestionViewController* quiz, int option) {
    const QList<Label*> labels = quiz->questionLabels();
    // A failed ASSERT here leaves only this helper, not the calling test. Label 0 is the question,
    // so option 2 needs at least four labels.
    ASSERT_GT(labels.size(), option + 1);
    app.tapCentre(labels.at(option + 1));
  }
  AnswerResultViewController* resultOnTop() { return qobject_cast<AnswerResultViewController*>(topMost(app)); }

  ShellFixture app;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
};

TEST_F(LevelUpQuiz, LoadsTheSetThenShowsTheFirstQuestionProgressAndCountdown) {
  // Opens the quiz by hand instead of through openQuiz, which would advance past the loading state
  // checked here.
  netLayer->enqueueAnswer(ScriptedNetLayer::body(kThreeQuestions, 300));
  auto* quiz = qobject_cast<QuestionViewController*>(
      Storyboard::storyboardWithName(QStringLiteral("Main"))
          .instantiateViewControllerWithIdentifier(QStringLiteral("QuestionActivity")));
  ASSERT_NE(quiz, nullptr);
  topMost(app)->presentViewController(quiz, false);
  // 100 ms is before the scripted answer at 300 ms, so the screen is still loading.
  app.advance(100);
  EXPECT_EQ(quiz->preloadViewController()->type(), PreloadTypeEnumLoading);
  EXPECT_EQ(quiz->progressLabel()->text(), "当前进度: 0/0");
  EXPECT_TRUE(quiz->timerLabel()->text().isEmpty()) << "no countdown before the questions";

  // Now at 400 ms, about 100 ms after the set arrived; the countdown starts at 59 straight away.
  app.advance(300);
  EXPECT_EQ(quiz->preloadViewController()->type(), PreloadTypeEnumContent);
  EXPECT_EQ(quiz->progressLabel()->text(), "当前进度: 1/3");
  EXPECT_EQ(quiz->timerLabel()->text(), "倒计时：59s");
  const QList<Label*> labels = quiz->questionLabels();
  ASSERT_EQ(labels.size(), 4);
  EXPECT_EQ(labels.at(0)->text(), "星遥的粉丝叫什么？");
  EXPECT_EQ(labels.at(2)->text(), "澜星");
  // One tap recognizer per option and none for the question, hence 3 for 4 labels.
  EXPECT_EQ(quiz->singleTaps().size(), 3);
  app.advance(1000);
  EXPECT_EQ(quiz->timerLabel()->text(), "倒计时：58s");
  const QString shot = app.screen().saveScreenshot(QStringLiteral("level_up_quiz_first_question"));
  EXPECT_TRUE(QFileInfo::exists(shot));
}

TEST_F(LevelUpQuiz, ALongOptionWrapsAndTheContentGrowsPastThePanel) {
  QuestionViewController* quiz = openQuiz();
  // Two answers bring up the third question, the one with the long last option.
  choose(quiz, 1);
  choose(quiz, 0);
  const QList<Label*> labels = quiz->questionLabels();
  ASSERT_EQ(labels.size(), 4);
  const int shortLine = labels.at(1)->height();
  const int longLine = labels.at(3)->height();
  EXPECT_GE(longLine, 2 * shortLine) << "wrapped over several lines";
  int measured = 0;
  for (Label* label : labels) measured += label->height();
  // The content is 24 above, the four labels with 3 gaps of 19 between them, and 24 below: the
  // label heights plus 105.
  EXPECT_EQ(quiz->scrollContentHeight(), measured + 24 + 3 * 19 + 24);
  // QRect::bottom() is top plus height minus 1, so 1 is added to get the real lower edge.
  EXPECT_EQ(labels.at(3)->geometry().bottom() + 1 + 24, quiz->scrollContentHeight()) << "24 below the last option";
  EXPECT_EQ(labels.at(3)->width(), QuestionViewController::kOptionLabelWidth);
  EXPECT_EQ(labels.at(0)->width(), QuestionViewController::kQuestionLabelWidth);
}

// The options to tap in order, with the expected score and whether it passes.
struct AnswerCase {
  const char* name;
  std::vector<int> chosen;
  qint64 correct;
  bool passed;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.name; }

// Joins the quiz fixture with GoogleTest's parameter interface, so the cases can use openQuiz and
// choose.
class LevelUpQuizAnswers : public LevelUpQuiz, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(LevelUpQuizAnswers, TheLastAnswerClosesTheQuizAndOpensTheResultWithTheScore) {
  const AnswerCase& c = GetParam();
  QuestionViewController* quiz = openQuiz();
  // Queued for failing cases too, where no pass request is sent and it stays unused.
  netLayer->enqueueAnswer(ScriptedNetLayer::body(kPassAnswer, 200));
  // Turns null when the quiz object is deleted, which makes its disappearance checkable without
  // touching a dead pointer.
  QPointer<QuestionViewController> watched(quiz);
  for (size_t k = 0; k < c.chosen.size(); ++k) {
    // The progress counts from 1, so before the answer at index k it reads k + 1 of 3.
    EXPECT_EQ(quiz->progressLabel()->text(), QStringLiteral("当前进度: %1/3").arg(k + 1));
    choose(quiz, c.chosen[k]);
  }
  EXPECT_EQ(quiz->progressLabel()->text(), "当前进度: 3/3") << "kept while the panel closes";
  EXPECT_TRUE(quiz->questionLabels().isEmpty()) << "the content is emptied";
  app.advance(1000);

  AnswerResultViewController* result = resultOnTop();
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(watched) << "the quiz is gone";
  EXPECT_EQ(result->questionsCount(), 3);
  EXPECT_EQ(result->correctCount(), c.correct);
  EXPECT_EQ(result->answerResultEnum(), c.passed ? AnswerResultEnumPassed : AnswerResultEnumFailed);
  // Only a passed quiz is reported to the server.
  EXPECT_EQ(requestsTo(*netLayer, QStringLiteral("userpasstest")), c.passed ? 1 : 0);
  if (c.passed) {
    // Only the public parameters: what the questions request sends besides its own field.
    QStringList passKeys = netLayer->sentRequests().last().httpParams.keys();
    // The first request fetched the questions and the last reported the pass. Without questionType
    // the first leaves just the shared parameters, and sorting makes the comparison independent of
    // key order.
    QStringList publicKeys = netLayer->sentRequests().first().httpParams.keys();
    publicKeys.removeAll(QStringLiteral("questionType"));
    passKeys.sort();
    publicKeys.sort();
    EXPECT_EQ(passKeys, publicKeys) << "the pass request carries no answers";
  }
  // Longer than the whole countdown, so a timer left running after the last answer would show
  // itself as a second result.
  app.advance(60000);
  EXPECT_EQ(resultOnTop(), result) << "no second result when the counter would have run out";
}

// Passing takes every answer right. Against 1, 0, 2 the choices 1, 0, 0 score 2 of 3 and fail, as
// does a miss on the first question.
INSTANTIATE_TEST_SUITE_P(
    Scores, LevelUpQuizAnswers,
    testing::Values(AnswerCase{"all_right", {1, 0, 2}, 3, true}, AnswerCase{"last_wrong", {1, 0, 0}, 2, false},
                    AnswerCase{"first_wrong", {2, 0, 2}, 2, false}),
    [](const testing::TestParamInfo<AnswerCase>& info) { return std::string(info.param.name); });

TEST_F(LevelUpQuiz, TimeRunningOutFailsTheQuizWithTheAnswersSoFar) {
  QPointer<QuestionViewController> quiz = openQuiz();
  ASSERT_TRUE(quiz);
  // One right answer before the time runs out, so the result must count 1 rather than 0.
  choose(quiz, kRightOptions[0]);
  // The countdown runs from the set's arrival; steps of 0.1 s find each second it shows. The quiz
  // goes away when the time is up, so it is held weakly.
  const auto advanceUntilShown = [&](const QString& text, qint64 limitMs) {
    // Looks before each step and includes the limit, so 1000 ms gives 11 looks, from 0 to 1000.
    for (qint64 waited = 0; waited <= limitMs; waited += 100) {
      if (quiz && quiz->timerLabel()->text() == text) return true;
      app.advance(100);
    }
    return false;
  };
  // The limit only has to exceed the rest of the countdown; the loop stops at the first match.
  ASSERT_TRUE(advanceUntilShown(QStringLiteral("倒计时：01s"), 60000));
  EXPECT_EQ(resultOnTop(), nullptr);
  EXPECT_TRUE(advanceUntilShown(QStringLiteral("倒计时：00s"), 1000)) << "a second after 01s";
  app.advance(1000);
  AnswerResultViewController* result = resultOnTop();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->answerResultEnum(), AnswerResultEnumFailed);
  EXPECT_EQ(result->correctCount(), 1);
  EXPECT_EQ(requestsTo(*netLayer, QStringLiteral("userpasstest")), 0);
}

TEST_F(LevelUpQuiz, AllRightOnTheLastSecondFinishesOnce) {
  QuestionViewController* quiz = openQuiz();
  netLayer->enqueueAnswer(ScriptedNetLayer::body(kPassAnswer, 200));
  // With the 700 ms spent in openQuiz this is about 58.2 s after the set arrived: 58 ticks down
  // from 59 leave 01.
  app.advance(57500);
  EXPECT_EQ(quiz->timerLabel()->text(), "倒计时：01s");
  // All three answers fall within the last second, with no explicit advance between them, so
  // finishing and timing out come as close together as possible.
  for (int option : kRightOptions) choose(quiz, option);
  app.advance(5000);
  AnswerResultViewController* result = resultOnTop();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->answerResultEnum(), AnswerResultEnumPassed);
  // A second result would be presented by the first. The top one having no result beneath it shows
  // that there is just one.
  EXPECT_EQ(qobject_cast<AnswerResultViewController*>(result->presentingViewController()), nullptr)
      << "a second result came over the first";
  EXPECT_EQ(requestsTo(*netLayer, QStringLiteral("userpasstest")), 1);
}

TEST_F(LevelUpQuiz, TheBackgroundDoesNothingAndTheCloseButtonEndsTheQuizWithoutAResult) {
  QuestionViewController* quiz = openQuiz();
  // Taken while the quiz is still presented; both later checks compare the top screen with it.
  ViewController* below = quiz->presentingViewController();
  app.screen().tap(quiz->view(), QPoint(10, 30));
  app.advance(1000);
  EXPECT_EQ(topMost(app), quiz) << "a tap on the dimmed background leaves the quiz open";
  const QString timerBeforeClosing = quiz->timerLabel()->text();

  QPointer<QuestionViewController> watched(quiz);
  app.tapCentre(quiz->dismissButton());
  app.advance(1000);
  EXPECT_EQ(topMost(app), below);
  EXPECT_EQ(resultOnTop(), nullptr);
  // The quiz may or may not be deleted by now. Its label is read only if it still exists, and must
  // show the time from before the closing.
  if (watched) { EXPECT_EQ(watched->timerLabel()->text(), timerBeforeClosing) << "later ticks change nothing"; }
  app.advance(60000);
  EXPECT_EQ(topMost(app), below) << "no result when the counter would have run out";
  EXPECT_EQ(requestsTo(*netLayer, QStringLiteral("userpasstest")), 0);
}

TEST_F(LevelUpQuiz, AFailedQuestionsRequestOffersRetryAndNoCountdown) {
  // Answers are used in the order they were queued, so the opening request gets this failure after
  // 100 ms.
  netLayer->enqueueAnswer(ScriptedNetLayer::httpStatus(500, 100));
  QuestionViewController* quiz = openQuiz(kThreeQuestions);  // queued after the failure: the retry's answer
  EXPECT_EQ(quiz->preloadViewController()->type(), PreloadTypeEnumReload);
  EXPECT_TRUE(quiz->timerLabel()->text().isEmpty());
  EXPECT_TRUE(quiz->questionLabels().isEmpty());

  app.tapCentre(quiz->preloadViewController()->reloadButton());
  // The retry's answer takes 300 ms, so right after the tap the screen is back to loading.
  EXPECT_EQ(quiz->preloadViewController()->type(), PreloadTypeEnumLoading);
  app.advance(1000);
  // The failed request and its retry.
  EXPECT_EQ(requestsTo(*netLayer, QStringLiteral("getquestions")), 2);
  EXPECT_EQ(quiz->preloadViewController()->type(), PreloadTypeEnumContent);
  EXPECT_EQ(quiz->progressLabel()->text(), "当前进度: 1/3");
}

TEST_F(LevelUpQuiz, AnEmptySetCannotBeAnsweredAndTimesOutAsFailedWithNothingRight) {
  QuestionViewController* quiz = openQuiz(R"({"status":1,"msg":"","data":{"questionList":[]}})");
  EXPECT_EQ(quiz->questionLabels().size(), 1) << "an empty question";
  EXPECT_TRUE(quiz->singleTaps().isEmpty());
  // No option can be tapped, so only the countdown can end this quiz. Nothing right out of nothing
  // must still count as failed, not as a perfect score.
  app.advance(60000);
  AnswerResultViewController* result = resultOnTop();
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->answerResultEnum(), AnswerResultEnumFailed);
  EXPECT_EQ(result->correctCount(), 0);
  EXPECT_EQ(result->questionsCount(), 0);
}

}  // namespace
