/*
 * Holds one quiz question: its title, its position, the offered options and the index of the right
 * one.
 */
#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/QuestionOption.h"

// One question of the level-up quiz.
class Question : public BaseModel {
  DECLARED_CLASS(Question)

 public:
  Question() = default;

  // Position in the quiz.
  qint64 index() const { return index_; }
  void setIndex(qint64 index) { index_ = index; }
  QString title() const { return title_; }
  void setTitle(QString title) { title_ = std::move(title); }
  // The index of the right option.
  qint64 answer() const { return answer_; }
  void setAnswer(qint64 answer) { answer_ = answer; }
  const QList<std::shared_ptr<QuestionOption>>& options() const { return options_; }
  void setOptions(QList<std::shared_ptr<QuestionOption>> options) { options_ = std::move(options); }

 private:
  qint64 index_ = 0;
  QString title_;
  // An answer that was never set reads the same as index 0.
  qint64 answer_ = 0;
  // Copying this list copies the pointers, so both lists refer to the same QuestionOption objects.
  QList<std::shared_ptr<QuestionOption>> options_;
};
