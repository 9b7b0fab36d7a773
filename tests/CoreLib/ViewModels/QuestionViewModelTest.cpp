// The level-up quiz's view model: the cursor over a set, scoring on the client, and the pass request
// that outlives the view model unless it is cancelled.

#include "CoreLib/Models/Question.h"
#include "CoreLib/Models/QuestionOption.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/INetRequestIsCancelled.h"
#include "CoreLib/ViewModels/QuestionViewModel.h"
#include "Platform/Runtime/VirtualScheduler.h"
#include "support/ScopedEngineSeams/ScopedEngineSeams.h"
#include "support/ScriptedNetLayer/ScriptedNetLayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A set whose right options are `answers`, three options per question.
QuestionViewModel::QuestionList questionSet(const std::vector<qint64>& answers) {
  QuestionViewModel::QuestionList set;
  for (qint64 answer : answers) {
    auto question = std::make_shared<Question>();
    question->setTitle(QStringLiteral("题目%1").arg(set.size() + 1));
    // The right answer is an option's index counted from zero, so with three options the values 0
    // to 2 make sense.
    question->setAnswer(answer);
    QList<std::shared_ptr<QuestionOption>> options;
    for (int i = 0; i < 3; ++i) {
      auto option = std::make_shared<QuestionOption>();
      option->setTitle(QStringLiteral("选项%1").arg(i));
      options.append(option);
    }
    question->setOptions(options);
    set.append(question);
  }
  return set;
}

// Both lists must have the same length: the walk goes by the chosen options, while the checks
// after it go by the number of answers.
struct RunCase {
  const char* name;
  std::vector<qint64> answers;  // the right options
  std::vector<qint64> chosen;   // one per question
  qint64 correct;
  bool passed;
};

TEST(QuestionViewModel, TheCursorWalksTheSetAndOnlyAllRightPasses) {
  const RunCase cases[] = {
      {"all right", {1, 0, 2}, {1, 0, 2}, 3, true},
      {"last wrong", {1, 0, 2}, {1, 0, 1}, 2, false},
      {"first wrong", {1, 0, 2}, {0, 0, 2}, 2, false},
      {"all wrong", {1, 0}, {2, 2}, 0, false},
      {"one question right", {2}, {2}, 1, true},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.name);
    QuestionViewModel viewModel;
    viewModel.setQuestions(questionSet(c.answers));
    ASSERT_EQ(viewModel.nextRespondQuestionIndex(), 0);
    std::vector<qint64> shownIndexes;
    // Registering delivers the current index at once, which is why the expected list below starts
    // with 0.
    viewModel.nextRespondQuestionIndexObservable().observe(&viewModel, [&](const qint64& i) { shownIndexes.push_back(i); });

    for (size_t k = 0; k < c.chosen.size(); ++k) {
      // Handing out a question also moves the index, so with the first question on screen it
      // already reads 1. The option verified below is scored against the question handed out last,
      // so each verify has to follow its own nextQuestion.
      const auto question = viewModel.nextQuestion();
      ASSERT_NE(question, nullptr);
      EXPECT_EQ(question, viewModel.questions().at(qsizetype(k))) << "server order";
      EXPECT_EQ(viewModel.nextRespondQuestionIndex(), qint64(k) + 1) << "1-based number of the question on screen";
      // Stays false even while the last question is on screen; it turns true only once a further
      // call has found nothing left.
      EXPECT_FALSE(viewModel.isLastQuestion());
      viewModel.verifyAnswerOption(c.chosen[k]);
    }
    // One call past the end. It returns null and leaves the index alone, so a set of three stays
    // at 3 and observers hear nothing more.
    EXPECT_EQ(viewModel.nextQuestion(), nullptr);
    EXPECT_TRUE(viewModel.isLastQuestion());
    // Choosing 1, 0, 1 where 1, 0, 2 is right scores 2 of 3, and a single miss is enough to fail.
    EXPECT_EQ(viewModel.correctCount(), c.correct);
    EXPECT_EQ(viewModel.passExamination(), c.passed);
    EXPECT_EQ(viewModel.nextRespondQuestionIndex(), qint64(c.answers.size())) << "keeps N after the end";

    std::vector<qint64> expected{0};
    for (size_t k = 1; k <= c.answers.size(); ++k) expected.push_back(qint64(k));
    EXPECT_EQ(shownIndexes, expected) << "the current value first, then every step";

    // Resets the score and the cursor but keeps the set, so the first question of the same list
    // comes again without a new request.
    viewModel.reloadQuestion();
    EXPECT_EQ(viewModel.correctCount(), 0);
    EXPECT_FALSE(viewModel.isLastQuestion());
    EXPECT_EQ(viewModel.nextQuestion(), viewModel.questions().first()) << "starts over";
  }
}

TEST(QuestionViewModel, AnEmptySetGivesNoQuestionButCountsAsStarted) {
  QuestionViewModel viewModel;
  EXPECT_EQ(viewModel.nextQuestion(), nullptr);
  // The index moves from 0 to 1 although there was no question, unlike the call past the end of a
  // filled set, which leaves it alone.
  EXPECT_EQ(viewModel.nextRespondQuestionIndex(), 1);
  // The end is not reported for an empty set, so a caller has to go by the null question.
  EXPECT_FALSE(viewModel.isLastQuestion());
  viewModel.verifyAnswerOption(0);
  EXPECT_EQ(viewModel.correctCount(), 0) << "nothing to score";
}

class QuestionViewModelRequests : public ::testing::Test {
 protected:
  void SetUp() override { seams.useTransport(netLayer); }

  // Members are destroyed in reverse order, so the seams go first, while the transport and the
  // clock they were used with still exist.
  ScopedVirtualScheduler clock;
  std::shared_ptr<ScriptedNetLayer> netLayer = std::make_shared<ScriptedNetLayer>();
  ScopedEngineSeams seams;
};

TEST_F(QuestionViewModelRequests, TheQuestionsAnswerIsStoredBeforeTheScreenHearsIt) {
  netLayer->enqueueAnswer(ScriptedNetLayer::body(
      R"({"status":1,"msg":"","data":{"questionList":[{"title":"一","answer":1,"options":[{"title":"a"},{"title":"b"}]},)"
      R"({"title":"二","answer":0,"options":[{"title":"c"}]}]}})",
      100));
  QuestionViewModel viewModel;
  // Starts at -1 so that a handler never called can be told from one called while the list was
  // still empty.
  qsizetype seenBySubscriber = -1;
  viewModel.requestQuestionCommand().values().subscribe([&](const auto&) { seenBySubscriber = viewModel.questions().size(); });
  ASSERT_TRUE(viewModel.requestQuestionCommand().execute());
  ASSERT_EQ(netLayer->sentRequests().size(), 1);
  EXPECT_TRUE(netLayer->sentRequests().first().urlString.endsWith(QStringLiteral("getquestions")));
  EXPECT_EQ(netLayer->sentRequests().first().httpParams.value(QStringLiteral("questionType")).toString(), "1");
  // The scripted answer is due after 100 ms of virtual time, so the handler hears nothing before
  // this step.
  clock.advance(100);
  EXPECT_EQ(seenBySubscriber, 2);
  EXPECT_EQ(viewModel.questions().at(1)->title(), "二");
}

TEST_F(QuestionViewModelRequests, ThePassRequestOutlivesTheViewModelButNotItsCancelCommand) {
  struct Case {
    const char* name;
    bool cancelled;
    // Takes the owning pointer by reference because one of the cases destroys the view model
    // through it.
    std::function<void(std::unique_ptr<QuestionViewModel>&)> endEarly;
  };
  const Case cases[] = {
      {"view model destroyed", false, [](auto& viewModel) { viewModel.reset(); }},
      {"cancel command", true, [](auto& viewModel) { viewModel->cancelRequestAnswerSuccessCommand().execute(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto viewModel = std::make_unique<QuestionViewModel>();
    ASSERT_TRUE(viewModel->requestAnswerSuccessCommand().execute());
    ASSERT_FALSE(netLayer->handles().isEmpty());
    EXPECT_TRUE(netLayer->sentRequests().last().urlString.endsWith(QStringLiteral("userpasstest")));
    // Holding the transfer here keeps it readable after the view model is gone. No answer is
    // scripted in this test, so it is still pending when the case ends it.
    const auto transfer = std::dynamic_pointer_cast<INetRequestIsCancelled>(netLayer->handles().last());
    ASSERT_NE(transfer, nullptr);
    c.endEarly(viewModel);
    EXPECT_EQ(transfer->isCancelled(), c.cancelled);
  }
}

}  // namespace
