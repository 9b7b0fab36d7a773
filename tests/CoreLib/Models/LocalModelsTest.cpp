/*
 * Checks equality, hashing and description of two locally built models, Area and LocalPhoto. An
 * area is known by its id and a photo by its asset; the other fields tried do not affect equality
 * or hash, while a different class always breaks equality. Equal objects must hash alike, or
 * hashed containers would lose them.
 */
#include "CoreLib/Models/Area.h"
#include "CoreLib/Models/LocalPhoto.h"

#include <gtest/gtest.h>

namespace {

// Same fields, another class: never equal.
struct OtherArea : Area {
  using Area::Area;
};
struct OtherPhoto : LocalPhoto {
  using LocalPhoto::LocalPhoto;
};

// The id 0 adds nothing to the 31, so the hash is exactly 31.
TEST(Area, EqualByIdAndHashed31PlusTheIdsHash) {
  EXPECT_EQ(Area(0), Area(0));
  EXPECT_EQ(Area(0).hash(), 31u);
  EXPECT_EQ(Area(0).hash(), Area(0, 1, "a", "", "", "", "", "").hash());
  EXPECT_EQ(Area(5, 1, "a", "", "", "", "", ""), Area(5, 2, "b", "", "", "", "", ""));
  EXPECT_FALSE(Area(5) == Area(6));
  EXPECT_FALSE(Area(5) == OtherArea(5));
  EXPECT_EQ(Area(5).hash(), Area(5, 9, "x", "", "", "", "", "").hash());
}

TEST(LocalPhoto, EqualByAssetAndHashedFromIt) {
  const LocalPhoto a(PhotoAsset("/pictures/a.jpg"));
  // The extra "./" names the same file, so both assets must compare and hash as one.
  LocalPhoto sameFile(PhotoAsset("/pictures/./a.jpg"));
  sameFile.setIsChecked(true);
  sameFile.setPhotoIdFromServer("id-1");
  EXPECT_EQ(a, sameFile) << "only the asset counts";
  EXPECT_EQ(a.hash(), sameFile.hash());
  EXPECT_FALSE(a == LocalPhoto(PhotoAsset("/pictures/b.jpg")));
  EXPECT_FALSE(a == OtherPhoto(PhotoAsset("/pictures/a.jpg")));
  // A photo with an empty asset hashes to the bare 31.
  EXPECT_EQ(LocalPhoto(PhotoAsset()).hash(), 31u);
  EXPECT_EQ(a.hash(), qHash(a.localPhoto()) + 31);
}

}  // namespace

namespace {

// Each field is looked up by itself, so the order of the lines is left open.
TEST(Area, DescriptionListsEveryField) {
  const Area area(440300, 440000, "深圳市", "Shenzhen", "深圳", "中国,广东省,深圳市", "114.085947", "22.547");
  const QString text = area.description();
  for (const char* line : {"[areaId  =  440300]", "[parentId  =  440000]", "[name  =  深圳市]", "[pinyin  =  Shenzhen]",
                           "[shortName  =  深圳]", "[mergerName  =  中国,广东省,深圳市]", "[lng  =  114.085947]",
                           "[lat  =  22.547]"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString();
}

}  // namespace
