#pragma once

#include <QList>
#include <QString>
#include <memory>

#include "CoreLib/Models/Album.h"
#include "CoreLib/Models/Base/ListItem.h"
#include "CoreLib/Models/LoginNetRespondBean.h"
#include "CoreLib/Models/PostsTypeEnum.h"
#include "CoreLib/Models/TipInfo.h"
#include "CoreLib/Models/TopicTypeEnum.h"

// One post of any kind: news, a picture set, a star's or a fan's post, a topic's post, with text,
// pictures or a voice clip. Posts are shared: the list cache, the screens and the requests hold the
// same instance and answers change it in place. Two posts are equal when they are of exactly the
// same class with the same postsId. The screens of each kind read it through the views in
// PostsKinds.h.
class Posts : public ListItem {
  DECLARED_CLASS(Posts)

 public:
  Posts() = default;

  QString postsId() const { return postsId_; }
  void setPostsId(QString postsId) { postsId_ = std::move(postsId); }
  PostsTypeEnum postsType() const { return postsType_; }
  void setPostsType(PostsTypeEnum postsType) { postsType_ = postsType; }
  const std::shared_ptr<LoginNetRespondBean>& publisher() const { return publisher_; }
  void setPublisher(std::shared_ptr<LoginNetRespondBean> publisher) { publisher_ = std::move(publisher); }
  // Seconds since 1970; the setter takes the server's milliseconds.
  qint64 time() const;
  void setTime(qint64 milliseconds) { time_ = milliseconds; }
  QString source() const { return source_; }
  void setSource(QString source) { source_ = std::move(source); }
  QString content() const { return content_; }
  void setContent(QString content) { content_ = std::move(content); }
  const QList<std::shared_ptr<Album>>& imageAlbumList() const { return imageAlbumList_; }
  void setImageAlbumList(QList<std::shared_ptr<Album>> imageAlbumList) { imageAlbumList_ = std::move(imageAlbumList); }
  QString coverImageUrl() const { return coverImageUrl_; }
  void setCoverImageUrl(QString coverImageUrl) { coverImageUrl_ = std::move(coverImageUrl); }
  qint64 commentNum() const { return commentNum_; }
  // Never below 0: a deleted comment on a post whose count is already 0 keeps it at 0.
  void setCommentNum(qint64 commentNum) { commentNum_ = commentNum > 0 ? commentNum : 0; }
  QString topicId() const { return topicId_; }
  void setTopicId(QString topicId) { topicId_ = std::move(topicId); }
  QString topicName() const { return topicName_; }
  void setTopicName(QString topicName) { topicName_ = std::move(topicName); }
  // TopicTypeEnumVoice marks a voice post.
  TopicTypeEnum topicType() const { return topicType_; }
  void setTopicType(TopicTypeEnum topicType) { topicType_ = topicType; }
  QString title() const { return title_; }
  void setTitle(QString title) { title_ = std::move(title); }
  bool isRead() const { return isRead_; }
  void setIsRead(bool isRead) { isRead_ = isRead; }
  QString shareUrl() const { return shareUrl_; }
  void setShareUrl(QString shareUrl) { shareUrl_ = std::move(shareUrl); }
  const std::shared_ptr<TipInfo>& tipInfo() const { return tipInfo_; }
  void setTipInfo(std::shared_ptr<TipInfo> tipInfo) { tipInfo_ = std::move(tipInfo); }
  bool isDistillate() const { return isDistillate_; }
  void setIsDistillate(bool isDistillate) { isDistillate_ = isDistillate; }
  bool isTop() const { return isTop_; }
  void setIsTop(bool isTop) { isTop_ = isTop; }
  QString audioUrl() const { return audioUrl_; }
  void setAudioUrl(QString audioUrl) { audioUrl_ = std::move(audioUrl); }
  // The voice clip's level bars as decimal numbers joined by ",".
  QString audioSpectrum() const { return audioSpectrum_; }
  void setAudioSpectrum(QString audioSpectrum) { audioSpectrum_ = std::move(audioSpectrum); }
  // Seconds.
  qint64 audioLength() const { return audioLength_; }
  void setAudioLength(qint64 audioLength) { audioLength_ = audioLength; }
  // The star has commented on the post.
  bool isMxyVisit() const { return isMxyVisit_; }
  void setIsMxyVisit(bool isMxyVisit) { isMxyVisit_ = isMxyVisit; }

  // The numbers of audioSpectrum, in order. Read from the text itself, so it always matches it however
  // the text was set (from the server, an archive, a copy or replaceToOther). A text without ","
  // gives one number, an empty text the single number 0, no text at all no numbers.
  QList<float> audioSpectrumList() const;

  // Takes over every server field of another post (its detail refreshing the listed post): nested
  // objects are shared, not copied; the times are copied in milliseconds; createTime stays.
  void replaceToOther(const Posts& other);

  bool isEqual(const BaseModel* other) const override;
  size_t hash() const override;

 private:
  QString postsId_;
  PostsTypeEnum postsType_ = PostsTypeEnumNews;
  std::shared_ptr<LoginNetRespondBean> publisher_;
  qint64 time_ = 0;
  QString source_;
  QString content_;
  QList<std::shared_ptr<Album>> imageAlbumList_;
  QString coverImageUrl_;
  qint64 commentNum_ = 0;
  QString topicId_;
  QString topicName_;
  TopicTypeEnum topicType_ = TopicTypeEnumAll;
  QString title_;
  bool isRead_ = false;
  QString shareUrl_;
  std::shared_ptr<TipInfo> tipInfo_;
  bool isDistillate_ = false;
  bool isTop_ = false;
  QString audioUrl_;
  QString audioSpectrum_;
  qint64 audioLength_ = 0;
  bool isMxyVisit_ = false;
};
