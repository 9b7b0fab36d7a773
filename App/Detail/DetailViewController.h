#pragma once

#include "App/Shell/ScreenPlaceholder.h"
#include "CoreLib/Models/PostsTypeEnum.h"

// The post detail, pushed by its openers (the banner router), which then name the post.
// Placeholder until the screen is built: keep the members below, its openers call them.
class DetailViewController : public ScreenPlaceholder {
  Q_OBJECT
 public:
  explicit DetailViewController(QObject* parent = nullptr) : ScreenPlaceholder(QStringLiteral("DetailActivity"), parent) {}

  // Called after the push; the real screen loads the post from here.
  void setArgumentsWithPostsId(QString postsId, PostsTypeEnum postsType) {
    postsId_ = std::move(postsId);
    postsType_ = postsType;
    hasArguments_ = true;
  }
  // What the opener named, for the openers' tests.
  QString postsId() const { return postsId_; }
  PostsTypeEnum postsType() const { return postsType_; }
  bool hasArguments() const { return hasArguments_; }

 private:
  QString postsId_;
  PostsTypeEnum postsType_ = PostsTypeEnumNews;
  bool hasArguments_ = false;
};
