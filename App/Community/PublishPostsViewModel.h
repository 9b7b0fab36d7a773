#pragma once

#include "CoreLib/Models/LocalPhoto.h"
#include "Platform/Runtime/Observable.h"

#include <QList>
#include <QString>

#include <memory>

// What the post composer has gathered: the picked pictures (a copy of the screen's list, replaced
// after every change), the topic name the post goes to, and the Weibo sync choice. The send rule
// reads the first two; the sync button follows the third.
class PublishPostsViewModel {
 public:
  using PhotoList = QList<std::shared_ptr<LocalPhoto>>;

  // A text counts once, trimmed of white space and line breaks at both ends, it is 2 characters or longer.
  static bool isValidInputText(const QString& text);

  PhotoList originalImages() const { return originalImages_.get(); }
  void setOriginalImages(PhotoList images) { originalImages_.set(std::move(images)); }
  const Observable<PhotoList>& originalImagesObservable() const { return originalImages_; }

  QString topicName() const { return topicName_.get(); }
  void setTopicName(QString name) { topicName_.set(std::move(name)); }
  const Observable<QString>& topicNameObservable() const { return topicName_; }

  bool hasSyncWeibo() const { return hasSyncWeibo_.get(); }
  void setHasSyncWeibo(bool sync) { hasSyncWeibo_.set(sync); }
  const Observable<bool>& hasSyncWeiboObservable() const { return hasSyncWeibo_; }

 private:
  Observable<PhotoList> originalImages_;
  Observable<QString> topicName_;
  Observable<bool> hasSyncWeibo_{false};
};
