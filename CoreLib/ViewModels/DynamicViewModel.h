#pragma once

#include "CoreLib/ViewModels/CachedListViewModel.h"
#include "CoreLib/ViewModels/DynamicDetailedlyViewModelList.h"

#include <QList>
#include <QString>

#include <memory>

// The star's posts feed: pages of the star's posts by anchor and direction, merged by the list cache
// under the star posts' tag and read back as star rows (feed type 0), in cache order. With nothing
// cached the rows are empty and isLastPage() false. Main thread only.
class DynamicViewModel : public CachedListViewModel {
 public:
  explicit DynamicViewModel(const QString& starId, QObject* parent = nullptr);

  RequestCommand& requestDynamicCommand() { return requestCommand(); }
  CancelCommand& cancelRequestDynamicCommand() { return cancelCommand(); }

  // Rows made as they are first asked for: the cached list holds thousands of posts.
  const DynamicDetailedlyViewModelList& starList() const { return starList_; }

  // Reads the cached list back and wraps it; the screen calls it to show cached rows without a request.
  void transformViewModel() override;
  void cacheFromDynamic() { transformViewModel(); }

 private:
  DynamicDetailedlyViewModelList starList_;
};
