#pragma once

#include "CoreLib/Models/PostsKinds.h"
#include "Platform/UI/CollectionViewCell.h"

#include <memory>

class ImageView;
class Label;

// One picture set in the images tab's grid: the cover filling the item, with the title and the
// number of pictures ("12P") on a dark band along its bottom. On the small phone the title is set
// in the 12-point system font.
class IndexImageCollectionViewCell : public CollectionViewCell {
  Q_OBJECT
 public:
  static constexpr const char* kIdentifier = "IndexImageCollectionViewCell";
  static constexpr int kTitlePixelSize = 14;
  static constexpr int kSmallPhoneTitlePixelSize = 12;
  // Between the item's edge and the cover, so neighbouring covers stand apart.
  static constexpr int kCoverInset = 3;
  static constexpr int kBandHeight = 30;

  explicit IndexImageCollectionViewCell(QWidget* parent = nullptr);

  // Shows the set; nothing leaves the cell as it was.
  void bindViewModel(const std::shared_ptr<ImagesPosts>& posts);
  const std::shared_ptr<ImagesPosts>& posts() const { return posts_; }

  QWidget* view() const { return view_; }
  Label* titleLable() const { return titleLable_; }
  Label* totalLabel() const { return totalLabel_; }
  ImageView* coverImageView() const { return coverImageView_; }

  void prepareForReuse() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The font rule of the small phone, applied once as the cell is made.
  void awakeFromNib();

  std::shared_ptr<ImagesPosts> posts_;
  QWidget* view_;
  QWidget* band_;
  Label* titleLable_;
  Label* totalLabel_;
  ImageView* coverImageView_;
};
