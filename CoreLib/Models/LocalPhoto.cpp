#include "CoreLib/Models/LocalPhoto.h"

#include "CoreLib/Models/Base/FieldDeclaration.h"

#include <typeinfo>

// The asset is kept, copied, archived and shown as its file's path; it never comes from JSON.
template <>
struct FieldTraits<PhotoAsset> {
  static bool fromJson(const QJsonValue&, PhotoAsset&) { return false; }
  static void write(ArchiveWriter& writer, const PhotoAsset& value) { writer.writeString(value.filePath()); }
  static ArchiveRead read(ArchiveReader& reader, PhotoAsset& out) {
    QString path;
    const ArchiveRead result = reader.readText(path);
    if (result == ArchiveRead::Done) out = path.isEmpty() ? PhotoAsset() : PhotoAsset(path);
    return result;
  }
  static QString describe(const PhotoAsset& value) { return value.description(); }
  static bool isEmpty(const PhotoAsset& value) { return value.isNull(); }
  static QVariant param(const PhotoAsset&) { return {}; }
};

DEFINE_DECLARED_CLASS(LocalPhoto, DeclaredObject,
    field("localPhoto", &LocalPhoto::localPhoto_).notFromJson(),
    // Left out of the description: the id an upload gave is no part of what the photo is, and a post's
    // description names the post (the Weibo mirror's once-per-run id) before and after its upload.
    field("photoIdFromServer", &LocalPhoto::photoIdFromServer_).notDumped(),
    field("isChecked", &LocalPhoto::isChecked_))

LocalPhoto::LocalPhoto(const PhotoAsset& localPhoto) : localPhoto_(localPhoto) {}

bool LocalPhoto::isEqual(const LocalPhoto& other) const {
  return this == &other || (typeid(*this) == typeid(other) && localPhoto_ == other.localPhoto_);
}

size_t LocalPhoto::hash() const { return localPhoto_.isNull() ? 31 : qHash(localPhoto_) + 31; }
