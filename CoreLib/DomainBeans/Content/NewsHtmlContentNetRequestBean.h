/*
 * Holds the id of the news post whose HTML is wanted, fixed at construction.
 */
#pragma once

#include "CoreLib/Models/Base/DeclaredObject.h"

class NewsHtmlContentNetRespondBean;

// The HTML body of a news post.
class NewsHtmlContentNetRequestBean : public DeclaredObject {
  DECLARED_CLASS(NewsHtmlContentNetRequestBean)

 public:
  using Response = NewsHtmlContentNetRespondBean;
  explicit NewsHtmlContentNetRequestBean(QString postsId);

  QString postsId() const { return postsId_; }

 private:
  QString postsId_;
};
