#pragma once

#include <QString>

#include "CoreLib/Models/Base/BaseModel.h"

// One picture of a post, in three sizes.
class Album : public BaseModel {
  DECLARED_CLASS(Album)

 public:
  Album() = default;

  QString smallImageUrl() const { return smallImageUrl_; }
  void setSmallImageUrl(QString smallImageUrl) { smallImageUrl_ = std::move(smallImageUrl); }
  QString mediumImageUrl() const { return mediumImageUrl_; }
  void setMediumImageUrl(QString mediumImageUrl) { mediumImageUrl_ = std::move(mediumImageUrl); }
  QString largeImageUrl() const { return largeImageUrl_; }
  void setLargeImageUrl(QString largeImageUrl) { largeImageUrl_ = std::move(largeImageUrl); }
  QString size() const { return size_; }
  void setSize(QString size) { size_ = std::move(size); }

 private:
  QString smallImageUrl_;
  QString mediumImageUrl_;
  QString largeImageUrl_;
  QString size_;
};
