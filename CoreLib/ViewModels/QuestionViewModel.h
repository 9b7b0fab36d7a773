#pragma once

#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Runtime/Command.h"
#include "Platform/Runtime/Observable.h"
#include "Platform/Runtime/Subject.h"

#include <QList>
#include <QObject>

#include <memory>

class BaseModel;
class GetQuestionsNetRespondBean;
class Question;

// The data side of the level-up quiz: the set of questions, a cursor over it and the score. The
// quiz is scored here, on the client: the pass request carries no answers, it only tells the
// server that every answer was right.
//
// requestQuestionCommand fetches a set (stored in questions() before any later subscriber hears
// the answer); requestAnswerSuccessCommand sends the pass request, which is not bound to this
// view model: it runs to its end after the quiz has gone, and the engine stores the user's new
// record. The cancel commands end a running request of their kind. Main thread only.
class QuestionViewModel : public QObject {
 public:
  using QuestionList = QList<std::shared_ptr<Question>>;
  using QuestionsCommand = Command<int, std::shared_ptr<GetQuestionsNetRespondBean>, ErrorBean>;
  using AnswerSuccessCommand = Command<int, std::shared_ptr<BaseModel>, ErrorBean>;
  using CancelCommand = Command<int, int, NoError>;

  // The kind of set the level-up quiz asks for.
  static constexpr qint64 kLevelUpQuestionsType = 1;

  explicit QuestionViewModel(QObject* parent = nullptr);

  const QuestionList& questions() const { return questions_; }
  void setQuestions(QuestionList questions) { questions_ = std::move(questions); }
  // 1-based number of the question on screen; 0 before the first.
  qint64 nextRespondQuestionIndex() const { return nextRespondQuestionIndex_.get(); }
  const Observable<qint64>& nextRespondQuestionIndexObservable() const { return nextRespondQuestionIndex_; }
  qint64 correctCount() const { return correctCount_; }
  // Set once the cursor has run past the last question.
  bool isLastQuestion() const { return isLastQuestion_; }
  // Set when finishing: every answer was right.
  bool passExamination() const { return passExamination_; }

  // The next question, or null once the set is finished (then isLastQuestion() and
  // passExamination() tell the outcome).
  std::shared_ptr<Question> nextQuestion();
  // Scores the 0-based option chosen for the question on screen.
  void verifyAnswerOption(qint64 option);
  // Back to before the first question with no right answers.
  void reloadQuestion();

  QuestionsCommand& requestQuestionCommand() { return requestQuestionCommand_; }
  CancelCommand& cancelRequestQuestionCommand() { return cancelRequestQuestionCommand_; }
  AnswerSuccessCommand& requestAnswerSuccessCommand() { return requestAnswerSuccessCommand_; }
  CancelCommand& cancelRequestAnswerSuccessCommand() { return cancelRequestAnswerSuccessCommand_; }

 private:
  QuestionList questions_;
  Observable<qint64> nextRespondQuestionIndex_{0};
  qint64 correctCount_ = 0;
  bool isLastQuestion_ = false;
  bool passExamination_ = false;

  Subject<int, NoError> questionsCancelled_;
  Subject<int, NoError> answerSuccessCancelled_;
  QuestionsCommand requestQuestionCommand_;
  CancelCommand cancelRequestQuestionCommand_;
  AnswerSuccessCommand requestAnswerSuccessCommand_;
  CancelCommand cancelRequestAnswerSuccessCommand_;
};
