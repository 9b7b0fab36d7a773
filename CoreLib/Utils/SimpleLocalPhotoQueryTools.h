#pragma once

#include "CoreLib/Models/LocalPhoto.h"
#include "CoreLib/SimpleNetworkEngine/DomainNetLayer/ErrorBean.h"
#include "Platform/Device/PhotoLibrary.h"
#include "Platform/Runtime/Singleton.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

// Lists the photos of the device's library for the photo picker.
class SimpleLocalPhotoQueryTools : public Singleton<SimpleLocalPhotoQueryTools> {
  friend class Singleton<SimpleLocalPhotoQueryTools>;

 public:
  using CompleteBlock =
      std::function<void(const QList<std::shared_ptr<LocalPhoto>>& photos, const std::optional<ErrorBean>& error)>;

  // The one library every query reads.
  PhotoLibrary& assetsLibrary() { return assetsLibrary_; }

  // Lists the library on a worker and calls `block` once on the main queue: with the photos, newest
  // first, and no error; or, when the library cannot be read, with no photos and the error.
  void queryLocalPhotoWithCompleteBlock(CompleteBlock block);

 private:
  SimpleLocalPhotoQueryTools() = default;

  PhotoLibrary assetsLibrary_;
};
