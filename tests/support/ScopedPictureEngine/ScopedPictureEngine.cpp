/*
 * Swaps the default image engine and its disk cache folder as a pair; the destructor body restores
 * both before the members engine_ and folder_ die.
 */
#include "support/ScopedPictureEngine/ScopedPictureEngine.h"

#include "Platform/Device/ImageDownloadEngine.h"

ScopedPictureEngine::ScopedPictureEngine()
    : previousEngine_(ImageDownloadEngine::defaultEngine()), previousFolder_(ImageDownloadEngine::diskCacheFolder()) {
  ImageDownloadEngine::setDefaultEngine(&engine_, folder_.path());
}

ScopedPictureEngine::~ScopedPictureEngine() { ImageDownloadEngine::setDefaultEngine(previousEngine_, previousFolder_); }
