#pragma once

#include "Platform/UI/IImageLoader.h"

#include <memory>

// The loader image views take their remote pictures from. Unless one is set, it is a RemoteImageLoader
// on the engine and disk-cache folder start-up gave ImageDownloadEngine (made again when those change).
// Main thread only.
class ImageLoaderRegistry {
 public:
  // A null loader goes back to the start-up one.
  static void setDefault(std::shared_ptr<IImageLoader> loader);
  static std::shared_ptr<IImageLoader> defaultLoader();
};
