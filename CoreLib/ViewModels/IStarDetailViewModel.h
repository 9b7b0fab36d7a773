#pragma once

#include <QList>
#include <QString>

#include <memory>

class Album;
class LoginNetRespondBean;

// What the post content cell reads of a detail model of the star's own post.
class IStarDetailViewModel {
 public:
  virtual ~IStarDetailViewModel() = default;

  virtual QString content() const = 0;
  virtual std::shared_ptr<LoginNetRespondBean> publisher() const = 0;
  virtual QList<std::shared_ptr<Album>> imageAlbumList() const = 0;
};
