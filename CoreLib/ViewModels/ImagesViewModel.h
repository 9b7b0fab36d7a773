#pragma once

#include "CoreLib/Models/PostsKinds.h"
#include "CoreLib/ViewModels/CachedListViewModel.h"

#include <QList>

#include <memory>

// The picture sets of the home tab: pages of the sets, newest first, merged by the list cache under
// the picture sets' tag and read back as the posts themselves, in cache order. With nothing cached
// the sets are empty and isLastPage() false. Main thread only.
class ImagesViewModel : public CachedListViewModel {
 public:
  explicit ImagesViewModel(QObject* parent = nullptr);

  RequestCommand& requestImagesCommand() { return requestCommand(); }
  CancelCommand& cancelRequestImagesCommand() { return cancelCommand(); }

  const QList<std::shared_ptr<ImagesPosts>>& posts() const { return posts_; }

  // Reads the cached sets back; the screen calls it to show cached sets without a request.
  void transformViewModel() override;
  void transformViewModelFromPostsListNetRespondBean() { transformViewModel(); }
  void cacheFromImages() { transformViewModel(); }

 private:
  QList<std::shared_ptr<ImagesPosts>> posts_;
};
