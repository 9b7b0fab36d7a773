#pragma once

#include "Platform/UI/CollectionViewCell.h"

#include <memory>

class Album;
class ImageView;

// One picture of a picture set's grid: the album's medium picture filling the item.
class DetailImageCollectionViewCell : public CollectionViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "DetailImageCollectionViewCell";

  explicit DetailImageCollectionViewCell(QWidget* parent = nullptr);

  const std::shared_ptr<Album>& viewModel() const { return viewModel_; }
  // Loads the album's medium picture, without a placeholder, at once.
  void setViewModel(std::shared_ptr<Album> viewModel);
  void prepareForReuse() override;

  ImageView* imageView() const { return imageView_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::shared_ptr<Album> viewModel_;
  ImageView* imageView_ = nullptr;
};
