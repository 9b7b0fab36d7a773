/*
 * Builds ready-made domain models with fixed texts and links, so that expected share output can be
 * written out literally. Each function allocates a new object and returns it as a
 * ShareDomainModel, so one test's model is not shared with another's. Callers vary just the
 * arguments that select a branch, such as the kind of post or a missing picture.
 */
#pragma once

#include "App/Share/ShareDomainModel.h"
#include "CoreLib/Models/Album.h"

#include <QColor>

// Small domain models to share, one of each kind.
namespace ShareDomainFixtures {

inline const QString kPostsUrl = QStringLiteral("http://share.test/posts/2");
// Differs from the large image's address set in post(), so a check can tell which of the two sizes
// was shared.
inline const QString kAlbumSmall = QStringLiteral("http://img.test/s1.jpg");

// A post of the given kinds in the topic "澜星日常", with one album picture unless `withAlbum` is false.
inline ShareDomainModel post(TopicTypeEnum topicType, PostsTypeEnum postsType, const QString& content,
                             bool withAlbum = true, const QString& topicName = QStringLiteral("澜星日常")) {
  auto posts = std::make_shared<Posts>();
  posts->setTopicType(topicType);
  posts->setPostsType(postsType);
  posts->setTopicName(topicName);
  posts->setContent(content);
  posts->setShareUrl(kPostsUrl);
  // Without an album the list is never set, which is how a post without pictures is represented
  // here.
  if (withAlbum) {
    auto album = std::make_shared<Album>();
    album->setSmallImageUrl(kAlbumSmall);
    album->setLargeImageUrl(QStringLiteral("http://img.test/l1.jpg"));
    posts->setImageAlbumList({album});
  }
  return posts;
}

inline ShareDomainModel topic() {
  auto topic = std::make_shared<Topic>();
  topic->setName(QStringLiteral("澜星日常"));
  topic->setIntro(QStringLiteral("每天一张图"));
  topic->setIconUrl(QStringLiteral("http://img.test/topic.png"));
  topic->setShareUrl(QStringLiteral("http://share.test/topic/7"));
  return topic;
}

// A news or picture-set post titled `title`; `cover` as the server sent it (null: no such field).
inline ShareDomainModel article(PostsTypeEnum postsType, const QString& title, const QString& cover) {
  auto posts = std::make_shared<Posts>();
  posts->setPostsType(postsType);
  posts->setTitle(title);
  posts->setCoverImageUrl(cover);
  posts->setShareUrl(QStringLiteral("http://share.test/article/1"));
  return posts;
}

class Welfare : public WelfareDetailShareFields {
 public:
  // An empty list is allowed and stands for an activity without banners.
  explicit Welfare(QStringList banners) : banners_(std::move(banners)) {}
  QString title() const override { return QStringLiteral("签名照抽奖"); }
  QStringList bannerList() const override { return banners_; }
  QString shareUrl() const override { return QStringLiteral("http://share.test/welfare/3"); }

 private:
  QStringList banners_;
};

// Two banners by default, with different addresses, so a check on the shared picture also shows
// which one was picked.
inline ShareDomainModel welfare(QStringList banners = {QStringLiteral("http://img.test/b1.jpg"),
                                                       QStringLiteral("http://img.test/b2.jpg")}) {
  // The pointer is first converted to the interface type, and it is this type, not Welfare, from
  // which the ShareDomainModel is made.
  return std::shared_ptr<WelfareDetailShareFields>(std::make_shared<Welfare>(std::move(banners)));
}

// Draws the same 40 by 20 single-colour picture on each call, so a test can compare a shared
// bitmap with a fresh one by its pixels.
inline QImage plateImage() {
  QImage image(40, 20, QImage::Format_ARGB32);
  image.fill(QColor(0xC0, 0x30, 0x30));
  return image;
}

inline ShareDomainModel nameplate() {
  auto plate = std::make_shared<NameplateShareModel>();
  plate->setNickname(QStringLiteral("小澜"));
  plate->setCodeNumber(QStringLiteral("000123"));
  plate->setImage(plateImage());
  plate->setTargetUrl(QStringLiteral("http://share.test/plate/9"));
  return plate;
}

// No picture or wording is set here; the link is the one thing an invitation brings along.
inline ShareDomainModel invitation(const QString& link = QStringLiteral("http://share.test/invite/5")) {
  auto invite = std::make_shared<InvitationShareModel>();
  invite->setTargetUrl(link);
  return invite;
}

}  // namespace ShareDomainFixtures
