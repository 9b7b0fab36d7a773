#pragma once

#include <QList>
#include <QString>

#include <memory>

class Album;
class LoginNetRespondBean;

// What the post and voice content cells read of a detail model of a fan's or a topic's post.
class IFansDetailViewModel {
 public:
  virtual ~IFansDetailViewModel() = default;

  virtual std::shared_ptr<LoginNetRespondBean> publisher() const = 0;
  virtual QString content() const = 0;
  virtual QList<std::shared_ptr<Album>> imageAlbumList() const = 0;
  virtual QString topicID() const = 0;
  virtual QString topicName() const = 0;
};
