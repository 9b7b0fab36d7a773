/*
 * Holds the quiz as the server answered it: its id, kind, time and shared questions.
 */
#pragma once

#include <memory>
#include <QList>

#include "CoreLib/Models/Base/BaseModel.h"

class Question;

// The quiz.
class GetQuestionsNetRespondBean : public BaseModel {
  DECLARED_CLASS(GetQuestionsNetRespondBean)

 public:
  GetQuestionsNetRespondBean() = default;

  QString questionId() const { return questionId_; }
  qint64 questionsType() const { return questionsType_; }
  // Seconds since 1970 (the server sends milliseconds).
  qint64 time() const { return time_ / 1000; }
  QList<std::shared_ptr<Question>> questionList() const { return questionList_; }

 private:
  QString questionId_;
  qint64 questionsType_ = 0;
  // Kept in milliseconds as received; time() divides and drops the fraction, so 1500000001999
  // gives 1500000001.
  qint64 time_ = 0;
  QList<std::shared_ptr<Question>> questionList_;
};
