#pragma once

#include <QString>

#include "CoreLib/Models/Base/BaseModel.h"

// A banner of the home page, or where a notice leads: the category decides what `content` holds
// (a page address, a topic, a post id or a welfare id).
class Banner : public BaseModel {
  DECLARED_CLASS(Banner)

 public:
  Banner() = default;

  // BannerCategoryEnum.
  qint64 category() const { return category_; }
  void setCategory(qint64 category) { category_ = category; }
  QString coverImageUrl() const { return coverImageUrl_; }
  void setCoverImageUrl(QString coverImageUrl) { coverImageUrl_ = std::move(coverImageUrl); }
  QString content() const { return content_; }
  void setContent(QString content) { content_ = std::move(content); }

 private:
  qint64 category_ = 0;
  QString coverImageUrl_;
  QString content_;
};
