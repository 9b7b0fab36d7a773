#pragma once

#include <QList>
#include <QString>

#include <memory>

class Album;

// What the picture-set content cell reads of a detail model.
class IImagesDetailViewModel {
 public:
  virtual ~IImagesDetailViewModel() = default;

  virtual QString title() const = 0;
  virtual QString content() const = 0;
  virtual QList<std::shared_ptr<Album>> imageAlbumList() const = 0;
};
