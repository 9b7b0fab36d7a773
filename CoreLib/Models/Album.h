#pragma once

#include <QString>

#include "CoreLib/Models/Base/BaseModel.h"
#include "CoreLib/Models/Base/CompactText.h"

// One picture of a post, in three sizes. The addresses are kept compact: a cached list holds three
// pictures a post, each with three of them.
class Album : public BaseModel {
  DECLARED_CLASS(Album)

 public:
  Album() = default;

  QString smallImageUrl() const { return smallImageUrl_.toString(); }
  void setSmallImageUrl(const QString& smallImageUrl) { smallImageUrl_ = smallImageUrl; }
  QString mediumImageUrl() const { return mediumImageUrl_.toString(); }
  void setMediumImageUrl(const QString& mediumImageUrl) { mediumImageUrl_ = mediumImageUrl; }
  QString largeImageUrl() const { return largeImageUrl_.toString(); }
  void setLargeImageUrl(const QString& largeImageUrl) { largeImageUrl_ = largeImageUrl; }
  QString size() const { return size_; }
  void setSize(QString size) { size_ = std::move(size); }

 private:
  CompactText smallImageUrl_;
  CompactText mediumImageUrl_;
  CompactText largeImageUrl_;
  QString size_;
};
