/*
 * Carries the id of the reported post from the caller to the request's declaration.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class ReportNetRespondBean;

// Reports a post.
class ReportNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(ReportNetRequestBean)

 public:
  using Response = ReportNetRespondBean;
  explicit ReportNetRequestBean(QString postsId);

  QString postsId() const { return postsId_; }

 private:
  QString postsId_;
};
