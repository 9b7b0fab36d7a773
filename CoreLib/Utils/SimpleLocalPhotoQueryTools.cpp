/*
 * Turns each listed asset into a LocalPhoto on a worker, then passes photos and error together to
 * the main queue, where the callback runs.
 */
#include "CoreLib/Utils/SimpleLocalPhotoQueryTools.h"

#include "Platform/Runtime/GlobalQueue.h"
#include "Platform/Runtime/MainQueue.h"

void SimpleLocalPhotoQueryTools::queryLocalPhotoWithCompleteBlock(CompleteBlock block) {
  if (!block) return;
  // The task captures its own copy of the library instead of this, so it does not touch the query
  // object later.
  GlobalQueue::async([library = assetsLibrary_, block = std::move(block)] {
    const PhotoLibrary::Listing listing = library.photosNewestFirst();
    QList<std::shared_ptr<LocalPhoto>> photos;
    photos.reserve(listing.photos.size());
    for (const PhotoAsset& asset : listing.photos) photos.append(std::make_shared<LocalPhoto>(asset));
    std::optional<ErrorBean> error;
    if (listing.errorCode != 0) error = ErrorBean::errorBeanWithNSError(listing.errorCode, listing.error);
    MainQueue::async([block, photos = std::move(photos), error = std::move(error)] { block(photos, error); });
  });
}
