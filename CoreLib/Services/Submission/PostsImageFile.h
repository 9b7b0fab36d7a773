#pragma once

#include "Platform/Device/PhotoAsset.h"

#include <QString>

// The JPEG a picked photo is uploaded as, shared by the post submitter and the Weibo mirror: its
// longer side at most 1280 points, quality 0.7, in a file named after the photo.
namespace PostsImageFile {

constexpr int kMaxSideLength = 1280;

enum class Result { Written, NoImageData, WriteFailed };

// `folder`/<MD5 of the asset's description>.jpg: the same photo always maps to the same file.
QString pathForAsset(const QString& folder, const PhotoAsset& asset);

// Decodes the photo, shrinks and encodes it, and writes the JPEG to `path` atomically (a failed
// write leaves no file). Safe on any thread.
Result writeCompressedImage(const PhotoAsset& asset, const QString& path);

}  // namespace PostsImageFile
