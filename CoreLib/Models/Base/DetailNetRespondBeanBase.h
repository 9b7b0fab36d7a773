/*
 * Keeps the five values as plain members, which the generic walks of DeclaredObject fill and copy
 * directly through the declaration in the .cpp, without calling these setters.
 */
#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The fields a detail answer has in common.
class DetailNetRespondBeanBase : public BaseModel {
  DECLARED_CLASS(DetailNetRespondBeanBase)

 public:
  DetailNetRespondBeanBase() = default;

  QString title() const { return title_; }
  void setTitle(QString title) { title_ = std::move(title); }
  QString source() const { return source_; }
  void setSource(QString source) { source_ = std::move(source); }
  qint64 time() const { return time_; }
  void setTime(qint64 time) { time_ = time; }
  qint64 commentNum() const { return commentNum_; }
  void setCommentNum(qint64 commentNum) { commentNum_ = commentNum; }
  bool isRead() const { return isRead_; }
  void setIsRead(bool isRead) { isRead_ = isRead; }

 private:
  QString title_;
  QString source_;
  // Stays 0 when the key is missing, so an absent time cannot be told from a sent 0.
  qint64 time_ = 0;
  qint64 commentNum_ = 0;
  bool isRead_ = false;
};
