#pragma once

#include "App/Shell/ScreenPlaceholder.h"
#include "CoreLib/Models/PostsTypeEnum.h"

#include <memory>

class DetailViewModel;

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
  // Called by the feeds with the row's post made into a detail model.
  void setArgumentsAndRefrushWithDetailViewModel(std::shared_ptr<DetailViewModel> detailViewModel) {
    detailViewModel_ = std::move(detailViewModel);
    hasArguments_ = true;
  }
  // Opens the comment input once the screen has appeared.
  void setNeedShowCommentView(bool needShowCommentView) { needShowCommentView_ = needShowCommentView; }
  // What the opener named, for the openers' tests.
  const std::shared_ptr<DetailViewModel>& detailViewModel() const { return detailViewModel_; }
  bool needShowCommentView() const { return needShowCommentView_; }
  QString postsId() const { return postsId_; }
  PostsTypeEnum postsType() const { return postsType_; }
  bool hasArguments() const { return hasArguments_; }

 private:
  QString postsId_;
  PostsTypeEnum postsType_ = PostsTypeEnumNews;
  bool hasArguments_ = false;
  std::shared_ptr<DetailViewModel> detailViewModel_;
  bool needShowCommentView_ = false;
};
