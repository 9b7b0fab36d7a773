/*
 * Runs a quiz over a fetched list of questions and reports a pass to the server. nextQuestion()
 * hands out a question and moves the index on, verifyAnswerOption() scores the one just handed
 * out, and the two alternate until nextQuestion() returns null and settles the result.
 * reloadQuestion() then rewinds the same set for another round. The fetch is tied to this object,
 * while the pass request outlives it.
 */
#include "CoreLib/ViewModels/QuestionViewModel.h"

#include "CoreLib/DomainBeans/Account/GetQuestionsNetRequestBean.h"
#include "CoreLib/DomainBeans/Account/GetQuestionsNetRespondBean.h"
#include "CoreLib/DomainBeans/Account/UserPassTestNetRequestBean.h"
#include "CoreLib/Models/Question.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/SimpleNetworkEngineSingleton.h"
#include "CoreLib/SimpleNetworkEngine/OwnedNetRequest.h"

QuestionViewModel::QuestionViewModel(QObject* parent)
    : QObject(parent),
      requestQuestionCommand_([this](const int&) {
        return OwnedNetRequest::signalFor(this, std::make_shared<GetQuestionsNetRequestBean>(kLevelUpQuestionsType))
            .takeUntil(questionsCancelled_.asSignal());
      }),
      cancelRequestQuestionCommand_([this](const int&) {
        questionsCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }),
      requestAnswerSuccessCommand_([this](const int&) {
        // Taken out here so that the closure below captures this signal and not the view model,
        // which may be gone while the request runs.
        const Signal<int, NoError> cancelled = answerSuccessCancelled_.asSignal();
        return Signal<std::shared_ptr<BaseModel>, ErrorBean>::create([cancelled](auto s) {
          // Deliberately not owned by the view model, and not stopped when the command goes: the
          // quiz closes right after sending, and the user's new record must still arrive.
          const Disposable request =
              SimpleNetworkEngineSingleton::sharedInstance()
                  .signalForNetRequestDomainBean(std::make_shared<UserPassTestNetRequestBean>())
                  .subscribe([s](const std::shared_ptr<BaseModel>& answer) { s->sendNext(answer); },
                             [s](const ErrorBean& error) { s->sendError(error); }, [s] { s->sendCompleted(); });
          // Disposing the request sends no event of its own, so completion is sent by hand to end
          // the command's execution.
          cancelled.subscribe([request, s](const int&) {
            request.dispose();
            s->sendCompleted();
          });
          // The empty disposable is what keeps the request alive: dropping the outer subscription
          // has nothing to stop.
          return Disposable();
        });
      }),
      cancelRequestAnswerSuccessCommand_([this](const int&) {
        answerSuccessCancelled_.sendNext(0);
        return Signal<int, NoError>::empty();
      }) {
  // Made before anybody else can subscribe: the set is stored before the screen hears the answer.
  requestQuestionCommand_.values().subscribe([this](const std::shared_ptr<GetQuestionsNetRespondBean>& answer) {
    // Only the list is replaced; index and score stay as they are until reloadQuestion().
    if (answer) setQuestions(answer->questionList());
  });
  // The pass answer is the user's record, which the engine has already stored; nothing to read.
  requestAnswerSuccessCommand_.values().subscribe([](const std::shared_ptr<BaseModel>&) {});
}

// With three questions, the first three calls return positions 0, 1 and 2 and leave the index at
// 1, 2 and 3. The fourth finds 3 > 2, leaves the index alone, and sets passExamination_ only if
// correctCount_ is 3.
std::shared_ptr<Question> QuestionViewModel::nextQuestion() {
  const qint64 count = questions_.size();
  if (nextRespondQuestionIndex_.get() == 0 && !isLastQuestion_) {
    isLastQuestion_ = false;
    nextRespondQuestionIndex_.set(1);
    return questions_.isEmpty() ? nullptr : questions_.first();
  }
  if (nextRespondQuestionIndex_.get() > count - 1) {
    isLastQuestion_ = true;
    passExamination_ = correctCount_ == count;
    return nullptr;
  }
  const qint64 position = nextRespondQuestionIndex_.get();
  isLastQuestion_ = false;
  nextRespondQuestionIndex_.set(position + 1);
  return questions_.at(position);
}

// The index is one ahead of the list position, so index 1 scores position 0, and a call before the
// first question gives -1 and is ignored. Each call with the right option adds a point, so call it
// once per question.
void QuestionViewModel::verifyAnswerOption(qint64 option) {
  const qint64 position = nextRespondQuestionIndex_.get() - 1;
  if (position < 0 || position >= questions_.size()) return;
  const auto& question = questions_.at(position);
  if (question && question->answer() == option) ++correctCount_;
}

void QuestionViewModel::reloadQuestion() {
  // Score and flag are reset before the index, so an observer told of index 0 already reads the
  // fresh values.
  correctCount_ = 0;
  isLastQuestion_ = false;
  nextRespondQuestionIndex_.set(0);
}
