#pragma once

#include "Platform/UI/CollectionViewCell.h"

#include <QString>

class ImageView;

// One picture of a feed post's two-picture strip: every address set loads into its image view.
class DynamicCollectionViewCell : public CollectionViewCell {
  Q_OBJECT
 public:
  static constexpr auto kIdentifier = "DynamicCollectionViewCell";

  explicit DynamicCollectionViewCell(QWidget* parent = nullptr);

  QString url() const { return url_; }
  void setUrl(const QString& url);
  ImageView* contentImageView() const { return contentImageView_; }

 private:
  QString url_;
  ImageView* contentImageView_ = nullptr;
};
