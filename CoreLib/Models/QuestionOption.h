/*
 * Pairs an option's title with its index, so that a question can name its right answer by number
 * rather than by text.
 */
#pragma once

#include <QString>

#include "CoreLib/Models/Base/BaseModel.h"

// One answer offered for a quiz question.
class QuestionOption : public BaseModel {
  DECLARED_CLASS(QuestionOption)

 public:
  QuestionOption() = default;

  qint64 index() const { return index_; }
  void setIndex(qint64 index) { index_ = index; }
  QString title() const { return title_; }
  void setTitle(QString title) { title_ = std::move(title); }

 private:
  qint64 index_ = 0;
  QString title_;
};
