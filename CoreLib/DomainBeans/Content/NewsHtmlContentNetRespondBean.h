/*
 * Holds the HTML of one news page as text, empty until the field is set.
 */
#pragma once

#include "CoreLib/Models/Base/BaseModel.h"

// The news page's HTML.
class NewsHtmlContentNetRespondBean : public BaseModel {
  DECLARED_CLASS(NewsHtmlContentNetRespondBean)

 public:
  NewsHtmlContentNetRespondBean() = default;

  QString newsHtmlString() const { return newsHtmlString_; }

 private:
  QString newsHtmlString_;
};
