#include "CoreLib/Models/LocalPhoto.h"

#include <typeinfo>

LocalPhoto::LocalPhoto(const PhotoAsset& localPhoto) : localPhoto_(localPhoto) {}

bool LocalPhoto::isEqual(const LocalPhoto& other) const {
  return this == &other || (typeid(*this) == typeid(other) && localPhoto_ == other.localPhoto_);
}

size_t LocalPhoto::hash() const { return localPhoto_.isNull() ? 31 : qHash(localPhoto_) + 31; }
