/*
 * Holds the kind of quiz to ask for, fixed at construction, and names GetQuestionsNetRespondBean
 * as the type of the answer.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class GetQuestionsNetRespondBean;

// The level-up quiz of one kind.
class GetQuestionsNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(GetQuestionsNetRequestBean)

 public:
  using Response = GetQuestionsNetRespondBean;
  explicit GetQuestionsNetRequestBean(qint64 questionsType);

  qint64 questionsType() const { return questionsType_; }

 private:
  qint64 questionsType_ = 0;
};
